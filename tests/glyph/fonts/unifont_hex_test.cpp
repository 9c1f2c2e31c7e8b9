#include "glyph/fonts/unifont_hex.h"

#include <gtest/gtest.h>

#include "tests/support/expect_error.h"

namespace drelvo {
namespace {

/// A .hex line of `width` dots whose every row has its leftmost and rightmost dot lit.
std::string EdgesLine(const std::string& codePoint, int width) {
    std::string row(static_cast<std::size_t>(width / 4), '0');
    row.front() = '8';
    row.back() = '1';
    std::string line = codePoint + ":";
    for (int y = 0; y < 16; ++y) line += row;
    return line + "\n";
}

// Each width of glyph lands centred in the cell, row for row; one wider than the cell is cut
// and says so.
TEST(UnifontHexFontTest, GlyphsOfEveryWidthAreCentred) {
    const std::string hex = EdgesLine("0041", 8) + EdgesLine("6C49", 16) + "\r\n" +
                            EdgesLine("1F600", 24) + EdgesLine("10FFFD", 32);
    struct Case {
        char32_t codePoint;
        CellSize cell;
        int left;   ///< the column of the glyph's leftmost dot, perhaps outside the cell
        int right;  ///< the column of its rightmost dot
    };
    const Case cases[] = {
        {U'A', {16, 16}, 4, 11},    {U'汉', {16, 16}, 0, 15},     {U'A', {8, 16}, 0, 7},
        {0x1F600, {32, 16}, 4, 27}, {0x10FFFD, {24, 16}, -4, 27}, {U'汉', {9, 16}, -3, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
        SCOPED_TRACE(c.cell.width);
        const UnifontHexFont font("x.hex", hex, c.cell);
        const FontGlyph glyph = font.GlyphOfCodePoint(c.codePoint);
        const bool inside = c.left >= 0 && c.right < c.cell.width;
        EXPECT_EQ(glyph.clipped, !inside);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < c.cell.width; ++x) {
                EXPECT_EQ(glyph.bitmap.Dot(x, y), x == c.left || x == c.right) << x << "," << y;
            }
        }
    }
}

// A glyph whose ink fits a cell narrower than the glyph is moved into it, whole; one whose ink
// is wider than the cell stays centred and is cut.
TEST(UnifontHexFontTest, InkThatFitsANarrowerCellIsMovedIntoIt) {
    // 汉 as a bar in columns 0 to 9 of its 16.
    std::string line = "6C49:";
    for (int y = 0; y < 16; ++y) line += "FFC0";
    struct Case {
        int width;
        bool clipped;
        int left;  ///< the column of the bar's left end in the cell
        int pen;   ///< the glyph's own left edge
    };
    for (const Case& c : {Case{12, false, 0, 0}, Case{10, false, 0, 0}, Case{9, true, 0, -3}}) {
        SCOPED_TRACE(c.width);
        const FontGlyph glyph =
            UnifontHexFont("x.hex", line + "\n", {c.width, 16}).GlyphOfCodePoint(U'汉');
        EXPECT_EQ(glyph.clipped, c.clipped);
        EXPECT_EQ(glyph.bitmap.InkBox().left, c.left);
        EXPECT_EQ(glyph.penX, c.pen);
    }
}

// Found by a binary search in a sorted file, and in one out of order too.
TEST(UnifontHexFontTest, EveryLineIsFoundSortedOrNot) {
    std::vector<std::string> lines;
    for (char32_t codePoint = 0x4E00; codePoint < 0x4E00 + 300; codePoint += 3) {
        constexpr char kDigits[] = "0123456789ABCDEF";
        std::string name;
        for (int shift = 12; shift >= 0; shift -= 4) name += kDigits[codePoint >> shift & 0xF];
        lines.push_back(EdgesLine(name, codePoint % 2 == 0 ? 8 : 16));
    }
    for (const bool sorted : {true, false}) {
        SCOPED_TRACE(sorted);
        if (!sorted) std::swap(lines[10], lines[90]);
        std::string hex = "\xEF\xBB\xBF\n";
        for (const std::string& line : lines) hex += line + (line.size() % 3 == 0 ? "\r\n" : "");
        // Every character there first, before a miss has the whole file indexed.
        const UnifontHexFont font("x.hex", hex, {16, 16});
        for (char32_t codePoint = 0x4E00; codePoint < 0x4E00 + 300; codePoint += 3) {
            const int left = codePoint % 2 == 0 ? 4 : 0;
            EXPECT_TRUE(font.GlyphOfCodePoint(codePoint).bitmap.Dot(left, 0))
                << static_cast<unsigned>(codePoint);
        }
        for (const char32_t missing : {0x4DFFu, 0x4E01u, 0x4E02u, 0x4E00u + 300u}) {
            EXPECT_GLYPH_ERROR(font.GlyphOfCodePoint(missing), NotInFont, "");
        }
    }
}

TEST(UnifontHexFontTest, CharactersAreFoundByCodePointAndByGbkCode) {
    const UnifontHexFont font("x.hex", EdgesLine("6C49", 8) + EdgesLine("6C49", 16), {16, 16});
    // The later line for a character replaces the earlier.
    EXPECT_TRUE(font.GlyphOf({true, 0xBA, 0xBA}).bitmap.Dot(15, 0));
    // Also when it comes at the end of the file, after others (cat unifont.hex overrides.hex),
    // and whether a miss had the whole file read before or not.
    const std::string overridden =
        EdgesLine("0041", 8) + EdgesLine("6C49", 8) + EdgesLine("7000", 8) + EdgesLine("6C49", 16);
    for (const bool missFirst : {false, true}) {
        SCOPED_TRACE(missFirst);
        const UnifontHexFont appended("x.hex", overridden, {16, 16});
        if (missFirst) {
            EXPECT_GLYPH_ERROR(appended.GlyphOfCodePoint(U'B'), NotInFont, "");
        }
        EXPECT_TRUE(appended.GlyphOfCodePoint(U'汉').bitmap.Dot(15, 0));
        EXPECT_TRUE(appended.GlyphOfCodePoint(U'A').bitmap.Dot(4, 0));
    }
    EXPECT_TRUE(font.FindsByCodePoint());
    EXPECT_GLYPH_ERROR(font.GlyphOfCodePoint(U'A'), NotInFont, "the font has no glyph for U+0041");
    EXPECT_EQ(font.Description(), "GNU Unifont .hex, 16 dots high");
}

// A bad line fails the lookup that meets it, and any lookup that misses, which reads the
// whole file; lines far from a character asked for are not read for it.
TEST(UnifontHexFontTest, RefusesWhatItCannotRead) {
    for (const char* bad : {"41:" /* too short a code point */, "0041", "0041:00",
                            "0041:0000000000000000000000000000000G", "1234567:00"}) {
        SCOPED_TRACE(bad);
        const UnifontHexFont font("x.hex", EdgesLine("0042", 8) + "\n" + bad, {16, 16});
        EXPECT_GLYPH_ERROR(font.GlyphOfCodePoint(U'C'), ReadFailed,
                           "line 3 is not a Unifont .hex line (XXXX: and 32, 64, 96 or 128 "
                           "hexadecimal digits)");
    }
    std::string far = EdgesLine("0041", 8);
    for (int n = 0; n < 80; ++n) far += EdgesLine("4E" + std::to_string(10 + n), 16);
    far += "4FFF:00\n";
    EXPECT_TRUE(UnifontHexFont("x.hex", far, {16, 16}).GlyphOfCodePoint(U'A').bitmap.Dot(4, 0));
    EXPECT_GLYPH_ERROR(UnifontHexFont("x.hex", far, {16, 16}).GlyphOfCodePoint(U'B'), ReadFailed,
                       "line 82 is not a Unifont .hex line (XXXX: and 32, 64, 96 or 128 "
                       "hexadecimal digits)");
    EXPECT_GLYPH_ERROR(UnifontHexFont("x.hex", EdgesLine("0042", 8), {12, 12}), SizeMissing,
                       "a Unifont .hex font has glyphs 16 dots high only, not 12");
}

TEST(UnifontHexFontTest, ToldFromItsFirstBytes) {
    const auto looks = [](std::string_view start) {
        return LooksLikeUnifontHex(
            std::span(reinterpret_cast<const std::uint8_t*>(start.data()), start.size()));
    };
    EXPECT_TRUE(looks("0041:00"));
    EXPECT_TRUE(looks("1F600:00"));
    EXPECT_TRUE(looks("10FFFD:"));
    EXPECT_FALSE(looks("041:00"));
    EXPECT_FALSE(looks("STARTFONT"));
    EXPECT_FALSE(looks(std::string_view("\0\0\0\0:", 5)));
}

}  // namespace
}  // namespace drelvo
