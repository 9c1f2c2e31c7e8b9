#include "glyph/output/layouts.h"

#include <gtest/gtest.h>

#include <bit>
#include <numeric>

#include "tests/support/glyph_fixtures.h"

namespace drelvo {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::CountingBitmap;

const Layout& Named(std::string_view name) {
    const Layout* layout = FindLayout(name);
    if (layout == nullptr) throw std::logic_error("no layout " + std::string(name));
    return *layout;
}

/// 32 bytes, all zero but `value` at `index`.
Bytes OneByte(int index, std::uint8_t value) {
    Bytes bytes(32);
    bytes[static_cast<std::size_t>(index)] = value;
    return bytes;
}

struct DotCase {
    int column, row;
    int dias, diasValue;
    int ks0108, ks0108Value;
    int corrected, correctedValue;
};

class SingleDotTest : public ::testing::TestWithParam<DotCase> {};

TEST_P(SingleDotTest, LandsOnOneBitInEveryLayout) {
    const DotCase& c = GetParam();
    Bitmap dot(16, 16);
    dot.SetDot(c.column, c.row, true);
    EXPECT_EQ(testing::LayOut(Named("dias"), dot), OneByte(c.dias, c.diasValue));
    EXPECT_EQ(testing::LayOut(Named("ks0108"), dot), OneByte(c.ks0108, c.ks0108Value));
    EXPECT_EQ(testing::LayOut(Named("dias-corrected"), dot),
              OneByte(c.corrected, c.correctedValue));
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
                                           DotCase{15, 15, 31, 0x01, 31, 0x80, 31, 0x01}),
                         [](const auto& info) {
                             return "Column" + std::to_string(info.param.column) + "Row" +
                                    std::to_string(info.param.row);
                         });

TEST(LayoutTest, CountingGlyph) {
    EXPECT_EQ(testing::LayOut(Named("ks0108"), CountingBitmap()),
              (Bytes{0x00, 0x00, 0x00, 0x00, 0xF0, 0xCC, 0xAA, 0x00, 0x00, 0x00, 0x00,
                     0x00, 0xF0, 0xCC, 0xAA, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0xF0, 0xCC,
                     0xAA, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xF0, 0xCC, 0xAA, 0xFF}));
    EXPECT_EQ(testing::LayOut(Named("dias-corrected"), CountingBitmap()),
              (Bytes{0x00, 0x01, 0x40, 0x03, 0x20, 0x05, 0x60, 0x07, 0x10, 0x09, 0x50,
                     0x0B, 0x30, 0x0D, 0x70, 0x0F, 0x08, 0x11, 0x48, 0x13, 0x28, 0x15,
                     0x68, 0x17, 0x18, 0x19, 0x58, 0x1B, 0x38, 0x1D, 0x78, 0x1F}));
    EXPECT_EQ(testing::LayOut(Named("dias"), CountingBitmap()), testing::CountingBytes());
}

TEST(LayoutTest, Ks0108Lines) {
    Bitmap topRow(16, 16);
    Bitmap leftColumn(16, 16);
    Bitmap diagonal(16, 16);
    for (int i = 0; i < 16; ++i) {
        topRow.SetDot(i, 0, true);
        leftColumn.SetDot(0, i, true);
        diagonal.SetDot(i, i, true);
    }
    Bytes top(32);
    std::fill_n(top.begin(), 16, 0x01);
    EXPECT_EQ(testing::LayOut(Named("ks0108"), topRow), top);
    Bytes left(32);
    left[0] = left[16] = 0xFF;
    EXPECT_EQ(testing::LayOut(Named("ks0108"), leftColumn), left);
    EXPECT_EQ(testing::LayOut(Named("ks0108"), diagonal),
              (Bytes{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0,    0,   0,
                     0,    0,    0,    0,    0,    0,    0,    0,    0,    0,   0,
                     0,    0,    0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}));

    Bytes corrected(32);
    for (std::size_t row = 0; row < 16; ++row) corrected[2 * row] = 0x01;
    EXPECT_EQ(testing::LayOut(Named("dias-corrected"), leftColumn), corrected);
    EXPECT_EQ(testing::LayOut(Named("dias-corrected"), topRow),
              testing::LayOut(Named("dias"), topRow));
}

