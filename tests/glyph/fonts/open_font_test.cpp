#include "glyph/fonts/open_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/expect_error.h"
#include "tests/support/font_fixtures.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

using testing::TempFolder;

// Told apart by content, not name: an HZK grid called .bdf is still read as a grid.
TEST(OpenFontTest, KindIsToldFromTheContent) {
    TempFolder folder;
    const std::string grid = folder.Write("HZK16.bdf", testing::HanCountingFont());
    EXPECT_EQ(OpenFont(grid, kHzk16Cell)->Description(), "HZK grid of 16x16 cells");
    EXPECT_GLYPH_ERROR(OpenFont((folder.path() / "missing").string(), kHzk16Cell), FontMissing, "");
    EXPECT_GLYPH_ERROR(OpenFont(grid, kHzk16Cell, 1), NotInFont,
                       "an HZK grid has one face (0), not face 1");
    const std::string hexLine = "0041:" + std::string(32, '0') + "\n";
    const std::string hex =
        folder.Write("unifont.ttf", std::vector<std::uint8_t>(hexLine.begin(), hexLine.end()));
    EXPECT_EQ(OpenFont(hex, kHzk16Cell)->Description(), "GNU Unifont .hex, 16 dots high");
    EXPECT_GLYPH_ERROR(OpenFont(hex, kHzk16Cell, 1), NotInFont,
                       "a Unifont .hex file has one face (0), not face 1");
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// A .hex file as editors save it: a byte-order mark, blank lines first.
TEST(OpenFontTest, HexFilesAreKnownAfterAByteOrderMarkAndBlankLines) {
    TempFolder folder;
    const std::string line = "4E00:" + std::string(30, '0') + "FF" + "\n";
    for (const std::string& start : {std::string("\xEF\xBB\xBF"), std::string("\n"),
                                     std::string("\r\n\n"), std::string("\xEF\xBB\xBF\r\n")}) {
        const std::string path = folder.Write("font.hex", Bytes(start + line));
        const std::unique_ptr<FontSource> font = OpenFont(path, kHzk16Cell);
        EXPECT_EQ(font->Description(), "GNU Unifont .hex, 16 dots high");
        EXPECT_TRUE(font->GlyphOf(CharCode{true, 0xD2, 0xBB}).bitmap.Dot(8, 15));  // 一
    }
}

// A file that begins like a font but is none is refused with what it seemed to be and
// FreeType's reason, never read as an HZK grid of nonsense.
TEST(OpenFontTest, FilesThatOnlyBeginLikeFontsAreRefused) {
    SKIP_WITHOUT_FREETYPE();
    TempFolder folder;
    const std::string bdf(testing::kFixtureBdf);
    struct Case {
        std::string content;
        std::string message;
    };
    const Case cases[] = {
        {bdf.substr(0, bdf.size() / 2),
         "the file begins like a BDF font, but FreeType cannot read it: "},
        {"STARTFONT", "the file begins like a BDF font, but FreeType cannot read it: "},
        {std::string("\x00\x01\x00\x00", 4) + std::string(28, '\x7f'),
         "the file begins like a TrueType font, but FreeType cannot read it: "},
        {"OTTO" + std::string(28, 'x'),
         "the file begins like an OpenType font, but FreeType cannot read it: "},
        {"ttcf" + std::string(28, '\0'),
         "the file begins like a TrueType or OpenType collection, but FreeType cannot read it: "},
        {"wOFF" + std::string(60, '\0'),
         "the file begins like a WOFF font, but FreeType cannot read it: "},
        {std::string("\x1f\x8b\x08\x00", 4) + std::string(60, '\0'),
         "the file begins like a gzip file (a compressed PCF or BDF font), but FreeType cannot "
         "read it: "},
        {"\x01"
         "fcp" +
             std::string(60, '\0'),
         "the file begins like a PCF font, but FreeType cannot read it: "},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Write("font", Bytes(c.content));
        try {
            OpenFont(path, kHzk16Cell);
            ADD_FAILURE() << c.message << "no error";
        } catch (const GlyphError& error) {
            EXPECT_EQ(error.cause(), GlyphError::Cause::FontDamaged) << c.message;
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
            EXPECT_GT(std::string(error.what()).size(), c.message.size()) << "no reason given";
        }
    }
}

// The length of an HZK file tells its cell size: a length no grid of the asked size can
// have is refused, one that fits another size better is doubted.
TEST(OpenFontTest, HzkFilesOfAnotherCellSizeAreRefusedOrDoubted) {
    TempFolder folder;
    const std::string hzk16 = folder.Write("HZK16", std::vector<std::uint8_t>(94 * 94 * 32, 0));
    const std::string hzk12 = folder.Write("HZK12", std::vector<std::uint8_t>(94 * 94 * 24, 0));
    const std::string odd = folder.Write("odd", std::vector<std::uint8_t>(33, 0));

    EXPECT_EQ(OpenFont(hzk16, kHzk16Cell)->OpeningWarning(), "");
    EXPECT_EQ(OpenFont(hzk12, {12, 12})->OpeningWarning(), "");
    EXPECT_GLYPH_ERROR(OpenFont(hzk16, {12, 12}), FontDamaged,
                       "the file is no HZK grid of 12x12 cells: its 282752 bytes are not a whole "
                       "number of 24-byte cells; they are whole rows of 16x16 cells (--size 16)");
    EXPECT_GLYPH_ERROR(OpenFont(odd, kHzk16Cell), FontDamaged,
                       "the file is no HZK grid of 16x16 cells: its 33 bytes are not a whole "
                       "number of 32-byte cells");
    EXPECT_EQ(OpenFont(hzk12, kHzk16Cell)->OpeningWarning(),
              "the file's 212064 bytes are whole rows of 12x12 cells, not of 16x16: was it made "
              "for --size 12?");
}

// Without FreeType, a font only FreeType reads is refused by name, never read as an HZK grid
// of nonsense.
// Each kind lists its faces as it opens them: a grid's sizes are told by its length.
TEST(OpenFontTest, FacesOfGridsAndHexFiles) {
    TempFolder folder;
    const std::vector<FontFace> grid = ListFaces(folder.Write("HZK16", testing::HanCountingFont()));
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].kind, "HZK grid");
    EXPECT_EQ(grid[0].bitmaps, std::vector<int>{16});
    // 94 rows of 12x12 cells are also 8 whole rows of 47x47 ones: a grid holds nearly all rows.
    const std::vector<FontFace> hzk12 =
        ListFaces(folder.Write("HZK12", std::vector<std::uint8_t>(94 * 94 * 24)));
    EXPECT_EQ(hzk12[0].bitmaps, std::vector<int>{12});
    EXPECT_TRUE(ListFaces(folder.Write("odd", std::vector<std::uint8_t>(33)))[0].bitmaps.empty());
    const std::string hexLine = "0041:" + std::string(32, '0') + "\n";
    const std::vector<FontFace> hex = ListFaces(folder.Write("u.hex", Bytes(hexLine)));
    EXPECT_EQ(hex[0].family, "GNU Unifont");
    EXPECT_FALSE(hex[0].scalable);
    EXPECT_GLYPH_ERROR(ListFaces((folder.path() / "missing").string()), FontMissing, "");
}

TEST(OpenFontTest, FontsOnlyFreeTypeReadsAreRefusedWithoutIt) {
    if (ReadsFreeTypeFonts()) GTEST_SKIP() << "this build reads them";
    TempFolder folder;
    const std::string bdf = testing::WriteFixtureBdf(folder);
    EXPECT_GLYPH_ERROR(OpenFont(bdf, {8, 8}), FormatUnsupported,
                       "the file begins like a BDF font; this build of drelvo reads HZK grids and "
                       "GNU Unifont .hex fonts only: TrueType, OpenType, BDF and PCF fonts need a "
                       "build with FreeType");
    EXPECT_GLYPH_ERROR(ListFaces(bdf), FormatUnsupported,
                       "the file begins like a BDF font; this build of drelvo reads HZK grids and "
                       "GNU Unifont .hex fonts only: TrueType, OpenType, BDF and PCF fonts need a "
                       "build with FreeType");
}

}  // namespace
}  // namespace drelvo
