#include "open_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/expect_error.h"
#include "support/font_fixtures.h"
#include "support/glyph_fixtures.h"
#include "support/temp_folder.h"

namespace drelvo {
namespace {

using testing::TempFolder;

// Told apart by content, not name: an HZK grid called .bdf is still read as a grid, and a
// file that only begins like a font falls back to one.
TEST(OpenFontTest, KindIsToldFromTheContent) {
    TempFolder folder;
    const std::string grid = folder.Write("HZK16.bdf", testing::HanCountingFont());
    EXPECT_EQ(OpenFont(grid, kHzk16Cell)->Description(), "HZK grid of 16x16 cells");
    const std::string fake = folder.Write("fake", {'S', 'T', 'A', 'R', 'T', 'F', 'O', 'N', 'T'});
    if (ReadsFreeTypeFonts()) {
        EXPECT_EQ(OpenFont(fake, kHzk16Cell)->Description(), "HZK grid of 16x16 cells");
    }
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

// Without FreeType, a font only FreeType reads is refused by name, never read as an HZK grid
// of nonsense.
TEST(OpenFontTest, FontsOnlyFreeTypeReadsAreRefusedWithoutIt) {
    if (ReadsFreeTypeFonts()) GTEST_SKIP() << "this build reads them";
    TempFolder folder;
    const std::string bdf = testing::WriteFixtureBdf(folder);
    EXPECT_GLYPH_ERROR(OpenFont(bdf, {8, 8}), FormatUnsupported,
                       "this build of drelvo reads HZK grids and GNU Unifont .hex fonts only; "
                       "TrueType, OpenType, BDF and PCF fonts need a build with FreeType");
}

}  // namespace
}  // namespace drelvo