TEST(LayoutTest, EveryLayoutKeepsEveryDotOfEmptyFullAndMixedGlyphs) {
    Bitmap full(16, 16);
    Bitmap mixed(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            full.SetDot(x, y, true);
            mixed.SetDot(x, y, (x * 7 + y * 3) % 5 == 0);
        }
    }
    const auto dots = [](const Bytes& bytes) {
        return std::accumulate(bytes.begin(), bytes.end(), 0, [](int sum, std::uint8_t byte) {
            return sum + std::popcount(byte);
        });
    };
    // A lit dot of a layout of more bits a dot is all its bits.
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        const std::size_t bytes = layout.byteCount(16, 16);
        EXPECT_EQ(bytes, 32u * static_cast<std::size_t>(layout.rule.bitsPerDot));
        EXPECT_EQ(testing::LayOut(layout, Bitmap(16, 16)), Bytes(bytes, 0x00));
        EXPECT_EQ(testing::LayOut(layout, full), Bytes(bytes, 0xFF));
        EXPECT_EQ(dots(testing::LayOut(layout, mixed)),
                  layout.rule.bitsPerDot * dots(testing::LayOut(Named("dias"), mixed)));
    }
}

TEST(LayoutTest, SizesOtherThanSixteen) {
    // 12x12: rows of two bytes, the spare bits zero; KS0108 pages of 12 columns, the second
    // page holding rows 8..11 in bits 0..3.
    Bitmap bitmap(12, 12);
    bitmap.SetDot(11, 0, true);
    bitmap.SetDot(0, 11, true);
    Bytes rows(24);
    rows[1] = 0x10;
    rows[22] = 0x80;
    EXPECT_EQ(testing::LayOut(Named("dias"), bitmap), rows);
    Bytes pages(24);
    pages[11] = 0x01;
    pages[12] = 0x08;
    EXPECT_EQ(testing::LayOut(Named("ks0108"), bitmap), pages);
    Bytes corrected = rows;
    corrected[22] = 0x01;
    EXPECT_EQ(testing::LayOut(Named("dias-corrected"), bitmap), corrected);

    // One dot: one byte in every layout.
    Bitmap one(1, 1);
    one.SetDot(0, 0, true);
    EXPECT_EQ(testing::LayOut(Named("dias"), one), Bytes{0x80});
    EXPECT_EQ(testing::LayOut(Named("ks0108"), one), Bytes{0x01});
    EXPECT_EQ(testing::LayOut(Named("dias-corrected"), one), Bytes{0x01});
}

/// A bitmap of `width` x `height` with dots from a fixed pseudo-random sequence.
Bitmap ScatteredBitmap(int width, int height, unsigned seed) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            bitmap.SetDot(x, y, (seed >> 16) & 1);
        }
    }
    return bitmap;
}

// A preview is drawn from the bytes read back through the layout: every dot of every size
// must come back where it was, or the picture would lie about the bytes.
TEST(LayoutTest, ReadingBackGivesEveryDotBack) {
    const std::pair<int, int> sizes[] = {{16, 16}, {12, 12}, {8, 8},   {13, 7}, {1, 1},
                                         {24, 24}, {9, 17},  {64, 64}, {5, 40}};
    for (const Layout& layout : Layouts()) {
        for (const auto& [width, height] : sizes) {
            SCOPED_TRACE(std::string(layout.name) + " " + std::to_string(width) + "x" +
                         std::to_string(height));
            const Bitmap bitmap = ScatteredBitmap(width, height, static_cast<unsigned>(width));
            EXPECT_EQ(layout.readBack(testing::LayOut(layout, bitmap), width, height), bitmap);
        }
    }
}

