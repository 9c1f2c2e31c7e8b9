#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>

#include "glyph/fonts/moved_font.h"
#include "glyph/fonts/open_font.h"
#include "glyph/output/glyph_table.h"
#include "glyph/output/layouts.h"
#include "tests/support/expect_error.h"
#include "tests/support/font_fixtures.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

using testing::TempFolder;

class FreeTypeFontTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // A is a diagonal from the top left, B a bar wider than its cell.
    const std::string bdf = testing::WriteFixtureBdf(folder);
};

TEST_F(FreeTypeFontTest, BitmapFontDotsLandOnTheBaselineCentred) {
    const std::unique_ptr<FontSource> font = OpenFont(bdf, {8, 8});
    EXPECT_NE(font->Description().find("BDF"), std::string::npos) << font->Description();

    const FontGlyph a = font->GlyphOf({false, 'A', 0});
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) EXPECT_EQ(a.bitmap.Dot(x, y), x == y) << x << "," << y;
    }
    EXPECT_FALSE(a.clipped);

    // B is 10 dots wide: centred by its advance it starts one dot left of the cell, and its
    // bar lies on row 7 - (3 + 1) = 3.
    const FontGlyph b = font->GlyphOf({false, 'B', 0});
    EXPECT_TRUE(b.clipped);
    for (int x = 0; x < 8; ++x) EXPECT_TRUE(b.bitmap.Dot(x, 3)) << x;
    EXPECT_FALSE(b.bitmap.Dot(0, 2));
}

TEST_F(FreeTypeFontTest, WhatTheFontCannotGive) {
    EXPECT_GLYPH_ERROR(OpenFont(bdf, {8, 8})->GlyphOf({false, 'C', 0}), NotInFont,
                       "the font has no glyph for U+0043");
    EXPECT_GLYPH_ERROR(OpenFont(bdf, {12, 12}), SizeMissing,
                       "the bitmap font has no 12-dot size; its sizes are 8");
    EXPECT_GLYPH_ERROR(OpenFont(bdf, {8, 8}, 1), NotInFont,
                       "the font file has 1 face (0), not face 1");
}

// Each glyph of a table knows where its ink lies, how far it advances and where it stands from
// the pen on the baseline, and the table knows the font's lines: A is a diagonal 8 high that
// dips a row under the baseline, B a bar 10 wide four rows over it. Centred by their advances
// in a cell 12 wide, or moved to its left with proportional widths, the pen moves with them.
TEST_F(FreeTypeFontTest, GlyphsKnowTheirInkAdvanceAndPlaceOnTheBaseline) {
    const std::unique_ptr<FontSource> font = OpenFont(bdf, {12, 8});
    EXPECT_EQ(font->Lines(),
              (FontLines{.ascent = 7, .descent = 1, .lineHeight = 8, .baseline = 7}));
    struct Case {
        GlyphWidths widths;
        DotBox a;
        DotBox b;
    };
    for (const Case& c : {Case{GlyphWidths::Cell, {2, 0, 8, 8}, {1, 3, 10, 1}},
                          Case{GlyphWidths::Proportional, {0, 0, 8, 8}, {0, 3, 10, 1}}}) {
        const GlyphTable table = BuildTable(TextCharacters("AB", TextEncoding::Utf8), *font,
                                            {12, 8}, Layouts()[0], IndexCodes::Gbk, c.widths);
        EXPECT_EQ(table.lines, font->Lines());
        ASSERT_EQ(table.glyphs.size(), 2u);
        const TableGlyph& a = table.glyphs[0];
        const TableGlyph& b = table.glyphs[1];
        EXPECT_EQ(a.Ink(), c.a);
        EXPECT_EQ(b.Ink(), c.b);
        EXPECT_EQ(a.advance, 8);
        EXPECT_EQ(b.advance, 10);
        // A starts at the pen, its top 7 rows up; B too, 4 rows up.
        EXPECT_EQ(a.OffsetX(), 0);
        EXPECT_EQ(a.OffsetY(table.lines), -7);
        EXPECT_EQ(b.OffsetX(), 0);
        EXPECT_EQ(b.OffsetY(table.lines), -4);
    }
}

