#include "hzk16_from_unifont.h"

#include <gtest/gtest.h>

#include "support/expect_error.h"

namespace drelvo::tools {
namespace {

constexpr std::size_t kHanCell = 2375;                // 汉, 0xBA 0xBA: (25 * 94 + 25)
constexpr std::size_t kFullWidthACell = 2 * 94 + 32;  // Ａ, 0xA3 0xC1

std::vector<std::uint8_t> Cell(const std::vector<std::uint8_t>& font, std::size_t cell) {
    return {font.begin() + 32 * cell, font.begin() + 32 * cell + 32};
}

TEST(Hzk16FromUnifontTest, PlacesWideAndNarrowGlyphsInTheirGb2312Cells) {
    // 汉 (U+6C49) with a 16x16 glyph 00 01 .. 1F, Ａ (U+FF21) with an 8x16 glyph whose row y
    // is 0x80 >> (y % 8), and a character GB2312 lacks (U+AC00 가) that must go nowhere.
    const std::string hex(
        "6C49:000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
        "FF21:80402010080402018040201008040201\r\n"
        "\n"
        "AC00:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n");
    const std::vector<std::uint8_t> font = Hzk16FromUnifont(hex);
    ASSERT_EQ(font.size(), 282752u);

    std::vector<std::uint8_t> han(32);
    for (std::size_t i = 0; i < 32; ++i) han[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(Cell(font, kHanCell), han);

    // Columns 0..7 of the narrow glyph become columns 4..11 of the cell.
    const std::vector<std::uint8_t> fullWidthA{0x08, 0x00, 0x04, 0x00, 0x02, 0x00, 0x01, 0x00,
                                               0x00, 0x80, 0x00, 0x40, 0x00, 0x20, 0x00, 0x10,
                                               0x08, 0x00, 0x04, 0x00, 0x02, 0x00, 0x01, 0x00,
                                               0x00, 0x80, 0x00, 0x40, 0x00, 0x20, 0x00, 0x10};
    EXPECT_EQ(Cell(font, kFullWidthACell), fullWidthA);

    std::size_t setBytes = 0;
    for (const std::uint8_t byte : font) setBytes += byte != 0;
    EXPECT_EQ(setBytes, 31u + 16u);  // 汉's glyph has one zero byte
}

TEST(Hzk16FromUnifontTest, Gb2312CodesAndTheirCharacters) {
    EXPECT_EQ(Gb2312CodePoint(0xBA, 0xBA), U'汉');
    EXPECT_EQ(Gb2312CodePoint(0xA1, 0xA1), U'\u3000');
    EXPECT_EQ(Gb2312CodePoint(0xA3, 0xC1), U'Ａ');
    EXPECT_EQ(Gb2312CodePoint(0xAA, 0xA1), std::nullopt);  // an empty row of the table
}

TEST(Hzk16FromUnifontTest, RefusesALineThatIsNotUnifontHex) {
    for (const char* bad : {"6C49 0001\n", "6C49:0001\n", "ZZZZ:00000000000000000000000000000000\n",
                            "6C49:0000000000000000000000000000000G\n"}) {
        const std::string hex = std::string("0041:00000000000000000000000000000000\n") + bad;
        EXPECT_GLYPH_ERROR(Hzk16FromUnifont(hex), ReadFailed,
                           "line 2 is not a Unifont .hex line (XXXX: and 32, 64, 96 or 128 "
                           "hexadecimal digits)");
    }
}

}  // namespace
}  // namespace drelvo::tools
