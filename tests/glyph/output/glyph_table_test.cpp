#include "glyph/output/glyph_table.h"

#include <gtest/gtest.h>

#include <memory>

#include "glyph/fonts/font_with_ascii.h"
#include "glyph/fonts/font_with_room.h"
#include "glyph/fonts/hzk_grid.h"
#include "glyph/fonts/moved_font.h"
#include "glyph/fonts/unifont_hex.h"
#include "tests/support/expect_error.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

/// A font whose glyph of every code is a single dot in row 0 at column (code % 16), but for
/// the codes it lacks.
class OneDotFont final : public FontSource {
  public:
    FontGlyph GlyphAtCode(const CharCode& code) const override {
        if (code.firstByte == 0x81) throw GlyphError(GlyphError::Cause::OutsideGrid, "outside");
        if (code.firstByte == 0xFE) throw GlyphError(GlyphError::Cause::ReadFailed, "refused");
        Bitmap bitmap(16, 16);
        // The low four bits of the code's last byte.
        bitmap.SetDot((code.isDoubleByte ? code.secondByte : code.firstByte) % 16, 0, true);
        return {bitmap, code.firstByte == 'z'};
    }
    const std::string& Path() const override { return m_path; }
    std::string Description() const override { return "one dot"; }
    FontLines Lines() const override { return {16, 0, 16, 16}; }

  private:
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
        for (TextCharacter& character : characters) character.bytes = character.gbk;
        EXPECT_EQ(Gbk(testing::Select(characters, c.selection)), c.kept);
    }
}

std::string Utf8(const std::vector<TextCharacter>& characters) {
    std::string text;
    for (const TextCharacter& character : characters) text += character.utf8.View();
    return text;
}

TEST(SelectTest, UniqueKeepsEachCharacterOnceWhereverTheRepeatsStand) {
    struct Case {
        const char* name;
        std::string text;
        Selection selection;
        std::string kept;
    };
    // Skipped and repeated characters move the kept ones up: a set that remembered where a
    // character stood, not what it was, let repeats through.
    const Case cases[] = {
        {"repeats after skipped ASCII",
         "开始/停止/开始/停止",
         {.skipAscii = true, .unique = true},
         "开始停止"},
        {"repeats side by side", "开开始始停停", {.unique = true}, "开始停"},
        {"repeats far apart",
         "温度设置\n湿度 %\n开始\n停止\n温度设置\n湿度 %\n开始\n停止\n设置完成",
         {.skipAscii = true, .unique = true},
         "温度设置湿开始停止完成"},
        {"repeats far apart, sorted",
         "开始/停止/开始/停止",
         {.skipAscii = true, .unique = true, .sortByCode = true},
         "开始停止"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(testing::Select(TextCharacters(c.text, TextEncoding::Utf8), c.selection)),
                  c.kept)
            << c.name;
    }
}

TEST(SelectTest, SortingKeepsTheOrderOfEqualCodes) {
    const std::vector<TextCharacter> sorted =
        testing::Select(TextCharacters("度温\n温", TextEncoding::Utf8), {.sortByCode = true});
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[1].at.line, 1);
    EXPECT_EQ(sorted[2].at.line, 2);
}

TEST(BuildTableTest, LaysOutEveryGlyphAndListsWhatTheFontLacks) {
    // 丂 is 0x8140, which this font lacks; 😀 has no code at all; z reads short.
    const std::vector<TextCharacter> characters = TextCharacters("A丂z\n😀B", TextEncoding::Utf8);
    const GlyphTable table = BuildTable(characters, OneDotFont(), kHzk16Cell, *FindLayout("dias"));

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
    ASSERT_TRUE(table.problems[0].code.has_value());
    EXPECT_EQ(CodeText(*table.problems[0].code), "0x8140");
    EXPECT_EQ(table.problems[0].error.cause(), GlyphError::Cause::OutsideGrid);
    EXPECT_EQ(table.CharacterOf(table.problems[1]).at.line, 2);
    ASSERT_TRUE(table.problems[1].code.has_value());
    EXPECT_EQ(CodeText(*table.problems[1].code), "U+1F600");
    EXPECT_EQ(table.problems[1].error.cause(), GlyphError::Cause::NotInCodePage936);
}

