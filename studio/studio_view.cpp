/*
 * Shapes the result of a run into what the window's lists and boxes can show, without touching the
 * window. A message that begins with the name of the first text and a place yields a line and
 * column; such a place leads, through a count of lines and UTF-8 characters, to a range of bytes
 * in the text. Long output is cut to a limit and the rest is counted, and a glyph is put into
 * words as one line.
 */
#include "studio_view.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "base/gbk_text.h"

namespace drelvo::studio {
namespace {

/// Reads "L:C: " after `name` at the start of `message`.
std::optional<std::pair<int, int>> PlaceAfter(std::string_view message, std::string_view name) {
    if (message.substr(0, name.size()) != name || message.substr(name.size(), 1) != ":") {
        return std::nullopt;
    }
    const char* at = message.data() + name.size() + 1;
    const char* end = message.data() + message.size();
    int line = 0;
    int column = 0;
    auto read = std::from_chars(at, end, line);
    if (read.ec != std::errc() || read.ptr == end || *read.ptr != ':') return std::nullopt;
    read = std::from_chars(read.ptr + 1, end, column);
    if (read.ec != std::errc() || read.ptr == end || *read.ptr != ':') return std::nullopt;
    return std::pair(line, column);
}

}  // namespace

std::vector<ProblemLine> ProblemLines(const StudioOutcome& outcome) {
    if (outcome.usageProblem) return {{*outcome.usageProblem}};
    std::vector<ProblemLine> lines;
    for (const std::string& message : outcome.result.messages) {
        ProblemLine line{message};
        std::string_view placed = message;
        // The prefix is dropped only to find the place; the line shown keeps it.
        if (placed.starts_with("warning: ")) placed.remove_prefix(9);
        // Only the first text is the one in the window's text box.
        if (!outcome.result.sourceNames.empty()) {
            if (const auto place = PlaceAfter(placed, outcome.result.sourceNames.front())) {
                line.line = place->first;
                line.column = place->second;
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::optional<std::pair<std::size_t, std::size_t>> CharacterBytesAt(std::string_view text, int line,
                                                                    int column) {
    if (line < 1 || column < 1) return std::nullopt;
    std::size_t at = 0;
    for (int skipped = 1; skipped < line; ++skipped) {
        at = text.find('\n', at);
        if (at == std::string_view::npos) return std::nullopt;
        ++at;
    }
    for (int character = 1;; ++character) {
        if (at >= text.size() || text[at] == '\n') return std::nullopt;
        // Steps at least one byte, so that the loop moves on, and never past the text if its last
        // character is cut short. In "汉A" column 1 gives bytes 0 to 3 and column 2 bytes 3 to 4.
        const std::size_t length = std::min(
            std::max<std::size_t>(Utf8SequenceLength(static_cast<std::uint8_t>(text[at])), 1),
            text.size() - at);
        if (character == column) return std::pair(at, at + length);
        at += length;
    }
}

ShownOutput OutputShown(std::string_view output, bool binary, std::size_t limit) {
    ShownOutput shown;
    if (!binary) {
        if (output.size() <= limit) {
            shown.text = output;
            return shown;
        }
        std::size_t end = output.rfind('\n', limit);
        end = end == std::string_view::npos ? limit : end + 1;
        // Never in the middle of a character.
        while (end > 0 && (static_cast<std::uint8_t>(output[end]) & 0xC0) == 0x80) --end;
        shown.text = output.substr(0, end);
        shown.omitted = output.size() - end;
        return shown;
    }
    constexpr std::size_t kLine = 16;
    // "00000000  00 01 ... 0f\n": 60 characters for each 16 bytes.
    const std::size_t bytes = std::min(output.size(), limit / 60 * kLine);
    char piece[24];
    for (std::size_t offset = 0; offset < bytes; offset += kLine) {
        std::snprintf(piece, sizeof piece, "%08zx ", offset);
        shown.text += piece;
        for (std::size_t i = offset; i < std::min(offset + kLine, output.size()); ++i) {
            // The byte goes through an unsigned type, or 0xff in a signed char would print as
            // ffffffff.
            std::snprintf(piece, sizeof piece, " %02x",
                          static_cast<unsigned>(static_cast<std::uint8_t>(output[i])));
            shown.text += piece;
        }
        shown.text += '\n';
    }
    shown.omitted = output.size() - bytes;
    return shown;
}

std::string GlyphListLine(const GlyphTable& table, std::size_t glyph) {
    const TableGlyph& entry = table.glyphs[glyph];
    const TextCharacter& character = table.CharacterOf(entry);
    // The test below needs an unsigned byte: as a signed char, the first byte of 汉 is negative and
    // would pass for a control character.
    std::string shown(character.utf8.View());
    // A control character or a space shows as its code alone.
    if (shown.empty() || static_cast<std::uint8_t>(shown[0]) <= 0x20) shown = " ";
    return std::to_string(glyph) + "  " + shown + "  " + CodeText(entry.code);
}

}  // namespace drelvo::studio
