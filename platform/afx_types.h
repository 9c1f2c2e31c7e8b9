#pragma once

#include <memory>

// The small vocabulary of the dialog framework that the program speaks: ids, messages,
// notification codes, message-box types and control styles. The values are the Windows API's,
// so that the Win32 form passes them on as they are (and its system headers, which define the
// same names as macros, agree with them).

namespace drelvo::platform {

using UINT = unsigned int;
using BOOL = int;

/// An icon in the sizes it has, as the system's form of the framework holds it; copies share
/// it. A default one is no icon.
class HICON {
  public:
    struct Image;  ///< the form's own icon
    HICON() = default;
    explicit HICON(std::shared_ptr<const Image> image) : m_image(std::move(image)) {}
    const Image* image() const { return m_image.get(); }
    explicit operator bool() const { return m_image != nullptr; }

  private:
    std::shared_ptr<const Image> m_image;
};
using HCURSOR = HICON;

struct CPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const CPoint&, const CPoint&) = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const CSize&, const CSize&) = default;
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// Commands that every dialog knows.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int ID_HELP = 0xE146;

/// A dialog's help context is this base plus its template id.
inline constexpr UINT HID_BASE_RESOURCE = 0x20000;

// Messages and notification codes that a message map can name.
enum : UINT { WM_PAINT = 0x000F, WM_QUERYDRAGICON = 0x0037, WM_COMMAND = 0x0111 };
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT CBN_SELCHANGE = 1;  ///< the user chose another item of a combo box
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT LBN_SELCHANGE = 1;
/// An edit's text changed: by the user, or by the program; the system's multi-line edits tell
/// only of the user's changes.
inline constexpr UINT EN_CHANGE = 0x0300;

// Message boxes.
inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONMASK = 0xF0;

inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

/// The size of a minimised window's icon.
int GetSystemMetrics(int index);

// Control styles, as a dialog template states them. The low bits mean different things for
// each kind of control; a combo box's kind is its two lowest bits (CBS_KINDMASK), a button's its
// four lowest (BS_TYPEMASK).
enum ControlStyle : UINT {
    WS_TABSTOP = 0x00010000,
    WS_GROUP = 0x00020000,
    WS_HSCROLL = 0x00100000,
    WS_VSCROLL = 0x00200000,
    WS_BORDER = 0x00800000,
    ES_LEFT = 0,
    ES_MULTILINE = 0x0004,
    ES_AUTOHSCROLL = 0x0080,
    ES_READONLY = 0x0800,
    ES_WANTRETURN = 0x1000,
    BS_PUSHBUTTON = 0,
    BS_DEFPUSHBUTTON = 0x0001,
    BS_AUTOCHECKBOX = 0x0003,  ///< a check box that checks and clears itself when clicked
    BS_TYPEMASK = 0x000F,      ///< the kind of button: push button, check box
    BS_FLAT = 0x8000,
    SS_LEFT = 0,
    SS_OWNERDRAW = 0x000D,  ///< drawn by the dialog's OnDrawItem
    SS_TYPEMASK = 0x001F,   ///< the kind of static control: text, drawn
    SS_NOTIFY = 0x0100,
    LBS_NOTIFY = 0x0001,  ///< a list box tells its dialog when the user selects an item
    /// A list box as high as its template says, not cut to whole items; the Qt form's always are.
    LBS_NOINTEGRALHEIGHT = 0x0100,
    CBS_DROPDOWN = 0x0002,
    CBS_DROPDOWNLIST = 0x0003,
    CBS_KINDMASK = 0x0003,
    CBS_AUTOHSCROLL = 0x0040,
    CBS_SORT = 0x0100,
};

// Extended control styles, which a template keeps apart from the others.
enum ControlExtendedStyle : UINT {
    WS_EX_DLGMODALFRAME = 0x0001,  ///< a double border, sunken into the dialog
};

}  // namespace drelvo::platform
