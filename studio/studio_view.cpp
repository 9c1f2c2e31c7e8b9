/*
 * Turns the outcome of a run, its output and its glyphs into plain strings and positions, without
 * touching a window or keeping state between calls. A problem line carries its line and column in
 * the form CharacterBytesAt takes, and the 0 of one without a place gets no range there. Places
 * count characters while ranges count bytes, so the text is walked from its start at each call.
 */
#include "studio/studio_view.h"

#include <algorithm>
#include <cstdio>

#include "base/gbk_text.h"
#include "glyph/jobs/job_messages.h"

namespace drelvo::studio {

std::vector<ProblemLine> ProblemLines(const StudioOutcome& outcome) {
    // A usage problem stands alone: its line keeps the place 0, 0, and the messages of the result
    // are not looked at.
    if (outcome.usageProblem) return {{*outcome.usageProblem}};
    std::vector<ProblemLine> lines;
    for (const JobMessage& message : outcome.result.messages) {
        ProblemLine line{MessageLine(message, outcome.result.sourceNames)};
        // Only the first text is the one in the window's text box.
        if (message.at && message.at->source == 0) {
            line.line = message.at->line;
            line.column = message.at->column;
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
        // At least 1, so that the walk always moves on, and at most the bytes left, so that a
        // character cut short ends with the text. In "a汉", column 2 gives the bytes from 1 to 4.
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
    // With a limit of 130 there is room for 130 / 60 = 2 lines, so 32 bytes; below 60 there is
    // none, and the whole output counts as omitted.
    for (std::size_t offset = 0; offset < bytes; offset += kLine) {
        std::snprintf(piece, sizeof piece, "%08zx ", offset);
        shown.text += piece;
        for (std::size_t i = offset; i < std::min(offset + kLine, output.size()); ++i) {
            std::snprintf(piece, sizeof piece, " %02x",
                          static_cast<unsigned>(static_cast<std::uint8_t>(output[i])));
            shown.text += piece;
        }
        shown.text += '\n';
    }
    shown.omitted = output.size() - bytes;
    return shown;
}

// The index is used as it is, so the caller must pass one below the number of glyphs.
std::string GlyphListLine(const GlyphTable& table, std::size_t glyph) {
    const TableGlyph& entry = table.glyphs[glyph];
    const TextCharacter& character = table.CharacterOf(entry);
    std::string shown(character.utf8.View());
    // A control character or a space shows as its code alone.
    if (shown.empty() || static_cast<std::uint8_t>(shown[0]) <= 0x20) shown = " ";
    return std::to_string(glyph) + "  " + shown + "  " + CodeText(entry.code);
}

}  // namespace drelvo::studio
