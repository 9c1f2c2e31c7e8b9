// A u8g2 font: the byte array that u8g2's setFont takes, as its font decoder (u8g2_font.c)
// reads it. 23 bytes of the font's sizes, then the glyphs of the code points to 0xFF, each its
// code, its size in bytes and its bits, ended by two 0 bytes; then a table of where each run of
// glyphs of the other code points begins and the last code point it holds, and those glyphs,
// each its code point in two bytes, ended by two 0 bytes. A glyph's bits, from each byte's
// lowest: its box's width and height, its offsets from the pen on the baseline and its advance,
// then the dots of its box row after row as pairs of runs, blank then lit, each pair once and
// then a 1 bit each time it repeats, a 0 bit after. Black and white only; code points to U+FFFF.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/gbk_text.h"
#include "glyph/output/c_declarations.h"
#include "glyph/output/writer_parts.h"

namespace drelvo {
namespace {

constexpr std::size_t kHeaderBytes = 23;
/// A glyph's size is one byte, its code and the size itself included.
constexpr std::size_t kMostGlyphBytes = 255;
/// The glyphs after the codes to 0xFF are found through a table of runs of this many, as in
/// u8g2's own fonts: a few table entries to read, then at most this many glyphs to step over.
constexpr std::size_t kGlyphsPerRun = 100;

/// A glyph as u8g2 places it: its box from the pen on the baseline (y: the box's bottom row
/// above the baseline, up positive), its advance, and the runs of its dots row after row.
struct U8g2Glyph {
    char32_t codePoint = 0;
    std::size_t tableGlyph = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    int advance = 0;
    /// Blank dots then lit ones, however long.
    std::vector<std::pair<unsigned, unsigned>> runs;
};

/// The bits a glyph's box and advance are written in: unsigned for the sizes, signed for the
/// offsets and the advance.
struct FieldBits {
    int width = 1;
    int height = 1;
    int x = 1;
    int y = 1;
    int advance = 1;
};

/// Bits from each byte's lowest, as u8g2 reads them.
class BitWriter {
  public:
    void Put(unsigned value, int bits) {
        for (int n = 0; n < bits; ++n, ++m_used) {
            if (m_used == 8) {
                m_bytes.push_back(0);
                m_used = 0;
            }
            if ((value >> n) & 1U)
                m_bytes.back() = static_cast<std::uint8_t>(m_bytes.back() | 1U << m_used);
        }
    }
    void PutSigned(int value, int bits) {
        Put(static_cast<unsigned>(value + (1 << (bits - 1))), bits);
    }
    std::vector<std::uint8_t> Bytes() const { return m_bytes; }

