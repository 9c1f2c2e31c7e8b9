/*
 * These tests call Generate on a plain DialogFields record, with no dialog window, and compare the
 * fields it leaves behind. The fixture writes a font beside the test program before each case and
 * removes it afterwards, so cases sharing that path must not run at the same time. Outcomes arrive
 * by two routes: texts passed to the callback collect in `messages`, while refused input surfaces
 * as a CException.
 */
#include "ui/generate_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/file_system.h"
#include "glyph/fonts/font_location.h"
#include "platform/exception.h"
#include "tests/support/glyph_fixtures.h"
#include "ui/dialog_texts.h"

namespace {

// Both bytes are 0xba, so row and column are each 0xba - 0xa1 = 25, and 25 * 94 + 25 = 2375.
const std::string kHan = "\xba\xba";  // 汉, cell 2375 of the grid
constexpr int kFormatC = 0, kFormatHex = 1;
constexpr int kScanKs0108 = 0;

/// The C text of the counting glyph 00..1F laid out for KS0108, under the comment `input`.
std::string Ks0108CountingText(const std::string& input) {
    // Each output byte is a column of eight dots with the top dot in bit 0. The upper left quarter
    // comes from 00, 02, .. 0e: bit 3 is set in the last four of these, which gives 0xf0 as the
    // fifth byte.
    return "/*" + input +
           "*/unsigned char X[32]={"
           "\r\n0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0x00,"
           "\r\n0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0xff,"
           "\r\n0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0x00,"
           "\r\n0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0xff};";
}

// Generate reads the HZK16 beside the running program: this test program's folder holds a
// font that is blank but for the counting glyph 00..1F in the cell of 汉.
class GenerateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<std::uint8_t> font = drelvo::testing::HanCountingFont();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Generate opens the file.
        std::ofstream(fontPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()),
                   static_cast<std::streamsize>(font.size()));
        fields.m_strInput = kHan;
        fields.m_comboFormat.m_nCurSel = kFormatC;
        fields.m_comboScanMode.m_nCurSel = kScanKs0108;
    }
    // Removing a file that is already gone is no error, so a case may delete the font itself.
    void TearDown() override { std::filesystem::remove(fontPath); }

    void Run() {
        Generate(fields, [this](std::string_view text) { messages.emplace_back(text); });
    }

    /// Runs Generate, which must throw the framework's error with `text`.
    void RunExpectingReport(std::string_view text) {
        // Only CException is caught here; an exception of another type escapes to the test
        // framework and fails the case.
        try {
            Run();
            ADD_FAILURE() << "no error reached the framework";
        } catch (const drelvo::platform::CException& error) {
            EXPECT_EQ(error.ErrorMessage(), text);
        }
    }

    const std::string fontPath = drelvo::FontFilePath(drelvo::ProgramFolder());
    DialogFields fields;
    std::vector<std::string> messages;
};

TEST_F(GenerateTest, HanWithTheStartingSelections) {
    // A stale code is planted so that the test shows it being cleared for a two-byte character.
    fields.m_strAscCode = "0x41";
    Run();
    EXPECT_EQ(fields.m_strGbkCode, "0xbaba");
    EXPECT_EQ(fields.m_strAscCode, "");
    EXPECT_EQ(fields.m_strFontPath, drelvo::DisplayPath(fontPath));
    EXPECT_EQ(fields.m_strMatrix, Ks0108CountingText(kHan));
    EXPECT_TRUE(messages.empty());
}

TEST_F(GenerateTest, EmptyInputBecomesASpace) {
    fields.m_strInput.clear();
    fields.m_strGbkCode = "0xbaba";
    Run();
    EXPECT_EQ(fields.m_strInput, " ");
    EXPECT_EQ(fields.m_strAscCode, "0x20");
    EXPECT_EQ(fields.m_strGbkCode, "");
    EXPECT_EQ(fields.m_strMatrix.substr(0, 5), "/* */");
}

