/*
 * Moves values between a dialog's controls and its fields: from control to field when
 * m_bSaveAndValidate is set, the other way when it is clear. The DDX_Control overloads bind the
 * box objects to their windows instead. When DDX_Text meets a character it cannot convert it sets
 * m_failed, and the text and check exchanges after it leave fields and controls as they are.
 */
#include "base/gbk_text.h"
#include "base/glyph_error.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "platform/win32/win32_form.h"

// Data exchange with the system's controls: their texts in UTF-16, the fields in code page 936.

namespace drelvo::platform {
void DDX_Control(CDataExchange* pDX, int id, CComboBox& combo) {
    // A repeated call keeps the binding while the window lives; once that is gone, IsAttached is
    // false and the new control is bound.
    if (combo.IsAttached()) return;
    combo.m_control = std::make_shared<CComboBox::Control>(
        CComboBox::Control{DialogItem(*pDX->m_pDlgWnd, id), DialogWindow(*pDX->m_pDlgWnd)});
}

void DDX_Control(CDataExchange* pDX, int id, CListBox& list) {
    if (list.IsAttached()) return;
    list.m_control = std::make_shared<CListBox::Control>(
        CListBox::Control{DialogItem(*pDX->m_pDlgWnd, id), DialogWindow(*pDX->m_pDlgWnd)});
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    const HWND control = DialogItem(*pDX->m_pDlgWnd, id);
    if (pDX->m_failed || control == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        try {
            // The conversion throws before the assignment, so a failure leaves the field's old
            // value in place.
            value = GbkFromUtf8(Utf8OfWide(WindowText(control)));
        } catch (const GlyphError& error) {
            pDX->m_failed = true;
            // Writing '?' for the character would look up and print a wrong glyph.
            ShowMessageBox(std::string("这段文字中有代码页 936 (GBK) 无法表示的字符, "
                                       "请换一个字符。\n(") +
                               error.what() + ")",
                           MB_OK);
            SetFocus(control);
            ::SendMessageW(control, EM_SETSEL, 0, -1);
        }
        return;
    }
    try {
        // Setting an edit's text moves its caret to the start, so equal text is left alone. The
        // size is tested first, which spares long values the reading and conversion.
        if (value.size() <= kUnchangedTextLimit &&
            GbkFromUtf8(Utf8OfWide(WindowText(control))) == value) {
            return;
        }
    } catch (const GlyphError&) {
        // The control shows something code page 936 cannot write; it is replaced below.
    }
    SetWindowTextW(control, WideOfGbk(value).c_str());
}

void DDX_TextUtf8(CDataExchange* pDX, int id, std::string& value) {
    const HWND control = DialogItem(*pDX->m_pDlgWnd, id);
    if (pDX->m_failed || control == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        value = LinesOfScreen(Utf8OfWide(WindowText(control)));
        return;
    }
    // Compared in the screen's form, since that is what the control holds.
    const std::string shown = ScreenOfLines(value);
    if (Utf8OfWide(WindowText(control)) != shown) {
        SetWindowTextW(control, WideOfUtf8(shown).c_str());
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    const HWND box = DialogItem(*pDX->m_pDlgWnd, id);
    if (pDX->m_failed || box == nullptr) return;
    if (pDX->m_bSaveAndValidate) {
        // Anything but BST_CHECKED, the indeterminate state included, is stored as 0; a field of 2
        // shows as checked and is read back as 1.
        value = ::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    } else {
        ::SendMessageW(box, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

}  // namespace drelvo::platform