/// A font found by code point: the glyph of every character it has is a dot in row 0 at
/// column (code point % 16); it lacks U+4E02.
class CodePointFont final : public FontSource {
  public:
    explicit CodePointFont(bool copyable = false) : m_copyable(copyable) {}
    std::unique_ptr<FontSource> Copy() const override {
        return m_copyable ? std::make_unique<CodePointFont>(true) : nullptr;
    }
    FontGlyph GlyphAtCode(const CharCode&) const override {
        throw std::logic_error("a code-point font is asked by code page 936 code");
    }
    bool FindsByCodePoint() const override { return true; }
    FontGlyph GlyphOfCodePoint(char32_t codePoint) const override {
        if (codePoint == 0x4E02) throw GlyphError(GlyphError::Cause::NotInFont, "lacks it");
        if (codePoint == 0x9F98) throw GlyphError(GlyphError::Cause::ReadFailed, "refused");
        Bitmap bitmap(16, 16);
        bitmap.SetDot(static_cast<int>(codePoint % 16), 0, true);
        return {bitmap};
    }
    const std::string& Path() const override { return m_path; }
    std::string Description() const override { return "code points"; }
    FontLines Lines() const override { return {14, 2, 16, 14}; }

  private:
    bool m_copyable;
    std::string m_path = "code-points";
};

