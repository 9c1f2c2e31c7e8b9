#pragma once

#include <memory>

// The small vocabulary of the dialog framework that the program speaks: ids, messages,
// notification codes, message-box types and control styles. The values are this layer's own.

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
enum : UINT { WM_COMMAND = 1, WM_PAINT, WM_QUERYDRAGICON };
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT CBN_EDITCHANGE = 5;

// Message boxes.
inline constexpr UINT MB_OK = 0x00;
inline constexpr UINT MB_ICONSTOP = 0x10;
inline constexpr UINT MB_ICONEXCLAMATION = 0x30;
inline constexpr UINT MB_ICONMASK = 0xF0;

inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;

/// The size of a minimised window's icon.
int GetSystemMetrics(int index);

// Control styles, as a dialog template states them.
enum ControlStyle : UINT {
    WS_TABSTOP = 1u << 0,
    WS_GROUP = 1u << 1,
    WS_BORDER = 1u << 2,
    WS_VSCROLL = 1u << 3,
    WS_HSCROLL = 1u << 4,
    ES_LEFT = 0,
    ES_READONLY = 1u << 5,
    ES_MULTILINE = 1u << 6,
    ES_WANTRETURN = 1u << 7,
    ES_AUTOHSCROLL = 1u << 8,
    BS_PUSHBUTTON = 0,
    BS_DEFPUSHBUTTON = 1u << 9,
    BS_FLAT = 1u << 10,
    SS_LEFT = 0,
    SS_NOTIFY = 1u << 11,
    CBS_DROPDOWN = 1u << 12,
    CBS_DROPDOWNLIST = 1u << 13,
    CBS_SORT = 1u << 14,
    CBS_AUTOHSCROLL = 1u << 15,
};

// Extended control styles, which a template keeps apart from the others.
enum ControlExtendedStyle : UINT {
    WS_EX_DLGMODALFRAME = 1u << 0,  ///< a double border, sunken into the dialog
};

}  // namespace drelvo::platform
