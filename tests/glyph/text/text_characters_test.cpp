/*
 * Checks how a text in UTF-8 or GBK is split into characters, each with its bytes, its forms in
 * other encodings, its place and any problem. One table of cases drives two tests: the first
 * compares the split of a whole text with written-out results, the second feeds the same text in
 * small pieces and compares with the whole split. The remaining tests cover the ASCII check and
 * telling UTF-8 from GBK, at once or through a check that is fed.
 */
#include "glyph/text/text_characters.h"

#include <gtest/gtest.h>

#include "base/gbk_text.h"

namespace drelvo {
namespace {

/// A character as the tests write it: bytes, code page 936 bytes, UTF-8 form, code point,
/// line, column, and the cause of its problem if it has one.
struct Expected {
    std::string bytes;
    // Empty for a character code page 936 lacks, which is no problem by itself, and for bytes that
    // form no character.
    std::string gbk;
    std::string utf8;
    // 0 when there is no code point to give: for bytes with a problem, and for the user-defined
    // code 0xaaa1, which keeps its GBK bytes and has no problem.
    char32_t codePoint;
    int line;
    int column;
    std::optional<GlyphError::Cause> problem;
};

struct SplitCase {
    const char* what;
    std::string text;
    TextEncoding encoding;
    std::vector<Expected> characters;
};

constexpr auto kUtf8 = TextEncoding::Utf8;
constexpr auto kGbk = TextEncoding::Gbk;
constexpr auto kNone = std::nullopt;

class TextCharactersTest : public ::testing::TestWithParam<SplitCase> {};

// The source number 3 is arbitrary; it has to come back in the place of each character.
TEST_P(TextCharactersTest, SplitsWithPlaces) {
    const SplitCase& c = GetParam();
    const std::vector<TextCharacter> characters = TextCharacters(c.text, c.encoding, 3);
    // Stops here on a different count, since the loop indexes both lists by the same n.
    ASSERT_EQ(characters.size(), c.characters.size());
    for (std::size_t n = 0; n < characters.size(); ++n) {
        SCOPED_TRACE(n);
        const TextCharacter& got = characters[n];
        const Expected& want = c.characters[n];
        EXPECT_EQ(got.bytes.View(), want.bytes);
        EXPECT_EQ(got.gbk.View(), want.gbk);
        EXPECT_EQ(got.utf8.View(), want.utf8);
        EXPECT_EQ(got.codePoint, want.codePoint);
        EXPECT_EQ(got.at.source, 3);
        EXPECT_EQ(got.at.line, want.line);
        EXPECT_EQ(got.at.column, want.column);
        // Must be an ASSERT: the next check dereferences both optionals, and only equal presence
        // makes that valid for the one that was split.
        ASSERT_EQ(got.problem.has_value(), want.problem.has_value());
        if (want.problem) {
            EXPECT_EQ(*got.problem, *want.problem);
        }
    }
}

// A file is read a piece at a time; wherever the pieces end, even inside a character, a
// byte-order mark or a "\r\n", the characters and their places are those of the whole text.
TEST_P(TextCharactersTest, PiecesOfAnySizeSplitAsTheWholeText) {
    const SplitCase& c = GetParam();
    const std::vector<TextCharacter> whole = TextCharacters(c.text, c.encoding, 3);
    // Size 1 cuts at every possible place; size 5 is longer than any single character or mark, so
    // pieces also hold several characters or the end of one and the start of the next.
    for (std::size_t size = 1; size <= 5; ++size) {
        SCOPED_TRACE(size);
        std::vector<TextCharacter> pieces;
        const CharacterSink take = [&](TextCharacter&& character) {
            pieces.push_back(std::move(character));
        };
        // A new splitter for each size, as it carries an unfinished character and the current line
        // and column from one piece to the next.
        TextSplitter splitter(c.encoding, 3);
        for (std::size_t at = 0; at < c.text.size(); at += size) {
            // substr shortens the last piece when fewer than size bytes are left.
            splitter.Feed(std::string_view(c.text).substr(at, size), take);
        }
        // A lead byte at the very end, like the last 0xb0 of the GBK case, can be known as lone
        // only once no more bytes will come, so the count is compared after this call.
        splitter.Finish(take);
        ASSERT_EQ(pieces.size(), whole.size());
        for (std::size_t n = 0; n < whole.size(); ++n) {
            EXPECT_EQ(pieces[n].bytes, whole[n].bytes) << n;
            EXPECT_EQ(pieces[n].gbk, whole[n].gbk) << n;
            EXPECT_EQ(pieces[n].problem, whole[n].problem) << n;
            EXPECT_EQ(pieces[n].at.line, whole[n].at.line) << n;
            EXPECT_EQ(pieces[n].at.column, whole[n].at.column) << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextCharactersTest,
    ::testing::Values(
        SplitCase{"utf-8 lines, tabs and a byte-order mark",
                  "\xEF\xBB\xBF温度\r\n\tA 设\n\r置\r",
                  kUtf8,
                  {{"温", "\xce\xc2", "温", 0x6E29, 1, 1, kNone},
                   {"度", "\xb6\xc8", "度", 0x5EA6, 1, 2, kNone},
                   {"A", "A", "A", 0x41, 2, 2, kNone},
                   {" ", " ", " ", 0x20, 2, 3, kNone},
                   {"设", "\xc9\xe8", "设", 0x8BBE, 2, 4, kNone},
                   {"置", "\xd6\xc3", "置", 0x7F6E, 4, 1, kNone}}},
        SplitCase{"utf-8 with what code page 936 lacks and bytes that are no UTF-8",
                  "a😀\xff\xe6\xb1汉\xc2\x85é",
                  kUtf8,
                  {{"a", "a", "a", 0x61, 1, 1, kNone},
                   {"😀", "", "😀", 0x1F600, 1, 2, kNone},
                   {"\xff", "", "", 0, 1, 3, GlyphError::Cause::InvalidUtf8},
                   {"\xe6", "", "", 0, 1, 4, GlyphError::Cause::InvalidUtf8},
                   {"\xb1", "", "", 0, 1, 5, GlyphError::Cause::InvalidUtf8},
                   {"汉", "\xba\xba", "汉", 0x6C49, 1, 6, kNone},
                   {"é", "\xa8\xa6", "é", 0xE9, 1, 8, kNone}}},
        SplitCase{"gbk with a user-defined code, a lone lead byte and a byte no character has",
                  "\xba\xba\n\xaa\xa1\xb0\nA\xff\x80\xb0",
                  kGbk,
                  {{"\xba\xba", "\xba\xba", "汉", 0x6C49, 1, 1, kNone},
                   {"\xaa\xa1", "\xaa\xa1", "", 0, 2, 1, kNone},
                   {"\xb0", "", "", 0, 2, 2, GlyphError::Cause::LoneLeadByte},
                   {"A", "A", "A", 0x41, 3, 1, kNone},
                   {"\xff", "", "", 0, 3, 2, GlyphError::Cause::InvalidGbk},
                   {"\x80", "\x80", "€", 0x20AC, 3, 3, kNone},
                   {"\xb0", "", "", 0, 3, 4, GlyphError::Cause::LoneLeadByte}}},
        SplitCase{"well-formed gbk",
                  "\xce\xc2\xb6\xc8\t!",
                  kGbk,
                  {{"\xce\xc2", "\xce\xc2", "温", 0x6E29, 1, 1, kNone},
                   {"\xb6\xc8", "\xb6\xc8", "度", 0x5EA6, 1, 2, kNone},
                   {"!", "!", "!", 0x21, 1, 4, kNone}}},
        SplitCase{"nothing but control characters", "\n\r\t\x7f", kUtf8, {}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) {
        // Cases are named by index because GoogleTest allows only letters, digits and underscores
        // in these names, and the descriptions have spaces and other signs.
        return "Case" + std::to_string(info.index);
    });

TEST(TextCharactersTest, PrintableAsciiIsSpaceToTilde) {
    // Space (0x20) and tilde (0x7E) are the two ends of the printable range.
    const std::vector<TextCharacter> characters = TextCharacters(" ~A汉€", kUtf8);
    ASSERT_EQ(characters.size(), 5u);
    EXPECT_TRUE(IsPrintableAscii(characters[0]));
    EXPECT_TRUE(IsPrintableAscii(characters[1]));
    EXPECT_TRUE(IsPrintableAscii(characters[2]));
    EXPECT_FALSE(IsPrintableAscii(characters[3]));
    EXPECT_FALSE(IsPrintableAscii(characters[4]));  // one byte in code page 936, but not ASCII
}

TEST(IsUtf8Test, TellsUtf8FromGbk) {
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_TRUE(IsUtf8("plain ASCII"));
    EXPECT_TRUE(IsUtf8("温度设置 😀"));
    EXPECT_FALSE(IsUtf8("\xce\xc2\xb6\xc8"));  // 温度 in GBK
    EXPECT_FALSE(IsUtf8("\xe6\xb1"));          // cut short
    EXPECT_FALSE(IsUtf8("\xc0\x80"));          // overlong
    EXPECT_FALSE(IsUtf8("\xed\xa0\x80"));      // a surrogate
    // A bad byte after a long run of ASCII still counts, so a check of just the beginning would
    // not pass.
    EXPECT_FALSE(IsUtf8(std::string(1000, 'a') + "\xff"));
}

}  // namespace
}  // namespace drelvo

namespace drelvo {
namespace {

// A text of unknown encoding is read as UTF-8 when it is valid UTF-8, and as GBK otherwise.
TEST(Utf8CheckTest, TakesValidUtf8AsUtf8AndAnythingElseAsGbk) {
    struct Case {
        std::string text;
        TextEncoding encoding;
        std::size_t characters;
    };
    // Counts include bytes with a problem and leave out a byte-order mark. In the mixed text 温 is
    // E6 B8 A9 in UTF-8, so as GBK the five bytes pair up as E6B8 and A9B6 and leave C8 as a lone
    // lead byte: three characters.
    const Case cases[] = {
        {"温度", TextEncoding::Utf8, 2},
        {"温度😀", TextEncoding::Utf8, 3},  // valid UTF-8, though code page 936 lacks 😀
        {"\xEF\xBB\xBF温", TextEncoding::Utf8, 1},
        {"\xce\xc2\xb6\xc8", TextEncoding::Gbk, 2},
        {"温\xb6\xc8", TextEncoding::Gbk, 3},  // one byte that is no UTF-8 makes it all GBK
        {"", TextEncoding::Utf8, 0},
    };
    for (const Case& c : cases) {
        // A new check for each text, because the verdict covers all that was fed to it.
        Utf8Check check;
        check.Feed(c.text);
        const TextEncoding encoding = check.Valid() ? TextEncoding::Utf8 : TextEncoding::Gbk;
        EXPECT_EQ(encoding, c.encoding) << c.text;
        // Splitting with the encoding just found shows that the choice and the splitter agree on
        // the text.
        EXPECT_EQ(TextCharacters(c.text, encoding).size(), c.characters) << c.text;
    }
}

}  // namespace
}  // namespace drelvo
