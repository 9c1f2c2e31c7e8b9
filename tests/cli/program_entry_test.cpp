#include "program_entry.h"

#include <gtest/gtest.h>

namespace drelvo::cli {
namespace {

// What a console is handed now and what waits for the next write: never half a character.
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
}  // namespace drelvo::cli
