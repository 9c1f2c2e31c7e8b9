/*
 * Checks a one-glyph conversion stage by stage: GBK text in, then the character's code, the font,
 * its glyph, the laid-out bytes and the written text. The fixture writes one font into a temporary
 * folder and gives the tests a shared layout and writer. The parameterized suite builds on it to
 * check that a failure keeps the earlier results and leaves the glyph, bytes and text empty. The
 * last test hands Convert an open font instead of a path.
 */
#include "conversion.h"

#include <gtest/gtest.h>

#include "support/glyph_fixtures.h"
#include "support/temp_folder.h"

namespace drelvo {
namespace {

using testing::TempFolder;

class ConversionTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // Must stay below folder: members are initialized in declaration order, and this one writes
    // into that folder.
    const std::string font = folder.Write("HZK16", testing::HanCountingFont());
    const Layout& ks0108 = *FindLayout("ks0108");
    const Writer& c = *FindWriter("c");
};

TEST_F(ConversionTest, GivesEveryStage) {
    // Two characters go in, but only the first, 0xbaba, is converted; the input and the written
    // comment still hold both.
    const Conversion conversion = Convert("\xba\xba\xd7\xd6", font, kHzk16Cell, ks0108, c);
    ASSERT_FALSE(conversion.failure);
    EXPECT_EQ(conversion.input, "\xba\xba\xd7\xd6");
    EXPECT_EQ(conversion.character.codeText, "0xbaba");
    EXPECT_EQ(conversion.fontPath, font);
    EXPECT_EQ(conversion.glyph->bitmap, testing::CountingBitmap());
    EXPECT_EQ(conversion.bytes.size(), 32u);
    EXPECT_EQ(conversion.bytes[4], 0xF0);
    EXPECT_EQ(conversion.text,
              "/*\xba\xba\xd7\xd6*/unsigned char X[32]={"
              "\r\n0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0x00,"
              "\r\n0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0xff,"
              "\r\n0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0x00,"
              "\r\n0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0xff};");
}

TEST_F(ConversionTest, EmptyTextIsASpace) {
    const Conversion conversion = Convert("", font, kHzk16Cell, ks0108, c);
    EXPECT_EQ(conversion.input, " ");
    EXPECT_EQ(conversion.character.codeText, "0x20");
    EXPECT_EQ(conversion.text.substr(0, 5), "/* */");
}

struct FailureCase {
    const char* name;
    std::string text;
    bool fontPresent;
    GlyphError::Cause cause;
    const char* codeText;  ///< what the stages before the failure give
};

class ConversionFailureTest : public ConversionTest,
                              public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ConversionFailureTest, KeepsWhatCameBeforeTheFailure) {
    const FailureCase& f = GetParam();
    const std::string path = f.fontPresent ? font : (folder.path() / "missing").string();
    const Conversion conversion = Convert(f.text, path, kHzk16Cell, ks0108, c);
    // Asserted, not expected, because the next line dereferences the failure.
    ASSERT_TRUE(conversion.failure);
    EXPECT_EQ(conversion.failure->cause(), f.cause) << conversion.failure->what();
    EXPECT_EQ(conversion.character.codeText, f.codeText);
    EXPECT_EQ(conversion.fontPath, path);
    EXPECT_FALSE(conversion.glyph);
    EXPECT_TRUE(conversion.bytes.empty());
    EXPECT_EQ(conversion.text, "");
}

using enum GlyphError::Cause;

// GB2312 has 94 cells a row from 0xA1, so 0x8140 gives 94 * -32 - 97 = -3105, before the grid.
// 0xc040 gives 94 * 31 - 97 = 2817, a real cell, but that of 0xbefc. A lone lead byte fails before
// there is any code, hence its empty code text.
INSTANTIATE_TEST_SUITE_P(
    Failures, ConversionFailureTest,
    ::testing::Values(
        FailureCase{"FontMissing", "\xba\xba", false, FontMissing, "0xbaba"},
        // The font is opened before the grid is asked: a missing font is said first.
        FailureCase{"FontMissingBeforeTheGrid", "\x81\x40", false, FontMissing, "0x8140"},
        FailureCase{"BeforeTheGrid", "\x81\x40", true, OutsideGrid, "0x8140"},
        FailureCase{"InAnotherCharactersCell", "\xc0\x40", true, OutsideGrid, "0xc040"},
        FailureCase{"EuroSign", "\x80", true, OutsideGrid, "0x80"},
        FailureCase{"LoneLeadByte", "\xba", true, LoneLeadByte, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConversionTest, OneOpenFontServesManyCharacters) {
    const HzkGridFont open(font);
    const Conversion han = Convert("\xba\xba", open, ks0108, c);
    const Conversion a = Convert("A", open, *FindLayout("dias"), *FindWriter("hex"));
    EXPECT_EQ(han.bytes[4], 0xF0);
    EXPECT_EQ(a.character.codeText, "0x41");
    // Twelve characters reach just past the tab, to the first digit of the first value.
    EXPECT_EQ(a.text.substr(0, 12), "/*A*/\n\r\nDB\t0");
    EXPECT_EQ(a.fontPath, font);
}

}  // namespace
}  // namespace drelvo
