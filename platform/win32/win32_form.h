#pragma once

// The framework's form on the Win32 API: the real dialog manager, controls and message boxes.
// The framework's own headers come first: the system's define the same names as macros, with
// the same values.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/wide_text.h"
#include "platform/afx_types.h"
#include "platform/combo_box.h"
#include "platform/dialog.h"

// clang-format off
#include <windows.h>
// clang-format on

// Names the system's headers turn into their wide forms, which the framework's members and
// functions also carry.
#undef SendMessage
#undef LoadIcon
#undef DrawText

namespace drelvo::platform {

struct HICON::Image {
    ::HICON big = nullptr;    ///< SM_CXICON by SM_CYICON
    ::HICON small = nullptr;  ///< SM_CXSMICON by SM_CYSMICON
    Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();
};

struct CComboBox::Control {
    HWND combo = nullptr;
    HWND dialog = nullptr;  ///< whose window the control went with
};

struct CListBox::Control {
    HWND list = nullptr;
    HWND dialog = nullptr;  ///< whose window the control went with
};

struct CDialog::Window {
    HWND hwnd = nullptr;
    bool modal = false;                ///< run by DialogBoxIndirectParamW, which destroys it itself
    std::vector<WORD> dialogTemplate;  ///< DLGTEMPLATEEX, which must outlive the window
    std::vector<HFONT> fonts;          ///< made for its controls, deleted with it
    /// A resizable dialog's: each control's anchor (ControlAnchor), in the template's order.
    std::vector<UINT> anchors;
    /// The controls that follow the dialog's size, with their places at its first size.
    struct Follower {
        HWND control;
        RECT place;
        UINT anchor;
    };
    std::vector<Follower> followers;
    SIZE baseClient{};  ///< the client area's first size
    SIZE minimum{};     ///< the window's first size, which is its least
    Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();
};

/// The dialog's window, or nullptr before it is created.
HWND DialogWindow(const CDialog& dialog);

/// The dialog's control with `id`, or nullptr.
HWND DialogItem(const CDialog& dialog, int id);

/// The window a combo box is attached to, or nullptr.
HWND ComboControl(const CComboBox& combo);

/// The control a list box is attached to, or nullptr.
HWND ListControl(const CListBox& list);

/// UTF-8 text as the system's UTF-16, and back.
using drelvo::Utf8OfWide;
using drelvo::WideOfUtf8;

/// Code page 936 text as UTF-16 for the screen; bytes that are not code page 936 text pass as
/// if they were UTF-8, as the Qt form shows them.
std::wstring WideOfGbk(std::string_view gbk);

/// The system's edit controls break a line only at "\r\n": a text of theirs with each "\r\n" a
/// "\n", and a text of "\n" line breaks as they take it.
std::string LinesOfScreen(std::string_view shown);
std::string ScreenOfLines(std::string_view text);

/// A window's text.
std::wstring WindowText(HWND window);

/// The dialog template `dialogTemplate` as a DLGTEMPLATEEX in memory, its texts in UTF-16.
std::vector<WORD> NativeTemplate(const DialogTemplate& dialogTemplate);

}  // namespace drelvo::platform