// Read back through another layout, the same bytes draw another picture: the preview shows a
// wrong choice of layout.
TEST(LayoutTest, ReadingBackThroughAnotherLayoutShowsAnotherPicture) {
    const Bitmap bitmap = CountingBitmap();
    for (const Layout& written : Layouts()) {
        for (const Layout& read : Layouts()) {
            if (written.rule == read.rule) continue;  // KS0108 and SSD1306 share one
            SCOPED_TRACE(std::string(written.name) + " read as " + std::string(read.name));
            EXPECT_NE(read.readBack(testing::LayOut(written, bitmap), 16, 16), bitmap);
        }
    }
}

// KS0108 is made by transposing blocks of 8x8 dots; it must agree with the plain rule, bit r
// of column x's byte is the dot (x, page top + r), at any size.
TEST(LayoutTest, Ks0108AgreesWithTheDotByDotRule) {
    const std::pair<int, int> sizes[] = {{16, 16}, {12, 12}, {13, 7},  {64, 64}, {3, 20},
                                         {40, 24}, {57, 64}, {64, 63}, {8, 8},   {24, 17}};
    for (const auto& [width, height] : sizes) {
        const Bitmap bitmap = ScatteredBitmap(width, height, 7u);
        Bytes expected;
        for (int top = 0; top < height; top += 8) {
            for (int x = 0; x < width; ++x) {
                std::uint8_t column = 0;
                for (int bit = 0; bit < 8 && top + bit < height; ++bit) {
                    if (bitmap.Dot(x, top + bit))
                        column = static_cast<std::uint8_t>(column | 1 << bit);
                }
                expected.push_back(column);
            }
        }
        EXPECT_EQ(testing::LayOut(Named("ks0108"), bitmap), expected) << width << "x" << height;
    }
}

/// Every rule the options can make: four directions, two bit orders, positive or negative.
std::vector<LayoutRule> EveryRule() {
    std::vector<LayoutRule> rules;
    for (const auto direction : {ByteDirection::Rows, ByteDirection::Columns, ByteDirection::Pages,
                                 ByteDirection::Strips}) {
        for (const auto order : {BitOrder::MsbFirst, BitOrder::LsbFirst}) {
            for (const bool negative : {false, true}) rules.push_back({direction, order, negative});
        }
    }
    rules.push_back({ByteDirection::Rows, BitOrder::MsbFirst, true, true});  // Dias, negative
    return rules;
}

TEST(LayoutRuleTest, EveryRuleGivesEveryDotBack) {
    const std::pair<int, int> sizes[] = {{16, 16}, {12, 12}, {13, 7}, {24, 24}, {1, 1}, {9, 17}};
    for (const LayoutRule& rule : EveryRule()) {
        const Layout layout = CustomLayout(rule);
        for (const auto& [width, height] : sizes) {
            SCOPED_TRACE(layout.label + " " + std::to_string(width) + "x" + std::to_string(height));
            const Bitmap bitmap = ScatteredBitmap(width, height, static_cast<unsigned>(height));
            EXPECT_EQ(layout.readBack(testing::LayOut(layout, bitmap), width, height), bitmap);
        }
    }
}

