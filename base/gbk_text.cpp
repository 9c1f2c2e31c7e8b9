#include "base/gbk_text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/glyph_error.h"
#include "base/text_encoding.h"

namespace drelvo {
namespace {

std::size_t Utf8Characters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::size_t GbkCharacters(std::string_view gbk) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < gbk.size(); ++count) {
        i += IsLeadByte(static_cast<std::uint8_t>(gbk[i])) ? 2 : 1;
    }
    return count;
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

/// The one code point that a conversion to UTF-32LE gave, or nothing when it gave no single one.
std::optional<char32_t> OneCodePoint(const Recoded& utf32) {
    if (utf32.stoppedAt != std::string_view::npos || utf32.output.size() != 4) return std::nullopt;
    char32_t codePoint = 0;
    for (std::size_t i = 4; i-- > 0;) {
        codePoint = (codePoint << 8) | static_cast<unsigned char>(utf32.output[i]);
    }
    return codePoint;
}

[[noreturn]] void ThrowNotInCodePage936(std::string_view utf8Character) {
    const std::optional<char32_t> codePoint =
        OneCodePoint(Recode(utf8Character, Encoding::Utf32Le, Encoding::Utf8));
    throw GlyphError(GlyphError::Cause::NotInCodePage936,
                     "the character " + std::string(utf8Character) + " (" +
                         CodePointName(codePoint.value_or(0)) +
                         ") has no code in code page 936 (GBK)");
}

}  // namespace

std::size_t Utf8SequenceLength(std::uint8_t lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2) return 2;
    return 1;
}

char32_t CodePointOfUtf8(std::string_view utf8) {
    if (utf8.empty()) return 0;
    const auto lead = static_cast<std::uint8_t>(utf8[0]);
    const std::size_t length = std::min(Utf8SequenceLength(lead), utf8.size());
    // The lead byte keeps 7, 5, 4 or 3 bits; each byte after it 6.
    constexpr std::uint8_t kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t codePoint = lead & kLeadBits[length];
    for (std::size_t n = 1; n < length; ++n) {
        codePoint = codePoint << 6 | (static_cast<std::uint8_t>(utf8[n]) & 0x3Fu);
    }
    return codePoint;
}

std::string CodePointName(char32_t codePoint) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

std::optional<char32_t> CodePointOfGbk(std::string_view gbkCharacter) {
    return OneCodePoint(Recode(gbkCharacter, Encoding::Utf32Le, Encoding::CodePage936));
}

bool IsUtf8(std::string_view bytes) {
    return Recode(bytes, Encoding::Utf32Le, Encoding::Utf8, false).stoppedAt ==
           std::string_view::npos;
}

std::string GbkFromUtf8(std::string_view utf8) {
    Recoded gbk = Recode(utf8, Encoding::CodePage936, Encoding::Utf8);
    if (gbk.stoppedAt == std::string_view::npos &&
        GbkCharacters(gbk.output) == Utf8Characters(utf8)) {
        return std::move(gbk.output);
    }

    // Find the first character that does not come out as exactly one: malformed UTF-8, a
    // character that code page 936 lacks, or one that glibc drops without an error (the
    // Unicode tag characters U+E0000 to U+E007F).
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length =
            std::min(Utf8SequenceLength(static_cast<std::uint8_t>(utf8[at])), utf8.size() - at);
        const std::string_view character = utf8.substr(at, length);
        const Recoded utf32 = Recode(character, Encoding::Utf32Le, Encoding::Utf8);
        if (utf32.stoppedAt != std::string_view::npos || utf32.output.size() != 4) {
            throw GlyphError(GlyphError::Cause::InvalidUtf8,
                             "the text is not valid UTF-8 (bytes " + HexBytes(utf8.substr(at, 4)) +
                                 " at byte " + std::to_string(at) + ")");
        }
        const Recoded one = Recode(character, Encoding::CodePage936, Encoding::Utf8);
        if (one.stoppedAt != std::string_view::npos || GbkCharacters(one.output) != 1) {
            ThrowNotInCodePage936(character);
        }
        at += length;
    }
    throw std::logic_error("GbkFromUtf8: the text converts character by character but not whole");
}

std::string Utf8FromGbk(std::string_view gbk) {
    Recoded utf8 = Recode(gbk, Encoding::Utf8, Encoding::CodePage936);
    if (utf8.stoppedAt == std::string_view::npos &&
        Utf8Characters(utf8.output) == GbkCharacters(gbk)) {
        return std::move(utf8.output);
    }
    // Name the first character that does not come out as exactly one.
    std::size_t at = 0;
    while (at < gbk.size()) {
        const std::size_t length = IsLeadByte(static_cast<std::uint8_t>(gbk[at])) ? 2 : 1;
        const Recoded one = Recode(gbk.substr(at, length), Encoding::Utf8, Encoding::CodePage936);
        if (one.stoppedAt != std::string_view::npos || Utf8Characters(one.output) != 1 ||
            at + length > gbk.size()) {
            break;
        }
        at += length;
    }
    throw GlyphError(GlyphError::Cause::InvalidGbk, "the bytes " + HexBytes(gbk.substr(at, 2)) +
                                                        " at byte " + std::to_string(at) +
                                                        " are not code page 936 (GBK) text");
}

std::string GbkForDisplay(std::string_view utf8) {
    std::string shown;
    while (!utf8.empty()) {
        Recoded part = Recode(utf8, Encoding::CodePage936, Encoding::Utf8);
        shown += part.output;
        if (part.stoppedAt == std::string_view::npos) break;
        shown += '?';
        // A character that code page 936 lacks is one '?'; so is each byte that is no UTF-8,
        // and only that byte, so that what follows it (a folder's '/') still shows.
        const std::string_view rest = utf8.substr(part.stoppedAt);
        std::size_t skip =
            std::min(Utf8SequenceLength(static_cast<std::uint8_t>(rest[0])), rest.size());
        if (skip > 1 && Recode(rest.substr(0, skip), Encoding::Utf32Le, Encoding::Utf8).stoppedAt !=
                            std::string_view::npos) {
            skip = 1;
        }
        utf8.remove_prefix(part.stoppedAt + skip);
    }
    return shown;
}

std::string Utf8ForDisplay(std::string_view gbk) {
    try {
        return Utf8FromGbk(gbk);
    } catch (const GlyphError&) {
        return std::string(gbk);
    }
}

std::size_t WholeCharacterBytes(std::string_view bytes, TextEncoding encoding) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    if (encoding == TextEncoding::Gbk) {
        // A trail byte can look like a lead byte, so GBK is walked from the start.
        std::size_t at = 0;
        while (at < bytes.size()) {
            const std::size_t length = IsLeadByte(byte(at)) ? 2 : 1;
            if (at + length > bytes.size()) break;
            at += length;
        }
        return at;
    }
    // UTF-8: the last lead byte among the last four, and whether all of its sequence is there.
    for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
        const std::size_t at = bytes.size() - back;
        if ((byte(at) & 0xC0) == 0x80) continue;
        return back >= Utf8SequenceLength(byte(at)) ? bytes.size() : at;
    }
    return bytes.size();
}

}  // namespace drelvo
