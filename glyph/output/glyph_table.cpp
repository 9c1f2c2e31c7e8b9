#include "glyph/output/glyph_table.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "base/gbk_text.h"
#include "base/processors.h"
#include "glyph/fonts/moved_font.h"

namespace drelvo {
namespace {

/// The number a character's code page 936 bytes make, read straight from them.
std::uint32_t GbkNumber(const TextCharacter& character) {
    std::uint32_t number = 0;
    for (const char byte : character.gbk.View()) {
        number = number << 8 | static_cast<std::uint8_t>(byte);
    }
    return number;
}

}  // namespace

std::string CodeText(GlyphCode code) {
    if (code.isCodePoint) return CodePointName(static_cast<char32_t>(code.number));
    CharCode bytes;
    bytes.isDoubleByte = code.number > 0xFF;
    bytes.firstByte =
        static_cast<std::uint8_t>(bytes.isDoubleByte ? code.number >> 8 : code.number);
    bytes.secondByte = static_cast<std::uint8_t>(code.number & 0xFF);
    return CodeText(bytes);
}

std::optional<GlyphCode> CodeOf(const TextCharacter& character, IndexCodes codes) {
    // Both kinds of code fit the code's 31 bits: a GBK character is at most two bytes.
    constexpr std::uint32_t kCodeBits = 0x7FFFFFFF;
    if (codes == IndexCodes::Gbk && !character.gbk.empty()) {
        return GlyphCode{GbkNumber(character) & kCodeBits, false};
    }
    if (character.codePoint != 0) return GlyphCode{character.codePoint & kCodeBits, true};
    return std::nullopt;
}

bool CharacterFilter::Keep(const TextCharacter& character) {
    if (m_selection.skipAscii && IsPrintableAscii(character)) return false;
    return !m_selection.unique || m_seen.insert(character.bytes.Key()).second;
}

void SortByCode(std::vector<TextCharacter>& characters, Selection selection) {
    if (!selection.sortByCode) return;
    std::ranges::stable_sort(characters, {}, [&](const TextCharacter& character) {
        const std::optional<GlyphCode> code = CodeOf(character, selection.codes);
        return code ? std::optional(code->number) : std::nullopt;
    });
}

namespace {

/// `value` as a number of the narrow type of a table glyph's field, held to its range.
template <typename Narrow>
Narrow Held(int value) {
    return static_cast<Narrow>(std::clamp<int>(value, std::numeric_limits<Narrow>::min(),
                                               std::numeric_limits<Narrow>::max()));
}

/// The table's glyph of the character at `character`, laid out from `glyph` with its `ink`.
TableGlyph PlacedGlyph(std::size_t character, GlyphCode code, const FontGlyph& glyph,
                       const DotBox& ink, int width) {
    TableGlyph placed{static_cast<std::uint32_t>(character), code};
    placed.cutShort = glyph.cutShort;
    placed.clipped = glyph.clipped;
    // A box and a width inside a cell of at most 64 dots; an advance and a pen a font may put
    // further off.
    placed.width = static_cast<std::uint8_t>(width);
    placed.advance = Held<std::uint8_t>(glyph.advance > 0 ? glyph.advance : glyph.bitmap.Width());
    placed.penX = Held<std::int8_t>(glyph.penX);
    placed.inkLeft = static_cast<std::uint8_t>(ink.left);
    placed.inkTop = static_cast<std::uint8_t>(ink.top);
    placed.inkWidth = static_cast<std::uint8_t>(ink.width);
    placed.inkHeight = static_cast<std::uint8_t>(ink.height);
    return placed;
}

/// The glyphs and problems of a run of a table's characters, whose bytes went to the table.
struct TablePart {
    std::vector<TableGlyph> glyphs;
    std::vector<GlyphProblem> problems;
    DotBox reach;  ///< of the glyphs' covered dots together
};

/// The part of the table for `characters`, which begin at index `first` of the table's; the
/// bytes of its glyphs go one after another to `out`, room for `glyphBytes` each.
TablePart BuildPart(std::span<const TextCharacter> characters, std::size_t first,
                    const FontSource& font, const Layout& layout, IndexCodes codes,
                    GlyphWidths widths, std::span<std::uint8_t> out, std::size_t glyphBytes) {
    TablePart part;
    part.glyphs.reserve(characters.size());
    for (std::size_t index = 0; index < characters.size(); ++index) {
        const std::size_t n = first + index;
        const TextCharacter& character = characters[index];
        const std::optional<GlyphCode> code = CodeOf(character, codes);
        if (character.problem) {
            part.problems.push_back({n, std::nullopt, ProblemOf(character)});
            continue;
        }
        if (!code) {
            part.problems.push_back(
                {n, code,
                 GlyphError(GlyphError::Cause::InvalidGbk,
                            "the code stands for no Unicode character, so the index has no code "
                            "point to give it")});
            continue;
        }
        try {
            FontGlyph glyph = font.GlyphOf(character);
            const int cellWidth = glyph.bitmap.Width();
            const bool moved = widths == GlyphWidths::Proportional && glyph.advance > 0 &&
                               glyph.advance < cellWidth;
            if (moved) {
                // From the middle of the cell, where the font put it, to its left edge.
                const int shift = -((cellWidth - glyph.advance) / 2);
                glyph.bitmap = MovedBitmap(glyph.bitmap, {shift, 0}, glyph.clipped);
                glyph.coverage = MovedCoverage(glyph.coverage, shift, 0, glyph.clipped);
                glyph.penX += shift;
            }
            const DotBox ink = glyph.bitmap.InkBox();
            // As wide as what it draws, where that reaches past its advance (a glyph moved
            // right by an offset, or one that overhangs): firmware draws only so many columns.
            const int width = moved ? std::max(glyph.advance, ink.left + ink.width) : cellWidth;
            const std::span<std::uint8_t> room =
                out.subspan(part.glyphs.size() * glyphBytes, glyphBytes);
            if (layout.rule.bitsPerDot > 1 && !glyph.coverage.Empty()) {
                layout.layOut(glyph.coverage, room);
                part.reach = BoxAround(part.reach, glyph.coverage.CoveredBox());
            } else {
                layout.layOut(glyph.bitmap, room);
                part.reach = BoxAround(part.reach, ink);
            }
            part.glyphs.push_back(PlacedGlyph(n, *code, glyph, ink, width));
        } catch (const GlyphError& error) {
            // A font that cannot be read is no missing character: the run cannot go on.
            if (error.cause() == GlyphError::Cause::ReadFailed) throw;
            part.problems.push_back({n, code, error});
        }
    }
    return part;
}

/// Fewer characters than this a thread are not worth a thread and a copy of the font.
constexpr std::size_t kCharactersPerThread = 1024;

}  // namespace

DotBox ShownBox(const GlyphTable& table) {
    const CellSize font = table.FontCell();
    const DotBox cell{0, 0, table.cell.width, table.cell.height};
    if (table.room == 0) return cell;
    const DotBox shown = BoxAround({table.room, table.room, font.width, font.height}, table.reach);
    const int left = std::max(shown.left, 0);
    const int top = std::max(shown.top, 0);
    return {left, top, std::min(shown.left + shown.width, cell.width) - left,
            std::min(shown.top + shown.height, cell.height) - top};
}

namespace {

/// The part of a glyph's `drawn` cell that a drawing of it shows: ShownBox, cut to the
/// glyph's width.
DotBox ShownPart(const GlyphTable& table, std::size_t glyph) {
    DotBox shown = ShownBox(table);
    const int width = table.glyphs[glyph].width;
    if (width > 0 && width < shown.left + shown.width) {
        shown.width = std::max(width - shown.left, 1);
    }
    return shown;
}

}  // namespace

Coverage LevelsAsDrawn(const GlyphTable& table, std::size_t glyph) {
    const Coverage cell =
        table.layout->readBackCoverage(table.BytesOf(glyph), table.cell.width, table.cell.height);
    const DotBox part = ShownPart(table, glyph);
    if (part == DotBox{0, 0, cell.Width(), cell.Height()}) return cell;
    Coverage shown(part.width, part.height);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) shown.Set(x, y, cell.At(part.left + x, part.top + y));
    }
    return shown;
}

