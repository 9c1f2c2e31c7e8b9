#include "glyph/fonts/font_with_ascii.h"

#include <gtest/gtest.h>

#include "glyph/fonts/hzk_grid.h"
#include "glyph/fonts/unifont_hex.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

// Printable ASCII comes from the .hex font, 8 dots wide; the rest, and ASCII's control
// characters, from the grid, by either kind of lookup.
TEST(FontWithAsciiTest, AsciiFromOneFontTheRestFromTheOther) {
    const testing::TempFolder folder;
    const std::string grid = folder.Write("HZK16", testing::HanCountingFont());
    const std::string hex = "0041:" + std::string(32, 'F') + "\n";
    const FontWithAscii font(std::make_unique<HzkGridFont>(grid),
                             std::make_unique<UnifontHexFont>("a.hex", hex, kHzk16Cell));
    EXPECT_FALSE(font.FindsByCodePoint());
    EXPECT_EQ(font.Description(),
              "HZK grid of 16x16 cells, ASCII from a.hex (GNU Unifont .hex, 16 dots high)");

    const FontGlyph a = font.GlyphOf(TextCharacters("A", TextEncoding::Utf8).front());
    EXPECT_EQ(a.advance, 8);
    EXPECT_TRUE(a.bitmap.Dot(4, 0));
    EXPECT_EQ(font.GlyphOf(CharCode{false, 'A', 0}).bitmap, a.bitmap);

    const FontGlyph han = font.GlyphOf(CharCode{true, 0xBA, 0xBA});
    EXPECT_EQ(han.bitmap, testing::CountingBitmap());
    EXPECT_EQ(han.advance, 0);
    // B is ASCII the .hex font lacks: it is missing, not taken from the grid's full width.
    EXPECT_THROW(font.GlyphOf(CharCode{false, 'B', 0}), GlyphError);
}

}  // namespace
}  // namespace drelvo
