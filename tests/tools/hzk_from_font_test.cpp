#include "tools/hzk_from_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "glyph/fonts/open_font.h"
#include "glyph/fonts/unifont_hex.h"
#include "tests/support/expect_error.h"
#include "tests/support/font_fixtures.h"

namespace drelvo::tools {
namespace {

std::vector<std::uint8_t> Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// GNU Unifont as OpenType gives the HZK16 the build makes from Unifont's .hex file, but for
// the symbols code page 936 adds to GB2312's rows (and one it maps elsewhere), which this
// maker fills too.
TEST(HzkFromFontTest, UnifontOpenTypeGivesTheGeneratedHzk16) {
    SKIP_WITHOUT_FREETYPE();
    const std::string otf = "/usr/share/fonts/opentype/unifont/unifont.otf";
    ASSERT_TRUE(std::filesystem::exists(otf)) << "install the Debian package fonts-unifont";
    const HzkFile file = HzkFromFont(*OpenFont(otf, kHzk16Cell), kHzk16Cell);
    const std::vector<std::uint8_t> generated = Slurp(DRELVO_GENERATED_HZK16);
    ASSERT_EQ(file.bytes.size(), generated.size());
    EXPECT_EQ(file.missing, 0);
    EXPECT_EQ(file.clipped, 0);
    EXPECT_GT(file.filled, 7445);  // all of GB2312, and the additions

    int differing = 0;
    for (std::size_t cell = 0; cell < generated.size() / 32; ++cell) {
        differing += !std::equal(generated.begin() + static_cast<std::ptrdiff_t>(cell * 32),
                                 generated.begin() + static_cast<std::ptrdiff_t>(cell * 32 + 32),
                                 file.bytes.begin() + static_cast<std::ptrdiff_t>(cell * 32));
    }
    EXPECT_LE(differing, file.filled - 7445 + 1);
    const auto han = static_cast<std::size_t>(FontOffset({true, 0xBA, 0xBA}));
    EXPECT_TRUE(std::equal(generated.begin() + static_cast<std::ptrdiff_t>(han),
                           generated.begin() + static_cast<std::ptrdiff_t>(han + 32),
                           file.bytes.begin() + static_cast<std::ptrdiff_t>(han)));
}

// HZK12 from a 12-dot bitmap font: WenQuanYi's 9-point PCF strike (Debian's xfonts-wqy).
// Its cells are 24 bytes, and 汉 read back from it is the strike's own glyph.
TEST(HzkFromFontTest, Hzk12FromABitmapFont) {
    SKIP_WITHOUT_FREETYPE();
    const std::string pcf = "/usr/share/fonts/X11/misc/wenquanyi_9pt.pcf";
    ASSERT_TRUE(std::filesystem::exists(pcf)) << "install the Debian package xfonts-wqy";
    const CellSize cell{12, 12};
    const std::unique_ptr<FontSource> font = OpenFont(pcf, cell);
    const HzkFile file = HzkFromFont(*font, cell);
    EXPECT_EQ(file.bytes.size(), 94u * 94u * 24u);
    EXPECT_GT(file.filled, 7445);
    EXPECT_LT(file.missing, 10);

    const CharCode han{true, 0xBA, 0xBA};
    const auto offset = static_cast<std::size_t>(FontOffset(han, cell));
    const Bitmap fromFile = Bitmap::FromRows(12, 12, std::span(file.bytes).subspan(offset, 24));
    EXPECT_EQ(fromFile, font->GlyphOf(han).bitmap);
}

// The classic HZK16 from a Unifont .hex text, as the build makes its own.
std::vector<std::uint8_t> Gb2312Hzk16(std::string hex) {
    const UnifontHexFont unifont("unifont.hex", std::move(hex), kHzk16Cell);
    return HzkFromFont(unifont, kHzk16Cell, GridCharacters::Gb2312).bytes;
}

constexpr std::size_t kHanCell = 2375;                // 汉, 0xBA 0xBA: (25 * 94 + 25)
constexpr std::size_t kFullWidthACell = 2 * 94 + 32;  // Ａ, 0xA3 0xC1

std::vector<std::uint8_t> Cell(const std::vector<std::uint8_t>& font, std::size_t cell) {
    return {font.begin() + 32 * cell, font.begin() + 32 * cell + 32};
}

TEST(Gb2312GridTest, PlacesWideAndNarrowGlyphsInTheirGb2312Cells) {
    // 汉 (U+6C49) with a 16x16 glyph 00 01 .. 1F, Ａ (U+FF21) with an 8x16 glyph whose row y
    // is 0x80 >> (y % 8), and a character GB2312 lacks (U+AC00 가) that must go nowhere.
    const std::string hex(
        "6C49:000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
        "FF21:80402010080402018040201008040201\r\n"
        "\n"
        "AC00:FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n");
    const std::vector<std::uint8_t> font = Gb2312Hzk16(hex);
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

TEST(Gb2312GridTest, Gb2312CodesAndTheirCharacters) {
    EXPECT_EQ(Gb2312CodePoint(0xBA, 0xBA), U'汉');
    EXPECT_EQ(Gb2312CodePoint(0xA1, 0xA1), U'\u3000');
    EXPECT_EQ(Gb2312CodePoint(0xA3, 0xC1), U'Ａ');
    EXPECT_EQ(Gb2312CodePoint(0xAA, 0xA1), std::nullopt);  // an empty row of the table
}

TEST(Gb2312GridTest, RefusesALineThatIsNotUnifontHex) {
    for (const char* bad : {"6C49 0001\n", "6C49:0001\n", "ZZZZ:00000000000000000000000000000000\n",
                            "6C49:0000000000000000000000000000000G\n"}) {
        const std::string hex = std::string("0041:00000000000000000000000000000000\n") + bad;
        EXPECT_GLYPH_ERROR(Gb2312Hzk16(hex), ReadFailed,
                           "line 2 is not a Unifont .hex line (XXXX: and 32, 64, 96 or 128 "
                           "hexadecimal digits)");
    }
}

}  // namespace
}  // namespace drelvo::tools