std::vector<KerningPair> KerningPairsOf(const GlyphTable& table, const FontSource& font) {
    constexpr char32_t kKernedBelow = 0x530;
    std::vector<std::uint32_t> kerned;
    for (std::size_t n = 0; n < table.glyphs.size(); ++n) {
        const char32_t codePoint = table.CharacterOf(table.glyphs[n]).codePoint;
        if (codePoint != 0 && codePoint < kKernedBelow) {
            kerned.push_back(static_cast<std::uint32_t>(n));
        }
    }
    std::vector<KerningPair> pairs;
    for (const std::uint32_t left : kerned) {
        for (const std::uint32_t right : kerned) {
            const int sixteenths = font.KerningOf(table.CharacterOf(table.glyphs[left]).codePoint,
                                                  table.CharacterOf(table.glyphs[right]).codePoint);
            if (sixteenths != 0) pairs.push_back({left, right, sixteenths});
        }
    }
    return pairs;
}

Bitmap GlyphAsDrawn(const GlyphTable& table, std::size_t glyph) {
    const Bitmap cell =
        table.layout->readBack(table.BytesOf(glyph), table.cell.width, table.cell.height);
    const DotBox part = ShownPart(table, glyph);
    if (part == DotBox{0, 0, cell.Width(), cell.Height()}) return cell;
    Bitmap shown(part.width, part.height);
    for (int y = 0; y < part.height; ++y) {
        for (int x = 0; x < part.width; ++x) {
            shown.SetDot(x, y, cell.Dot(part.left + x, part.top + y));
        }
    }
    return shown;
}

