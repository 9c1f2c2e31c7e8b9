// Code page 936 from the build's tables against glibc's iconv, which made them: the same
// output and the same place to stop, for every code and every code point, and for bytes of
// any kind.
#include "base/text_encoding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace drelvo {
namespace {

#ifndef _WIN32

/// Fails with `input` shown in hexadecimal where the two conversions part.
void ExpectSameAsIconv(const std::string& input, Encoding to, Encoding from) {
    // Both conversions take the same input. They agree only if the output and the input offset
    // where they stopped are equal, so a table that gives the right text but goes on too far fails
    // as well.
    const Recoded table = Recode(input, to, from);
    const Recoded iconv = RecodeWithIconv(input, to, from);
    if (table.output == iconv.output && table.stoppedAt == iconv.stoppedAt) return;
    std::string hex;
    for (const char byte : input) {
        constexpr char kDigits[] = "0123456789abcdef";
        // char may be signed: 0xBA would then be -70, and shifted right it would index before the
        // digits. The low half needs no cast, as the mask leaves 0 to 15 either way.
        hex += kDigits[static_cast<std::uint8_t>(byte) >> 4];
        hex += kDigits[byte & 0x0F];
        hex += ' ';
    }
    ADD_FAILURE() << "input " << hex << "from " << static_cast<int>(from) << " to "
                  << static_cast<int>(to) << ": stopped at " << table.stoppedAt << ", iconv at "
                  << iconv.stoppedAt;
}

/// `codePoint` in UTF-8, surrogates too, as a text may hold them.
std::string Utf8Bytes(char32_t codePoint) {
    std::string out;
    const auto put = [&](char32_t value) { out += static_cast<char>(value); };
    // The shifts bind tighter than the bars, so 0xE0 | codePoint >> 12 takes the top bits first.
    // U+6E29 gives E6 B8 A9 in the third branch.
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | codePoint >> 6), put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | codePoint >> 12), put(0x80 | (codePoint >> 6 & 0x3F)),
            put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | codePoint >> 18), put(0x80 | (codePoint >> 12 & 0x3F)),
            put(0x80 | (codePoint >> 6 & 0x3F)), put(0x80 | (codePoint & 0x3F));
    }
    return out;
}

TEST(TextEncodingTest, EveryCodeReadsAsIconvReadsIt) {
    for (int first = 0; first <= 0xFF; ++first) {
        // -1 stands for no second byte, so each first byte is also tried alone, where a lead byte
        // is cut short by the end of the text.
        for (int second = -1; second <= 0xFF; ++second) {
            std::string bytes(1, static_cast<char>(first));
            if (second >= 0) bytes += static_cast<char>(second);
            for (const std::string& text : {bytes, "a" + bytes + "a"}) {
                ExpectSameAsIconv(text, Encoding::Utf8, Encoding::CodePage936);
                ExpectSameAsIconv(text, Encoding::Utf32Le, Encoding::CodePage936);
            }
        }
    }
}

TEST(TextEncodingTest, EveryCodePointWritesAsIconvWritesIt) {
    // The last round is one past Unicode's end: 0x110000 becomes F4 90 80 80, which both
    // conversions must treat alike.
    for (char32_t codePoint = 0; codePoint <= 0x110000; ++codePoint) {
        const std::string utf8 = Utf8Bytes(codePoint);
        ExpectSameAsIconv(utf8 + "a", Encoding::CodePage936, Encoding::Utf8);
        if (codePoint % 7 == 0) ExpectSameAsIconv(utf8, Encoding::Utf32Le, Encoding::Utf8);
    }
}

TEST(TextEncodingTest, MalformedUtf8StopsWhereIconvStops) {
    // Overlong forms, a surrogate, values past U+10FFFF, stray continuation bytes, characters cut
    // short and bytes that never occur in UTF-8. Each is tried at the end of a text and with more
    // text after it, since a cut character may be judged differently there.
    for (const std::string bad :
         {"\xc0\x80", "\xc1\xbf", "\xe0\x80\x80", "\xed\xa0\x80", "\xf0\x80\x80\x80",
          "\xf4\x90\x80\x80", "\xf5\x80\x80\x80", "\xf8\x88\x80\x80\x80", "\x80", "\xbf", "\xc2",
          "\xe6\xb8", "\xf0\x9f\x98", "\xe6\x41\x41", "\xfe", "\xff"}) {
        for (const Encoding to : {Encoding::CodePage936, Encoding::Utf32Le}) {
            ExpectSameAsIconv("ab" + bad, to, Encoding::Utf8);
            ExpectSameAsIconv("ab" + bad + "cd", to, Encoding::Utf8);
        }
    }
}

TEST(TextEncodingTest, BytesOfAnyKindConvertAsIconvConvertsThem) {
    // The fixed seed makes a failing text come up again on the next run with the same standard
    // library.
    std::mt19937 random(936);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> byte(0, 0xFF);
    for (int run = 0; run < 200000; ++run) {
        std::string text(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : text) c = static_cast<char>(byte(random));
        ExpectSameAsIconv(text, Encoding::Utf8, Encoding::CodePage936);
        ExpectSameAsIconv(text, Encoding::CodePage936, Encoding::Utf8);
        ExpectSameAsIconv(text, Encoding::Utf32Le, Encoding::Utf8);
    }
}

TEST(TextEncodingTest, OnlyFindingWhereItStopsKeepsNoOutput) {
    const Recoded found =
        Recode("\xe6\xb8\xa9\xf0\x9f\x98\x80", Encoding::CodePage936, Encoding::Utf8, false);
    // 温 takes three bytes and converts, then the emoji has no code in code page 936. The stop is
    // thus at input offset 3, though the false asked for no output.
    EXPECT_EQ(found.output, "");
    EXPECT_EQ(found.stoppedAt, 3u);
}

#endif

}  // namespace
}  // namespace drelvo
