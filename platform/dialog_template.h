#pragma once

#include <string_view>
#include <vector>

#include "platform/afx_types.h"

namespace drelvo::platform {

/// The kinds of control that a dialog template can hold.
enum class ControlKind { Edit, Button, Static, ComboBox, ListBox };

/// How a control of a resizable dialog follows the dialog's size: by default it keeps its
/// place and size; each of these adds what the dialog gained in width or height to the
/// control's place or size.
enum ControlAnchor : UINT {
    kMoveRight = 0x1,   ///< its left edge follows the dialog's right edge
    kMoveDown = 0x2,    ///< its top edge follows the dialog's foot
    kGrowWidth = 0x4,   ///< its right edge follows the dialog's right edge
    kGrowHeight = 0x8,  ///< its foot follows the dialog's foot
};

/// Where a control stands, its place `place` at the dialog's first size, once the dialog is
/// `wider` and `taller` than that, as `anchor` (ControlAnchor) says.
constexpr CRect FollowedPlace(CRect place, UINT anchor, int wider, int taller) {
    if (anchor & kMoveRight) {
        place.left += wider;
        place.right += wider;
    }
    if (anchor & kMoveDown) {
        place.top += taller;
        place.bottom += taller;
    }
    if (anchor & kGrowWidth) place.right += wider;
    if (anchor & kGrowHeight) place.bottom += taller;
    return place;
}

/// Where a dialog built in a font other than its own may be made wider so that its words are
/// shown whole, a list box may say that its items are not the program's words.
enum ControlItems : UINT {
    kItemsOfTheUser = 0x1,  ///< the user's names (fonts, faces), of any length
};

/// One control of a dialog template; place and size in dialog units.
struct ControlTemplate {
    int id;  ///< -1 for a label that nothing refers to
    ControlKind kind;
    std::string_view text;  ///< code page 936
    int x, y, cx, cy;
    UINT style;
    UINT exStyle = 0;  ///< ControlExtendedStyle
    UINT anchor = 0;   ///< ControlAnchor, for a resizable dialog
    UINT items = 0;    ///< ControlItems
};

/// A dialog as its resource describes it; place and size in dialog units.
struct DialogTemplate {
    UINT id;
    std::string_view caption;                         ///< code page 936
    std::string_view fontFace;                        ///< code page 936
    std::vector<std::string_view> fallbackFontFaces;  ///< tried in order when fontFace is absent
    int fontPointSize;
    int x, y, cx, cy;
    std::vector<ControlTemplate> controls;  ///< in creation and tab order
    /// The user may make the dialog larger (never smaller than the template) and maximise it;
    /// its controls follow as their anchors say.
    bool resizable = false;
    /// Files dropped on the dialog, on any of its controls too, are given to OnDropFiles.
    bool acceptsDroppedFiles = false;
};

}  // namespace drelvo::platform
