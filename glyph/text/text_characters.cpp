#include "glyph/text/text_characters.h"

#include <cstdio>

#include "base/gbk_text.h"

namespace drelvo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsControlByte(std::uint8_t byte) { return byte < 0x20 || byte == 0x7F; }

/// U+0080 to U+009F, the C1 controls, as UTF-8.
bool IsC1Control(std::string_view utf8Character) {
    return utf8Character.size() == 2 && static_cast<std::uint8_t>(utf8Character[0]) == 0xC2 &&
           static_cast<std::uint8_t>(utf8Character[1]) < 0xA0;
}

/// A second byte of a double-byte character of code page 936.
bool IsTrailByte(std::uint8_t byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFE);
}

std::string ByteText(std::uint8_t byte) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "0x%02x", byte);
    return digits;
}

/// The length of the character that `text` begins with in `encoding`, when `text` is known to
/// be well formed.
std::size_t WellFormedLength(std::string_view text, TextEncoding encoding) {
    const auto lead = static_cast<std::uint8_t>(text[0]);
    return encoding == TextEncoding::Utf8 ? Utf8SequenceLength(lead) : IsLeadByte(lead) ? 2 : 1;
}

/// The whole of `text` converted by `convert`, or nothing when any of it does not convert.
/// Usually a text converts at once, and then the two are walked side by side.
std::optional<std::string> ConvertedWhole(std::string (*convert)(std::string_view),
                                          std::string_view text) {
    try {
        return convert(text);
    } catch (const GlyphError&) {
        return std::nullopt;
    }
}

/// Calls `each` with every character of the UTF-8 `text`, whole characters only.
template <typename Each>
void Utf8Characters(std::string_view text, Each&& each) {
    const std::optional<std::string> gbkText = ConvertedWhole(GbkFromUtf8, text);
    std::string_view gbkRest = gbkText ? std::string_view(*gbkText) : std::string_view();
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length =
            std::min(Utf8SequenceLength(static_cast<std::uint8_t>(text[at])), text.size() - at);
        TextCharacter character;
        if (gbkText) {
            const std::size_t gbkLength = WellFormedLength(gbkRest, TextEncoding::Gbk);
            character.gbk = gbkRest.substr(0, gbkLength);
            gbkRest.remove_prefix(gbkLength);
        } else {
            try {
                character.gbk = CharacterBytes(GbkFromUtf8(text.substr(at, length)));
            } catch (const GlyphError& error) {
                if (error.cause() == GlyphError::Cause::InvalidUtf8) {
                    length = 1;
                    character.problem = error.cause();
                }
            }
        }
        character.bytes = text.substr(at, length);
        if (!character.problem) {
            character.utf8 = character.bytes;
            character.codePoint = CodePointOfUtf8(character.bytes);
        }
        at += length;
        each(std::move(character));
    }
}

/// Calls `each` with every character of the code page 936 `text`, whole characters only.
template <typename Each>
void GbkCharacters(std::string_view text, Each&& each) {
    const std::optional<std::string> utf8Text = ConvertedWhole(Utf8FromGbk, text);
    std::string_view utf8Rest = utf8Text ? std::string_view(*utf8Text) : std::string_view();
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        TextCharacter character;
        std::size_t length = 1;
        if (IsLeadByte(lead)) {
            if (at + 1 < text.size() && IsTrailByte(static_cast<std::uint8_t>(text[at + 1]))) {
                length = 2;
            } else {
                character.problem = GlyphError::Cause::LoneLeadByte;
            }
        } else if (lead == 0xFF) {
            character.problem = GlyphError::Cause::InvalidGbk;
        }
        character.bytes = text.substr(at, length);
        if (!character.problem) {
            character.gbk = character.bytes;
            if (utf8Text) {
                const std::size_t utf8Length = WellFormedLength(utf8Rest, TextEncoding::Utf8);
                character.utf8 = utf8Rest.substr(0, utf8Length);
                utf8Rest.remove_prefix(utf8Length);
            } else {
                // A code that code page 936 leaves unassigned, such as one of the rows for
                // the user's own characters, may still have a cell in the font.
                try {
                    character.utf8 = CharacterBytes(Utf8FromGbk(character.bytes.View()));
                } catch (const GlyphError&) {
                }
            }
            character.codePoint = CodePointOfUtf8(character.utf8);
        }
        at += length;
        each(std::move(character));
    }
}

/// Whether a character is a control, which is no glyph: C0 and DEL, and in UTF-8 also C1.
bool IsControl(const TextCharacter& character, TextEncoding encoding) {
    return IsControlByte(static_cast<std::uint8_t>(character.bytes[0])) ||
           (encoding == TextEncoding::Utf8 && IsC1Control(character.bytes.View()));
}

