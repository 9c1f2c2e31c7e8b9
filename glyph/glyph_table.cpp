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
    for (const char byte : character.gbk.View()) key = key << 8 | static_cast<std::uint8_t>(byte);
    return key;
}

}  // namespace

std::uint32_t CodeNumber(const CharCode& code) {
    return code.isDoubleByte ? static_cast<std::uint32_t>(code.firstByte << 8 | code.secondByte)
                             : code.firstByte;
}

std::vector<TextCharacter> Select(std::vector<TextCharacter> characters, Selection selection) {
    std::set<std::string_view> seen;  // of the characters' own bytes, which stay in place
    std::size_t kept = 0;
    for (std::size_t n = 0; n < characters.size(); ++n) {
        const TextCharacter& character = characters[n];
        if (selection.skipAscii && IsPrintableAscii(character)) continue;
        if (selection.unique && !seen.insert(character.bytes.View()).second) continue;
        // Never onto itself: a string moved onto itself may come out empty.
        if (kept != n) characters[kept] = std::move(characters[n]);
        ++kept;
    }
    characters.resize(kept);
    if (selection.sortByCode) std::ranges::stable_sort(characters, {}, SortKey);
    return characters;
}

GlyphTable BuildTable(std::vector<TextCharacter> characters, const FontSource& font, CellSize cell,
                      const Layout& layout) {
    GlyphTable table;
    table.cell = cell;
    table.layout = &layout;
    table.characters = std::move(characters);
    table.glyphs.reserve(table.characters.size());
    std::vector<std::uint8_t> glyphBytes;
    for (std::size_t n = 0; n < table.characters.size(); ++n) {
        const TextCharacter& character = table.characters[n];
        if (character.problem) {
            table.problems.push_back({n, std::nullopt, *character.problem});
            continue;
        }
        const CharCode code = DecodeCharacter(character.gbk).code;
        try {
            const FontGlyph glyph = font.GlyphOf(code);
            glyphBytes.clear();
            layout.layOut(glyph.bitmap, glyphBytes);
            table.bytes.insert(table.bytes.end(), glyphBytes.begin(), glyphBytes.end());
            table.glyphs.push_back({n, code, glyph.cutShort, glyph.clipped});
        } catch (const GlyphError& error) {
            // A font that cannot be read is no missing character: the run cannot go on.
            if (error.cause() == GlyphError::Cause::ReadFailed) throw;
            table.problems.push_back({n, code, error});
        }
    }
    // Problems are named in the order of the text, whatever order the glyphs are in.
    std::ranges::stable_sort(table.problems, {}, [&](const GlyphProblem& problem) {
        const TextPosition& at = table.CharacterOf(problem).at;
        return std::tuple(at.source, at.line, at.column);
    });
    return table;
}

}  // namespace drelvo
