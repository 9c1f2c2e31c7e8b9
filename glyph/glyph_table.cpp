#include "glyph_table.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

namespace drelvo {
namespace {

/// CodeNumber of the character's code, read straight from its bytes.
std::uint32_t SortKey(const TextCharacter& character) {
    std::uint32_t key = 0;
    for (const char byte : character.gbk) key = key << 8 | static_cast<std::uint8_t>(byte);
    return key;
}

}  // namespace

std::uint32_t CodeNumber(const CharCode& code) {
    return code.isDoubleByte ? static_cast<std::uint32_t>(code.firstByte << 8 | code.secondByte)
                             : code.firstByte;
}

std::vector<TextCharacter> Select(std::vector<TextCharacter> characters, Selection selection) {
    std::vector<TextCharacter> kept;
    kept.reserve(characters.size());
    std::set<std::string> seen;
    for (TextCharacter& character : characters) {
        if (selection.skipAscii && IsPrintableAscii(character)) continue;
        if (selection.unique && !seen.insert(character.bytes).second) continue;
        kept.push_back(std::move(character));
    }
    if (selection.sortByCode) {
        std::ranges::stable_sort(kept, {}, SortKey);
    }
    return kept;
}

GlyphTable BuildTable(std::span<const TextCharacter> characters, const FontSource& font,
                      CellSize cell, const Layout& layout) {
    GlyphTable table;
    table.cell = cell;
    table.layout = &layout;
    table.glyphs.reserve(characters.size());
    std::vector<std::uint8_t> glyphBytes;
    for (const TextCharacter& character : characters) {
        if (character.problem) {
            table.problems.push_back({character, std::nullopt, *character.problem});
            continue;
        }
        DecodedCharacter code = DecodeCharacter(character.gbk);
        try {
            const FontGlyph glyph = font.GlyphOf(code.code);
            glyphBytes.clear();
            layout.layOut(glyph.bitmap, glyphBytes);
            table.bytes.insert(table.bytes.end(), glyphBytes.begin(), glyphBytes.end());
            table.glyphs.push_back({character, std::move(code), glyph.cutShort});
        } catch (const GlyphError& error) {
            // A font that cannot be read is no missing character: the run cannot go on.
            if (error.cause() == GlyphError::Cause::ReadFailed) throw;
            table.problems.push_back({character, std::move(code), error});
        }
    }
    // Problems are named in the order of the text, whatever order the glyphs are in.
    std::ranges::stable_sort(table.problems, {}, [](const GlyphProblem& problem) {
        const TextPosition& at = problem.character.at;
        return std::tuple(at.source, at.line, at.column);
    });
    return table;
}

}  // namespace drelvo
