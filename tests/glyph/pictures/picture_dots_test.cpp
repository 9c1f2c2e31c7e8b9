#include "glyph/pictures/picture_dots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drelvo {
namespace {

/// A picture of `rows`, each character a dot: '#' black, '.' white, ' ' transparent, and the
/// digits 1 to 9 greys from dark to light (n * 25).
PictureFile PictureOf(const std::vector<std::string>& rows) {
    PictureFile picture{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}, {}};
    for (const std::string& row : rows) {
        for (const char c : row) {
            picture.lightness.push_back(c == '#'   ? 0
                                        : c == '.' ? 255
                                        : c == ' ' ? 0
                                                   : static_cast<std::uint8_t>((c - '0') * 25));
            picture.opacity.push_back(c == ' ' ? 0 : 255);
        }
    }
    return picture;
}

/// The dots as rows of '#' (lit, or the top level) and '.', the other levels as their digits.
std::vector<std::string> RowsOf(const Coverage& dots, int bitsPerDot = 1) {
    const int most = (1 << bitsPerDot) - 1;
    std::vector<std::string> rows;
    for (int y = 0; y < dots.Height(); ++y) {
        std::string row;
        for (int x = 0; x < dots.Width(); ++x) {
            const int level = dots.At(x, y) * most / 255;
            row += level == most ? '#' : level == 0 ? '.' : static_cast<char>('0' + level);
        }
        rows.push_back(row);
    }
    return rows;
}

// Dark dots are lit, transparent ones never; inverted, light ones; turned clockwise, mirrored
// and flipped after the turn; each in the order the rule gives.
TEST(PictureDotsTest, InkTurnsAndMirrors) {
    const PictureFile picture = PictureOf({"##.", "#. "});
    struct Case {
        PictureRule rule;
        std::vector<std::string> dots;
    };
    const Case cases[] = {
        {{}, {"##.", "#.."}},
        {{.invert = true}, {"..#", ".#."}},
        {{.quarterTurns = 1}, {"##", ".#", ".."}},
        {{.quarterTurns = 2}, {"..#", ".##"}},
        {{.quarterTurns = 3}, {"..", "#.", "##"}},
        {{.mirrored = true}, {".##", "..#"}},
        {{.flipped = true}, {"#..", "##."}},
        {{.quarterTurns = 1, .mirrored = true}, {"##", "#.", ".."}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RowsOf(PictureDots(picture, c.rule)), c.dots)
            << c.rule.quarterTurns << c.rule.mirrored << c.rule.flipped << c.rule.invert;
    }
}

// Scaled by the mean of what each new dot covers: halved, a checkerboard is grey, lit from the
// threshold of its half ink on and not before; enlarged, dots repeat. The aspect is kept within
// the size asked unless stretched.
TEST(PictureDotsTest, ScalingTakesTheMeanOfWhatEachDotCovers) {
    const PictureFile board = PictureOf({"#.#.", ".#.#", "#.#.", ".#.#"});
    const CellSize half{2, 2};
    EXPECT_EQ(RowsOf(PictureDots(board, {.size = half, .threshold = 127})),
              (std::vector<std::string>{"##", "##"}));
    EXPECT_EQ(RowsOf(PictureDots(board, {.size = half, .threshold = 128})),
              (std::vector<std::string>{"..", ".."}));
    EXPECT_EQ(RowsOf(PictureDots(PictureOf({"#."}), {.size = CellSize{4, 2}})),
              (std::vector<std::string>{"##..", "##.."}));
    const PictureRule fit{.size = CellSize{128, 64}};
    EXPECT_EQ(ScaledSize(640, 160, fit), (CellSize{128, 32}));
    EXPECT_EQ(ScaledSize(100, 100, fit), (CellSize{64, 64}));
    EXPECT_EQ(ScaledSize(3000, 1, fit), (CellSize{128, 1}));
    EXPECT_EQ(ScaledSize(100, 100, {.size = CellSize{128, 64}, .stretch = true}),
              (CellSize{128, 64}));
    EXPECT_EQ(ScaledSize(100, 100, {}), (CellSize{100, 100}));
}

// A flat grey is drawn at its own share of lit dots by each dithering: half of a 50 % grey,
// within a few dots over 32x32, the ordered one exactly; a threshold lights all or none.
// Greys of more bits take the nearest level.
TEST(PictureDotsTest, DitheringsDrawAGreyAtItsShare) {
    // Lightness 127 is ink 128 of 255: a half.
    PictureFile grey{32, 32, std::vector<std::uint8_t>(32 * 32, 127),
                     std::vector<std::uint8_t>(32 * 32, 255)};
    const auto lit = [&](Dithering dithering) {
        const Coverage dots = PictureDots(grey, {.dithering = dithering});
        int count = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) count += dots.At(x, y) == 255;
        }
        return count;
    };
    EXPECT_EQ(lit(Dithering::Threshold), 32 * 32);
    EXPECT_EQ(lit(Dithering::Ordered), 32 * 32 / 2);
    EXPECT_NEAR(lit(Dithering::FloydSteinberg), 32 * 32 / 2, 8);
    EXPECT_NEAR(lit(Dithering::Atkinson), 32 * 32 / 2, 32);
    // No grey at all is never lit, whatever the dithering.
    grey.lightness.assign(grey.lightness.size(), 255);
    for (const auto& [dithering, name] : kDitherings) EXPECT_EQ(lit(dithering), 0) << name;

    const PictureFile ramp = PictureOf({"#2468."});
    EXPECT_EQ(RowsOf(PictureDots(ramp, {.bitsPerDot = 2}), 2),
              (std::vector<std::string>{"#2211."}));
}

}  // namespace
}  // namespace drelvo
