/*
 * Tests the two steps between a text and its table of glyph bytes: Select filters and orders the
 * characters, and BuildTable asks a font for their glyphs and lays them out. The fake font answers
 * by the first byte of the code, so one text can bring up a good glyph, a short one, a character
 * the font lacks and a font that fails. A lacking character becomes an entry in the problems list;
 * a failing font ends the run.
 */
#include "glyph_table.h"

#include <gtest/gtest.h>

#include "support/expect_error.h"

namespace drelvo {
namespace {

/// A font whose glyph of every code is a single dot in row 0 at column (code % 16), but for
/// the codes it lacks.
class OneDotFont final : public FontSource {
  public:
    // The column comes from the low four bits of the code, so glyphs of different characters can
    // be told apart: 0x41 lights column 1, 0x42 column 2. The second value returned marks the
    // glyph as cut short.
    FontGlyph GlyphOf(const CharCode& code) const override {
        if (code.firstByte == 0x81) throw GlyphError(GlyphError::Cause::OutsideGrid, "outside");
        if (code.firstByte == 0xFE) throw GlyphError(GlyphError::Cause::ReadFailed, "refused");
        Bitmap bitmap(16, 16);
        bitmap.SetDot(static_cast<int>(CodeNumber(code) % 16), 0, true);
        return {bitmap, code.firstByte == 'z'};
    }
    const std::string& Path() const override { return m_path; }
    std::string Description() const override { return "one dot"; }

  private:
    // Path() returns a reference, so the string has to live as long as the font.
    std::string m_path = "one-dot";
};

std::string Gbk(const std::vector<TextCharacter>& characters) {
    std::string text;
    for (const TextCharacter& character : characters) text += character.bytes.View();
    return text;
}

TEST(SelectTest, SkipsAsciiKeepsFirstSeenAndSortsByCode) {
    // 温 0xcec2, 度 0xb6c8, A 0x41.
    const std::string text = "温A度 温A度~";
    struct Case {
        Selection selection;
        std::string kept;
    };
    const Case cases[] = {
        {{},
         "\xce\xc2"
         "A\xb6\xc8 \xce\xc2"
         "A\xb6\xc8~"},
        {{.skipAscii = true}, "\xce\xc2\xb6\xc8\xce\xc2\xb6\xc8"},
        {{.unique = true},
         "\xce\xc2"
         "A\xb6\xc8 ~"},
        {{.sortByCode = true}, " AA~\xb6\xc8\xb6\xc8\xce\xc2\xce\xc2"},
        {{.skipAscii = true, .unique = true, .sortByCode = true}, "\xb6\xc8\xce\xc2"},
    };
    for (const Case& c : cases) {
        std::vector<TextCharacter> characters = TextCharacters(text, TextEncoding::Utf8);
        // Gbk() joins the bytes member, so it is set to the code page 936 form that the expected
        // strings are written in.
        for (TextCharacter& character : characters) character.bytes = character.gbk;
        EXPECT_EQ(Gbk(Select(characters, c.selection)), c.kept);
    }
}

TEST(SelectTest, SortingKeepsTheOrderOfEqualCodes) {
    const std::vector<TextCharacter> sorted =
        Select(TextCharacters("度温\n温", TextEncoding::Utf8), {.sortByCode = true});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[1].at.line, 1);
    EXPECT_EQ(sorted[2].at.line, 2);
}

TEST(BuildTableTest, LaysOutEveryGlyphAndListsWhatTheFontLacks) {
    // 丂 is 0x8140, which this font lacks; 😀 has no code at all; z reads short.
    const std::vector<TextCharacter> characters = TextCharacters("A丂z\n😀B", TextEncoding::Utf8);
    const GlyphTable table = BuildTable(characters, OneDotFont(), kHzk16Cell, *FindLayout("dias"));

    // The two characters without a glyph take no room in the table: A, z and B move up to indexes
    // 0 to 2, and 3 * 32 gives the 96 bytes.
    ASSERT_EQ(table.glyphs.size(), 3u);
    EXPECT_EQ(table.GlyphBytes(), 32u);
    EXPECT_EQ(table.bytes.size(), 96u);
    EXPECT_EQ(CodeText(table.glyphs[0].code), "0x41");
    EXPECT_EQ(table.BytesOf(0)[0], 0x40);  // 0x41 % 16 = 1: the second dot of row 0
    EXPECT_EQ(CodeText(table.glyphs[1].code), "0x7a");
    EXPECT_TRUE(table.glyphs[1].cutShort);
    EXPECT_EQ(table.BytesOf(2)[0], 0x20);  // B

    ASSERT_EQ(table.problems.size(), 2u);
    EXPECT_EQ(table.CharacterOf(table.problems[0]).utf8.View(), "丂");
    // 丂 has a code that the font refused, so the code is kept with the problem; 😀 failed before it
    // got one.
    ASSERT_TRUE(table.problems[0].code.has_value());
    EXPECT_EQ(CodeText(*table.problems[0].code), "0x8140");
    EXPECT_EQ(table.problems[0].error.cause(), GlyphError::Cause::OutsideGrid);
    EXPECT_EQ(table.CharacterOf(table.problems[1]).at.line, 2);
    EXPECT_FALSE(table.problems[1].code.has_value());
    EXPECT_EQ(table.problems[1].error.cause(), GlyphError::Cause::NotInCodePage936);
}

// The lead byte 0xFE makes the fake font throw ReadFailed, which must come out of BuildTable and
// not be listed as a problem.
TEST(BuildTableTest, AFontThatCannotBeReadStopsTheRun) {
    const std::vector<TextCharacter> characters = TextCharacters("\xfe\xa1", TextEncoding::Gbk);
    EXPECT_GLYPH_ERROR(BuildTable(characters, OneDotFont(), kHzk16Cell, Layouts()[0]), ReadFailed,
                       "refused");
}

// The size of one glyph must have an answer even without a glyph to measure.
TEST(BuildTableTest, NothingToConvertGivesAnEmptyTable) {
    const GlyphTable table = BuildTable({}, OneDotFont(), kHzk16Cell, Layouts()[0]);
    EXPECT_TRUE(table.glyphs.empty());
    EXPECT_EQ(table.GlyphBytes(), 0u);
}

}  // namespace
}  // namespace drelvo
