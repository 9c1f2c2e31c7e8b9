#include "hzk_from_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fonts/open_font.h"
#include "support/font_fixtures.h"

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

}  // namespace
}  // namespace drelvo::tools