// Which code each character goes by, and which the font can find, for both kinds of index.
TEST(BuildTableTest, CodesOfTheIndexAndCharactersBeyondCodePage936) {
    struct Case {
        const char* what;
        std::string text;
        TextEncoding encoding;
        IndexCodes codes;
        bool codePointFont;
        std::vector<std::string> glyphCodes;
        std::vector<std::string> problemCodes;  ///< "-" for a problem without a code
    };
    const Case cases[] = {
        {"gbk codes, and a code point for what gbk lacks",
         "温😀A丂",
         TextEncoding::Utf8,
         IndexCodes::Gbk,
         true,
         {"0xcec2", "U+1F600", "0x41"},
         {"0x8140"}},
        {"code points throughout",
         "温😀A",
         TextEncoding::Utf8,
         IndexCodes::Unicode,
         true,
         {"U+6E29", "U+1F600", "U+0041"},
         {}},
        {"a font found by gbk code cannot have what gbk lacks",
         "温😀",
         TextEncoding::Utf8,
         IndexCodes::Gbk,
         false,
         {"0xcec2"},
         {"U+1F600"}},
        {"a user-defined gbk code has no code point for a code-point font",
         "\xce\xc2\xaa\xa1",
         TextEncoding::Gbk,
         IndexCodes::Gbk,
         true,
         {"0xcec2"},
         {"0xaaa1"}},
        {"nor a code point for a unicode index",
         "\xce\xc2\xaa\xa1",
         TextEncoding::Gbk,
         IndexCodes::Unicode,
         false,
         {"U+6E29"},
         {"-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<FontSource> font =
            c.codePointFont ? std::unique_ptr<FontSource>(std::make_unique<CodePointFont>())
                            : std::make_unique<OneDotFont>();
        const GlyphTable table = BuildTable(TextCharacters(c.text, c.encoding), *font, kHzk16Cell,
                                            *FindLayout("dias"), c.codes);
        std::vector<std::string> glyphCodes;
        for (const TableGlyph& glyph : table.glyphs) glyphCodes.push_back(CodeText(glyph.code));
        EXPECT_EQ(glyphCodes, c.glyphCodes);
        std::vector<std::string> problemCodes;
        for (const GlyphProblem& problem : table.problems) {
            problemCodes.push_back(problem.code ? CodeText(*problem.code) : "-");
        }
        EXPECT_EQ(problemCodes, c.problemCodes);
    }
}

// A font that can be copied is read on several threads; the table is the same, glyphs and
// problems in order, and a read failure on any thread still stops the run.
TEST(BuildTableTest, ManyThreadsBuildTheSameTable) {
    std::string text;
    for (char32_t codePoint = 0x4E00; codePoint < 0x4E00 + 5000; ++codePoint) {
        text += static_cast<char>(0xE0 | codePoint >> 12);
        text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    const std::vector<TextCharacter> characters = TextCharacters(text, TextEncoding::Utf8);
    const Layout& layout = *FindLayout("ks0108");
    const GlyphTable one = BuildTable(characters, CodePointFont(false), kHzk16Cell, layout);
    const GlyphTable many = BuildTable(characters, CodePointFont(true), kHzk16Cell, layout);
    EXPECT_EQ(many.bytes, one.bytes);
    ASSERT_EQ(many.glyphs.size(), 4999u);
    for (std::size_t n = 0; n < many.glyphs.size(); ++n) {
        ASSERT_EQ(many.glyphs[n].character, one.glyphs[n].character);
        ASSERT_EQ(many.glyphs[n].code, one.glyphs[n].code);
    }
    ASSERT_EQ(many.problems.size(), 1u);
    EXPECT_EQ(many.problems[0].character, 2u);  // U+4E02

    // U+9F98 fails to read, near the end, on another thread than the first.
    const std::vector<TextCharacter> failing = TextCharacters(text + "\u9F98", TextEncoding::Utf8);
    EXPECT_GLYPH_ERROR(BuildTable(failing, CodePointFont(true), kHzk16Cell, layout), ReadFailed,
                       "refused");
}

TEST(BuildTableTest, ACodePointFontGivesTheGlyphOfTheCodePoint) {
    const GlyphTable table = BuildTable(TextCharacters("😀", TextEncoding::Utf8), CodePointFont(),
                                        kHzk16Cell, *FindLayout("dias"));
    ASSERT_EQ(table.glyphs.size(), 1u);
    EXPECT_EQ(table.BytesOf(0)[0], 0x80);  // 0x1F600 % 16 = 0: the first dot of row 0
}

TEST(SelectTest, SortsByTheCodesOfTheIndex) {
    // 啊 is 0xb0a1 and U+554A, 一 is 0xd2bb and U+4E00: the two kinds of code disagree.
    const auto order = [](IndexCodes codes) {
        std::string text;
        for (const TextCharacter& character :
             testing::Select(TextCharacters("😀一啊", TextEncoding::Utf8),
                             {.sortByCode = true, .codes = codes})) {
            text += character.utf8.View();
        }
        return text;
    };
    EXPECT_EQ(order(IndexCodes::Gbk), "啊一😀");
    EXPECT_EQ(order(IndexCodes::Unicode), "一啊😀");
}

}  // namespace
}  // namespace drelvo

namespace drelvo {
namespace {

// A .hex font's narrow glyph (8 dots, its left and right columns lit) is centred in a 16-dot
// cell by its advance; proportional widths take it to the cell's left and record its 8 dots,
// or as many as it reaches when an offset moved it right, while a full-width glyph keeps the
// cell.
TEST(BuildTableTest, ProportionalGlyphsStandAtTheLeftWithTheirWidths) {
    std::string hex = "0041:";
    for (int row = 0; row < 16; ++row) hex += "81";  // A: its left and right columns lit
    hex += "\n6E29:" + std::string(64, 'F') + "\n";  // 温: every dot
    const Layout& rows = *FindLayout("dias");
    struct Case {
        GlyphWidths widths;
        GlyphOffset offset;
        int leftColumnOfA;
        std::uint8_t widthOfA;
    };
    for (const Case& c :
         {Case{GlyphWidths::Cell, {0, 0}, 4, 16}, Case{GlyphWidths::Proportional, {0, 0}, 0, 8},
          Case{GlyphWidths::Proportional, {3, 0}, 3, 11}}) {
        SCOPED_TRACE(c.offset.x);
        const MovedFont font(std::make_unique<UnifontHexFont>("u.hex", hex, kHzk16Cell), c.offset);
        const GlyphTable table = BuildTable(TextCharacters("A温", TextEncoding::Utf8), font,
                                            kHzk16Cell, rows, IndexCodes::Gbk, c.widths);
        ASSERT_EQ(table.glyphs.size(), 2u);
        EXPECT_EQ(table.glyphs[0].width, c.widthOfA);
        EXPECT_EQ(table.glyphs[1].width, 16);
        const Bitmap a = rows.readBack(table.BytesOf(0), 16, 16);
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(a.Dot(x, 5), x == c.leftColumnOfA || x == c.leftColumnOfA + 7) << x;
        }
        EXPECT_FALSE(table.glyphs[0].clipped);
    }
}

// Every kind of font tells where its glyphs stand: a grid's fill the cell on its foot, a .hex
// font's stand on Unifont's baseline, centred by their width; a moved font moves the ink, the
// pen and the baseline together; ASCII from another font stands where that font put it, told
// from the first font's baseline.
TEST(BuildTableTest, GlyphsOfEveryFontKindKnowWhereTheyStand) {
    const testing::TempFolder folder;
    const std::string hzk = folder.Write("HZK16", testing::HanCountingFont());
    // A, eight dots wide, its top row lit.
    const std::string hex = "0041:FF" + std::string(30, '0') + "\n";
    const auto hexFont = [&] { return std::make_unique<UnifontHexFont>("a.hex", hex, kHzk16Cell); };
    struct Case {
        const char* what;
        std::unique_ptr<FontSource> font;
        std::string text;
        FontLines lines;
        DotBox ink;
        int advance;
        int offsetX;
        int offsetY;
    };
    Case cases[] = {
        {"grid",
         std::make_unique<HzkGridFont>(hzk),
         "汉",
         {16, 0, 16, 16},
         {3, 0, 13, 16},
         16,
         3,
         -16},
        {"hex", hexFont(), "A", {14, 2, 16, 14}, {4, 0, 8, 1}, 8, 0, -14},
        {"moved",
         std::make_unique<MovedFont>(hexFont(), GlyphOffset{1, 2}),
         "A",
         {14, 2, 16, 16},
         {5, 2, 8, 1},
         8,
         0,
         -14},
        {"ASCII from hex",
         std::make_unique<FontWithAscii>(std::make_unique<HzkGridFont>(hzk), hexFont()),
         "A",
         {16, 0, 16, 16},
         {4, 0, 8, 1},
         8,
         0,
         -16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GlyphTable table = BuildTable(TextCharacters(c.text, TextEncoding::Utf8), *c.font,
                                            kHzk16Cell, Layouts()[0]);
        EXPECT_EQ(table.lines, c.lines);
        ASSERT_EQ(table.glyphs.size(), 1u);
        const TableGlyph& glyph = table.glyphs[0];
        EXPECT_EQ(glyph.Ink(), c.ink);
        EXPECT_EQ(glyph.advance, c.advance);
        EXPECT_EQ(glyph.OffsetX(), c.offsetX);
        EXPECT_EQ(glyph.OffsetY(table.lines), c.offsetY);
    }
}

/// A font of grey glyphs: in row 0 a dot a quarter covered at column 2, one half covered at
/// column 3 and one wholly covered at column 4; its bitmap has the two covered at least half.
class GreyFont final : public FontSource {
  public:
    FontGlyph GlyphAtCode(const CharCode&) const override {
        FontGlyph glyph{Bitmap(16, 16)};
        glyph.coverage = Coverage(16, 16);
        glyph.coverage.Set(2, 0, 0x40);
        glyph.coverage.Set(3, 0, 0x80);
        glyph.coverage.Set(4, 0, 0xFF);
        glyph.bitmap = glyph.coverage.Dots();
        return glyph;
    }
    const std::string& Path() const override { return m_path; }
    std::string Description() const override { return "grey"; }
    FontLines Lines() const override { return {16, 0, 16, 16}; }

  private:
    std::string m_path = "grey";
};

// A layout of more bits a dot lays out the glyph's grey levels, moved with it by a moved font;
// one of one bit, its bitmap.
TEST(BuildTableTest, GreyLevelsGoToLayoutsOfMoreBitsADot) {
    const Layout grey = CustomLayout({ByteDirection::Rows, BitOrder::MsbFirst, false, false, 4});
    const std::vector<TextCharacter> text = TextCharacters("A", TextEncoding::Utf8);
    const GreyFont font;
    const FontGlyph glyph = font.GlyphOf(text[0]);
    std::vector<std::uint8_t> expected(grey.byteCount(16, 16));
    grey.layOut(glyph.coverage, expected);
    EXPECT_EQ(expected[1], 0x48);  // columns 2 and 3, a quarter and a half
    EXPECT_EQ(expected[2], 0xF0);

    const GlyphTable table = BuildTable(text, font, kHzk16Cell, grey);
    EXPECT_EQ(std::vector<std::uint8_t>(table.bytes.begin(), table.bytes.end()), expected);
    EXPECT_EQ(GlyphAsDrawn(table, 0), glyph.bitmap);

    const MovedFont moved(std::make_unique<GreyFont>(), {1, 1});
    bool clipped = false;
    grey.layOut(MovedCoverage(glyph.coverage, 1, 1, clipped), expected);
    const GlyphTable movedTable = BuildTable(text, moved, kHzk16Cell, grey);
    EXPECT_EQ(std::vector<std::uint8_t>(movedTable.bytes.begin(), movedTable.bytes.end()),
              expected);

    const GlyphTable oneBit = BuildTable(text, font, kHzk16Cell, Layouts()[0]);
    EXPECT_EQ(std::vector<std::uint8_t>(oneBit.bytes.begin(), oneBit.bytes.end()),
              testing::LayOut(Layouts()[0], glyph.bitmap));
}

// A table drawn with room around its cells (for a format that keeps each glyph's own box)
// shows its font's cell and as far past it as its glyphs reach: the dots of A and B moved three
// rows above the cell show at the top of drawings three rows taller. Without room a drawing is
// the whole cell.
TEST(BuildTableTest, DrawingsWithRoomShowTheCellAndWhatReachesPastIt) {
    const std::vector<TextCharacter> text = TextCharacters("AB", TextEncoding::Utf8);
    const MovedFont font(std::make_unique<FontWithRoom>(std::make_unique<OneDotFont>(), 8),
                         {0, -3});
    GlyphTable table = BuildTable(text, font, CellWithRoom(kHzk16Cell, 8), Layouts()[0]);
    table.room = 8;
    EXPECT_EQ(table.FontCell(), kHzk16Cell);
    EXPECT_EQ(table.lines.baseline, 16 + 8 - 3);
    EXPECT_EQ(table.reach, (DotBox{9, 5, 2, 1}));  // A's dot in column 1, B's in 2
    EXPECT_EQ(ShownBox(table), (DotBox{8, 5, 16, 19}));
    Bitmap a(16, 19);
    a.SetDot(1, 0, true);
    EXPECT_EQ(GlyphAsDrawn(table, 0), a);

    table.room = 0;
    EXPECT_EQ(ShownBox(table), (DotBox{0, 0, 32, 32}));
    EXPECT_EQ(GlyphAsDrawn(table, 0).Height(), 32);
}

}  // namespace
}  // namespace drelvo
