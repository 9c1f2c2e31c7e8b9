/*
 * Runs Generate on a DialogFields object as the dialog would and checks which fields it changes,
 * and in what state a failure leaves them. The fixture puts a real font file beside the test
 * program, fills in working selections, and collects reported messages in a vector. Two kinds of
 * failure are kept apart: a missing font or an unknown scan mode arrives as a message, while a
 * code that cannot be looked up leaves as a GlyphError.
 */
#include "generate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "glyph_error.h"
#include "support/glyph_fixtures.h"

namespace drelvo {
namespace {

const std::string kHan = "\xba\xba";  // 汉, cell 2375 of the grid

/// The C text of the counting glyph 00..1F laid out for KS0108, under the comment `input`.
std::string Ks0108CountingText(const std::string& input) {
    // An output byte holds eight dots of one column, the top one in the lowest bit; the order is
    // upper left, upper right, lower left, lower right. Column 4 of rows 0 to 7 is bit 0x08 of 00,
    // 02, ... 0E, set in rows 4 to 7, hence 0xf0.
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
        const std::vector<std::uint8_t> font = testing::HanCountingFont();
        // The temporary stream closes at the end of its statement, so the font is complete on disk
        // before Run opens it.
        std::ofstream(fontPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()), font.size());
        fields.m_strInput = kHan;
        fields.m_comboFormat.m_nCurSel = FormatC;
        fields.m_comboScanMode.m_nCurSel = ScanKs0108;
    }
    // Removing a file that is already gone is no error, so a test may delete the font itself.
    void TearDown() override { std::filesystem::remove(fontPath); }

    void Run() {
        Generate(fields, [this](std::string_view text) { messages.emplace_back(text); });
    }

    const std::string fontPath = FontFilePath(ProgramFolder());
    DialogFields fields;
    std::vector<std::string> messages;
};

// The old ASCII code is planted to show that a double-byte character clears the field of the other
// kind.
TEST_F(GenerateTest, HanWithTheStartingSelections) {
    fields.m_strAscCode = "0x41";
    Run();
    EXPECT_EQ(fields.m_strGbkCode, "0xbaba");
    EXPECT_EQ(fields.m_strAscCode, "");
    EXPECT_EQ(fields.m_strFontPath, fontPath);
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

// The codes and the path are filled in before the font is opened, so they change even though the
// matrix text stays.
TEST_F(GenerateTest, MissingFontKeepsTheMatrixButSetsCodesAndPath) {
    std::filesystem::remove(fontPath);
    fields.m_strInput = "A";
    fields.m_strMatrix = "edited by hand";
    Run();
    EXPECT_EQ(messages, std::vector<std::string>{std::string(MissingFontMessage)});
    EXPECT_EQ(fields.m_strAscCode, "0x41");
    EXPECT_EQ(fields.m_strFontPath, fontPath);
    EXPECT_EQ(fields.m_strMatrix, "edited by hand");
}

// -1 is a list without selection and 3 is one past the last mode. The hex writer then shows the
// bytes 00 to 1F in file order, so no layout was applied.
TEST_F(GenerateTest, ScanModeThatNamesNoModeIsReportedAndTheGlyphKeptAsRead) {
    for (const int mode : {-1, 3}) {
        // The fixture's callback appends, so the first pass's message would still be here in the
        // second.
        messages.clear();
        fields.m_comboScanMode.m_nCurSel = mode;
        fields.m_comboFormat.m_nCurSel = FormatHex;
        Run();
        EXPECT_EQ(messages, std::vector<std::string>{std::string(MissingScanModeMessage)});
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

// 0x8140 lies before the first cell 0xA1A1, which makes its file offset negative (-99360).
TEST_F(GenerateTest, CodeBeforeTheGridRaisesTheBadSeek) {
    fields.m_strInput = "\x81\x40";  // 丂
    fields.m_strMatrix = "old";
    try {
        Run();
        FAIL() << "no error";
    } catch (const GlyphError& error) {
        EXPECT_EQ(error.cause(), GlyphError::Cause::BadSeek);
    }
    EXPECT_EQ(fields.m_strMatrix, "old");
}

TEST_F(GenerateTest, LoneLeadByteIsRefusedNotLookedUp) {
    fields.m_strInput = "\xba";
    fields.m_strMatrix = "old";
    try {
        Run();
        FAIL() << "no error";
    } catch (const GlyphError& error) {
        EXPECT_EQ(error.cause(), GlyphError::Cause::LoneLeadByte);
    }
    EXPECT_EQ(fields.m_strMatrix, "old");
    EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace drelvo
