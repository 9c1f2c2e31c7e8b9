/*
 * Drives a combo box by window messages: the items, selection and item data live in the system's
 * control, and nothing is cached here. Text goes in as UTF-16 made from code page 936 or UTF-8,
 * and is read back as UTF-8. Members other than IsAttached use m_control unchecked, so the box has
 * to be attached before they are called.
 */
#include "platform/win32/win32_form.h"

// A combo box is the system's control; its list sorts itself when its style says so.

namespace drelvo::platform {

HWND ComboControl(const CComboBox& combo) {
    return combo.control() != nullptr ? combo.control()->combo : nullptr;
}

bool CComboBox::IsAttached() const {
    // The control goes with its dialog's window; a window made later is another.
    return m_control != nullptr && IsWindow(m_control->dialog) &&
           GetParent(m_control->combo) == m_control->dialog;
}

// Gives CB_ERR, which is -1, when nothing is selected.
int CComboBox::GetCurSel() const {
    return static_cast<int>(::SendMessageW(m_control->combo, CB_GETCURSEL, 0, 0));
}

int CComboBox::SetCurSel(int index) {
    const LRESULT count = ::SendMessageW(m_control->combo, CB_GETCOUNT, 0, 0);
    // An index of -1 passes, as it clears the selection. CB_SETCURSEL answers CB_ERR for that too,
    // so its result is not used to tell success.
    if (index < -1 || index >= count) return -1;
    ::SendMessageW(m_control->combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    return index;
}

int CComboBox::AddString(std::string_view text) {
    const std::wstring item = WideOfGbk(text);
    // The index is where the item landed, which in a sorting list need not be the end.
    return static_cast<int>(
        ::SendMessageW(m_control->combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
}

int CComboBox::AddStringUtf8(std::string_view utf8) {
    const std::wstring item = WideOfUtf8(utf8);
    return static_cast<int>(
        ::SendMessageW(m_control->combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str())));
}

std::string CComboBox::GetTextUtf8(int index) const {
    const LRESULT length =
        ::SendMessageW(m_control->combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR) return {};
    // One character more than the length, because CB_GETLBTEXT also writes a terminating null; the
    // resize then cuts the text to the count copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::SendMessageW(m_control->combo, CB_GETLBTEXT,
                                                        static_cast<WPARAM>(index),
                                                        reinterpret_cast<LPARAM>(text.data()))));
    return Utf8OfWide(text);
}

int CComboBox::GetCount() const {
    return static_cast<int>(::SendMessageW(m_control->combo, CB_GETCOUNT, 0, 0));
}

void CComboBox::ResetContent() { ::SendMessageW(m_control->combo, CB_RESETCONTENT, 0, 0); }

const void* CComboBox::GetItemDataPtr(int index) const {
    const LRESULT count = ::SendMessageW(m_control->combo, CB_GETCOUNT, 0, 0);
    // Without this check a bad index would come back as CB_ERR cast to a pointer, which is not
    // null.
    if (index < 0 || index >= count) return nullptr;
    return reinterpret_cast<const void*>(
        ::SendMessageW(m_control->combo, CB_GETITEMDATA, static_cast<WPARAM>(index), 0));
}

// The control keeps the address alone, so the data has to outlive its use through the item.
bool CComboBox::SetItemDataPtr(int index, const void* data) {
    const LRESULT count = ::SendMessageW(m_control->combo, CB_GETCOUNT, 0, 0);
    if (index < 0 || index >= count) return false;
    ::SendMessageW(m_control->combo, CB_SETITEMDATA, static_cast<WPARAM>(index),
                   reinterpret_cast<LPARAM>(data));
    return true;
}

}  // namespace drelvo::platform