// A glyph whose advance cannot centre it (none, backwards, wider than the cell) is centred by
// its dots: C is 4 dots wide and lands in columns 2 to 5 of the 8-dot cell, whole.
TEST_F(FreeTypeFontTest, GlyphsWithoutAUsefulAdvanceAreCentredByTheirDots) {
    for (const char* advance : {"0", "-3", "20"}) {
        SCOPED_TRACE(advance);
        std::string text(testing::kFixtureBdf);
        text.replace(text.find("CHARS 3"), 7, "CHARS 4");
        text.replace(text.find("ENDFONT"), 7,
                     std::string("STARTCHAR C\nENCODING 67\nSWIDTH 0 0\nDWIDTH ") + advance +
                         " 0\nBBX 4 8 0 -1\nBITMAP\nF0\nF0\nF0\nF0\nF0\nF0\nF0\nF0\nENDCHAR\n"
                         "ENDFONT");
        const std::string path =
            folder.Write("advance.bdf", std::vector<std::uint8_t>(text.begin(), text.end()));
        const FontGlyph c = OpenFont(path, {8, 8})->GlyphOf({false, 'C', 0});
        EXPECT_FALSE(c.clipped);
        for (int x = 0; x < 8; ++x) EXPECT_EQ(c.bitmap.Dot(x, 4), x >= 2 && x <= 5) << x;
    }
}

// A BDF font without PIXEL_SIZE gets one from its points and resolution (8 points at 80 dpi:
// 9 dots) while its glyphs are 8 high: it is listed by the size of its glyphs.
TEST_F(FreeTypeFontTest, ABitmapSizeIsListedAsItsGlyphsAreHigh) {
    std::string text(testing::kFixtureBdf);
    text.replace(text.find("SIZE 8 75 75"), 12, "SIZE 8 80 80");
    text.replace(text.find("STARTPROPERTIES 5"), 17, "STARTPROPERTIES 4");
    text.erase(text.find("PIXEL_SIZE 8\n"), 13);
    const std::string path =
        folder.Write("points.bdf", std::vector<std::uint8_t>(text.begin(), text.end()));
    const std::vector<FontFace> faces = ListFaces(path);
    ASSERT_EQ(faces.size(), 1u);
    EXPECT_EQ(faces[0].bitmaps, std::vector<int>{8});
}

// A BDF glyph with a size but no BITMAP lines reaches us as rows that are not there.
TEST_F(FreeTypeFontTest, AGlyphWithoutItsRowsIsAnErrorNotACrash) {
    std::string damaged(testing::kFixtureBdf);
    const std::size_t rows = damaged.find("BITMAP\n80");
    damaged.erase(rows, damaged.find("ENDCHAR", rows) - rows);
    const std::string path =
        folder.Write("damaged.bdf", std::vector<std::uint8_t>(damaged.begin(), damaged.end()));
    const std::unique_ptr<FontSource> font = OpenFont(path, {8, 8});
    EXPECT_GLYPH_ERROR(font->GlyphOf({false, 'A', 0}), ReadFailed,
                       "the font's glyph of U+0041 is damaged: its rows are missing");
    EXPECT_TRUE(font->GlyphOf({false, 'B', 0}).clipped);
}

// A font that another program cuts short while it is read is an error, not a crash and not
// glyphs made of what is no longer there.
TEST(FreeTypeRealFontTest, AFontCutShortWhileItIsReadIsAnError) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows refuses to cut short a file with a view mapped";
#endif
    const std::string otf = "/usr/share/fonts/opentype/unifont/unifont.otf";
    ASSERT_TRUE(std::filesystem::exists(otf)) << "install the Debian package fonts-unifont";
    const TempFolder folder;
    const std::filesystem::path copy = folder.path() / "unifont.otf";
    std::filesystem::copy_file(otf, copy);
    const std::unique_ptr<FontSource> font = OpenFont(copy.string(), kHzk16Cell);
    std::filesystem::resize_file(copy, 4096);
    EXPECT_GLYPH_ERROR(font->GlyphOf(CharCode{true, 0xBA, 0xBA}), ReadFailed,  // 汉
                       "the font file changed while it was read");
}

