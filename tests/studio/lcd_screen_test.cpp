#include "studio/lcd_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "studio/studio_run.h"
#include "tests/studio/narrow_font.h"

namespace drelvo::studio {
namespace {

StudioOutcome TextTable(const std::string& text, const std::string& font, bool proportional = false,
                        const std::string& format = "c") {
    // Zeroed first: GCC 12 otherwise takes the unset text's room for read when it is set
    // (a false -Wmaybe-uninitialized).
    Options options = Options();
    options.text = text;
    options.all = true;
    options.fontPath = font;
    if (proportional) options.widths = "proportional";
    options.format = format;
    StudioOutcome outcome = RunStudio(options);
    EXPECT_TRUE(outcome.result.succeeded);
    return outcome;
}

/// Whether the screen shows `glyph` of `table` with its top left at (left, top), and nothing
/// else there.
bool ShowsAt(const LcdScreen& screen, const GlyphTable& table, std::uint32_t glyph, int left,
             int top) {
    const Bitmap drawn = GlyphAsDrawn(table, glyph);
    for (int y = 0; y < drawn.Height(); ++y) {
        for (int x = 0; x < drawn.Width(); ++x) {
            // Unlit dots must match too, so a stray dot from a neighbouring glyph fails the
            // comparison.
            if (screen.Dot(left + x, top + y) != drawn.Dot(x, y)) return false;
        }
    }
    return true;
}

int LitDots(const LcdScreen& screen) {
    int lit = 0;
    for (const std::uint8_t dot : screen.dots) lit += dot;
    return lit;
}

TEST(LcdScreenTest, GlyphsStandSideBySideAndEachLineACellLower) {
    const StudioOutcome outcome = TextTable("汉字\nA", DRELVO_GENERATED_HZK16);
    const LcdScreen screen = ScreenOf(outcome.result.table, outcome.lines);
    const auto& line0 = outcome.lines[0].glyphs;
    EXPECT_TRUE(ShowsAt(screen, outcome.result.table, line0[0], 0, 0));
    EXPECT_TRUE(ShowsAt(screen, outcome.result.table, line0[1], 16, 0));
    EXPECT_TRUE(ShowsAt(screen, outcome.result.table, outcome.lines[1].glyphs[0], 0, 16));
    EXPECT_FALSE(screen.cutShort);
}

// Nine 16-dot glyphs: eight fill the 128 dots, the ninth begins the next row; five rows of
// 16 dots do not fit in 64, and the fifth is left out.
TEST(LcdScreenTest, LongLinesGoOnBelowAndWhatPassesTheFootIsCut) {
    const StudioOutcome nine = TextTable("一二三四五六七八九", DRELVO_GENERATED_HZK16);
    const LcdScreen wrapped = ScreenOf(nine.result.table, nine.lines);
    // The eighth glyph starts at 7 * 16 = 112 and ends exactly at the right edge, 128.
    EXPECT_TRUE(ShowsAt(wrapped, nine.result.table, nine.lines[0].glyphs[7], 112, 0));
    EXPECT_TRUE(ShowsAt(wrapped, nine.result.table, nine.lines[0].glyphs[8], 0, 16));
    EXPECT_FALSE(wrapped.cutShort);

    const StudioOutcome five = TextTable("一\n二\n三\n四\n五", DRELVO_GENERATED_HZK16);
    const LcdScreen cut = ScreenOf(five.result.table, five.lines);
    EXPECT_TRUE(cut.cutShort);
    // Without the last line, four rows take 4 * 16 = 64 dots, which just fit.
    const LcdScreen four = ScreenOf(five.result.table, {five.lines.begin(), five.lines.end() - 1});
    EXPECT_FALSE(four.cutShort);
    EXPECT_EQ(cut.dots, four.dots);
    // Two blank screens would also be equal, so this makes the comparison above mean something.
    EXPECT_GT(LitDots(four), 0);
}

TEST(LcdScreenTest, ProportionalGlyphsTakeTheirOwnWidth) {
    const drelvo::testing::TempFolder folder;
    const StudioOutcome outcome = TextTable("AB汉", testing::NarrowFont(folder), true);
    const LcdScreen screen = ScreenOf(outcome.result.table, outcome.lines);
    const auto& glyphs = outcome.lines[0].glyphs;
    // A is 8 dots wide, so B starts at 8 and 汉 at 8 + 8 = 16; a fixed 16-dot step would put them
    // at 16 and 32.
    EXPECT_TRUE(ShowsAt(screen, outcome.result.table, glyphs[1], 8, 0));
    EXPECT_TRUE(ShowsAt(screen, outcome.result.table, glyphs[2], 16, 0));
}

// A font that keeps each glyph's own box (LVGL's) is drawn from each glyph's pen, which moves
// on by the glyph's advance: the narrow A (all lit) and B (its two side columns) take 8 dots
// each, 汉 (its two side columns) 16, each line a cell lower.
TEST(LcdScreenTest, LibraryFontsDrawEachGlyphFromItsPen) {
    const drelvo::testing::TempFolder folder;
    const StudioOutcome outcome = TextTable("AB汉\n汉", testing::NarrowFont(folder), false, "lvgl");
    ASSERT_GT(outcome.result.table.room, 0);
    const LcdScreen screen = ScreenOf(outcome.result.table, outcome.lines);
    LcdScreen expected{128, 64, std::vector<std::uint8_t>(128 * 64), false};
    const auto light = [&](int x, int top) {
        for (int y = top; y < top + 16; ++y)
            expected.dots[static_cast<std::size_t>(y * 128 + x)] = 1;
    };
    for (const int x : {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 31}) light(x, 0);
    for (const int x : {0, 15}) light(x, 16);
    EXPECT_EQ(screen.dots, expected.dots);
}

}  // namespace
}  // namespace drelvo::studio
