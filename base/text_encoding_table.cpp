/*
 * Converts text one character at a time: Recode has Decode read a code point from the front of the
 * remaining input, has Encode append it in the target encoding, and moves on by the bytes read.
 * Either step can refuse, which ends the conversion at that character's offset. Code page 936 goes
 * through lookup tables in both directions, where a zero entry means there is no such character.
 */
#include <cstdint>
#include <optional>

#include "base/cp936_table.h"
#include "base/text_encoding.h"

// Recode from the code page 936 tables the build made from glibc's iconv, with UTF-8 and
// UTF-32 as strict as iconv's: no surrogates, no overlong forms, nothing past U+10FFFF.

namespace drelvo {
namespace {

/// One character read from the front of a text.
struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

// Needs at least one byte of text. A sequence cut off by the end of the text gives nothing, just
// as a malformed one does. E6 B1 89 starts with 6 from the lead, becomes 0x1B1 with B1 and 0x6C49
// with 89.
std::optional<Decoded> DecodeUtf8(std::string_view text) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return Decoded{lead, 1};
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    // C0 and C1 could only start overlong forms and F5 upwards only values past U+10FFFF, so those
    // leads match no branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1Fu, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0Fu, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07u, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length) return std::nullopt;
    for (std::size_t at = 1; at < length; ++at) {
        if ((byte(at) & 0xC0) != 0x80) return std::nullopt;
        codePoint = codePoint << 6 | (byte(at) & 0x3Fu);
    }
    // The lead alone does not rule out every bad value: E0 80 80 gives 0, below 0x800; ED A0 80
    // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
    if (codePoint < smallest || codePoint > kLastCodePoint || IsSurrogate(codePoint)) {
        return std::nullopt;
    }
    return Decoded{codePoint, length};
}

std::optional<Decoded> DecodeUtf32Le(std::string_view text) {
    if (text.size() < 4) return std::nullopt;
    char32_t codePoint = 0;
    // The lowest byte comes first in the text, so reading runs from the last byte back: 49 6C 00
    // 00 gives 0x6C49.
    for (int at = 3; at >= 0; --at) {
        codePoint = codePoint << 8 | static_cast<std::uint8_t>(text[static_cast<std::size_t>(at)]);
    }
    if (codePoint > kLastCodePoint || IsSurrogate(codePoint)) return std::nullopt;
    return Decoded{codePoint, 4};
}

std::optional<Decoded> DecodeCodePage936(std::string_view text) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    if (lead < 0x80) return Decoded{lead, 1};
    // Bytes from 0x80 up that lie outside the lead range stand alone, and their table starts at
    // 0x80.
    if (lead < cp936::kFirstLead || lead > cp936::kLastLead) {
        const char32_t single = cp936::kHighSingles[lead - 0x80];
        if (single == 0) return std::nullopt;
        return Decoded{single, 1};
    }
    if (text.size() < 2) return std::nullopt;
    // Each lead byte owns a row of 256 entries, one per second byte. The lead after kFirstLead
    // with second byte 0x40 reads entry 256 + 64 = 320.
    const char32_t pair =
        cp936::kPairs[(lead - cp936::kFirstLead) * 256 + static_cast<std::uint8_t>(text[1])];
    if (pair == 0) return std::nullopt;
    return Decoded{pair, 2};
}

std::optional<Decoded> Decode(std::string_view text, Encoding from) {
    switch (from) {
        case Encoding::Utf8:
            return DecodeUtf8(text);
        case Encoding::Utf32Le:
            return DecodeUtf32Le(text);
        case Encoding::CodePage936:
            return DecodeCodePage936(text);
    }
    return std::nullopt;
}

/// Appends `codePoint` in `to`; false when `to` has no bytes for it.
bool Encode(char32_t codePoint, Encoding to, std::string& out) {
    const auto put = [&](auto value) { out += static_cast<char>(value); };
    switch (to) {
        case Encoding::Utf8:
            if (codePoint < 0x80) {
                put(codePoint);
            } else if (codePoint < 0x800) {
                put(0xC0 | codePoint >> 6), put(0x80 | (codePoint & 0x3F));
            } else if (codePoint < 0x10000) {
                // U+6C49 is written as E6 (0xE0 | 6), B1 (0x80 | 0x31) and 89 (0x80 | 9).
                put(0xE0 | codePoint >> 12), put(0x80 | (codePoint >> 6 & 0x3F));
                put(0x80 | (codePoint & 0x3F));
            } else {
                put(0xF0 | codePoint >> 18), put(0x80 | (codePoint >> 12 & 0x3F));
                put(0x80 | (codePoint >> 6 & 0x3F)), put(0x80 | (codePoint & 0x3F));
            }
            return true;
        case Encoding::Utf32Le:
            for (int shift = 0; shift < 32; shift += 8) put(codePoint >> shift & 0xFF);
            return true;
        case Encoding::CodePage936: {
            if (codePoint < 0x80) {
                put(codePoint);
                return true;
            }
            // These code points count as converted but write nothing, so Recode goes on past them
            // instead of stopping.
            if (codePoint >= cp936::kFirstDropped && codePoint <= cp936::kLastDropped) return true;
            // kCodes is indexed by the code point itself, so larger values must be refused before
            // the lookup.
            if (codePoint > 0xFFFF) return false;
            const std::uint16_t code = cp936::kCodes[codePoint];
            if (code == 0) return false;
            // A code above 0xFF takes two bytes, high byte first, so 0xBABA becomes BA BA; a
            // smaller one takes a single byte.
            if (code > 0xFF) put(code >> 8);
            put(code & 0xFF);
            return true;
        }
    }
    return false;
}

}  // namespace

Recoded Recode(std::string_view input, Encoding to, Encoding from, bool keepOutput) {
    Recoded result;
    std::string scratch;
    // Encode must run even when no output is wanted, since it decides whether the target has the
    // character. Its bytes then go to a scratch string that is cleared after each one.
    std::string& out = keepOutput ? result.output : scratch;
    for (std::size_t at = 0; at < input.size();) {
        const std::optional<Decoded> character = Decode(input.substr(at), from);
        // Encode appends nothing when it refuses, so the output ends just before the bad
        // character. UTF-8 input 41 E6 B1 stops at offset 1 with "A" converted.
        if (!character || !Encode(character->codePoint, to, out)) {
            result.stoppedAt = at;
            break;
        }
        if (!keepOutput) scratch.clear();
        at += character->length;
    }
    return result;
}

}  // namespace drelvo
