/*
 * Chooses which characters of a text get glyphs and gathers those glyphs' bytes into one table.
 * Select drops and sorts characters, and BuildTable then takes its list in that order, so the
 * order of the codes in the table is settled before any glyph is read. Both take a character's
 * code from CodeOf and must be given the same IndexCodes, or the table is not in the order of the
 * codes it holds. In BuildTable a character ends up either in `glyphs` or in `problems`, unless a
 * failed read ends the run.
 */
#include "glyph_table.h"

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "gbk_text.h"

namespace drelvo {
namespace {

/// The number a character's code page 936 bytes make, read straight from them.
std::uint32_t GbkNumber(const TextCharacter& character) {
    // The first byte ends up highest: BA BA gives 0xBABA and 41 gives 0x41, the numbers CodeNumber
    // gives too. No bytes would give 0, so CodeOf checks for that first.
    std::uint32_t number = 0;
    for (const char byte : character.gbk.View()) {
        number = number << 8 | static_cast<std::uint8_t>(byte);
    }
    return number;
}

/// The error for a character that `font` cannot even look for.
std::optional<GlyphError> CannotLookUp(const TextCharacter& character, const FontSource& font) {
    // Code point 0 serves as the mark for "none" here and in CodeOf.
    if (font.FindsByCodePoint() && character.codePoint == 0) {
        return GlyphError(GlyphError::Cause::NotInFont,
                          "the code stands for no Unicode character for the font to give");
    }
    if (!font.FindsByCodePoint() && character.gbk.empty()) {
        return GlyphError(GlyphError::Cause::NotInCodePage936,
                          "the character has no code in code page 936 (GBK), by which this font "
                          "finds its glyphs");
    }
    return std::nullopt;
}

}  // namespace

std::string CodeText(GlyphCode code) {
    if (code.isCodePoint) return CodePointName(static_cast<char32_t>(code.number));
    CharCode bytes;
    // A number above 0xFF must have come from two bytes, since a lead byte is at least 0x81:
    // 0xBABA splits into 0xBA and 0xBA, while 0x41 stays one byte.
    bytes.isDoubleByte = code.number > 0xFF;
    bytes.firstByte =
        static_cast<std::uint8_t>(bytes.isDoubleByte ? code.number >> 8 : code.number);
    bytes.secondByte = static_cast<std::uint8_t>(code.number & 0xFF);
    return CodeText(bytes);
}

std::uint32_t CodeNumber(const CharCode& code) {
    return code.isDoubleByte ? static_cast<std::uint32_t>(code.firstByte << 8 | code.secondByte)
                             : code.firstByte;
}

// Prefers the GBK bytes when `codes` asks for them and falls back to the code point when the
// character has none, so one table can hold both kinds; isCodePoint tells them apart. Nothing is
// returned when neither is there.
std::optional<GlyphCode> CodeOf(const TextCharacter& character, IndexCodes codes) {
    if (codes == IndexCodes::Gbk && !character.gbk.empty()) {
        return GlyphCode{GbkNumber(character), false};
    }
    if (character.codePoint != 0) return GlyphCode{character.codePoint, true};
    return std::nullopt;
}

std::vector<TextCharacter> Select(std::vector<TextCharacter> characters, Selection selection) {
    std::set<std::string_view> seen;  // of the characters' own bytes, which stay in place
    // Where the next kept character goes, never ahead of `n`. With `unique`, A B A C keeps A and B
    // in place, moves C from 3 to 2 and is cut to three.
    std::size_t kept = 0;
    for (std::size_t n = 0; n < characters.size(); ++n) {
        const TextCharacter& character = characters[n];
        if (selection.skipAscii && IsPrintableAscii(character)) continue;
        // Compares bytes, not codes: characters whose bytes differ are both kept even if their
        // codes agree.
        if (selection.unique && !seen.insert(character.bytes.View()).second) continue;
        // Never onto itself: a string moved onto itself may come out empty.
        if (kept != n) characters[kept] = std::move(characters[n]);
        ++kept;
    }
    characters.resize(kept);
    if (selection.sortByCode) {
        // An empty optional compares below every number, which puts characters without a code
        // first. Only the number counts, not its kind, so the code point 0x1F600 sorts after the
        // GBK code 0xBABA.
        std::ranges::stable_sort(characters, {}, [&](const TextCharacter& character) {
            const std::optional<GlyphCode> code = CodeOf(character, selection.codes);
            return code ? std::optional(code->number) : std::nullopt;
        });
    }
    return characters;
}

GlyphTable BuildTable(std::vector<TextCharacter> characters, const FontSource& font, CellSize cell,
                      const Layout& layout, IndexCodes codes) {
    GlyphTable table;
    table.cell = cell;
    // Only the address is kept, so the layout must outlive the table.
    table.layout = &layout;
    table.codes = codes;
    table.characters = std::move(characters);
    table.glyphs.reserve(table.characters.size());
    std::vector<std::uint8_t> glyphBytes;
    for (std::size_t n = 0; n < table.characters.size(); ++n) {
        const TextCharacter& character = table.characters[n];
        const std::optional<GlyphCode> code = CodeOf(character, codes);
        if (character.problem) {
            table.problems.push_back({n, std::nullopt, *character.problem});
            continue;
        }
        if (std::optional<GlyphError> error = CannotLookUp(character, font)) {
            table.problems.push_back({n, code, std::move(*error)});
            continue;
        }
        // Reached only with a font that finds by GBK bytes and an index of code points: the glyph
        // could be found, but the index would have no entry for it. Past this check `*code` below
        // is sure to hold a value.
        if (!code) {
            table.problems.push_back(
                {n, code,
                 GlyphError(GlyphError::Cause::InvalidGbk,
                            "the code stands for no Unicode character, so the index has no code "
                            "point to give it")});
            continue;
        }
        try {
            const FontGlyph glyph = font.FindsByCodePoint()
                                        ? font.GlyphOfCodePoint(character.codePoint)
                                        : font.GlyphOf(DecodeCharacter(character.gbk).code);
            // The layout writes to a scratch buffer, so an error thrown on the way adds nothing to
            // `table.bytes`. Bytes and glyphs must grow together, and by the same number of bytes
            // for each glyph, because GlyphTable finds a glyph's bytes by dividing the total by
            // the count.
            glyphBytes.clear();
            layout.layOut(glyph.bitmap, glyphBytes);
            table.bytes.insert(table.bytes.end(), glyphBytes.begin(), glyphBytes.end());
            table.glyphs.push_back({n, *code, glyph.cutShort, glyph.clipped});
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
