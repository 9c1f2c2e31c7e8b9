#pragma once

#include <array>
#include <string_view>

#include "glyph/output/writers.h"

namespace drelvo::studio {

/// A format's words in one language: its entry in the format list and what file dialogs call
/// its files.
struct FormatTexts {
    std::string_view writer;  ///< the writer's name: c
    std::string_view label;
    std::string_view fileKind;
};

/// The words of Drelvo Studio's window in one language, UTF-8. An "&" marks a button's key.
struct StudioTexts {
    std::string_view caption;
    std::string_view text;
    std::string_view openText;
    std::string_view font;
    std::string_view bundledFont;  ///< the font list's first item: HZK16 beside the program
    std::string_view fontFile;
    std::string_view face;
    std::string_view size;
    std::string_view layout;
    std::string_view bytes;
    std::string_view bitOrder;
    std::string_view layoutsOwn;  ///< the byte direction and bit order of the layout itself
    std::string_view negative;
    std::string_view skipAscii;
    std::string_view unique;
    std::string_view sort;
    std::string_view codes;
    std::string_view format;
    /// The formats' words, by writer; a writer without an entry goes by its own.
    std::array<FormatTexts, 3> formats;
    std::string_view name;
    std::string_view storage;
    std::string_view preview;
    std::string_view problems;
    std::string_view skipMissing;
    std::string_view commandLine;
    std::string_view copy;
    std::string_view save;
    std::string_view copyCommand;
    std::string_view close;
    std::string_view screen;
    std::string_view glyphs;
    std::string_view output;
    // What the window says.
    std::string_view textFiles;  ///< file dialogs' kinds of file
    std::string_view fontFiles;
    std::string_view allFiles;
    std::string_view fileTextShown;  ///< the text box shows a file's text: "{}" is its path
    std::string_view summary;        ///< "{} glyphs, {} bytes"
    std::string_view cutShort;       ///< the text runs past the display's foot
    std::string_view outputCut;      ///< the output box shows only the start: "{}" bytes more
    std::string_view savedTo;        ///< "{}" the path
    std::string_view cannotSave;     ///< "{}" the reason
    std::string_view cannotOpen;
    /// A text file too large for the window: "{}" its path, its size in MB, the largest size
    std::string_view textTooLarge;
    std::string_view notATextFile;  ///< a device or a pipe, which may never end: "{}" its path
    /// A remembered font that can no longer be read: "{}" its path
    std::string_view fontForgotten;
    std::string_view copied;
    std::string_view nothingToSave;  ///< while there are errors
};

extern const StudioTexts kEnglishTexts;
extern const StudioTexts kChineseTexts;

/// The words of `texts` for `writer`: its entry, or the writer's own words.
FormatTexts TextsOf(const StudioTexts& texts, const Writer& writer);

}  // namespace drelvo::studio
