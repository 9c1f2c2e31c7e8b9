#include "gbk_text.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>

#include "glyph_error.h"

namespace drelvo {
namespace {

// glibc's name for the Windows code page 936, the multibyte code page the program speaks.
constexpr const char* kCodePage936 = "CP936";

struct Conversion {
    std::string output;
    std::size_t stoppedAt = std::string_view::npos;  ///< input offset of the first bad byte
};

/// Runs one whole conversion with glibc iconv and stops at the first byte it cannot take,
/// so the caller can say what is wrong instead of letting anything be substituted.
Conversion Convert(std::string_view input, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
    Conversion result;
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        result.output.append(buffer, out);
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            result.stoppedAt = input.size() - inLeft;
            break;
        }
    }
    iconv_close(cd);
    return result;
}

std::string HexBytes(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        if (!text.empty()) text += ' ';
        text += digits;
    }
    return text;
}

}  // namespace

std::string GbkFromUtf8(std::string_view utf8) {
    Conversion gbk = Convert(utf8, kCodePage936, "UTF-8");
    if (gbk.stoppedAt == std::string_view::npos) return std::move(gbk.output);

    // Tell malformed UTF-8 apart from a character that code page 936 lacks.
    const std::string_view rest = utf8.substr(gbk.stoppedAt);
    const Conversion utf32 = Convert(rest, "UTF-32LE", "UTF-8");
    if (utf32.output.size() < 4) {
        throw GlyphError(GlyphError::Cause::InvalidUtf8,
                         "the text is not valid UTF-8 (bytes " + HexBytes(rest.substr(0, 4)) +
                             " at byte " + std::to_string(gbk.stoppedAt) + ")");
    }
    char32_t codePoint = 0;
    for (int i = 3; i >= 0; --i) {
        codePoint = (codePoint << 8) | static_cast<unsigned char>(utf32.output[i]);
    }
    const Conversion oneCharacter = Convert(utf32.output.substr(0, 4), "UTF-8", "UTF-32LE");
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    throw GlyphError(GlyphError::Cause::NotInCodePage936,
                     "the character " + oneCharacter.output + " (" + name +
                         ") has no code in code page 936 (GBK)");
}

std::string Utf8FromGbk(std::string_view gbk) {
    Conversion utf8 = Convert(gbk, "UTF-8", kCodePage936);
    if (utf8.stoppedAt == std::string_view::npos) return std::move(utf8.output);
    throw GlyphError(GlyphError::Cause::InvalidGbk,
                     "the bytes " + HexBytes(gbk.substr(utf8.stoppedAt, 2)) + " at byte " +
                         std::to_string(utf8.stoppedAt) + " are not code page 936 (GBK) text");
}

}  // namespace drelvo
