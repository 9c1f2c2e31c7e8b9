/*
 * Checks how the first character of a GBK text is decoded and where its dots lie in the HZK16
 * font. A table of cases runs through one parameterized test, which decodes each text and hands
 * the resulting code on to the offset and cell functions. Two more tests cover a lead byte on its
 * own and the length of the first character.
 */
#include "glyph/text/character_code.h"

#include <gtest/gtest.h>

#include "glyph/fonts/hzk_grid.h"
#include "tests/support/expect_error.h"

namespace drelvo {
namespace {

struct DecodeCase {
    const char* name;
    std::string text;
    CharCode code;
    const char* codeText;
    std::int32_t offset;  ///< in HZK16
    // The offset alone cannot tell this: 0xa1a1 and 0xa243 both give 0, but the cell belongs to
    // the first.
    bool ownCell;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, GivesCodeTextOffsetAndCell) {
    const DecodeCase& c = GetParam();
    const DecodedCharacter decoded = DecodeCharacter(c.text);
    EXPECT_EQ(decoded.code, c.code);
    EXPECT_EQ(decoded.codeText, c.codeText);
    EXPECT_EQ(FontOffset(decoded.code), c.offset);
    EXPECT_EQ(HasOwnCell(decoded.code), c.ownCell);
}

// The listed offsets follow ((first - 0xA1) * 94 + second - 0xA1) * 32, so 0xbaba gives (25 * 94 +
// 25) * 32 = 76000. A single byte counts as first byte 0xA3 and second byte plus 0x80, without
// wrapping: 0x80 gives (188 + 95) * 32 = 9056.
INSTANTIATE_TEST_SUITE_P(
    Characters, DecodeTest,
    ::testing::Values(
        DecodeCase{"Han", "\xba\xba", {true, 0xBA, 0xBA}, "0xbaba", 76000, true},
        DecodeCase{"OnlyTheFirstCharacterCounts",
                   "\xba\xba\xd7\xd6",
                   {true, 0xBA, 0xBA},
                   "0xbaba",
                   76000,
                   true},
        DecodeCase{"LetterAMapsToFullWidthA", "A", {false, 0x41, 0}, "0x41", 7040, true},
        DecodeCase{"FullWidthA", "\xa3\xc1", {true, 0xA3, 0xC1}, "0xa3c1", 7040, true},
        DecodeCase{"TabHasOneDigit", "\t", {false, 0x09, 0}, "0x9", 5248, true},
        DecodeCase{"Space", " ", {false, 0x20, 0}, "0x20", 5984, true},
        DecodeCase{"EmptyTextIsASpace", "", {false, 0x20, 0}, "0x20", 5984, true},
        DecodeCase{"FirstCellOfGrid", "\xa1\xa1", {true, 0xA1, 0xA1}, "0xa1a1", 0, true},
        DecodeCase{"LastCellOfGrid", "\xfe\xfe", {true, 0xFE, 0xFE}, "0xfefe", 282720, true},
        DecodeCase{"BeforeTheGrid", "\x81\x40", {true, 0x81, 0x40}, "0x8140", -99360, false},
        DecodeCase{
            "RowOneBelowA1IsNegative", "\xa1\x40", {true, 0xA1, 0x40}, "0xa140", -3104, false},
        DecodeCase{"RowTwoUpTo42IsNegative", "\xa2\x42", {true, 0xA2, 0x42}, "0xa242", -32, false},
        // The offset rule puts these in another character's cell; they have none of their own.
        DecodeCase{"RowTwoFrom43LandsInRowOne", "\xa2\x43", {true, 0xA2, 0x43}, "0xa243", 0, false},
        DecodeCase{
            "SecondByteBelowA1LandsOnJun", "\xc0\x40", {true, 0xC0, 0x40}, "0xc040", 90144, false},
        DecodeCase{
            "SecondByteFFLandsInTheNextRow", "\xa1\xff", {true, 0xA1, 0xFF}, "0xa1ff", 3008, false},
        DecodeCase{"EuroSignLandsInRowFour", "\x80", {false, 0x80, 0}, "0x80", 9056, false},
        DecodeCase{"HighSingleByte", "\xff", {false, 0xFF, 0}, "0xff", 13120, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeCharacterTest, RefusesALoneLeadByte) {
    EXPECT_GLYPH_ERROR(DecodeCharacter("\xba"), LoneLeadByte,
                       "the text begins with the lead byte 0xba and has no second byte");
}

// An empty text has length 0 though it decodes as a space, and a lone lead byte has length 1
// though decoding refuses it.
TEST(DecodeCharacterTest, FirstCharacterLength) {
    EXPECT_EQ(FirstCharacterLength(""), 0u);
    EXPECT_EQ(FirstCharacterLength("A\xba\xba"), 1u);
    // The literal is split because a hex escape takes in every hex digit after it, the A too.
    EXPECT_EQ(FirstCharacterLength("\xba\xba"
                                   "A"),
              2u);
    EXPECT_EQ(FirstCharacterLength("\xba"), 1u);
}

}  // namespace
}  // namespace drelvo