GlyphTable BuildTable(std::vector<TextCharacter> characters, const FontSource& font, CellSize cell,
                      const Layout& layout, IndexCodes codes, GlyphWidths widths) {
    GlyphTable table;
    table.cell = cell;
    table.lines = font.Lines();
    table.layout = &layout;
    table.codes = codes;
    table.widths = widths;
    table.characters = std::move(characters);
    const std::span<const TextCharacter> all = table.characters;

    // Fonts that render their glyphs (FreeType's) are the slow ones, and they can be copied:
    // then each processor the program may use renders a run of the characters with a copy of
    // its own. More threads than those processors would only take turns: more CPU for the
    // same wait.
    const std::size_t cores = ProcessorsForThisProgram();
    std::vector<std::unique_ptr<FontSource>> copies;
    while (copies.size() + 1 < std::min(cores, all.size() / kCharactersPerThread)) {
        std::unique_ptr<FontSource> copy = font.Copy();
        if (!copy) break;
        copies.push_back(std::move(copy));
    }
    const std::size_t partCount = copies.size() + 1;
    // Room for every glyph at once, each part's glyphs where its characters begin; the room
    // of characters without a glyph is closed up afterwards.
    const std::size_t glyphBytes = layout.byteCount(cell.width, cell.height);
    table.bytes.resize(all.size() * glyphBytes);
    const std::span<std::uint8_t> room = table.bytes;
    std::vector<TablePart> parts(partCount);
    std::vector<std::exception_ptr> failures(partCount);
    const auto begin = [&](std::size_t part) { return all.size() * part / partCount; };
    const auto build = [&](std::size_t part, const FontSource& source) {
        try {
            parts[part] = BuildPart(all.subspan(begin(part), begin(part + 1) - begin(part)),
                                    begin(part), source, layout, codes, widths,
                                    room.subspan(begin(part) * glyphBytes), glyphBytes);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> workers;
        for (std::size_t part = 1; part < partCount; ++part) {
            try {
                workers.emplace_back(build, part, std::cref(*copies[part - 1]));
            } catch (const std::system_error&) {
                build(part, *copies[part - 1]);  // no thread to be had: on this one, then
            }
        }
        build(0, font);
    }  // the workers are joined here
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }

    std::size_t written = 0;
    for (std::size_t part = 0; part < partCount; ++part) {
        const std::size_t bytes = parts[part].glyphs.size() * glyphBytes;
        const std::size_t from = begin(part) * glyphBytes;
        if (from != written && bytes > 0) {
            std::memmove(table.bytes.data() + written, table.bytes.data() + from, bytes);
        }
        written += bytes;
    }
    table.bytes.resize(written);
    for (const TablePart& part : parts) table.reach = BoxAround(table.reach, part.reach);
    if (partCount == 1) {
        table.glyphs = std::move(parts[0].glyphs);
        table.problems = std::move(parts[0].problems);
    } else {
        for (TablePart& part : parts) {
            table.glyphs.insert(table.glyphs.end(), part.glyphs.begin(), part.glyphs.end());
            table.problems.insert(table.problems.end(), part.problems.begin(), part.problems.end());
            part = {};  // freed as soon as it is copied
        }
    }
    // Problems are named in the order of the text, whatever order the glyphs are in.
    std::ranges::stable_sort(table.problems, {}, [&](const GlyphProblem& problem) {
        const TextPosition& at = table.CharacterOf(problem).at;
        return std::tuple(at.source, at.line, at.column);
    });
    return table;
}

