/*
 * Checks how Rearrange reorders the 32 bytes of a 16 by 16 glyph, stored as two bytes per row with
 * the leftmost dot in the high bit. Single dots pin down where a column and row end up in each of
 * three modes, and whole patterns then confirm that dots do not disturb one another. These cases
 * go through Rearranged, which works on a copy, so one source glyph can be compared under several
 * modes. Values that name no mode are passed to Rearrange directly, because there it must return
 * false.
 */
#include "scan_mode.h"

#include <gtest/gtest.h>

#include <bit>

#include "support/glyph_fixtures.h"

namespace drelvo {
namespace {

using testing::CountingGlyph;

// Takes the glyph by value because Rearrange changes its argument in place; the caller's glyph
// stays usable for the next mode. A value that names no mode fails the check inside.
GlyphBytes Rearranged(GlyphBytes glyph, int mode) {
    EXPECT_TRUE(Rearrange(glyph, mode));
    return glyph;
}

/// A glyph with the single dot (column, row) set, in HZK16 layout.
GlyphBytes SingleDot(int column, int row) {
    GlyphBytes glyph{};
    // For column 12, row 10 this is index 2 * 10 + 1 = 21 and bit 0x80 >> 4 = 0x08.
    glyph[2 * row + column / 8] = static_cast<std::uint8_t>(0x80 >> (column % 8));
    return glyph;
}

/// A glyph whose only nonzero byte is `value` at `index`.
GlyphBytes OneByte(int index, std::uint8_t value) {
    GlyphBytes glyph{};
    glyph[index] = value;
    return glyph;
}

// Each mode has a byte index and that byte's value. ScanKs0108 uses index 16 * (row / 8) + column
// and bit 1 << (row % 8), so (12, 10) gives byte 28 with 0x04. ScanDiasCorrected keeps the index
// and mirrors the bits of the left byte of a row only: (3, 5) turns 0x10 into 0x08 in byte 10,
// while (12, 10) keeps 0x08 in byte 21.
struct DotCase {
    int column, row;
    int dias, diasValue;
    int ks0108, ks0108Value;
    int corrected, correctedValue;
};

class SingleDotTest : public ::testing::TestWithParam<DotCase> {};

TEST_P(SingleDotTest, LandsOnOneBitInEveryMode) {
    const DotCase& c = GetParam();
    const GlyphBytes dot = SingleDot(c.column, c.row);
    // Ties SingleDot to the table before Rearrange is involved, so a mistake in the helper shows
    // up here.
    EXPECT_EQ(dot, OneByte(c.dias, c.diasValue));
    EXPECT_EQ(Rearranged(dot, ScanDias), OneByte(c.dias, c.diasValue));
    EXPECT_EQ(Rearranged(dot, ScanKs0108), OneByte(c.ks0108, c.ks0108Value));
    EXPECT_EQ(Rearranged(dot, ScanDiasCorrected), OneByte(c.corrected, c.correctedValue));
}

INSTANTIATE_TEST_SUITE_P(Dots, SingleDotTest,
                         ::testing::Values(DotCase{0, 0, 0, 0x80, 0, 0x01, 0, 0x01},
                                           DotCase{7, 0, 0, 0x01, 7, 0x01, 0, 0x80},
                                           DotCase{8, 0, 1, 0x80, 8, 0x01, 1, 0x80},
                                           DotCase{15, 0, 1, 0x01, 15, 0x01, 1, 0x01},
                                           DotCase{0, 7, 14, 0x80, 0, 0x80, 14, 0x01},
                                           DotCase{0, 8, 16, 0x80, 16, 0x01, 16, 0x01},
                                           DotCase{3, 5, 10, 0x10, 3, 0x20, 10, 0x08},
                                           DotCase{12, 10, 21, 0x08, 28, 0x04, 21, 0x08},
                                           DotCase{15, 15, 31, 0x01, 31, 0x80, 31, 0x01}));

TEST(RearrangeTest, CountingGlyph) {
    // Column 4 is bit 0x08 of the left byte. In the upper half it is set in rows 4 to 7, whose
    // left bytes are 8 to 14, hence 0xF0 at index 4.
    EXPECT_EQ(Rearranged(CountingGlyph(), ScanKs0108),
              (GlyphBytes{0x00, 0x00, 0x00, 0x00, 0xF0, 0xCC, 0xAA, 0x00, 0x00, 0x00, 0x00,
                          0x00, 0xF0, 0xCC, 0xAA, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xF0, 0xCC,
                          0xAA, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xF0, 0xCC, 0xAA, 0xFF}));
    EXPECT_EQ(Rearranged(CountingGlyph(), ScanDiasCorrected),
              (GlyphBytes{0x00, 0x01, 0x40, 0x03, 0x20, 0x05, 0x60, 0x07, 0x10, 0x09, 0x50,
                          0x0B, 0x30, 0x0D, 0x70, 0x0F, 0x08, 0x11, 0x48, 0x13, 0x28, 0x15,
                          0x68, 0x17, 0x18, 0x19, 0x58, 0x1B, 0x38, 0x1D, 0x78, 0x1F}));
    EXPECT_EQ(Rearranged(CountingGlyph(), ScanDias), CountingGlyph());
}

TEST(RearrangeTest, Ks0108Lines) {
    GlyphBytes topRow{0xFF, 0xFF};
    GlyphBytes expectedTop{};
    std::fill_n(expectedTop.begin(), 16, 0x01);
    EXPECT_EQ(Rearranged(topRow, ScanKs0108), expectedTop);
    EXPECT_EQ(Rearranged(topRow, ScanDiasCorrected), topRow);

    GlyphBytes leftColumn{};
    for (int row = 0; row < 16; ++row) leftColumn[2 * row] = 0x80;
    GlyphBytes expectedLeft{};
    expectedLeft[0] = expectedLeft[16] = 0xFF;
    EXPECT_EQ(Rearranged(leftColumn, ScanKs0108), expectedLeft);
    GlyphBytes correctedLeft{};
    for (int row = 0; row < 16; ++row) correctedLeft[2 * row] = 0x01;
    EXPECT_EQ(Rearranged(leftColumn, ScanDiasCorrected), correctedLeft);

    GlyphBytes diagonal{};
    // From column 8 on, i / 8 selects the right byte. Dot 8 has row 8 and column 8, so ScanKs0108
    // puts it in byte 16 + 8 = 24 as 0x01.
    for (int i = 0; i < 16; ++i) diagonal[2 * i + i / 8] |= 0x80 >> (i % 8);
    EXPECT_EQ(Rearranged(diagonal, ScanKs0108),
              (GlyphBytes{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0, 0, 0, 0, 0, 0, 0, 0,
                          0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}));
}

TEST(RearrangeTest, EmptyAndFullGlyphsStayAsTheyAre) {
    for (const std::uint8_t fill : {0x00, 0xFF}) {
        GlyphBytes glyph;
        glyph.fill(fill);
        for (const ScanModeName& entry : kScanModes) {
            EXPECT_EQ(Rearranged(glyph, entry.value), glyph) << entry.optionName;
        }
    }
}

TEST(RearrangeTest, Ks0108KeepsEveryDotAndCorrectionUndoesItself) {
    GlyphBytes glyph;
    // The cast wraps modulo 256 and gives an irregular pattern: i = 7 makes 270, stored as 14.
    for (std::size_t i = 0; i < glyph.size(); ++i) glyph[i] = static_cast<std::uint8_t>(i * 37 + 11);
    const auto dots = [](const GlyphBytes& g) {
        return std::accumulate(g.begin(), g.end(), 0,
                               [](int sum, std::uint8_t byte) { return sum + std::popcount(byte); });
    };
    EXPECT_EQ(dots(Rearranged(glyph, ScanKs0108)), dots(glyph));
    EXPECT_EQ(Rearranged(Rearranged(glyph, ScanDiasCorrected), ScanDiasCorrected), glyph);
}

TEST(RearrangeTest, ValueThatNamesNoModeLeavesTheGlyph) {
    for (const int mode : {-1, 3, 100}) {
        GlyphBytes glyph = CountingGlyph();
        EXPECT_FALSE(Rearrange(glyph, mode)) << mode;
        EXPECT_EQ(glyph, CountingGlyph()) << mode;
    }
}

}  // namespace
}  // namespace drelvo