  private:
    std::vector<std::uint8_t> m_bytes;
    int m_used = 8;
};

/// Calls `pair(blank, lit, repeat)` for each pair of runs of `runs` as the decoder takes them:
/// no run longer than its field holds, and `repeat` for a pair the same as the one before.
template <typename Pair>
void EachCodedPair(const std::vector<std::pair<unsigned, unsigned>>& runs, int blankBits,
                   int litBits, Pair pair) {
    const unsigned mostBlank = (1U << blankBits) - 1;
    const unsigned mostLit = (1U << litBits) - 1;
    bool first = true;
    std::pair<unsigned, unsigned> last;
    const auto emit = [&](unsigned blank, unsigned lit) {
        pair(blank, lit, !first && last == std::pair{blank, lit});
        first = false;
        last = {blank, lit};
    };
    for (auto [blank, lit] : runs) {
        for (; blank > mostBlank; blank -= mostBlank) emit(mostBlank, 0);
        for (; lit > mostLit; lit -= mostLit, blank = 0) emit(blank, mostLit);
        if (blank != 0 || lit != 0) emit(blank, lit);
    }
}

/// The bits of a glyph after its code and size.
std::vector<std::uint8_t> GlyphBits(const U8g2Glyph& glyph, const FieldBits& fields, int blankBits,
                                    int litBits) {
    BitWriter bits;
    bits.Put(static_cast<unsigned>(glyph.width), fields.width);
    bits.Put(static_cast<unsigned>(glyph.height), fields.height);
    bits.PutSigned(glyph.x, fields.x);
    bits.PutSigned(glyph.y, fields.y);
    bits.PutSigned(glyph.advance, fields.advance);
    if (glyph.width == 0) return bits.Bytes();
    bool any = false;
    EachCodedPair(glyph.runs, blankBits, litBits, [&](unsigned blank, unsigned lit, bool repeat) {
        if (repeat) {
            bits.Put(1, 1);
            return;
        }
        if (any) bits.Put(0, 1);
        bits.Put(blank, blankBits);
        bits.Put(lit, litBits);
        any = true;
    });
    bits.Put(0, 1);
    return bits.Bytes();
}

/// The bits the runs of `glyph` take at these widths of the run fields.
std::size_t RunBits(const U8g2Glyph& glyph, int blankBits, int litBits) {
    if (glyph.width == 0) return 0;
    // Each pair but the first ends the repeats of the one before with a 0 bit, and the last
    // ends its own.
    std::size_t bits = 0;
    EachCodedPair(glyph.runs, blankBits, litBits, [&](unsigned, unsigned, bool repeat) {
        bits += repeat ? 1 : 1 + static_cast<std::size_t>(blankBits + litBits);
    });
    return bits;
}

/// The glyphs of `table` as u8g2 places them in boxes of `boxes`, by code point.
std::vector<U8g2Glyph> U8g2GlyphsOf(const GlyphTable& table, GlyphBoxes boxes) {
    const int baseline = table.lines.baseline;
    const auto [above, below] = LineOf(table, InkBoxesOf(table));
    std::vector<U8g2Glyph> glyphs;
    for (const CodePointGlyph& entry : GlyphsByCodePoint(table)) {
        const TableGlyph& tableGlyph = table.glyphs[entry.glyph];
        const Coverage levels = table.layout->readBackCoverage(table.BytesOf(entry.glyph),
                                                               table.cell.width, table.cell.height);
        const DotBox ink = levels.CoveredBox();
        DotBox box = ink;
        int pen = tableGlyph.penX;
        int advance = tableGlyph.advance;
        if (boxes == GlyphBoxes::Cell) {
            // The font's cell as it is, at the cell's pitch: the pen at its left.
            box = {table.room, baseline - above, table.FontCell().width, above + below};
            pen = table.room;
            advance = table.FontCell().width;
        } else if (boxes == GlyphBoxes::Height) {
            // From the pen to its advance, and the ink wherever it reaches past them.
            const int left = ink.Empty() ? pen : std::min(pen, ink.left);
            const int right =
                ink.Empty() ? pen + advance : std::max(pen + advance, ink.left + ink.width);
            box = {left, baseline - above, right - left, above + below};
        }
        U8g2Glyph glyph;
        glyph.codePoint = entry.codePoint;
        glyph.tableGlyph = entry.glyph;
        glyph.advance = advance;
        if (box.width > 0 && box.height > 0) {
            glyph.width = box.width;
            glyph.height = box.height;
            glyph.x = box.left - pen;
            glyph.y = baseline - (box.top + box.height);
            std::pair<unsigned, unsigned> run{0, 0};
            for (int row = box.top; row < box.top + box.height; ++row) {
                for (int column = box.left; column < box.left + box.width; ++column) {
                    const bool inCell = row >= 0 && row < table.cell.height && column >= 0 &&
                                        column < table.cell.width;
                    if (inCell && levels.At(column, row) != 0) {
                        ++run.second;
                        continue;
                    }
                    if (run.second != 0) {
                        glyph.runs.push_back(run);
                        run = {0, 0};
                    }
                    ++run.first;
                }
            }
            if (run.first != 0 || run.second != 0) glyph.runs.push_back(run);
        }
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

FieldBits FieldBitsOf(const std::vector<U8g2Glyph>& glyphs) {
    int width = 0, height = 0, leastX = 0, mostX = 0, leastY = 0, mostY = 0, leastAdvance = 0,
        mostAdvance = 0;
    for (const U8g2Glyph& glyph : glyphs) {
        width = std::max(width, glyph.width);
        height = std::max(height, glyph.height);
        leastX = std::min(leastX, glyph.x);
        mostX = std::max(mostX, glyph.x);
        leastY = std::min(leastY, glyph.y);
        mostY = std::max(mostY, glyph.y);
        leastAdvance = std::min(leastAdvance, glyph.advance);
        mostAdvance = std::max(mostAdvance, glyph.advance);
    }
    return {UnsignedBits(width), UnsignedBits(height), SignedBits(leastX, mostX),
            SignedBits(leastY, mostY), SignedBits(leastAdvance, mostAdvance)};
}

/// The widths of the run fields that make the glyphs smallest, in whole bytes each.
std::pair<int, int> BestRunBits(const std::vector<U8g2Glyph>& glyphs, const FieldBits& fields) {
    const std::size_t fieldBits = static_cast<std::size_t>(fields.width + fields.height + fields.x +
                                                           fields.y + fields.advance);
    std::pair<int, int> best{2, 2};
    std::size_t bestBytes = SIZE_MAX;
    for (int blankBits = 1; blankBits <= 8; ++blankBits) {
        for (int litBits = 1; litBits <= 8; ++litBits) {
            std::size_t bytes = 0;
            for (const U8g2Glyph& glyph : glyphs) {
                bytes += (fieldBits + RunBits(glyph, blankBits, litBits) + 7) / 8;
            }
            if (bytes < bestBytes) {
                bestBytes = bytes;
                best = {blankBits, litBits};
            }
        }
    }
    return best;
}

/// A u8g2 font as bytes, in the pieces its text shows: each glyph, and the parts between.
struct U8g2Font {
    struct Piece {
        std::size_t from;
        std::size_t to;
        std::string caption;               ///< for a part that is no glyph
        const U8g2Glyph* glyph = nullptr;  ///< for a glyph
    };
    std::vector<std::uint8_t> bytes;
    std::vector<Piece> pieces;
    /// Why u8g2 cannot read it: a glyph or an offset past its field; empty when it can.
    std::string problem;
};

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

std::string CodeName(char32_t codePoint) {
    return codePoint <= 0xFF ? "0x" + HexDigits(codePoint, 2) : "U+" + HexDigits(codePoint, 4);
}

/// The top of the glyph of `codePoint` above the baseline and its bottom, or the line's
/// without it: what u8g2 measures a text's height by.
std::pair<int, int> ExtentOf(const std::vector<U8g2Glyph>& glyphs, char32_t codePoint,
                             const LibraryLine& line) {
    for (const U8g2Glyph& glyph : glyphs) {
        if (glyph.codePoint == codePoint && glyph.height > 0) {
            return {glyph.y + glyph.height, glyph.y};
        }
    }
    return {line.above, -line.below};
}

U8g2Font FontOf(const GlyphTable& table, const std::vector<U8g2Glyph>& glyphs, GlyphBoxes boxes) {
    const FieldBits fields = FieldBitsOf(glyphs);
    const std::pair<int, int> runBits = BestRunBits(glyphs, fields);
    const int blankBits = runBits.first;
    const int litBits = runBits.second;
    // The box of every glyph's box.
    int left = 0, bottom = 0, right = 0, top = 0;
    bool first = true;
    for (const U8g2Glyph& glyph : glyphs) {
        if (glyph.width == 0) continue;
        left = first ? glyph.x : std::min(left, glyph.x);
        bottom = first ? glyph.y : std::min(bottom, glyph.y);
        right = first ? glyph.x + glyph.width : std::max(right, glyph.x + glyph.width);
        top = first ? glyph.y + glyph.height : std::max(top, glyph.y + glyph.height);
        first = false;
    }
    const LibraryLine line = LineOf(table, InkBoxesOf(table));
    const int capital = ExtentOf(glyphs, U'A', line).first;
    const int descender = ExtentOf(glyphs, U'g', line).second;
    const auto [bracketTop, bracketBottom] = ExtentOf(glyphs, U'(', line);
    const int mode = boxes == GlyphBoxes::Ink ? 0 : boxes == GlyphBoxes::Height ? 1 : 2;
    U8g2Font font;
    std::vector<std::uint8_t>& bytes = font.bytes;
    bytes = {Byte(static_cast<int>(glyphs.size())),
             Byte(mode),
             Byte(blankBits),
             Byte(litBits),
             Byte(fields.width),
             Byte(fields.height),
             Byte(fields.x),
             Byte(fields.y),
             Byte(fields.advance),
             Byte(right - left),
             Byte(top - bottom),
             Byte(left),
             Byte(bottom),
             Byte(capital),
             Byte(descender),
             Byte(bracketTop),
             Byte(bracketBottom),
             0,
             0,
             0,
             0,
             0,
             0};
    font.pieces.push_back({0, kHeaderBytes,
                           "the font: how its glyphs are written, its box and "
                           "line, where its glyphs begin"});
    const auto putWord = [&](std::size_t at, std::size_t value) {
        if (value > 0xFFFF && font.problem.empty()) {
            font.problem = "the glyphs to 0xff take " + std::to_string(value) +
                           " bytes, past the 65535 that u8g2's offsets reach (fewer of them)";
        }
        bytes[at] = static_cast<std::uint8_t>(value >> 8 & 0xFF);
        bytes[at + 1] = static_cast<std::uint8_t>(value & 0xFF);
    };
    const auto putGlyph = [&](const U8g2Glyph& glyph) {
        const std::vector<std::uint8_t> bits = GlyphBits(glyph, fields, blankBits, litBits);
        const std::size_t from = bytes.size();
        const std::size_t codeBytes = glyph.codePoint <= 0xFF ? 1 : 2;
        const std::size_t size = codeBytes + 1 + bits.size();
        if (size > kMostGlyphBytes && font.problem.empty()) {
            font.problem = "the glyph of " +
                           std::string(table.CharacterOf(table.glyphs[glyph.tableGlyph]).utf8) +
                           " (" + CodePointName(glyph.codePoint) + ") takes " +
                           std::to_string(size) + " bytes in u8g2's code, past the " +
                           std::to_string(kMostGlyphBytes) + " a glyph may (a smaller --size)";
        }
        if (codeBytes == 2) bytes.push_back(static_cast<std::uint8_t>(glyph.codePoint >> 8));
        bytes.push_back(static_cast<std::uint8_t>(glyph.codePoint & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(std::min(size, kMostGlyphBytes)));
        bytes.insert(bytes.end(), bits.begin(), bits.end());
        font.pieces.push_back({from, bytes.size(), {}, &glyph});
    };
    // Where the search of a code from 'A' and from 'a' begins: their first glyph, or the end.
    std::size_t fromA = SIZE_MAX, fromLowerA = SIZE_MAX;
    std::size_t next = 0;
    for (; next < glyphs.size() && glyphs[next].codePoint <= 0xFF; ++next) {
        const std::size_t at = bytes.size() - kHeaderBytes;
        if (fromA == SIZE_MAX && glyphs[next].codePoint >= U'A') fromA = at;
        if (fromLowerA == SIZE_MAX && glyphs[next].codePoint >= U'a') fromLowerA = at;
        putGlyph(glyphs[next]);
    }
    const std::size_t narrowEnd = bytes.size() - kHeaderBytes;
    putWord(17, std::min(fromA, narrowEnd));
    putWord(19, std::min(fromLowerA, narrowEnd));
    bytes.insert(bytes.end(), {0, 0});
    font.pieces.push_back({bytes.size() - 2, bytes.size(), "the end of the glyphs to 0xff"});
    const std::size_t tableStart = bytes.size();
    putWord(21, tableStart - kHeaderBytes);

    // The table of runs: each entry the step from the one before (from the table, for the
    // first) to its run's first glyph, and the last code point of the run; the last one says
    // 0xFFFF, so that every search ends in it.
    const std::size_t wide = glyphs.size() - next;
    const std::size_t runs = std::max<std::size_t>(1, (wide + kGlyphsPerRun - 1) / kGlyphsPerRun);
    bytes.resize(bytes.size() + 4 * runs, 0);
    font.pieces.push_back({tableStart, bytes.size(),
                           "where each run of " + std::to_string(kGlyphsPerRun) +
                               " glyphs past 0xff begins, and its last code point"});
    std::size_t stepFrom = tableStart;
    for (std::size_t n = 0; n < std::max<std::size_t>(wide, 1); ++n) {
        const std::size_t run = n / kGlyphsPerRun;
        if (n % kGlyphsPerRun == 0) {
            putWord(tableStart + 4 * run, bytes.size() - stepFrom);
            putWord(tableStart + 4 * run + 2, 0xFFFF);
            stepFrom = bytes.size();
        }
        if (wide == 0) break;
        const U8g2Glyph& glyph = glyphs[next + n];
        if (run + 1 < runs) putWord(tableStart + 4 * run + 2, glyph.codePoint);
        putGlyph(glyph);
    }
    bytes.insert(bytes.end(), {0, 0});
    font.pieces.push_back({bytes.size() - 2, bytes.size(), "the end of the glyphs"});
    return font;
}

void U8g2FontText(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    const std::vector<U8g2Glyph> glyphs = U8g2GlyphsOf(table, style.boxes);
    const U8g2Font font = FontOf(table, glyphs, style.boxes);
    const std::string& name = style.name;
    const char* boxWords = style.boxes == GlyphBoxes::Ink      ? "each glyph the box of its dots"
                           : style.boxes == GlyphBoxes::Height ? "each glyph the line's height"
                                                               : "each glyph the whole cell";
    std::string text = LibraryFontHeader(
        table, style,
        std::string("a u8g2 font, ") + boxWords + ", its glyphs found by code point; after\n * " +
            "u8g2.setFont(" + name + "), draw a UTF-8 text with u8g2.drawUTF8(x, y, \"...\")");
    // u8g2's header says where a font is kept (flash, on an AVR), so it comes first.
    text += "#ifndef U8G2_FONT_SECTION\n#error \"include U8g2lib.h (or u8g2.h in C) before " +
            name + "\"\n#endif\n\n";
    text += "const uint8_t " + name + "[" + std::to_string(font.bytes.size()) +
            "] U8G2_FONT_SECTION(\"" + name + "\") = {\n";
    for (const U8g2Font::Piece& piece : font.pieces) {
        if (!piece.glyph) {
            text += "    /* " + piece.caption + " */\n";
            AppendByteLines(text, std::span(font.bytes).subspan(piece.from, piece.to - piece.from));
            continue;
        }
        const TextCharacter& character = table.CharacterOf(table.glyphs[piece.glyph->tableGlyph]);
        const std::string_view shown =
            style.encoding == TextEncoding::Utf8 ? character.utf8 : character.gbk;
        text += "    /* " + CodeName(piece.glyph->codePoint) +
                (shown.empty() ? "" : " " + CommentText(shown, true)) + " */\n";
        if (style.preview) {
            text += DrawnGlyph(table, piece.glyph->tableGlyph, [](const auto& drawn) {
                return ArtLines(drawn, "    /* ", " */", "\n");
            });
        }
        AppendByteLines(text, std::span(font.bytes).subspan(piece.from, piece.to - piece.from));
        PassOnWhenFull(text, sink);
    }
    text += "};\n";
    sink(text);
}

std::optional<std::string> U8g2Problem(const TableRequest& request) {
    if (request.style.storage != "const") {
        return std::string(
            "--format u8g2 keeps its font where u8g2 reads it (U8G2_FONT_SECTION): --storage is "
            "for c");
    }
    if (request.bitsPerDot != 1) {
        return std::string("a u8g2 font is black and white: --format u8g2 takes --bpp 1");
    }
    return std::nullopt;
}

std::optional<std::string> U8g2TableProblem(const GlyphTable& table, const TableStyle& style) {
    const std::vector<CodePointGlyph> byCodePoint = GlyphsByCodePoint(table);
    if (!byCodePoint.empty() && byCodePoint.back().codePoint > 0xFFFF) {
        return "u8g2 finds glyphs by 16-bit codes: the character U+" +
               HexDigits(byCodePoint.back().codePoint, 5) +
               " is past U+FFFF (leave it out of the text)";
    }
    const std::vector<U8g2Glyph> glyphs = U8g2GlyphsOf(table, style.boxes);
    if (std::string problem = FontOf(table, glyphs, style.boxes).problem; !problem.empty()) {
        return problem;
    }
    return std::nullopt;
}

}  // namespace

constinit const Writer kU8g2Writer{
    .name = "u8g2",
    .label = "a u8g2 font: a byte array in C for setFont, drawn with drawUTF8",
    .write = nullptr,
    .writeArt = nullptr,
    .writeTable = U8g2FontText,
    .text = true,
    .glyphAlone = false,
    .ownBoxes = true,
    .strings = false,
    .widths = false,
    .boxes = true,
    .fileKind = "C source",
    .filePattern = "*.h;*.c",
    .extension = ".h",
    .problem = U8g2Problem,
    .tableProblem = U8g2TableProblem,
};

}  // namespace drelvo