// One dot, (3, 10) of a 16x16 glyph, in every direction and bit order: which byte and bit.
TEST(LayoutRuleTest, WhereOneDotLands) {
    struct Case {
        ByteDirection direction;
        BitOrder order;
        std::size_t index;
        std::uint8_t byte;
    };
    const Case cases[] = {
        {ByteDirection::Rows, BitOrder::MsbFirst, 20, 0x10},  // row 10, left byte, bit 7 - 3
        {ByteDirection::Rows, BitOrder::LsbFirst, 20, 0x08},
        {ByteDirection::Columns, BitOrder::MsbFirst, 7, 0x20},  // column 3, lower byte, 7 - 2
        {ByteDirection::Columns, BitOrder::LsbFirst, 7, 0x04},
        {ByteDirection::Pages, BitOrder::MsbFirst, 19, 0x20},  // page 1, column 3
        {ByteDirection::Pages, BitOrder::LsbFirst, 19, 0x04},
        {ByteDirection::Strips, BitOrder::MsbFirst, 10, 0x10},  // strip 0, row 10
        {ByteDirection::Strips, BitOrder::LsbFirst, 10, 0x08},
    };
    Bitmap bitmap(16, 16);
    bitmap.SetDot(3, 10, true);
    for (const Case& c : cases) {
        for (const bool negative : {false, true}) {
            const Layout layout = CustomLayout({c.direction, c.order, negative});
            Bytes expected(32, negative ? 0xFF : 0x00);
            expected[c.index] = static_cast<std::uint8_t>(negative ? ~c.byte : c.byte);
            EXPECT_EQ(testing::LayOut(layout, bitmap), expected) << layout.label;
        }
    }
}

// Bytes reaching past the glyph hold blank dots: 0 bits, or 1 bits in a negative image.
TEST(LayoutRuleTest, PaddingIsBlank) {
    Bitmap full(12, 12);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) full.SetDot(x, y, true);
    const Bytes rows =
        testing::LayOut(CustomLayout({ByteDirection::Rows, BitOrder::MsbFirst}), full);
    EXPECT_EQ(rows[0], 0xFF);
    EXPECT_EQ(rows[1], 0xF0);
    const Bytes lsb =
        testing::LayOut(CustomLayout({ByteDirection::Rows, BitOrder::LsbFirst}), full);
    EXPECT_EQ(lsb[1], 0x0F);
    const Bytes negative = testing::LayOut(
        CustomLayout({ByteDirection::Pages, BitOrder::LsbFirst, true}), Bitmap(12, 12));
    EXPECT_EQ(negative, Bytes(24, 0xFF));
}

TEST(LayoutRuleTest, PresetsAndCustomLayouts) {
    EXPECT_EQ(FindLayout("ssd1306")->rule, FindLayout("ks0108")->rule);
    EXPECT_EQ(FindLayout("st7920")->rule, FindLayout("dias")->rule);
    for (const char* name :
         {"ks0108", "ssd1306", "sh1106", "st7565", "st7920", "dias", "dias-corrected"}) {
        EXPECT_NE(FindLayout(name), nullptr) << name;
    }
    // A rule a preset has gives the first such preset; any other a custom layout.
    EXPECT_EQ(CustomLayout({ByteDirection::Pages, BitOrder::LsbFirst}).name, "ks0108");
    const Layout custom = CustomLayout({ByteDirection::Columns, BitOrder::MsbFirst, true});
    EXPECT_EQ(custom.name, "custom");
    EXPECT_EQ(custom.label,
              "vertical bytes column by column, top dot in bit 7, negative (a lit dot is 0)");
}

TEST(LayoutTest, ReadingBackShortBytesGivesBlankDots) {
    for (const Layout& layout : Layouts()) {
        EXPECT_EQ(layout.readBack({}, 16, 16), Bitmap(16, 16)) << layout.name;
    }
}

TEST(LayoutTest, TableNamesAreUnique) {
    for (const Layout& layout : Layouts()) EXPECT_EQ(FindLayout(layout.name), &layout);
    EXPECT_EQ(FindLayout("ks0107"), nullptr);
}

/// A 4x2 glyph of grey levels: row 0 none, a quarter, a half, whole; row 1 a little to most.
Coverage FourByTwo() {
    Coverage coverage(4, 2);
    const std::uint8_t values[2][4] = {{0x00, 0x40, 0x80, 0xFF}, {0x10, 0x20, 0xC0, 0xF0}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) coverage.Set(x, y, values[y][x]);
    }
    return coverage;
}