std::vector<GlyphString> SpellInGlyphs(
    std::vector<TextLine>&& lines, const std::vector<TextCharacter>& lineCharacters,
    const GlyphTable& table, const std::function<std::string(const TextPosition&)>& where) {
    // What each different character of the lines is in the table: a glyph, or one of the
    // characters without one.
    struct InTable {
        std::uint32_t index;
        bool glyph;
    };
    std::unordered_map<std::uint64_t, InTable> inTable;
    for (std::uint32_t glyph = 0; glyph < table.glyphs.size(); ++glyph) {
        inTable.try_emplace(CharacterKey(table.CharacterOf(table.glyphs[glyph])),
                            InTable{glyph, true});
    }
    for (const GlyphProblem& problem : table.problems) {
        inTable.try_emplace(CharacterKey(table.CharacterOf(problem)),
                            InTable{static_cast<std::uint32_t>(problem.character), false});
    }
    std::vector<std::optional<InTable>> inTableOf(lineCharacters.size());
    for (std::size_t n = 0; n < lineCharacters.size(); ++n) {
        const auto found = inTable.find(CharacterKey(lineCharacters[n]));
        if (found != inTable.end()) inTableOf[n] = found->second;
    }
    std::vector<GlyphString> strings;
    strings.reserve(lines.size());
    for (TextLine& line : lines) {
        GlyphString string;
        string.where = where(line.at);
        string.glyphs.reserve(line.characters.size());
        for (const std::uint32_t character : line.characters) {
            const std::optional<InTable>& found = inTableOf[character];
            if (found && found->glyph) {
                string.glyphs.push_back(found->index);
            } else if (found) {
                string.leftOut.push_back(
                    {static_cast<std::uint32_t>(string.glyphs.size()), found->index});
            }
        }
        strings.push_back(std::move(string));
        line.characters = {};
    }
    return strings;
}

std::string StringText(const GlyphTable& table, const GlyphString& string, TextEncoding encoding) {
    const auto append = [&](std::string& text, const TextCharacter& character) {
        text += encoding == TextEncoding::Utf8 ? character.utf8.View() : character.gbk.View();
    };
    std::string text;
    auto leftOut = string.leftOut.begin();
    for (std::size_t n = 0; n <= string.glyphs.size(); ++n) {
        for (; leftOut != string.leftOut.end() && leftOut->before == n; ++leftOut) {
            append(text, table.characters[leftOut->character]);
        }
        if (n < string.glyphs.size())
            append(text, table.CharacterOf(table.glyphs[string.glyphs[n]]));
    }
    return text;
}

}  // namespace drelvo
