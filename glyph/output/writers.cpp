/*
 * Keeps the list of output formats and answers questions about it by name or by capability.
 * Writers() owns the one array; FindWriter searches it, and FormatsWith walks it to join names for
 * a message. IsTableName stands apart and checks only the spelling of a name.
 */
#include "glyph/output/writers.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "glyph/output/writer_parts.h"

namespace drelvo {
namespace {

// The keywords of C (C23, 6.4.1), which no table may be named: those of C99 and C11, and C23's
// new ones, which its compilers take in every mode they build firmware in.
constexpr std::array<std::string_view, 59> kCKeywords{
    "auto",       "break",      "case",           "char",
    "const",      "continue",   "default",        "do",
    "double",     "else",       "enum",           "extern",
    "float",      "for",        "goto",           "if",
    "inline",     "int",        "long",           "register",
    "restrict",   "return",     "short",          "signed",
    "sizeof",     "static",     "struct",         "switch",
    "typedef",    "union",      "unsigned",       "void",
    "volatile",   "while",      "_Alignas",       "_Alignof",
    "_Atomic",    "_Bool",      "_Complex",       "_Generic",
    "_Imaginary", "_Noreturn",  "_Static_assert", "_Thread_local",
    "alignas",    "alignof",    "bool",           "constexpr",
    "false",      "nullptr",    "static_assert",  "thread_local",
    "true",       "typeof",     "typeof_unqual",  "_BitInt",
    "_Decimal32", "_Decimal64", "_Decimal128",
};

}  // namespace

// The span views a static array, so it and pointers into it outlive the call. The order here is
// also the order in which FormatsWith lists names.
std::span<const Writer> Writers() {
    // Copied on first use, once every writer's file has made its entry.
    static const std::array writers{kCWriter,          kHexWriter,  kBinWriter, kLvglWriter,
                                    kLvglBinaryWriter, kU8g2Writer, kGfxWriter, kVlwWriter,
                                    kVlwArrayWriter,   kXbmWriter,  kNoneWriter};
    return writers;
}

std::string FormatsWith(bool Writer::*field) {
    std::vector<std::string_view> names;
    for (const Writer& writer : Writers()) {
        if (writer.*field) names.push_back(writer.name);
    }
    std::string words;
    for (std::size_t n = 0; n < names.size(); ++n) {
        // The last name takes " or " and the earlier ones a comma: three names read "a, b or c",
        // two read "a or b". One name stands alone, and no match gives an empty string.
        if (n > 0) words += n + 1 == names.size() ? " or " : ", ";
        words += names[n];
    }
    return words;
}

bool IsTableName(std::string_view name) {
    // Plain ASCII ranges keep the answer independent of the locale and reject bytes of UTF-8 or
    // GBK characters.
    const auto isLetter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // The empty check must come first, because name[0] needs a character. "font16" passes,
    // "16font" fails on its first character and "int" fails as a keyword; case counts, so "Int"
    // passes.
    return !name.empty() && isLetter(name[0]) &&
           std::ranges::all_of(name, [&](char c) { return isLetter(c) || isDigit(c); }) &&
           std::ranges::find(kCKeywords, name) == kCKeywords.end();
}

const Writer* FindWriter(std::string_view name) {
    const std::span<const Writer> writers = Writers();
    const auto found = std::ranges::find(writers, name, &Writer::name);
    // The match is exact. The pointer leads into the array of Writers(), not to the writer's own
    // extern object, so compare names rather than addresses with those.
    return found == writers.end() ? nullptr : &*found;
}

}  // namespace drelvo
