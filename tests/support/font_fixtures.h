#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "glyph/fonts/open_font.h"
#include "tests/support/temp_folder.h"

/// Skips a test that reads a font only FreeType reads, in a build without FreeType (Windows).
#define SKIP_WITHOUT_FREETYPE()          \
    if (!::drelvo::ReadsFreeTypeFonts()) \
    GTEST_SKIP() << "this build reads no fonts through FreeType"

namespace drelvo::testing {

/// A BDF font of one 8-dot size: A is a diagonal from the top left, B a bar 10 dots wide
/// (wider than its cell), on a baseline 7 rows down; 가 (U+AC00, which code page 936 lacks)
/// is the top row lit.
inline constexpr std::string_view kFixtureBdf = R"(STARTFONT 2.1
FONT -drelvo-fixture-medium-r-normal--8-80-75-75-c-80-iso10646-1
SIZE 8 75 75
FONTBOUNDINGBOX 10 8 0 -1
STARTPROPERTIES 5
FONT_ASCENT 7
FONT_DESCENT 1
PIXEL_SIZE 8
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 3
STARTCHAR A
ENCODING 65
SWIDTH 500 0
DWIDTH 8 0
BBX 8 8 0 -1
BITMAP
80
40
20
10
08
04
02
01
ENDCHAR
STARTCHAR B
ENCODING 66
SWIDTH 625 0
DWIDTH 10 0
BBX 10 1 0 3
BITMAP
FFC0
ENDCHAR
STARTCHAR U+AC00
ENCODING 44032
SWIDTH 500 0
DWIDTH 8 0
BBX 8 1 0 6
BITMAP
FF
ENDCHAR
ENDFONT
)";

/// Writes kFixtureBdf into `folder` as fixture.bdf and returns its path.
inline std::string WriteFixtureBdf(const TempFolder& folder) {
    return folder.Write("fixture.bdf",
                        std::vector<std::uint8_t>(kFixtureBdf.begin(), kFixtureBdf.end()));
}

}  // namespace drelvo::testing
