#include "platform/win32/win32_form.h"

// A dialog template as the dialog manager takes it: a DLGTEMPLATEEX built in memory, so that
// the one template of the program is the source of both forms.

namespace drelvo::platform {
namespace {

/// Appends to a template of WORDs.
class TemplateWriter {
  public:
    void Word(WORD value) { m_words.push_back(value); }
    void Long(DWORD value) {
        Word(static_cast<WORD>(value & 0xFFFF));
        Word(static_cast<WORD>(value >> 16));
    }
    void Text(std::string_view gbk) {
        for (const wchar_t c : WideOfGbk(gbk)) Word(static_cast<WORD>(c));
        Word(0);
    }
    /// Items begin on a DWORD boundary.
    void AlignToLong() {
        if (m_words.size() % 2 != 0) Word(0);
    }
    std::vector<WORD> Take() { return std::move(m_words); }

  private:
    std::vector<WORD> m_words;
};

/// The predefined window class of a kind of control, by its ordinal.
WORD ClassOrdinal(ControlKind kind) {
    switch (kind) {
        case ControlKind::Button:
            return 0x0080;
        case ControlKind::Edit:
            return 0x0081;
        case ControlKind::Static:
            return 0x0082;
        case ControlKind::ComboBox:
            return 0x0085;
        case ControlKind::ListBox:
            return 0x0083;
    }
    return 0x0082;
}

}  // namespace

std::vector<WORD> NativeTemplate(const DialogTemplate& dialogTemplate) {
    TemplateWriter out;
    out.Word(1);       // dlgVer
    out.Word(0xFFFF);  // signature: DLGTEMPLATEEX
    out.Long(0);       // helpID
    out.Long(dialogTemplate.acceptsDroppedFiles ? WS_EX_ACCEPTFILES : 0);  // exStyle
    // A modal frame with a caption and a system menu, centred on the screen, in the
    // template's font; a resizable dialog has a sizing frame and can be maximised instead.
    const DWORD frame =
        dialogTemplate.resizable ? WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX : DS_MODALFRAME;
    out.Long(frame | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    out.Word(static_cast<WORD>(dialogTemplate.controls.size()));
    for (const int value :
         {dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy}) {
        out.Word(static_cast<WORD>(value));
    }
    out.Word(0);  // no menu
    out.Word(0);  // the dialog class
    out.Text(dialogTemplate.caption);
    out.Word(static_cast<WORD>(dialogTemplate.fontPointSize));
    out.Word(FW_NORMAL);
    out.Word(static_cast<WORD>(GB2312_CHARSET << 8));  // italic: no; the character set
    out.Text(dialogTemplate.fontFace);
    for (const ControlTemplate& item : dialogTemplate.controls) {
        out.AlignToLong();
        out.Long(0);  // helpID
        out.Long(item.exStyle);
        UINT style = item.style | WS_CHILD | WS_VISIBLE;
        if (item.kind == ControlKind::Edit && (item.style & ES_MULTILINE)) style |= ES_AUTOVSCROLL;
        out.Long(style);
        for (const int value : {item.x, item.y, item.cx, item.cy}) {
            out.Word(static_cast<WORD>(value));
        }
        out.Long(static_cast<DWORD>(item.id));
        out.Word(0xFFFF);
        out.Word(ClassOrdinal(item.kind));
        out.Text(item.text);
        out.Word(0);  // no creation data
    }
    return out.Take();
}

}  // namespace drelvo::platform
