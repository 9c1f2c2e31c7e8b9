#include "base/gbk_text.h"

#include <gtest/gtest.h>

#include "tests/support/expect_error.h"

namespace drelvo {
namespace {

TEST(GbkTextTest, RoundTripsChineseAndAscii) {
    EXPECT_EQ(GbkFromUtf8("汉A"),
              "\xba\xba"
              "A");
    EXPECT_EQ(Utf8FromGbk("\xba\xba"
                          "A"),
              "汉A");
    EXPECT_EQ(GbkFromUtf8(""), "");
    EXPECT_EQ(GbkFromUtf8("€"), "\x80");  // code page 936's one single-byte character above ASCII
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
    EXPECT_TRUE(testing::ThrowsGlyphError(
        [&] { c.fromUtf8 ? GbkFromUtf8(c.text) : Utf8FromGbk(c.text); }, c.cause, c.message));
}

using enum GlyphError::Cause;

INSTANTIATE_TEST_SUITE_P(
    Texts, BadTextTest,
    ::testing::Values(
        BadTextCase{"Emoji", "a😀", true, NotInCodePage936,
                    "the character 😀 (U+1F600) has no code in code page 936 (GBK)"},
        // glibc drops the tag characters without a word; they must not vanish silently.
        BadTextCase{"TagCharacterThatIconvDrops", "a\U000E0041b", true, NotInCodePage936,
                    "the character \U000E0041 (U+E0041) has no code in code page 936 (GBK)"},
        BadTextCase{"MalformedUtf8", "ab\xe6\xb1", true, InvalidUtf8,
                    "the text is not valid UTF-8 (bytes e6 b1 at byte 2)"},
        BadTextCase{"StrayContinuationByte", "\x80", true, InvalidUtf8,
                    "the text is not valid UTF-8 (bytes 80 at byte 0)"},
        BadTextCase{"Utf16Surrogate", "\xed\xa0\x80", true, InvalidUtf8,
                    "the text is not valid UTF-8 (bytes ed a0 80 at byte 0)"},
        BadTextCase{"LoneLeadByteAtTheEnd", "a\xba", false, InvalidGbk,
                    "the bytes ba at byte 1 are not code page 936 (GBK) text"},
        BadTextCase{"LeadByteBeforeALineBreak", "\xba\n", false, InvalidGbk,
                    "the bytes ba 0a at byte 0 are not code page 936 (GBK) text"},
        BadTextCase{"TrailByteOutOfRange", "\xba\xba\xfe\xff", false, InvalidGbk,
                    "the bytes fe ff at byte 2 are not code page 936 (GBK) text"},
        BadTextCase{"ByteFFAlone", "\xff", false, InvalidGbk,
                    "the bytes ff at byte 0 are not code page 936 (GBK) text"},
        BadTextCase{"UserDefinedArea", "\xaa\xa1", false, InvalidGbk,
                    "the bytes aa a1 at byte 0 are not code page 936 (GBK) text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8ForDisplayTest, CodePage936TextOrTheBytesAsTheyAre) {
    EXPECT_EQ(Utf8ForDisplay("\xba\xba A"), "汉 A");
    EXPECT_EQ(Utf8ForDisplay("\xba"), "\xba");  // a lone lead byte: no text, shown as it is
}

TEST(GbkForDisplayTest, NeverThrows) {
    EXPECT_EQ(GbkForDisplay("汉😀字"), "\xba\xba?\xd7\xd6");
    // Each byte that is no UTF-8 is one '?', and what follows it still shows: a folder named in
    // Latin-1 (café) or GBK (中文) keeps its '/'.
    EXPECT_EQ(GbkForDisplay("a\xe6\xb1"), "a??");
    EXPECT_EQ(GbkForDisplay("/caf\xe9/HZK16"), "/caf?/HZK16");
    EXPECT_EQ(GbkForDisplay("/\xd6\xd0\xce\xc4/HZK16"),
              "/???"
              "?/HZK16");
    EXPECT_EQ(GbkForDisplay("\xff\xfe/x"),
              "?"
              "?/x");
    EXPECT_EQ(GbkForDisplay(""), "");
}

// What is split now and what waits for the next piece (or a console's next write): never
// half a character.
TEST(WholeCharacterBytesTest, KeepsBackOnlyACharacterCutShort) {
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::size_t whole;
    };
    const Case cases[] = {
        {"empty", "", TextEncoding::Utf8, 0},
        {"ascii", "abc", TextEncoding::Utf8, 3},
        {"whole Han", "a\xe6\xb8\xa9", TextEncoding::Utf8, 4},
        {"Han cut after two bytes", "a\xe6\xb8", TextEncoding::Utf8, 1},
        {"emoji cut after three bytes", "\xf0\x9f\x98", TextEncoding::Utf8, 0},
        {"whole emoji", "\xf0\x9f\x98\x80", TextEncoding::Utf8, 4},
        {"lone continuation bytes", "\x80\x80\x80\x80\x80", TextEncoding::Utf8, 5},
        {"byte that is no lead", "a\xff", TextEncoding::Utf8, 2},
        {"whole GBK", "a\xce\xc2", TextEncoding::Gbk, 3},
        {"GBK lead byte alone", "a\xce", TextEncoding::Gbk, 1},
        // 温 (0xCE 0xC2), whose trail byte could be a lead byte too, then a lone lead byte.
        {"GBK trail that looks like a lead", "\xce\xc2\xce", TextEncoding::Gbk, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WholeCharacterBytes(c.bytes, c.encoding), c.whole) << c.name;
    }
}

}  // namespace
}  // namespace drelvo