// A rule of more bits a dot takes each dot to its nearest level (0xC0 is 11 of 15, not the 12
// of its top bits), as many dots to a byte as fit, in the rule's direction and bit order,
// inverted for a negative image; and reads back the levels.
TEST(LayoutTest, GreyLevelsTakeTheirBitsInEveryDirection) {
    struct Case {
        const char* what;
        LayoutRule rule;
        Bytes bytes;
    };
    const Case cases[] = {
        {"rows, 4 bits, first dot high",
         {ByteDirection::Rows, BitOrder::MsbFirst, false, false, 4},
         {0x04, 0x8F, 0x12, 0xBE}},
        {"rows, 2 bits, first dot low",
         {ByteDirection::Rows, BitOrder::LsbFirst, false, false, 2},
         {0xE4, 0xE0}},
        {"columns, 8 bits",
         {ByteDirection::Columns, BitOrder::MsbFirst, false, false, 8},
         {0x00, 0x10, 0x40, 0x20, 0x80, 0xC0, 0xFF, 0xF0}},
        {"pages, 4 bits",
         {ByteDirection::Pages, BitOrder::MsbFirst, false, false, 4},
         {0x01, 0x42, 0x8B, 0xFE}},
        {"strips, 4 bits, negative",
         {ByteDirection::Strips, BitOrder::MsbFirst, true, false, 4},
         {0xFB, 0xED, 0x70, 0x41}},
        {"rows, 4 bits, first byte reversed",
         {ByteDirection::Rows, BitOrder::MsbFirst, false, true, 4},
         {0x40, 0x8F, 0x21, 0xBE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Layout layout = CustomLayout(c.rule);
        EXPECT_NE(layout.label.find(std::to_string(c.rule.bitsPerDot) + " bits a dot"),
                  std::string::npos)
            << layout.label;
        ASSERT_EQ(layout.byteCount(4, 2), c.bytes.size());
        Bytes bytes(c.bytes.size());
        layout.layOut(FourByTwo(), bytes);
        EXPECT_EQ(bytes, c.bytes);
        // Each level read back spread over 0 to 255, which lays out to the same bytes.
        const Coverage read = layout.readBackCoverage(bytes, 4, 2);
        const int most = (1 << c.rule.bitsPerDot) - 1;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const int level = (FourByTwo().At(x, y) * most + 127) / 255;
                EXPECT_EQ(read.At(x, y), level * 255 / most) << x << y;
            }
        }
        Bytes again(bytes.size());
        layout.layOut(read, again);
        EXPECT_EQ(again, bytes);
        EXPECT_EQ(layout.readBack(bytes, 4, 2), read.Dots());
    }
    // The 16-level OLED controllers' presets: rows, the left dot in the high nibble.
    for (const char* name : {"ssd1322", "ssd1327"}) {
        EXPECT_EQ(Named(name).rule, cases[0].rule) << name;
    }
}

// Given grey levels, a layout of one bit a dot lights a dot covered at least half, and a
// bitmap of one bit goes to a rule of more as wholly covered or not at all.
TEST(LayoutTest, OneBitAndGreyLevelsMeet) {
    const Bitmap bitmap = ScatteredBitmap(16, 16, 5u);
    for (const Layout& layout : Layouts()) {
        SCOPED_TRACE(layout.name);
        Bytes fromCoverage(layout.byteCount(16, 16));
        layout.layOut(Coverage::Of(bitmap), fromCoverage);
        EXPECT_EQ(fromCoverage, testing::LayOut(layout, bitmap));
        LayoutRule grey = layout.rule;
        grey.bitsPerDot = 8;
        const Layout deep = CustomLayout(grey);
        EXPECT_EQ(deep.byteCount(16, 16), 256u);
        EXPECT_EQ(deep.readBackCoverage(testing::LayOut(deep, bitmap), 16, 16),
                  Coverage::Of(bitmap));
    }
    EXPECT_EQ(FourByTwo().Dots(), [] {
        Bitmap half(4, 2);
        for (const auto& [x, y] : {std::pair{2, 0}, {3, 0}, {2, 1}, {3, 1}})
            half.SetDot(x, y, true);
        return half;
    }());
}

}  // namespace
}  // namespace drelvo
