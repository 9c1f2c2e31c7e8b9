#include "glyph/fonts/unifont_hex.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/gbk_text.h"
#include "base/glyph_error.h"
#include "glyph/fonts/font_errors.h"
#include "glyph/text/text_characters.h"

namespace drelvo {
namespace {

constexpr int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool AllHex(std::string_view digits) {
    return std::ranges::all_of(digits, [](char c) { return HexValue(c) >= 0; });
}

/// The length of the code point field that a line begins with: 4 to 6 digits before a colon;
/// 0 for a line that does not begin so.
std::size_t CodePointDigits(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon < 4 || colon > 6) return 0;
    return AllHex(line.substr(0, colon)) ? colon : 0;
}

}  // namespace

bool LooksLikeUnifontHex(std::span<const std::uint8_t> start) {
    std::string_view text = WithoutByteOrderMark(
        std::string_view(reinterpret_cast<const char*>(start.data()), start.size()));
    while (text.starts_with('\n') || text.starts_with("\r\n")) {
        text.remove_prefix(text.find('\n') + 1);
    }
    return CodePointDigits(text.substr(0, 7)) != 0;
}

UnifontHexFont::UnifontHexFont(std::string nativePath, std::shared_ptr<const MappedFile> file,
                               CellSize cell)
    : m_path(std::move(nativePath)), m_file(std::move(file)), m_cell(cell) {
    m_text = std::string_view(reinterpret_cast<const char*>(m_file->Bytes().data()),
                              m_file->Bytes().size());
    CheckCell();
}

UnifontHexFont::UnifontHexFont(std::string nativePath, std::string content, CellSize cell)
    : m_path(std::move(nativePath)), m_content(std::move(content)), m_cell(cell) {
    m_text = m_content;
    CheckCell();
}

void UnifontHexFont::CheckCell() {
    const Bitmap sizeCheck(m_cell.width, m_cell.height);  // throws for a cell no bitmap can hold
    if (m_cell.height != kHeight) {
        throw GlyphError(GlyphError::Cause::SizeMissing,
                         "a Unifont .hex font has glyphs 16 dots high only, not " +
                             std::to_string(m_cell.height));
    }
    if (m_text.size() > UINT32_MAX) {
        throw GlyphError(GlyphError::Cause::ReadFailed, "the .hex file is larger than 4 GB");
    }
    m_textStart = m_text.size() - WithoutByteOrderMark(m_text).size();
}

void UnifontHexFont::CheckUnchanged() const {
    if (m_file && m_file->Changed()) {
        throw FontChangedError();
    }
}

std::optional<UnifontHexFont::ParsedLine> UnifontHexFont::LineFrom(std::size_t at,
                                                                   std::size_t end) const {
    const std::string_view text = m_text;
    while (at < end) {
        std::size_t lineEnd = text.find('\n', at);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        std::string_view line = text.substr(at, lineEnd - at);
        const std::size_t lineStart = at;
        at = lineEnd + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t colon = CodePointDigits(line);
        const std::string_view digits = line.substr(colon + 1);
        if (colon == 0 || !AllHex(digits) || digits.size() % 32 != 0 || digits.empty() ||
            digits.size() > 128) {
            CheckUnchanged();
            // Its number counts every line before it, blank ones too.
            const auto number =
                std::count(text.begin() + static_cast<std::ptrdiff_t>(m_textStart),
                           text.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n') +
                1;
            throw GlyphError(GlyphError::Cause::ReadFailed,
                             "line " + std::to_string(number) +
                                 " is not a Unifont .hex line (XXXX: and 32, 64, 96 or 128 "
                                 "hexadecimal digits)");
        }
        char32_t codePoint = 0;
        for (const char c : line.substr(0, colon)) {
            codePoint = codePoint << 4 | static_cast<char32_t>(HexValue(c));
        }
        return ParsedLine{codePoint,
                          {static_cast<std::uint32_t>(lineStart + colon + 1),
                           static_cast<std::uint8_t>(digits.size() / 4)},
                          lineStart,
                          at};
    }
    return std::nullopt;
}

std::optional<UnifontHexFont::Line> UnifontHexFont::Search(char32_t codePoint) const {
    // The lines that may hold it begin in [low, high).
    std::size_t low = m_textStart;
    std::size_t high = m_text.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::size_t lineStart =
            std::max(low, middle == 0 ? 0 : m_text.rfind('\n', middle - 1) + 1);
        const std::optional<ParsedLine> line = LineFrom(lineStart, high);
        if (!line) {
            high = lineStart;
        } else if (line->codePoint < codePoint) {
            low = line->next;
        } else if (line->codePoint > codePoint) {
            high = line->start;
        } else {
            // A later line for the same character replaces the earlier, as in Unifont's own
            // tools; in a sorted file it follows at once.
            ParsedLine found = *line;
            while (const std::optional<ParsedLine> next = LineFrom(found.next, m_text.size())) {
                if (next->codePoint != codePoint) break;
                found = *next;
            }
            return found.line;
        }
    }
    return std::nullopt;
}

void UnifontHexFont::Index() const {
    if (m_indexed) return;
    for (std::size_t at = m_textStart; at < m_text.size();) {
        const std::optional<ParsedLine> line = LineFrom(at, m_text.size());
        if (!line) break;
        m_lines[line->codePoint] = line->line;
        at = line->next;
    }
    CheckUnchanged();
    m_indexed = true;
}

