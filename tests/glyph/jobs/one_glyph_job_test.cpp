/*
 * Runs RunOneGlyphJob against an HZK grid written to a temporary folder and checks what each stage
 * leaves in the JobResult: input, first code, table and glyph text. The fixture's Run turns a
 * text, a font path and optionally a writer and layout into a job with GBK settings. The plain
 * tests and the parameterized failure cases both go through it, so they differ only in those
 * arguments.
 */
#include <gtest/gtest.h>

#include "glyph/jobs/job.h"
#include "tests/support/glyph_fixtures.h"
#include "tests/support/temp_folder.h"

namespace drelvo {
namespace {

using testing::TempFolder;

// The one-glyph job as the dialog's Generate runs it: the text's bytes as typed, the font an
// HZK grid read as it is.
class TypedGlyphJobTest : public ::testing::Test {
  protected:
    JobResult Run(std::string text, std::string fontPath, const Writer& writer,
                  const Layout& layout) {
        ConversionJob job;
        job.text = std::move(text);
        job.textEncoding = TextEncoding::Gbk;
        job.textAsTyped = true;
        job.fontPath = std::move(fontPath);
        job.fontAsHzkGrid = true;
        job.layout = layout;
        // The job holds the writer by address, so the writer has to outlive the call below.
        job.writer = &writer;
        job.style.encoding = TextEncoding::Gbk;
        return RunOneGlyphJob(job);
    }
    JobResult Run(std::string text, std::string fontPath) {
        return Run(std::move(text), std::move(fontPath), c, ks0108);
    }

    // Members are initialised in the order they are declared: the folder must come before the
    // font, whose initialiser writes a file into it.
    TempFolder folder;
    const std::string font = folder.Write("HZK16", testing::HanCountingFont());
    const Layout& ks0108 = *FindLayout("ks0108");
    const Writer& c = *FindWriter("c");
};

TEST_F(TypedGlyphJobTest, GivesEveryStage) {
    const JobResult result = Run("\xba\xba\xd7\xd6", font);
    ASSERT_TRUE(result.succeeded);
    EXPECT_FALSE(result.failure);
    EXPECT_TRUE(result.messages.empty());
    EXPECT_EQ(result.input, "\xba\xba\xd7\xd6");
    EXPECT_EQ(CodeText(*result.firstCode), "0xbaba");
    // Two characters are typed, but only the first, 0xbaba, becomes a glyph; the comment in the
    // glyph text still carries all four bytes.
    ASSERT_EQ(result.table.glyphs.size(), 1u);
    // 16 x 16 dots at one bit each make 256 / 8 = 32 bytes.
    EXPECT_EQ(result.table.BytesOf(0).size(), 32u);
    EXPECT_EQ(result.table.BytesOf(0)[4], 0xF0);
    // Reading the bytes back through the layout checks the dots themselves, apart from how the
    // writer prints them.
    EXPECT_EQ(ks0108.readBack(result.table.BytesOf(0), 16, 16), testing::CountingBitmap());
    EXPECT_EQ(result.glyphText,
              "/*\xba\xba\xd7\xd6*/unsigned char X[32]={"
              "\r\n0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0x00,"
              "\r\n0x00,0x00,0x00,0x00,0xf0,0xcc,0xaa,0xff,"
              "\r\n0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0x00,"
              "\r\n0x00,0x00,0x00,0xff,0xf0,0xcc,0xaa,0xff};");
}

// The job puts one space in place of an empty text, so the code is 0x20 and the space shows up
// inside the comment of the glyph text.
TEST_F(TypedGlyphJobTest, EmptyTextIsASpace) {
    const JobResult result = Run("", font);
    EXPECT_EQ(result.input, " ");
    EXPECT_EQ(CodeText(*result.firstCode), "0x20");
    EXPECT_EQ(result.glyphText.substr(0, 5), "/* */");
}

TEST_F(TypedGlyphJobTest, AnotherLayoutAndWriter) {
    const JobResult a = Run("A", font, *FindWriter("hex"), *FindLayout("dias"));
    EXPECT_EQ(CodeText(*a.firstCode), "0x41");
    // Twelve characters take in the comment (5), the line breaks (3), DB, the tab and the first
    // digit of the data.
    EXPECT_EQ(a.glyphText.substr(0, 12), "/*A*/\n\r\nDB\t0");
}

// A format that writes whole fonts has no text of one glyph: the job fails and says so, for a
// shell that builds its job without the command line's checks.
TEST_F(TypedGlyphJobTest, WholeFontFormatsFailForOneGlyph) {
    for (const Writer& writer : Writers()) {
        // Writers that can write a lone glyph are passed over; each of the others must refuse.
        if (writer.glyphAlone) continue;
        SCOPED_TRACE(writer.name);
        const JobResult result = Run("A", font, writer, ks0108);
        EXPECT_FALSE(result.succeeded);
        ASSERT_EQ(result.messages.size(), 1u);
        EXPECT_EQ(result.messages[0].words, "the format " + std::string(writer.name) +
                                                " writes a whole font, not one glyph: convert "
                                                "the text as a table");
    }
}

// One failing run; an empty codeText means the job failed before it had a code.
struct FailureCase {
    const char* name;
    std::string text;
    bool fontPresent;
    GlyphError::Cause cause;
    const char* codeText;  ///< what the stages before the failure give
};

class TypedGlyphJobFailureTest : public TypedGlyphJobTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TypedGlyphJobFailureTest, KeepsWhatCameBeforeTheFailure) {
    const FailureCase& f = GetParam();
    // Nothing is written under the name "missing", so opening that path fails.
    const std::string path = f.fontPresent ? font : (folder.path() / "missing").string();
    const JobResult result = Run(f.text, path);
    EXPECT_FALSE(result.succeeded);
    // An assertion that stops the test, because the next line dereferences the failure.
    ASSERT_TRUE(result.failure);
    EXPECT_EQ(result.failure->cause(), f.cause) << result.failure->what();
    EXPECT_EQ(result.firstCode ? CodeText(*result.firstCode) : "", f.codeText);
    EXPECT_TRUE(result.table.glyphs.empty());
    EXPECT_EQ(result.glyphText, "");
    EXPECT_FALSE(result.messages.empty());
}

using enum GlyphError::Cause;

// A lone 0xba lacks its second byte and so yields no code, whereas 0x80 is a code by itself and
// fails only at the grid. The names become test name suffixes, so they must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Failures, TypedGlyphJobFailureTest,
    ::testing::Values(
        FailureCase{"FontMissing", "\xba\xba", false, FontMissing, "0xbaba"},
        // The font is opened before the grid is asked: a missing font is said first.
        FailureCase{"FontMissingBeforeTheGrid", "\x81\x40", false, FontMissing, "0x8140"},
        FailureCase{"BeforeTheGrid", "\x81\x40", true, OutsideGrid, "0x8140"},
        FailureCase{"InAnotherCharactersCell", "\xc0\x40", true, OutsideGrid, "0xc040"},
        FailureCase{"EuroSign", "\x80", true, OutsideGrid, "0x80"},
        FailureCase{"LoneLeadByte", "\xba", true, LoneLeadByte, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drelvo
