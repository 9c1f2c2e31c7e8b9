#pragma once

// The ids of Drelvo Studio's window, its icon and its controls.

/// The window's icon: an LCD showing 字 (studio/icons, DrelvoStudio.ico). A macro, as the
/// Windows resource script reads it too.
#define IDR_STUDIO 129

#ifndef RC_INVOKED

inline constexpr unsigned IDD_STUDIO = 200;

enum StudioControl : int {
    IDC_TEXT = 1001,
    IDC_OPEN_TEXT,
    IDC_FONT,
    IDC_FONT_FILE,
    IDC_FACE,
    IDC_SIZE,
    IDC_LAYOUT,
    IDC_BYTES,
    IDC_BIT_ORDER,
    IDC_NEGATIVE,
    IDC_SKIP_ASCII,
    IDC_UNIQUE,
    IDC_SORT,
    IDC_CODES,
    IDC_FORMAT,
    IDC_NAME,
    IDC_STORAGE,
    IDC_PREVIEW,
    IDC_SKIP_MISSING,
    IDC_PROBLEMS,
    IDC_COMMAND_LINE,
    IDC_COPY,
    IDC_SAVE,
    IDC_COPY_COMMAND,
    IDC_SCREEN,
    IDC_GLYPHS,
    IDC_GLYPH_SHEET,
    IDC_OUTPUT,
    IDC_SUMMARY,
};

/// The timer that runs the preview a moment after the last change.
inline constexpr unsigned kPreviewTimer = 1;

#endif
