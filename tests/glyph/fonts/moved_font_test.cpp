#include "glyph/fonts/moved_font.h"

#include <gtest/gtest.h>

#include "glyph/fonts/hzk_grid.h"
#include "glyph/fonts/unifont_hex.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

/// A 4x3 bitmap with the dots at (0,0) and (3,2): two corners.
Bitmap Corners() {
    Bitmap bitmap(4, 3);
    bitmap.SetDot(0, 0, true);
    bitmap.SetDot(3, 2, true);
    return bitmap;
}

TEST(MovedBitmapTest, DotsMoveAndThoseLeavingTheCellAreCut) {
    struct Case {
        GlyphOffset offset;
        std::vector<std::pair<int, int>> dots;
        bool clipped;
    };
    const Case cases[] = {
        {{0, 0}, {{0, 0}, {3, 2}}, false}, {{-1, 0}, {{2, 2}}, true},  // the left corner leaves
        {{0, -2}, {{3, 0}}, true},                                     // up: the top corner leaves
        {{2, 1}, {{2, 1}}, true},  // right and down: the bottom corner leaves
        {{-3, -2}, {{0, 0}}, true},        {{63, 63}, {}, true},
    };
    for (const Case& c : cases) {
        bool clipped = false;
        const Bitmap moved = MovedBitmap(Corners(), c.offset, clipped);
        Bitmap expected(4, 3);
        for (const auto& [x, y] : c.dots) expected.SetDot(x, y, true);
        EXPECT_EQ(moved, expected) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(clipped, c.clipped) << c.offset.x << "," << c.offset.y;
    }
}

// The moved font gives the font's glyphs moved, by either lookup, and says so.
TEST(MovedFontTest, GivesTheFontsGlyphsMoved) {
    const testing::TempFolder folder;
    const std::string path = folder.Write("HZK16", testing::HanCountingFont());
    const CharCode han{true, 0xBA, 0xBA};
    const FontGlyph original = HzkGridFont(path).GlyphOf(han);
    const MovedFont moved(std::make_unique<HzkGridFont>(path), {1, -2});
    EXPECT_EQ(moved.Description(), "HZK grid of 16x16 cells, moved 1 right and 2 up");
    bool clipped = false;
    const FontGlyph glyph = moved.GlyphOf(han);
    EXPECT_EQ(glyph.bitmap, MovedBitmap(original.bitmap, {1, -2}, clipped));
    EXPECT_EQ(glyph.clipped, clipped);
    EXPECT_EQ(MovedFont(std::make_unique<HzkGridFont>(path), {-3, 4}).Description(),
              "HZK grid of 16x16 cells, moved 3 left and 4 down");

    // A font that finds characters by code point: A's top row, all lit, moves down a row.
    const std::string hex = "0041:FF" + std::string(30, '0') + "\n";
    const MovedFont down(std::make_unique<UnifontHexFont>("a.hex", hex, kHzk16Cell), {0, 1});
    EXPECT_TRUE(down.FindsByCodePoint());
    const Bitmap a = down.GlyphOf(TextCharacters("A", TextEncoding::Utf8).front()).bitmap;
    EXPECT_FALSE(a.Dot(4, 0));
    EXPECT_TRUE(a.Dot(4, 1));
}

// A font that draws its glyphs into the cell places them moved and cuts them only then, so a
// move brings back what the cell would have cut: a glyph 16 dots wide in a cell of 12 loses two
// columns each side where it is centred, and moved right by two it keeps its left ones.
TEST(MovedFontTest, GlyphsArePlacedBeforeTheCellCutsThem) {
    // A, its top row all 16 dots lit.
    const std::string hex = "0041:FFFF" + std::string(60, '0') + "\n";
    const CellSize cell{12, 16};
    const TextCharacter a = TextCharacters("A", TextEncoding::Utf8).front();
    const FontGlyph centred = UnifontHexFont("a.hex", hex, cell).GlyphOf(a);
    EXPECT_TRUE(centred.clipped);
    const MovedFont right(std::make_unique<UnifontHexFont>("a.hex", hex, cell), {2, 0});
    const FontGlyph moved = right.GlyphOf(a);
    EXPECT_TRUE(moved.clipped);  // its four right columns
    // Cut first and then moved, its first two columns would be blank.
    for (int x = 0; x < 12; ++x) EXPECT_TRUE(moved.bitmap.Dot(x, 0)) << x;
    EXPECT_EQ(moved.penX, centred.penX + 2);
    // A grid's glyph is its cell: it is moved inside it, as before.
    const testing::TempFolder folder;
    const std::string path = folder.Write("HZK16", testing::HanCountingFont());
    const CharCode han{true, 0xBA, 0xBA};
    bool clipped = false;
    EXPECT_EQ(MovedFont(std::make_unique<HzkGridFont>(path), {2, 0}).GlyphOf(han).bitmap,
              MovedBitmap(HzkGridFont(path).GlyphOf(han).bitmap, {2, 0}, clipped));
}

}  // namespace
}  // namespace drelvo
