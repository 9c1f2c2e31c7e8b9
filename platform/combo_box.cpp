/*
 * Puts the combo box interface on a Qt combo box: indexes are checked before they reach Qt, and
 * text in code page 936 is converted first.
 */
#include "combo_box.h"

#include <QComboBox>
#include <QVariant>

#include "gbk_qstring.h"

namespace drelvo::platform {
namespace {

constexpr int kItemDataRole = Qt::UserRole;

}  // namespace

int CComboBox::GetCurSel() const {
    const int index = m_combo->currentIndex();
    // Qt can keep its current index while the user types, so a text that differs from the item's
    // counts as no selection.
    if (index >= 0 && m_combo->isEditable() && m_combo->currentText() != m_combo->itemText(index)) {
        return -1;
    }
    return index;
}

int CComboBox::SetCurSel(int index) {
    if (index < -1 || index >= m_combo->count()) return -1;
    m_combo->setCurrentIndex(index);
    return index;
}

int CComboBox::AddString(std::string_view text) {
    const QString item = QStringFromGbk(text);
    int index = m_combo->count();
    if (m_sorted) {
        index = 0;
        // Equal texts go after those present: adding "b" to "a", "B", "c" passes two items and
        // returns 2.
        while (index < m_combo->count() &&
               QString::compare(m_combo->itemText(index), item, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    }
    // Qt may select the first item put into an empty list, so the selection is noted beforehand.
    const int selected = m_combo->currentIndex();
    m_combo->insertItem(index, item);
    // Inserting must not select anything: the selection stays with the item it was on.
    if (selected == -1) m_combo->setCurrentIndex(-1);
    return index;
}

const void* CComboBox::GetItemDataPtr(int index) const {
    if (index < 0 || index >= m_combo->count()) return nullptr;
    // An item without data converts to 0, hence nullptr.
    return reinterpret_cast<const void*>(m_combo->itemData(index, kItemDataRole).value<quintptr>());
}

bool CComboBox::SetItemDataPtr(int index, const void* data) {
    if (index < 0 || index >= m_combo->count()) return false;
    m_combo->setItemData(index, QVariant::fromValue(reinterpret_cast<quintptr>(data)),
                         kItemDataRole);
    return true;
}

}  // namespace drelvo::platform
