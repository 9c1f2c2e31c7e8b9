/*
 * Keeps a CComboBox's items, selection and per-item pointers in the QComboBox that DDX_Control
 * attaches to it, holding no second copy here. Both ways of adding text meet in AddItem, which
 * picks the place and keeps an empty selection empty. Apart from IsAttached, the methods use the
 * control without a check, so the combo must be attached first.
 */
#include <QComboBox>
#include <QVariant>

#include "platform/qt/gbk_qstring.h"
#include "platform/qt/qt_form.h"

namespace drelvo::platform {
namespace {

constexpr int kItemDataRole = Qt::UserRole;

/// Adds `item` to the combo box, in sorted place when it sorts; its index.
int AddItem(CComboBox::Control& control, const QString& item) {
    // Without sorting the item goes to the end. With sorting it goes after items that compare
    // equal: "b" added to "A", "B", "c" passes "A" and "B", stops at "c" and gets index 2.
    int index = control.combo->count();
    if (control.sorted) {
        index = 0;
        while (index < control.combo->count() &&
               QString::compare(control.combo->itemText(index), item, Qt::CaseInsensitive) <= 0) {
            ++index;
        }
    }
    // Read before the insert, because Qt makes the first item put into an empty combo box current.
    const int selected = control.combo->currentIndex();
    control.combo->insertItem(index, item);
    // Inserting must not select anything: the selection stays with the item it was on.
    if (selected == -1) control.combo->setCurrentIndex(-1);
    return index;
}

}  // namespace

QComboBox* ComboControl(const CComboBox& combo) {
    return combo.control() != nullptr ? combo.control()->combo.data() : nullptr;
}

// A control record alone is not enough: DDX_Control also makes one when no combo box has the id,
// and since this then answers false, a later exchange tries again.
bool CComboBox::IsAttached() const { return ComboControl(*this) != nullptr; }

// In an editable combo, Qt keeps the current index while the user types. With "abc" chosen and
// "abcd" typed, the texts differ and the result is -1, no selection.
int CComboBox::GetCurSel() const {
    const int index = m_control->combo->currentIndex();
    if (index >= 0 && m_control->combo->isEditable() &&
        m_control->combo->currentText() != m_control->combo->itemText(index)) {
        return -1;
    }
    return index;
}

// An index of -1 is valid and clears the selection, so a result of -1 means either cleared or
// refused; a refused index leaves the selection as it was.
int CComboBox::SetCurSel(int index) {
    if (index < -1 || index >= m_control->combo->count()) return -1;
    m_control->combo->setCurrentIndex(index);
    return index;
}

int CComboBox::AddString(std::string_view text) {
    return AddItem(*m_control, QStringFromGbk(text));
}

int CComboBox::AddStringUtf8(std::string_view utf8) {
    return AddItem(*m_control, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string CComboBox::GetTextUtf8(int index) const {
    if (index < 0 || index >= m_control->combo->count()) return {};
    return m_control->combo->itemText(index).toStdString();
}

int CComboBox::GetCount() const { return m_control->combo->count(); }

void CComboBox::ResetContent() { m_control->combo->clear(); }

// An item whose pointer was never set yields null, as an index out of range does.
const void* CComboBox::GetItemDataPtr(int index) const {
    if (index < 0 || index >= m_control->combo->count()) return nullptr;
    return reinterpret_cast<const void*>(
        m_control->combo->itemData(index, kItemDataRole).value<quintptr>());
}

// The pointer is stored as a plain integer, so the combo box neither owns the object nor notices
// its end; the caller keeps it alive while it may be read back.
bool CComboBox::SetItemDataPtr(int index, const void* data) {
    if (index < 0 || index >= m_control->combo->count()) return false;
    m_control->combo->setItemData(index, QVariant::fromValue(reinterpret_cast<quintptr>(data)),
                                  kItemDataRole);
    return true;
}

}  // namespace drelvo::platform
