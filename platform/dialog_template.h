#pragma once

#include <string_view>
#include <vector>

#include "afx_types.h"

namespace drelvo::platform {

/// The kinds of control that a dialog template can hold.
enum class ControlKind { Edit, Button, Static, ComboBox, ListBox };

/// One control of a dialog template; place and size in dialog units.
struct ControlTemplate {
    int id;  ///< -1 for a label that nothing refers to
    ControlKind kind;
    std::string_view text;  ///< code page 936
    int x, y, cx, cy;
    UINT style;
    UINT exStyle = 0;  ///< ControlExtendedStyle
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
};

}  // namespace drelvo::platform