/// Whether the start of a text, too short to tell, may still become a byte-order mark.
bool MayBecomeByteOrderMark(std::string_view start) {
    return start.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(start);
}

}  // namespace

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

GlyphError ProblemOf(const TextCharacter& character) {
    const GlyphError::Cause cause = character.problem.value_or(GlyphError::Cause::InvalidGbk);
    const std::string byte = ByteText(static_cast<std::uint8_t>(character.bytes[0]));
    switch (cause) {
        case GlyphError::Cause::InvalidUtf8:
            return GlyphError(cause, "the byte " + byte + " is not UTF-8 text");
        case GlyphError::Cause::LoneLeadByte:
            return GlyphError(cause, "the lead byte " + byte + " has no second byte");
        default:
            return GlyphError(cause, "the byte " + byte + " is not code page 936 (GBK) text");
    }
}

void WholeCharacterParts::Feed(std::string_view piece, const PartSink& take) {
    // A bounded part at a time, where it lies: no copy of a large text is made, only of a
    // part that a character cut by the last part's end is joined to.
    constexpr std::size_t kPart = 65536;
    while (!piece.empty()) {
        const std::size_t consumed = std::min(piece.size(), kPart);
        std::string_view text = piece.substr(0, consumed);
        std::string joined;
        if (!m_pending.empty()) {
            joined = m_pending + std::string(text);
            text = joined;
        }
        piece.remove_prefix(consumed);
        if (!m_started && m_encoding == TextEncoding::Utf8) {
            if (MayBecomeByteOrderMark(text)) {
                m_pending = std::string(text);
                continue;
            }
            text = WithoutByteOrderMark(text);
        }
        m_started = true;
        const std::size_t whole = WholeCharacterBytes(text, m_encoding);
        take(text.substr(0, whole));
        m_pending = std::string(text.substr(whole));
    }
}

void WholeCharacterParts::Finish(const PartSink& take) {
    std::string_view text = m_pending;
    if (!m_started && m_encoding == TextEncoding::Utf8) text = WithoutByteOrderMark(text);
    m_started = true;
    take(text);
    m_pending.clear();
}

TextSplitter::TextSplitter(TextEncoding encoding, int source)
    : m_encoding(encoding), m_parts(encoding) {
    m_at.source = source;
}

void TextSplitter::Feed(std::string_view piece, const CharacterSink& take) {
    m_parts.Feed(piece, [&](std::string_view part) { Split(part, take); });
}

void TextSplitter::Finish(const CharacterSink& take) {
    m_parts.Finish([&](std::string_view part) { Split(part, take); });
}

void TextSplitter::Split(std::string_view text, const CharacterSink& take) {
    const auto each = [&](TextCharacter&& character) {
        character.at = m_at;
        Pass(character.bytes);
        // Controls count for lines and columns, but are no glyphs.
        if (!IsControl(character, m_encoding)) take(std::move(character));
    };
    if (m_encoding == TextEncoding::Gbk) {
        GbkCharacters(text, each);
    } else {
        Utf8Characters(text, each);
    }
}

// "\r\n", "\n" and a lone "\r" each end a line.
void TextSplitter::Pass(std::string_view character) {
    const bool lineFeedAfterReturn = character == "\n" && m_afterReturn;
    m_afterReturn = character == "\r";
    if (lineFeedAfterReturn) return;
    if (character == "\n" || character == "\r") {
        ++m_at.line;
        m_at.column = 1;
    } else {
        ++m_at.column;
    }
}

void Utf8Check::Feed(std::string_view piece) {
    m_parts.Feed(piece, [&](std::string_view part) { m_valid = m_valid && IsUtf8(part); });
}

bool Utf8Check::Valid() {
    m_parts.Finish([&](std::string_view part) { m_valid = m_valid && IsUtf8(part); });
    return m_valid;
}

std::vector<TextCharacter> TextCharacters(std::string_view text, TextEncoding encoding,
                                          int source) {
    std::vector<TextCharacter> characters;
    // Exact for Chinese text in GBK; for UTF-8 a count of the characters' first bytes.
    characters.reserve(encoding == TextEncoding::Gbk
                           ? text.size() / 2 + 1
                           : static_cast<std::size_t>(std::ranges::count_if(text, [](char byte) {
                                 return (static_cast<std::uint8_t>(byte) & 0xC0) != 0x80;
                             })));
    TextSplitter splitter(encoding, source);
    const CharacterSink take = [&](TextCharacter&& character) {
        characters.push_back(std::move(character));
    };
    splitter.Feed(text, take);
    splitter.Finish(take);
    return characters;
}

bool IsPrintableAscii(const TextCharacter& character) {
    return character.bytes.size() == 1 && character.bytes[0] >= 0x20 && character.bytes[0] < 0x7F;
}

}  // namespace drelvo
