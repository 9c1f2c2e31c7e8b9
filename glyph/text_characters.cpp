#include "text_characters.h"

#include <cstdio>

#include "gbk_text.h"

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

/// Follows lines and columns over a text. "\r\n", "\n" and a lone "\r" each end a line.
class PositionCounter {
  public:
    explicit PositionCounter(int source) { m_at.source = source; }

    const TextPosition& At() const { return m_at; }

    /// Moves past one character, control or not.
    void Pass(std::string_view character) {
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

  private:
    TextPosition m_at;
    bool m_afterReturn = false;
};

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

/// `text` without a byte-order mark at its start.
std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

/// The UTF-8 `text` split, `gbkText` its code page 936 form when it converts whole.
std::vector<TextCharacter> Utf8Characters(std::string_view text,
                                          const std::optional<std::string>& gbkText, int source) {
    const bool whole = gbkText.has_value();
    std::string_view gbkRest = whole ? std::string_view(*gbkText) : std::string_view();

    std::vector<TextCharacter> characters;
    characters.reserve(static_cast<std::size_t>(std::ranges::count_if(
        text, [](char byte) { return (static_cast<std::uint8_t>(byte) & 0xC0) != 0x80; })));
    PositionCounter counter(source);
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length =
            std::min(Utf8SequenceLength(static_cast<std::uint8_t>(text[at])), text.size() - at);
        TextCharacter character;
        character.at = counter.At();
        if (whole) {
            character.bytes = text.substr(at, length);
            const std::size_t gbkLength = WellFormedLength(gbkRest, TextEncoding::Gbk);
            character.gbk = gbkRest.substr(0, gbkLength);
            gbkRest.remove_prefix(gbkLength);
        } else {
            try {
                character.gbk = CharacterBytes(GbkFromUtf8(text.substr(at, length)));
            } catch (const GlyphError& error) {
                if (error.cause() == GlyphError::Cause::InvalidUtf8) {
                    length = 1;
                    character.problem = GlyphError(
                        error.cause(), "the byte " + ByteText(static_cast<std::uint8_t>(text[at])) +
                                           " is not UTF-8 text");
                }
            }
            character.bytes = text.substr(at, length);
        }
        if (!character.problem) {
            character.utf8 = character.bytes;
            character.codePoint = CodePointOfUtf8(character.bytes);
        }
        counter.Pass(character.bytes);
        at += length;
        if (IsControlByte(static_cast<std::uint8_t>(character.bytes[0])) ||
            IsC1Control(character.bytes.View())) {
            continue;
        }
        characters.push_back(std::move(character));
    }
    return characters;
}

std::vector<TextCharacter> GbkCharacters(std::string_view text, int source) {
    const std::optional<std::string> utf8Text = ConvertedWhole(Utf8FromGbk, text);
    const bool whole = utf8Text.has_value();
    std::string_view utf8Rest = whole ? std::string_view(*utf8Text) : std::string_view();

    std::vector<TextCharacter> characters;
    characters.reserve(text.size() / 2 + 1);  // exact for Chinese text, two bytes a character
    PositionCounter counter(source);
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        TextCharacter character;
        character.at = counter.At();
        std::size_t length = 1;
        if (IsLeadByte(lead)) {
            if (at + 1 < text.size() && IsTrailByte(static_cast<std::uint8_t>(text[at + 1]))) {
                length = 2;
            } else {
                character.problem =
                    GlyphError(GlyphError::Cause::LoneLeadByte,
                               "the lead byte " + ByteText(lead) + " has no second byte");
            }
        } else if (lead == 0xFF) {
            character.problem = GlyphError(GlyphError::Cause::InvalidGbk,
                                           "the byte 0xff is not code page 936 (GBK) text");
        }
        character.bytes = text.substr(at, length);
        if (!character.problem) {
            character.gbk = character.bytes;
            if (whole) {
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
        counter.Pass(character.bytes);
        at += length;
        if (IsControlByte(lead)) continue;
        characters.push_back(std::move(character));
    }
    return characters;
}

}  // namespace

std::vector<TextCharacter> TextCharacters(std::string_view text, TextEncoding encoding,
                                          int source) {
    if (encoding == TextEncoding::Gbk) return GbkCharacters(text, source);
    text = WithoutByteOrderMark(text);
    return Utf8Characters(text, ConvertedWhole(GbkFromUtf8, text), source);
}

SplitText TextCharactersOfEitherEncoding(std::string_view text, int source) {
    // A text that converts whole from UTF-8 is UTF-8; only one that does not needs the check.
    const std::string_view utf8 = WithoutByteOrderMark(text);
    std::optional<std::string> gbkText = ConvertedWhole(GbkFromUtf8, utf8);
    if (gbkText || IsUtf8(utf8)) {
        return {TextEncoding::Utf8, Utf8Characters(utf8, gbkText, source)};
    }
    return {TextEncoding::Gbk, GbkCharacters(text, source)};
}

bool IsPrintableAscii(const TextCharacter& character) {
    return character.bytes.size() == 1 && character.bytes[0] >= 0x20 && character.bytes[0] < 0x7F;
}

}  // namespace drelvo