// GNU Unifont as OpenType (Debian's fonts-unifont, which the unifont package brings) gives
// the same dots as the HZK16 the build makes from Unifont's .hex file.
TEST(FreeTypeRealFontTest, UnifontOpenTypeMatchesTheGeneratedHzk16) {
    const std::string otf = "/usr/share/fonts/opentype/unifont/unifont.otf";
    ASSERT_TRUE(std::filesystem::exists(otf)) << "install the Debian package fonts-unifont";
    const std::unique_ptr<FontSource> outline = OpenFont(otf, kHzk16Cell);
    const HzkGridFont grid(DRELVO_GENERATED_HZK16);
    for (const CharCode code : {CharCode{true, 0xBA, 0xBA}, CharCode{true, 0xD7, 0xD6},
                                CharCode{true, 0xB0, 0xA1}, CharCode{true, 0xF7, 0xFE}}) {
        EXPECT_EQ(outline->GlyphOf(code).bitmap, grid.GlyphOf(code).bitmap) << CodeText(code);
    }
}

}  // namespace
}  // namespace drelvo

namespace drelvo {
namespace {

// WenQuanYi's 16-dot bitmap 温 reaches a row over the cell on the font's line: it is moved into
// the cell whole, and an offset moves it on from there, every dot kept.
TEST(FreeTypeRealFontTest, ABitmapGlyphIsMovedIntoTheCellBeforeItsOffset) {
    const std::string pcf = "/usr/share/fonts/X11/misc/wenquanyi_12pt.pcf";
    ASSERT_TRUE(std::filesystem::exists(pcf)) << "install the Debian package xfonts-wqy";
    const CharCode wen{true, 0xCE, 0xC2};
    const auto dots = [](const FontGlyph& glyph) {
        int lit = 0;
        for (int y = 0; y < glyph.bitmap.Height(); ++y) {
            for (int x = 0; x < glyph.bitmap.Width(); ++x) lit += glyph.bitmap.Dot(x, y);
        }
        return lit;
    };
    const FontGlyph placed = OpenFont(pcf, kHzk16Cell)->GlyphOf(wen);
    EXPECT_FALSE(placed.clipped);
    EXPECT_EQ(dots(placed), 81);
    EXPECT_EQ(placed.bitmap.InkBox().top, 0);
    EXPECT_EQ(placed.raised, -1);  // a row below the font's line
    const FontGlyph down = MovedFont(OpenFont(pcf, kHzk16Cell), {0, 1}).GlyphOf(wen);
    EXPECT_FALSE(down.clipped);
    EXPECT_EQ(dots(down), 81);
    EXPECT_EQ(down.bitmap.InkBox().top, 1);
}

// Drawn with room around the cell, an outline glyph that reaches past the cell stands where
// the font puts it: LXGW WenKai's Å at 16 dots, which the cell alone moves down a row, and its
// g, moved up a row in grey levels (fitted to the rows by the auto-hinter), stand that row
// back in the room with the same dots and levels; a glyph that fits is the same glyph in the
// middle of the room. The room goes with the font's copies and its offset.
TEST(FreeTypeRealFontTest, RoomKeepsAGlyphWhereTheFontPutsIt) {
    const std::string path = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
    ASSERT_TRUE(std::filesystem::exists(path)) << "install the Debian package fonts-lxgw-wenkai";
    constexpr int kRoom = 8;
    constexpr int kSide = 16 + 2 * kRoom;
    struct Case {
        const char* text;
        int raisedInBlackAndWhite;
        int raisedInGrey;
    };
    for (const bool grey : {false, true}) {
        SCOPED_TRACE(grey ? "grey levels" : "black and white");
        const std::unique_ptr<FontSource> font =
            OpenFont(path, kHzk16Cell, 0, FontReading::CellByCell,
                     grey ? Hinting::Auto : Hinting::None, grey);
        const std::unique_ptr<FontSource> roomy = font->WithRoom(kRoom);
        ASSERT_NE(roomy, nullptr);
        EXPECT_EQ(roomy->Lines().baseline, font->Lines().baseline + kRoom);
        for (const Case& c : {Case{"Å", -1, -1}, Case{"g", 0, 1}, Case{"温", 0, 0}}) {
            SCOPED_TRACE(c.text);
            const TextCharacter character = TextCharacters(c.text, TextEncoding::Utf8).front();
            const FontGlyph inCell = font->GlyphOf(character);
            const FontGlyph inRoom = roomy->GlyphOf(character);
            EXPECT_EQ(inCell.raised, grey ? c.raisedInGrey : c.raisedInBlackAndWhite);
            EXPECT_EQ(inRoom.raised, 0);
            EXPECT_FALSE(inRoom.clipped);
            EXPECT_EQ(inRoom.penX, inCell.penX + kRoom);
            EXPECT_EQ(inRoom.advance, inCell.advance);
            // The cell's dots, back where the font put them, in the middle of the room.
            const int backX = kRoom;
            const int backY = kRoom + inCell.raised;
            for (int y = 0; y < kSide; ++y) {
                for (int x = 0; x < kSide; ++x) {
                    const bool inside =
                        x >= backX && x < backX + 16 && y >= backY && y < backY + 16;
                    const bool lit = inside && inCell.bitmap.Dot(x - backX, y - backY);
                    ASSERT_EQ(inRoom.bitmap.Dot(x, y), lit) << x << "," << y;
                    if (grey && inside) {
                        ASSERT_EQ(inRoom.coverage.At(x, y),
                                  inCell.coverage.At(x - backX, y - backY))
                            << x << "," << y;
                    }
                }
            }
            EXPECT_EQ(roomy->Copy()->GlyphOf(character).bitmap, inRoom.bitmap);
            bool clipped = false;
            const FontGlyph moved = MovedFont(font->WithRoom(kRoom), {2, -1}).GlyphOf(character);
            EXPECT_EQ(moved.bitmap, MovedBitmap(inRoom.bitmap, {2, -1}, clipped));
            EXPECT_EQ(moved.penX, inRoom.penX + 2);
        }
    }
}

// CJK faces whose own line is a Latin one (Droid Sans Fallback's puts the ideographs a row too
// high; Zen Hei's ink reaches over its typographic ascent) still have their ideographs in the
// middle of the cell, where their em box is: none cut, and the middle of their ink within a
// dot of the cell's each way, at every size. Zen Hei's 艾 and 彩 fit at 16 dots only where the
// baseline may lie between two rows, and 懊 and 怖, whose ink starts before their pen, at 32
// dots only moved into the cell; GNU Unifont draws its ideographs half a pixel left of the
// middle of their advance.
TEST(FreeTypeRealFontTest, IdeographsStandInTheMiddleOfTheCell) {
    const std::string droid = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    const std::string zenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    const std::string notoSans = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    const std::string unifont = "/usr/share/fonts/opentype/unifont/unifont.otf";
    for (const std::string& path : {droid, zenHei, notoSans, unifont}) {
        ASSERT_TRUE(std::filesystem::exists(path))
            << "install the Debian packages fonts-droid-fallback, fonts-wqy-zenhei, "
               "fonts-noto-cjk and fonts-unifont";
    }
    const std::vector<TextCharacter> ideographs =
        TextCharacters("温字国田中永度汉艾彩懊怖", TextEncoding::Utf8);
    const std::vector allSizes{8, 12, 16, 24, 32, 48, 64};
    for (const auto& [path, face, sizes] :
         {std::tuple{droid, 0, allSizes}, std::tuple{zenHei, 0, std::vector{8, 12, 16, 24, 32}},
          std::tuple{notoSans, 2, allSizes}, std::tuple{unifont, 0, allSizes}}) {
        for (const int size : sizes) {
            SCOPED_TRACE(path + " at " + std::to_string(size));
            const CellSize cell{size, size};
            const std::unique_ptr<FontSource> font = OpenFont(path, cell, face);
            const GlyphTable table = BuildTable(ideographs, *font, cell, Layouts()[0]);
            ASSERT_EQ(table.glyphs.size(), ideographs.size());
            double across = 0;
            double down = 0;
            for (const TableGlyph& glyph : table.glyphs) {
                EXPECT_FALSE(glyph.clipped) << table.CharacterOf(glyph).utf8.String();
                across += glyph.inkLeft + glyph.inkWidth / 2.0;
                down += glyph.inkTop + glyph.inkHeight / 2.0;
            }
            const auto count = static_cast<double>(table.glyphs.size());
            EXPECT_NEAR(across / count, size / 2.0, 1.0);
            EXPECT_NEAR(down / count, size / 2.0, 1.0);
        }
    }
}

// Zen Hei's own hinting, in black and white, loses the bar of 子 in 字 at 16 dots; drawn as
// the outline is (the default) or through the auto-hinter, the bar is there, and the table's
// header says which hinting drew it.
TEST(FreeTypeRealFontTest, NoStrokeIsLostToHinting) {
    const std::string ttc = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    ASSERT_TRUE(std::filesystem::exists(ttc)) << "install the Debian package fonts-wqy-zenhei";
    const TextCharacter zi = TextCharacters("字", TextEncoding::Utf8).front();
    // The longest run of lit dots in a row of the glyph's lower half, where 子's bar is.
    const auto longestBar = [](const Bitmap& bitmap) {
        int longest = 0;
        for (int y = bitmap.Height() / 2; y < bitmap.Height(); ++y) {
            int run = 0;
            for (int x = 0; x < bitmap.Width(); ++x) {
                run = bitmap.Dot(x, y) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        return longest;
    };
    for (const auto& [hinting, words] :
         {std::pair{Hinting::None, "unhinted"}, std::pair{Hinting::Auto, "auto-hinted"}}) {
        const std::unique_ptr<FontSource> font =
            OpenFont(ttc, kHzk16Cell, 0, FontReading::CellByCell, hinting);
        EXPECT_GE(longestBar(font->GlyphOf(zi).bitmap), 12) << words;
        EXPECT_NE(font->Description().find(words), std::string::npos) << font->Description();
    }
    EXPECT_NE(OpenFont(ttc, kHzk16Cell)->Description().find("unhinted"), std::string::npos);
}

// A TrueType collection (Debian's fonts-wqy-zenhei): its faces are chosen by number, every
// size renders, and at 16 dots its ideographs, drawn in the em box, fit the cell on the font's
// one baseline.
TEST(FreeTypeRealFontTest, ZenHeiCollectionFacesAndFit) {
    const std::string ttc = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    ASSERT_TRUE(std::filesystem::exists(ttc)) << "install the Debian package fonts-wqy-zenhei";
    EXPECT_GLYPH_ERROR(OpenFont(ttc, kHzk16Cell, 3), NotInFont,
                       "the font file has 3 faces (0 to 2), not face 3");
    // Listed so that the Sharp face and its bitmap sizes are found without guessing.
    const std::vector<FontFace> faces = ListFaces(ttc);
    ASSERT_EQ(faces.size(), 3u);
    for (int face = 0; face < 3; ++face) {
        EXPECT_EQ(faces[face].index, face);
        EXPECT_EQ(faces[face].kind, "TrueType");
        EXPECT_TRUE(faces[face].scalable);
    }
    EXPECT_EQ(faces[2].family, "WenQuanYi Zen Hei Sharp");
    EXPECT_EQ(faces[2].bitmaps, (std::vector<int>{12, 13, 14, 15, 16}));
    EXPECT_TRUE(faces[0].bitmaps.empty());
    // Its Latin letters stand on the baseline, but g, which hangs under it, and an ideograph
    // fills the em box from the ascent down.
    const std::unique_ptr<FontSource> sixteen = OpenFont(ttc, kHzk16Cell);
    const FontLines lines = sixteen->Lines();
    EXPECT_GT(lines.ascent, 0);
    EXPECT_GT(lines.descent, 0);
    EXPECT_GE(lines.lineHeight, lines.ascent + lines.descent);
    EXPECT_GT(lines.baseline, 8);
    EXPECT_LT(lines.baseline, 16);
    const GlyphTable latin =
        BuildTable(TextCharacters("Ag汉", TextEncoding::Utf8), *sixteen, kHzk16Cell, Layouts()[0]);
    ASSERT_EQ(latin.glyphs.size(), 3u);
    for (const TableGlyph& glyph : latin.glyphs) {
        EXPECT_EQ(glyph.inkTop - lines.baseline, glyph.OffsetY(latin.lines));
        EXPECT_GT(glyph.advance, 0);
        EXPECT_LE(glyph.inkLeft + glyph.inkWidth, 16);
    }
    EXPECT_EQ(latin.glyphs[0].OffsetY(lines) + latin.glyphs[0].inkHeight, 0);  // A
    EXPECT_GT(latin.glyphs[1].OffsetY(lines) + latin.glyphs[1].inkHeight, 0);  // g
    EXPECT_LT(latin.glyphs[0].advance, latin.glyphs[2].advance);
    const CharCode ideographs[] = {{true, 0xBA, 0xBA}, {true, 0xD6, 0xC3}, {true, 0xB6, 0xC8}};
    for (const int face : {0, 1}) {
        for (const CellSize cell : {CellSize{16, 16}, CellSize{24, 24}, CellSize{12, 12}}) {
            const std::unique_ptr<FontSource> font = OpenFont(ttc, cell, face);
            EXPECT_NE(font->Description().find("face " + std::to_string(face)), std::string::npos);
            for (const CharCode& code : ideographs) {
                const FontGlyph glyph = font->GlyphOf(code);
                EXPECT_NE(glyph.bitmap, Bitmap(cell.width, cell.height)) << CodeText(code);
                if (cell.height == 16) {
                    EXPECT_FALSE(glyph.clipped) << CodeText(code);
                }
            }
        }
    }
}

// Asked for grey levels, an outline gives how much it covers of every dot, its dots those it
// covers at least half; its header says so, with the hinting that fits grey levels to their
// rows. A bitmap font's dots have no levels: they are wholly covered or not at all.
TEST(FreeTypeRealFontTest, OutlinesGiveGreyLevelsWhereAsked) {
    const std::string noto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    const std::string pcf = "/usr/share/fonts/X11/misc/wenquanyi_12pt.pcf";
    for (const std::string& path : {noto, pcf}) {
        ASSERT_TRUE(std::filesystem::exists(path))
            << "install the Debian packages fonts-noto-cjk and xfonts-wqy";
    }
    const CharCode wen{true, 0xCE, 0xC2};
    const std::unique_ptr<FontSource> grey =
        OpenFont(noto, kHzk16Cell, 2, FontReading::CellByCell, Hinting::Auto, true);
    EXPECT_NE(grey->Description().find("auto-hinted to its rows, in grey levels"),
              std::string::npos)
        << grey->Description();
    const FontGlyph glyph = grey->GlyphOf(wen);
    ASSERT_FALSE(glyph.coverage.Empty());
    EXPECT_EQ(glyph.coverage.Dots(), glyph.bitmap);
    int between = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) between += glyph.coverage.At(x, y) % 255 != 0;
    }
    EXPECT_GT(between, 20);
    EXPECT_TRUE(OpenFont(noto, kHzk16Cell, 2)->GlyphOf(wen).coverage.Empty());
    const FontGlyph dots =
        OpenFont(pcf, kHzk16Cell, 0, FontReading::CellByCell, Hinting::None, true)->GlyphOf(wen);
    EXPECT_TRUE(dots.coverage.Empty());
    EXPECT_NE(dots.bitmap, Bitmap(16, 16));
}

}  // namespace
}  // namespace drelvo