TEST_F(GenerateTest, WholeInputGoesIntoTheCommentButOnlyTheFirstCharacterIsLookedUp) {
    fields.m_strInput = kHan + "\xd7\xd6";  // 汉字
    Run();
    EXPECT_EQ(fields.m_strGbkCode, "0xbaba");
    EXPECT_EQ(fields.m_strMatrix, Ks0108CountingText(kHan + "\xd7\xd6"));
}

TEST_F(GenerateTest, MissingFontKeepsTheMatrixButSetsCodesAndPath) {
    std::filesystem::remove(fontPath);
    // 0x8140 has no cell in the grid, yet the missing font is what gets reported, so that check
    // comes first.
    for (const std::string& input : {std::string("A"), std::string("\x81\x40")}) {
        SCOPED_TRACE(input);
        messages.clear();
        fields.m_strInput = input;
        fields.m_strMatrix = "edited by hand";
        Run();
        EXPECT_EQ(messages, std::vector<std::string>{std::string(MissingFontMessage)});
        // Joining the two fields also proves that the unused one is empty: a leftover from the
        // first pass would give "0x410x8140".
        EXPECT_EQ(fields.m_strAscCode + fields.m_strGbkCode, input == "A" ? "0x41" : "0x8140");
        EXPECT_EQ(fields.m_strFontPath, drelvo::DisplayPath(fontPath));
        EXPECT_EQ(fields.m_strMatrix, "edited by hand");
    }
}

TEST_F(GenerateTest, ScanModeThatNamesNoModeIsReportedAndTheGlyphKeptAsRead) {
    // -1 is a list with no selection, and 3 is one past the last mode, 2.
    for (const int mode : {-1, 3}) {
        SCOPED_TRACE(mode);
        messages.clear();
        fields.m_comboScanMode.m_nCurSel = mode;
        fields.m_comboFormat.m_nCurSel = kFormatHex;
        Run();
        EXPECT_EQ(messages, std::vector<std::string>{std::string(MissingScanModeMessage)});
        // The bytes run from 00 to 1f in font order, which shows that no scan mode rearranged
        // them.
        EXPECT_EQ(fields.m_strMatrix, "/*" + kHan +
                                          "*/\n"
                                          "\r\nDB\t000,001,002,003,004,005,006,007,"
                                          "\r\nDB\t008,009,00a,00b,00c,00d,00e,00f,"
                                          "\r\nDB\t010,011,012,013,014,015,016,017,"
                                          "\r\nDB\t018,019,01a,01b,01c,01d,01e,01f,");
    }
}

TEST_F(GenerateTest, FormatListWithoutSelectionEmptiesTheMatrixSilently) {
    fields.m_comboFormat.m_nCurSel = -1;
    fields.m_strMatrix = "old";
    Run();
    EXPECT_EQ(fields.m_strMatrix, "");
    EXPECT_EQ(fields.m_strGbkCode, "0xbaba");
    EXPECT_TRUE(messages.empty());
}

TEST_F(GenerateTest, CodesWithoutACellOfTheirOwnAreReportedAsTheBadSeek) {
    // 丂 lies before the grid; 繞's offset lands in 军's cell; € lands in row 4.
    for (const std::string& input :
         {std::string("\x81\x40"), std::string("\xc0\x40"), std::string("\x80")}) {
        SCOPED_TRACE(input);
        fields.m_strInput = input;
        fields.m_strMatrix = "old";
        RunExpectingReport(OutsideGridMessage);
        // The old text survives because the error is thrown before the matrix is assigned.
        EXPECT_EQ(fields.m_strMatrix, "old");
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(GenerateTest, LoneLeadByteIsRefusedNotLookedUp) {
    // 0xba opens a two-byte character, and here no second byte follows.
    fields.m_strInput = "\xba";
    fields.m_strMatrix = "old";
    RunExpectingReport(LoneLeadByteMessage);
    EXPECT_EQ(fields.m_strMatrix, "old");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
