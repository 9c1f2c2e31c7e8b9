#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glyph_error.h"

namespace drelvo {

/// The encodings a text to convert may come in.
enum class TextEncoding { Utf8, Gbk };

/// Where a character stands: which of the run's texts, and its line and column there, both
/// from 1. The column counts characters, not bytes.
struct TextPosition {
    int source = 0;
    int line = 1;
    int column = 1;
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

/// One character of a text.
struct TextCharacter {
    CharacterBytes bytes;    ///< as the text has it
    CharacterBytes gbk;      ///< its code page 936 bytes; empty when code page 936 lacks it
    CharacterBytes utf8;     ///< its UTF-8 form to show; empty when it has none
    char32_t codePoint = 0;  ///< its Unicode code point; 0 when it has none
    TextPosition at;
    /// Why it is no character at all: InvalidUtf8, LoneLeadByte or InvalidGbk. A character
    /// that code page 936 lacks is no problem yet: a Unicode font may have it.
    std::optional<GlyphError> problem;
};

/// The characters of `text`, in order, each with its place. Line breaks, tabs and the other
/// control characters are not glyphs and are left out, as is a byte-order mark at the start;
/// they still count for lines and columns. Bytes that do not form a character become
/// characters of their own with a `problem`, so every one of them can be named.
std::vector<TextCharacter> TextCharacters(std::string_view text, TextEncoding encoding,
                                          int source = 0);

/// A text split into characters, and the encoding it was read in.
struct SplitText {
    TextEncoding encoding;
    std::vector<TextCharacter> characters;
};

/// TextCharacters of a text in UTF-8 when it is valid UTF-8, in GBK otherwise.
SplitText TextCharactersOfEitherEncoding(std::string_view text, int source = 0);

/// True for a printable ASCII character, space to tilde.
bool IsPrintableAscii(const TextCharacter& character);

}  // namespace drelvo
