#include "glyph/fonts/font_with_room.h"

#include <gtest/gtest.h>

#include "glyph/fonts/hzk_grid.h"
#include "glyph/fonts/moved_font.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

// A font of cells has nothing past its cells to keep: each cell stands in the middle of the
// larger one, the pen and the baseline moved with it, and the pen moves on by the cell alone.
// An offset after the room moves the glyph inside the larger cell.
TEST(FontWithRoomTest, AFontOfCellsStandsInTheMiddleOfTheRoom) {
    const testing::TempFolder folder;
    const std::string path = folder.Write("HZK16", testing::HanCountingFont());
    const CharCode han{true, 0xBA, 0xBA};
    const FontWithRoom font(std::make_unique<HzkGridFont>(path), 8);
    EXPECT_EQ(font.Description(), "HZK grid of 16x16 cells");
    EXPECT_EQ(font.Lines().baseline, HzkGridFont(path).Lines().baseline + 8);

    Bitmap expected(32, 32);
    const Bitmap cell = testing::CountingBitmap();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) expected.SetDot(8 + x, 8 + y, cell.Dot(x, y));
    }
    const FontGlyph glyph = font.GlyphOf(han);
    EXPECT_EQ(glyph.bitmap, expected);
    EXPECT_EQ(glyph.penX, 8);
    EXPECT_EQ(glyph.advance, 16);
    EXPECT_FALSE(glyph.clipped);

    // Moved after the room, a glyph moves inside the larger cell: nothing leaves it.
    const MovedFont moved(std::make_unique<FontWithRoom>(std::make_unique<HzkGridFont>(path), 8),
                          {-3, 5});
    bool clipped = false;
    const FontGlyph down = moved.GlyphOf(han);
    EXPECT_EQ(down.bitmap, MovedBitmap(expected, {-3, 5}, clipped));
    EXPECT_FALSE(down.clipped);
    EXPECT_EQ(down.penX, 5);
}

TEST(FontWithRoomTest, NoRoomIsTheFontItself) {
    const testing::TempFolder folder;
    const std::string path = folder.Write("HZK16", testing::HanCountingFont());
    auto grid = std::make_unique<HzkGridFont>(path);
    const FontSource* given = grid.get();
    EXPECT_EQ(WithRoomAround(std::move(grid), 0).get(), given);
}

}  // namespace
}  // namespace drelvo