bool UnifontHexFont::InOrder() const {
    if (m_inOrder) return *m_inOrder;
    // A file with lines that override earlier ones appended to it (cat unifont.hex more.hex)
    // is out of order, and a search could meet the earlier line. Only each line's code point
    // is read, and the end of a glyph's line is looked for where its digits can end: some 80
    // instructions a line, 4.5 million for Unifont's 57,000 (callgrind).
    static constexpr std::array<std::int8_t, 256> kDigitValues = [] {
        std::array<std::int8_t, 256> values{};
        for (std::size_t c = 0; c < values.size(); ++c) {
            values[c] = static_cast<std::int8_t>(HexValue(static_cast<char>(c)));
        }
        return values;
    }();
    const char* at = m_text.data() + m_textStart;
    const char* const end = m_text.data() + m_text.size();
    char32_t previous = 0;
    m_inOrder = true;
    while (at < end) {
        // The code point's 4 to 6 digits, told by where the colon stands.
        const std::ptrdiff_t left = end - at;
        const std::ptrdiff_t digits = left > 4 && at[4] == ':'   ? 4
                                      : left > 5 && at[5] == ':' ? 5
                                      : left > 6 && at[6] == ':' ? 6
                                                                 : 0;
        // The digits' values OR-ed together are negative when one of them is no digit.
        int values = digits != 0 ? 0 : -1;
        char32_t codePoint = 0;
        for (std::ptrdiff_t n = 0; n < digits; ++n) {
            const int value = kDigitValues[static_cast<std::uint8_t>(at[n])];
            values |= value;
            codePoint = codePoint << 4 | static_cast<char32_t>(value & 0xF);
        }
        const bool glyphLine = values >= 0;
        const char* digit = at + digits;
        // A line that is not a glyph's is found and named by the lookup that meets it.
        if (glyphLine) {
            if (codePoint < previous) {
                m_inOrder = false;
                break;
            }
            previous = codePoint;
            // A glyph's 32, 64, 96 or 128 digits: the line ends after one of them.
            const char* next = nullptr;
            for (std::ptrdiff_t glyphDigits = 32; glyphDigits <= 128 && next == nullptr;
                 glyphDigits += 32) {
                if (end - digit <= glyphDigits + 1) break;
                if (digit[1 + glyphDigits] == '\n') next = digit + 2 + glyphDigits;
            }
            if (next != nullptr) {
                at = next;
                continue;
            }
        }
        const void* lineEnd = std::memchr(digit, '\n', static_cast<std::size_t>(end - digit));
        at = lineEnd == nullptr ? end : static_cast<const char*>(lineEnd) + 1;
    }
    CheckUnchanged();
    return *m_inOrder;
}

FontGlyph UnifontHexFont::GlyphOfCodePoint(char32_t codePoint) const {
    std::optional<Line> found;
    // The later line for a character wins: found by a search only in a file in order.
    if (!m_indexed && InOrder()) found = Search(codePoint);
    if (!found) {
        // Missed: a character the font lacks, or a file out of order. The whole file says.
        Index();
        const auto indexed = m_lines.find(codePoint);
        if (indexed == m_lines.end()) {
            throw GlyphMissingError(codePoint);
        }
        found = indexed->second;
    }
    const Line& line = *found;
    const int width = line.width;
    const char* digits = m_text.data() + line.digits;
    const auto lit = [&](int x, int y) {
        return ((HexValue(digits[(y * width + x) / 4]) >> (3 - x % 4)) & 1) != 0;
    };
    // In a cell narrower than the glyph, its ink is moved in where it fits; every cell is as
    // high as the font.
    int left = (m_cell.width - width) / 2;
    if (width > m_cell.width) {
        int first = width;
        int last = -1;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < width; ++x) {
                if (!lit(x, y)) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
        if (last >= 0) left = StartInside(left, first, last - first + 1, m_cell.width);
    }
    left += m_offset.x;
    FontGlyph glyph{Bitmap(m_cell.width, m_cell.height)};
    glyph.advance = width;
    glyph.penX = left;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!lit(x, y)) continue;
            const int row = y + m_offset.y;
            if (left + x < 0 || left + x >= m_cell.width || row < 0 || row >= m_cell.height) {
                glyph.clipped = true;
            } else {
                glyph.bitmap.SetDot(left + x, row, true);
            }
        }
    }
    CheckUnchanged();
    return glyph;
}

std::string UnifontHexFont::Description() const { return "GNU Unifont .hex, 16 dots high"; }

FontLines UnifontHexFont::Lines() const {
    return {.ascent = kAscent,
            .descent = kHeight - kAscent,
            .lineHeight = kHeight,
            .baseline = kAscent + m_offset.y};
}

std::unique_ptr<FontSource> UnifontHexFont::PlacedAt(GlyphOffset offset) const {
    std::unique_ptr<UnifontHexFont> placed =
        m_file ? std::make_unique<UnifontHexFont>(m_path, m_file, m_cell)
               : std::make_unique<UnifontHexFont>(m_path, m_content, m_cell);
    placed->m_offset = {m_offset.x + offset.x, m_offset.y + offset.y};
    return placed;
}

}  // namespace drelvo
