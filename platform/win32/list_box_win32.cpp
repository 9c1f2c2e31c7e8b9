#include "platform/win32/win32_form.h"

// A list box is the system's control, unsorted, in the order its items were added.

namespace drelvo::platform {

HWND ListControl(const CListBox& list) {
    return list.control() != nullptr ? list.control()->list : nullptr;
}

bool CListBox::IsAttached() const {
    // The control goes with its dialog's window; a window made later is another.
    return m_control != nullptr && IsWindow(m_control->dialog) &&
           GetParent(m_control->list) == m_control->dialog;
}

int CListBox::GetCount() const {
    return static_cast<int>(::SendMessageW(m_control->list, LB_GETCOUNT, 0, 0));
}

int CListBox::GetCurSel() const {
    return static_cast<int>(::SendMessageW(m_control->list, LB_GETCURSEL, 0, 0));
}

int CListBox::SetCurSel(int index) {
    // An index of -1 passes and clears the selection. The system answers that with LB_ERR although
    // it worked, so the index is returned in place of the message's result.
    if (index < -1 || index >= GetCount()) return -1;
    ::SendMessageW(m_control->list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return index;
}

std::string CListBox::GetTextUtf8(int index) const {
    const LRESULT length =
        ::SendMessageW(m_control->list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // An index out of range gives an empty text, just as an empty item does.
    if (length == LB_ERR) return {};
    // LB_GETTEXT also writes a terminating null, hence the extra character; its result leaves the
    // null out and trims the text to what was copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::SendMessageW(m_control->list, LB_GETTEXT,
                                                        static_cast<WPARAM>(index),
                                                        reinterpret_cast<LPARAM>(text.data()))));
    return Utf8OfWide(text);
}

int CListBox::AddString(std::string_view utf8) {
    const std::wstring item = WideOfUtf8(utf8);
    return static_cast<int>(
        ::SendMessageW(m_control->list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
}

void CListBox::ResetContent() { ::SendMessageW(m_control->list, LB_RESETCONTENT, 0, 0); }

void CListBox::SetItems(const std::vector<std::string>& utf8Items) {
    const HWND list = m_control->list;
    // Not drawn until all are in: drawn after each, thousands take seconds.
    ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(list, LB_RESETCONTENT, 0, 0);
    // An upper bound for the storage: valid UTF-8 never has fewer bytes than UTF-16 has units. "é"
    // counts 2 + 1 = 3, where 1 + 1 = 2 are needed.
    std::size_t characters = 0;
    for (const std::string& item : utf8Items) characters += item.size() + 1;
    ::SendMessageW(list, LB_INITSTORAGE, utf8Items.size(),
                   static_cast<LPARAM>(characters * sizeof(wchar_t)));
    for (const std::string& item : utf8Items) {
        const std::wstring wide = WideOfUtf8(item);
        ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    // Switching drawing back on does not paint what changed meanwhile, so the whole list is marked
    // for repainting.
    InvalidateRect(list, nullptr, TRUE);
}

}  // namespace drelvo::platform
