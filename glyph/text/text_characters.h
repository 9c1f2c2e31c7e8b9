#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/glyph_error.h"
#include "base/text_encoding.h"

namespace drelvo {

/// `text` without the byte-order mark that some editors put at the start of UTF-8 files.
std::string_view WithoutByteOrderMark(std::string_view text);

/// Where a character stands: which of the run's texts, and its line and column there, both
/// from 1. The column counts characters, not bytes.
struct TextPosition {
    int source = 0;
    int line = 1;
    int column = 1;

    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

/// The bytes of one character in some encoding, at most four, kept in place: a text of
/// thousands of characters then needs no allocation for each.
class CharacterBytes {
  public:
    static constexpr std::size_t kMaxSize = 4;

    CharacterBytes() = default;
    /// The first kMaxSize bytes of `bytes`; no character of UTF-8 or GBK is longer.
    CharacterBytes(std::string_view bytes)  // implicit, as a string is made from a view
        : m_size(static_cast<std::uint8_t>(std::min(bytes.size(), kMaxSize))) {
        std::copy_n(bytes.begin(), m_size, m_bytes.begin());
    }

    std::string_view View() const { return {m_bytes.data(), m_size}; }
    operator std::string_view() const { return View(); }
    std::string String() const { return std::string(View()); }
    bool empty() const { return m_size == 0; }
    std::size_t size() const { return m_size; }
    char operator[](std::size_t index) const { return m_bytes[index]; }
    /// A number that only these bytes give, to keep sets of characters small.
    std::uint64_t Key() const {
        std::uint64_t key = m_size;
        for (const char byte : m_bytes) key = key << 8 | static_cast<std::uint8_t>(byte);
        return key;
    }
    friend bool operator==(const CharacterBytes& a, const CharacterBytes& b) {
        return a.View() == b.View();
    }

  private:
    std::array<char, kMaxSize> m_bytes{};
    std::uint8_t m_size = 0;
};

/// One character of a text. Large texts are held as many of these, so it is kept small: the
/// words of a problem are made only when asked for (ProblemOf).
struct TextCharacter {
    CharacterBytes bytes;  ///< as the text has it
    CharacterBytes gbk;    ///< its code page 936 bytes; empty when code page 936 lacks it
    CharacterBytes utf8;   ///< its UTF-8 form to show; empty when it has none
    /// Why it is no character at all: InvalidUtf8, LoneLeadByte or InvalidGbk. A character
    /// that code page 936 lacks is no problem yet: a Unicode font may have it.
    std::optional<GlyphError::Cause> problem;
    char32_t codePoint = 0;  ///< its Unicode code point; 0 when it has none
    TextPosition at;
};

/// What tells a character from every other whatever encoding its text was in: its code point,
/// or for bytes that are no character, the bytes.
inline std::uint64_t CharacterKey(const TextCharacter& character) {
    return character.codePoint != 0 ? character.codePoint : character.bytes.Key() | 1ULL << 63;
}

/// One line of a text: its characters in order, each as often as it stands there, as numbers
/// that name them in a list of the texts' different characters. A long text's lines then cost
/// a number a character.
struct TextLine {
    TextPosition at;  ///< of its first character
    std::vector<std::uint32_t> characters;
};

/// The error of a character with a problem, in words that name its byte.
GlyphError ProblemOf(const TextCharacter& character);

/// Cuts a text that comes in pieces (a file read a part at a time) into parts of whole
/// characters, each at most some 64 KB, without a UTF-8 byte-order mark at its start: a
/// character cut by the end of a piece waits for the next.
class WholeCharacterParts {
  public:
    using PartSink = std::function<void(std::string_view part)>;

    explicit WholeCharacterParts(TextEncoding encoding) : m_encoding(encoding) {}
    /// Hands `take` the parts that `piece` completes.
    void Feed(std::string_view piece, const PartSink& take);
    /// Hands `take` what is left at the end of the text.
    void Finish(const PartSink& take);

  private:
    TextEncoding m_encoding;
    bool m_started = false;  ///< past where a byte-order mark may stand
    std::string m_pending;   ///< the start of a character cut by a piece's end
};

/// Where each character of a text goes as it is found.
using CharacterSink = std::function<void(TextCharacter&&)>;

/// Splits a text that comes in pieces into characters, as TextCharacters splits a whole one,
/// with the same places.
class TextSplitter {
  public:
    TextSplitter(TextEncoding encoding, int source);

    /// Hands `take` the characters that `piece` completes.
    void Feed(std::string_view piece, const CharacterSink& take);
    /// Hands `take` what is left at the end of the text.
    void Finish(const CharacterSink& take);

  private:
    void Split(std::string_view text, const CharacterSink& take);
    void Pass(std::string_view character);

    TextEncoding m_encoding;
    WholeCharacterParts m_parts;
    TextPosition m_at;
    bool m_afterReturn = false;  ///< the last character was "\r", so a "\n" ends no line
};

/// Whether a text that comes in pieces is UTF-8 throughout (after a byte-order mark).
class Utf8Check {
  public:
    void Feed(std::string_view piece);
    /// Whether the whole text was UTF-8; asked once, at its end.
    bool Valid();

  private:
    WholeCharacterParts m_parts{TextEncoding::Utf8};
    bool m_valid = true;
};

/// The characters of `text`, in order, each with its place. Line breaks, tabs and the other
/// control characters are not glyphs and are left out, as is a byte-order mark at the start;
/// they still count for lines and columns. Bytes that do not form a character become
/// characters of their own with a `problem`, so every one of them can be named.
std::vector<TextCharacter> TextCharacters(std::string_view text, TextEncoding encoding,
                                          int source = 0);

/// True for a printable ASCII character, space to tilde.
bool IsPrintableAscii(const TextCharacter& character);

}  // namespace drelvo
