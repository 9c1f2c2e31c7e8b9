#include <QListWidget>
#include <QSignalBlocker>

#include "platform/qt/qt_form.h"

// A list box is a list widget of one column, in the order its items were added. As with the
// system's list box, only the user's choices are told to the dialog, not the program's own.

namespace drelvo::platform {

QListWidget* ListControl(const CListBox& list) {
    return list.control() != nullptr ? list.control()->list.data() : nullptr;
}

bool CListBox::IsAttached() const { return ListControl(*this) != nullptr; }

int CListBox::GetCount() const { return m_control->list->count(); }

int CListBox::GetCurSel() const { return m_control->list->currentRow(); }

int CListBox::SetCurSel(int index) {
    if (index < -1 || index >= m_control->list->count()) return -1;
    const QSignalBlocker quiet(m_control->list);
    m_control->list->setCurrentRow(index);
    if (index == -1) m_control->list->clearSelection();
    return index;
}

std::string CListBox::GetTextUtf8(int index) const {
    if (index < 0 || index >= m_control->list->count()) return {};
    return m_control->list->item(index)->text().toStdString();
}

int CListBox::AddString(std::string_view utf8) {
    const QSignalBlocker quiet(m_control->list);
    m_control->list->addItem(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    return m_control->list->count() - 1;
}

void CListBox::ResetContent() {
    const QSignalBlocker quiet(m_control->list);
    m_control->list->clear();
}

void CListBox::SetItems(const std::vector<std::string>& utf8Items) {
    const QSignalBlocker quiet(m_control->list);
    QStringList items;
    items.reserve(static_cast<qsizetype>(utf8Items.size()));
    for (const std::string& item : utf8Items) items.push_back(QString::fromStdString(item));
    m_control->list->clear();
    m_control->list->addItems(items);
}

}  // namespace drelvo::platform
