/*
 * Checks the conversions between UTF-8 and code page 936 in both directions, and that the
 * program's own byte-written texts decode to the intended words. Good input is compared byte for
 * byte. Bad input runs through one parameterized test, which wants a GlyphError with the exact
 * cause and wording; the positions in those messages count bytes from zero.
 */
#include "gbk_text.h"

#include <gtest/gtest.h>

#include "dot_matrix_format.h"
#include "generate.h"
#include "glyph_error.h"
#include "glyph_lookup.h"
#include "scan_mode.h"

namespace drelvo {
namespace {

// The program's own texts are written as code page 936 bytes; each must be the text it says.
TEST(ProgramTextsTest, AreTheCodePage936BytesOfTheirWords) {
    EXPECT_EQ(MissingFontMessage, GbkFromUtf8("请将hzk16文件放到该程序文件夹下"));
    EXPECT_EQ(MissingScanModeMessage, GbkFromUtf8("对不起,没有你想要扫描方式"));
    // The number in a label is one more than its index, so reordering kScanModes fails here.
    EXPECT_EQ(kScanModes[0].label, GbkFromUtf8("1.KS0108液晶"));
    EXPECT_EQ(kScanModes[1].label, GbkFromUtf8("2.Dias启东实验箱(矫正)"));
    EXPECT_EQ(kScanModes[2].label, GbkFromUtf8("3.Dias启东实验箱"));
    EXPECT_EQ(kOutputFormats[0].label, GbkFromUtf8("C 格式"));
    EXPECT_EQ(kOutputFormats[1].label, GbkFromUtf8("HEX 格式"));
}

TEST(GbkTextTest, RoundTripsChineseAndAscii) {
    // The literal is split because a hex escape takes in all the hex digits that follow: "\xbaA"
    // would be one oversized escape.
    EXPECT_EQ(GbkFromUtf8("汉A"), "\xba\xba" "A");
    EXPECT_EQ(Utf8FromGbk("\xba\xba" "A"), "汉A");
    EXPECT_EQ(GbkFromUtf8(""), "");
}

struct BadTextCase {
    const char* name;
    std::string text;
    bool fromUtf8;
    GlyphError::Cause cause;
    const char* message;
};

class BadTextTest : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(BadTextTest, IsRefusedWithAMessageNamingIt) {
    const BadTextCase& c = GetParam();
    try {
        c.fromUtf8 ? GbkFromUtf8(c.text) : Utf8FromGbk(c.text);
        // Reached when nothing was thrown: input accepted by mistake fails here instead of passing
        // silently.
        FAIL() << "converted";
    } catch (const GlyphError& error) {
        EXPECT_EQ(error.cause(), c.cause);
        EXPECT_STREQ(error.what(), c.message);
    }
}

// In MalformedUtf8 the byte e6 opens a three-byte sequence but one byte follows, so the error
// names both bytes, starting at byte 2.
INSTANTIATE_TEST_SUITE_P(
    Texts, BadTextTest,
    ::testing::Values(
        BadTextCase{"Emoji", "a😀", true, GlyphError::Cause::NotInCodePage936,
                    "the character 😀 (U+1F600) has no code in code page 936 (GBK)"},
        BadTextCase{"MalformedUtf8", "ab\xe6\xb1", true, GlyphError::Cause::InvalidUtf8,
                    "the text is not valid UTF-8 (bytes e6 b1 at byte 2)"},
        BadTextCase{"StrayContinuationByte", "\x80", true, GlyphError::Cause::InvalidUtf8,
                    "the text is not valid UTF-8 (bytes 80 at byte 0)"},
        BadTextCase{"LoneLeadByte", "a\xba", false, GlyphError::Cause::InvalidGbk,
                    "the bytes ba at byte 1 are not code page 936 (GBK) text"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drelvo
