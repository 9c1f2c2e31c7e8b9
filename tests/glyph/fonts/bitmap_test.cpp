#include "glyph/fonts/bitmap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace drelvo {
namespace {

TEST(BitmapTest, DotsSitInTheDocumentedBits) {
    // 12 wide: two bytes a row, the second with four spare bits.
    Bitmap bitmap(12, 3);
    bitmap.SetDot(0, 0, true);
    bitmap.SetDot(11, 0, true);
    bitmap.SetDot(8, 2, true);
    EXPECT_EQ(std::vector<std::uint8_t>(bitmap.Rows().begin(), bitmap.Rows().end()),
              (std::vector<std::uint8_t>{0x80, 0x10, 0, 0, 0, 0x80}));
    EXPECT_TRUE(bitmap.Dot(11, 0));
    EXPECT_FALSE(bitmap.Dot(10, 0));
    bitmap.SetDot(0, 0, false);
    EXPECT_EQ(bitmap.Rows()[0], 0);
}

TEST(BitmapTest, FromRowsClearsSpareBitsAndBlanksWhatIsMissing) {
    const std::vector<std::uint8_t> rows{0xFF, 0xFF, 0xAB};
    const Bitmap bitmap = Bitmap::FromRows(12, 2, rows);
    EXPECT_EQ(std::vector<std::uint8_t>(bitmap.Rows().begin(), bitmap.Rows().end()),
              (std::vector<std::uint8_t>{0xFF, 0xF0, 0xAB, 0x00}));
}

TEST(BitmapTest, SizesFromOneToSixtyFour) {
    EXPECT_EQ(Bitmap(1, 1).Rows().size(), 1u);
    EXPECT_EQ(Bitmap(64, 64).Rows().size(), 512u);
    Bitmap largest(64, 64);
    largest.SetDot(63, 63, true);
    EXPECT_EQ(largest.Rows().back(), 0x01);
    for (const auto& [width, height] : {std::pair{0, 16}, {16, 0}, {65, 16}, {16, 65}, {-1, 1}}) {
        EXPECT_THROW(Bitmap(width, height), std::out_of_range) << width << "x" << height;
    }
}

TEST(BitmapTest, EqualityLooksAtSizeAndDots) {
    EXPECT_EQ(Bitmap(8, 8), Bitmap(8, 8));
    EXPECT_NE(Bitmap(8, 8), Bitmap(8, 16));
    Bitmap dot(8, 8);
    dot.SetDot(3, 3, true);
    EXPECT_NE(dot, Bitmap(8, 8));
}

// Bits put in a row at any column, inside or reaching past either side, give the dots that
// lighting them one by one gives, and say whether some fell outside; no bit past the count
// or the width lands, nor in the rows around it (the last row included).
TEST(BitmapTest, OrRowsLightsWhatSetDotWould) {
    const std::vector<std::uint8_t> bits{0xFF, 0x5A, 0x81, 0xFF, 0xC3, 0x7E, 0xFF, 0xFF, 0xFF};
    for (const int width : {1, 7, 8, 13, 16, 24, 63, 64}) {
        for (const int y : {1, 2}) {
            for (int x = -70; x < width + 4; ++x) {
                for (const int count : {1, 2, 7, 8, 9, 15, 16, 17, 31, 33, 56, 63, 64}) {
                    Bitmap expected(width, 3);
                    expected.SetDot(0, 0, true);  // what is there stays
                    Bitmap bitmap = expected;
                    bool leftOut = false;
                    for (int n = 0; n < count; ++n) {
                        if (!((bits[static_cast<std::size_t>(n / 8)] >> (7 - n % 8)) & 1)) continue;
                        if (x + n < 0 || x + n >= width) {
                            leftOut = true;
                        } else {
                            expected.SetDot(x + n, y, true);
                        }
                    }
                    const std::string at = std::to_string(width) + " " + std::to_string(y) + " " +
                                           std::to_string(x) + " " + std::to_string(count);
                    EXPECT_EQ(bitmap.OrRows(x, y, bits, count, 1, 0), leftOut) << at;
                    EXPECT_EQ(bitmap, expected) << at;
                }
            }
        }
    }
}

// Rows a pitch apart, the first read in one load and the last ones byte by byte as the
// buffer runs out, land each in its own row.
TEST(BitmapTest, OrRowsTakesEachRowAPitchOn) {
    const std::vector<std::uint8_t> bits{0xF0, 0x0F, 0xA5, 0x81, 0x42, 0x24, 0x3C, 0xC3, 0x99};
    constexpr std::size_t kPitch = 3;
    for (const int count : {1, 12, 20, 24}) {
        Bitmap expected(40, 6);
        Bitmap bitmap = expected;
        for (std::size_t row = 0; row < 3; ++row) {
            for (int n = 0; n < count; ++n) {
                if ((bits[row * kPitch + static_cast<std::size_t>(n / 8)] >> (7 - n % 8)) & 1) {
                    expected.SetDot(5 + n, 2 + static_cast<int>(row), true);
                }
            }
        }
        EXPECT_FALSE(bitmap.OrRows(5, 2, bits, count, 3, kPitch));
        EXPECT_EQ(bitmap, expected) << count;
    }
}

// The ink box holds every lit dot and no blank row or column around them, at any width: a
// row of one byte, of several, of all eight that a 64-dot row takes.
TEST(BitmapTest, InkBoxIsTheSmallestBoxOfTheLitDots) {
    struct Case {
        int width;
        int height;
        std::vector<std::pair<int, int>> dots;
        DotBox ink;
    };
    const Case cases[] = {
        {16, 16, {}, {0, 0, 0, 0}},
        {16, 16, {{0, 0}}, {0, 0, 1, 1}},
        {16, 16, {{15, 15}}, {15, 15, 1, 1}},
        {16, 16, {{3, 2}, {9, 12}}, {3, 2, 7, 11}},
        {9, 3, {{8, 1}}, {8, 1, 1, 1}},
        {17, 4, {{16, 3}, {2, 1}}, {2, 1, 15, 3}},
        {40, 3, {{39, 0}}, {39, 0, 1, 1}},
        {24, 24, {{0, 23}, {23, 23}}, {0, 23, 24, 1}},
        {64, 64, {{0, 63}, {63, 0}}, {0, 0, 64, 64}},
        {64, 2, {{40, 1}, {33, 1}}, {33, 1, 8, 1}},
        {1, 1, {{0, 0}}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Bitmap bitmap(c.width, c.height);
        for (const auto& [x, y] : c.dots) bitmap.SetDot(x, y, true);
        const DotBox ink = bitmap.InkBox();
        EXPECT_EQ(ink, c.ink) << c.width << "x" << c.height << ": " << ink.left << "," << ink.top
                              << " " << ink.width << "x" << ink.height;
    }
}

}  // namespace
}  // namespace drelvo
