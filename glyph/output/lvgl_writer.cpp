// An LVGL font: the C source of an lv_font_t for LVGL's own font engine (lv_font_fmt_txt), as
// LVGL's documentation of that format describes it. Each glyph is its ink box, its levels
// packed at the table's bits a dot, row after row, the first dot in the top bits; found by its
// Unicode code point through character maps; placed by its offsets from the pen on the
// baseline. The same file builds with LVGL 9 and LVGL 8, through the version checks LVGL's own
// fonts make.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "glyph/output/c_declarations.h"
#include "glyph/output/writer_parts.h"

namespace drelvo {
namespace {

/// A character map: a range of code points and how they find their glyphs.
struct CharacterMap {
    char32_t first;
    char32_t last;
    std::size_t firstGlyph;  ///< the index of the first's glyph in the font's list, from 1
    bool dense;              ///< every code point of the range has a glyph (format 0, tiny)
    std::vector<char32_t> codePoints;  ///< of a sparse one (sparse, tiny)
};

/// A run of consecutive code points this long is cheaper as a character map of its own than
/// as two bytes a code point in a sparse one.
constexpr std::size_t kDenseRun = 32;
/// A sparse map's code points are 16-bit offsets from its first.
constexpr char32_t kSparseSpan = 0xFFFF;

/// The character maps of `codePoints`, ascending and each once: long runs on their own,
/// everything else in sparse maps, each spanning at most kSparseSpan code points.
std::vector<CharacterMap> CharacterMaps(const std::vector<char32_t>& codePoints) {
    std::vector<CharacterMap> maps;
    std::size_t n = 0;
    while (n < codePoints.size()) {
        std::size_t end = n + 1;
        while (end < codePoints.size() && codePoints[end] == codePoints[end - 1] + 1) ++end;
        if (end - n >= kDenseRun) {
            maps.push_back({codePoints[n], codePoints[end - 1], n + 1, true, {}});
            n = end;
            continue;
        }
        // Into the sparse map before it, when one is there and reaches.
        if (maps.empty() || maps.back().dense || codePoints[n] - maps.back().first > kSparseSpan) {
            maps.push_back({codePoints[n], codePoints[n], n + 1, false, {}});
        }
        for (; n < end; ++n) {
            if (codePoints[n] - maps.back().first > kSparseSpan) {
                maps.push_back({codePoints[n], codePoints[n], n + 1, false, {}});
            }
            maps.back().codePoints.push_back(codePoints[n]);
            maps.back().last = codePoints[n];
        }
    }
    return maps;
}

/// Bits from each byte's top, as LVGL's decoder of compressed glyphs reads them.
class TopBitsWriter {
  public:
    explicit TopBitsWriter(std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    void Put(unsigned value, int bits) {
        for (int n = bits - 1; n >= 0; --n, ++m_used) {
            if (m_used == 8) {
                m_bytes.push_back(0);
                m_used = 0;
            }
            if ((value >> n) & 1U) {
                m_bytes.back() = static_cast<std::uint8_t>(m_bytes.back() | 0x80U >> m_used);
            }
        }
    }

  private:
    std::vector<std::uint8_t>& m_bytes;
    int m_used = 8;
};

/// The levels of `levels` inside `box` in LVGL's compression, appended to `bits` from a byte
/// of their own. Each row after the first is its difference from the row above (their XOR),
/// and the values, row after row, are then written as LVGL's decoder takes them: a value; the
/// same value again, which starts a repeat; a 1 bit for each more of it, up to ten; past ten,
/// a 1 bit and a count of up to 63 more in 6 bits, and the next value after them; before any
/// other value, a 0 bit.
void AppendCompressedBox(const Coverage& levels, const DotBox& box, int bitsPerDot,
                         std::vector<std::uint8_t>& bits) {
    std::vector<unsigned> values;
    for (int y = box.top; y < box.top + box.height; ++y) {
        for (int x = box.left; x < box.left + box.width; ++x) {
            const unsigned level = unsigned{levels.At(x, y)} >> (8 - bitsPerDot);
            const unsigned above =
                y == box.top ? 0 : unsigned{levels.At(x, y - 1)} >> (8 - bitsPerDot);
            values.push_back(level ^ above);
        }
    }
    constexpr int kPlainRepeats = 10;
    constexpr std::size_t kMostCounted = 63;
    TopBitsWriter out(bits);
    bool repeating = false;
    unsigned count = 0;
    unsigned previous = 0;
    for (std::size_t n = 0; n < values.size();) {
        const unsigned value = values[n];
        if (!repeating) {
            out.Put(value, bitsPerDot);
            repeating = n > 0 && value == previous;
            count = 0;
            previous = value;
            ++n;
        } else if (value != previous) {
            out.Put(0, 1);
            out.Put(value, bitsPerDot);
            previous = value;
            repeating = false;
            ++n;
        } else if (count < kPlainRepeats) {
            out.Put(1, 1);
            ++count;
            ++n;
        } else {
            std::size_t run = 0;
            while (n + run < values.size() && values[n + run] == previous && run < kMostCounted) {
                ++run;
            }
            out.Put(1, 1);
            out.Put(static_cast<unsigned>(run), 6);
            n += run;
            if (n < values.size()) {
                out.Put(values[n], bitsPerDot);
                previous = values[n];
                ++n;
            }
            repeating = false;
        }
    }
}

std::string Hex(std::uint32_t value) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string digits;
    do {
        digits.insert(digits.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return digits;
}

void LvglFont(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    const int bitsPerDot = table.layout->rule.bitsPerDot;
    const std::vector<CodePointGlyph> glyphs = GlyphsByCodePoint(table);

    const std::string& name = style.name;
    std::string text = LibraryFontHeader(
        table, style,
        "an LVGL font (lv_font_fmt_txt), its glyphs found by Unicode code point, " +
            std::to_string(bitsPerDot) + (bitsPerDot == 1 ? " bit" : " bits") + " a dot");
    text +=
        "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n#include \"lvgl/lvgl.h\"\n"
        "#endif\n\n";
    // Without its decoder LVGL only logs a warning and draws nothing.
    if (style.compressed) {
        text += "#if !LV_USE_FONT_COMPRESSED\n#error \"" + name +
                "'s glyphs are compressed: set LV_USE_FONT_COMPRESSED to 1 in lv_conf.h\"\n"
                "#endif\n\n";
    }

    // The bitmaps, each glyph's box from a byte of its own.
    std::vector<std::uint32_t> starts;
    std::vector<DotBox> boxes;
    std::vector<std::uint8_t> bits;
    text += "/* The glyphs' dots, their boxes row after row, " + std::to_string(bitsPerDot) +
            (bitsPerDot == 1 ? " bit" : " bits") + " a dot, the first dot in the top bits" +
            (style.compressed ? ", in LVGL's compression" : "") +
            " */\n"
            "static LV_ATTRIBUTE_LARGE_CONST const uint8_t glyph_bitmap[] = {\n";
    for (const CodePointGlyph& glyph : glyphs) {
        const Coverage levels = table.layout->readBackCoverage(table.BytesOf(glyph.glyph),
                                                               table.cell.width, table.cell.height);
        boxes.push_back(CoveredBox(levels));
        starts.push_back(static_cast<std::uint32_t>(bits.size()));
        const std::size_t from = bits.size();
        if (style.compressed) {
            AppendCompressedBox(levels, boxes.back(), bitsPerDot, bits);
        } else {
            AppendPackedBox(levels, boxes.back(), bitsPerDot, bits);
        }
        text += "    /* U+" + Hex(glyph.codePoint) + " " +
                CommentText(GlyphCaption(table, table.glyphs[glyph.glyph], style), true) + " */\n";
        if (style.preview) {
            text += DrawnGlyph(table, glyph.glyph, [](const auto& drawn) {
                return ArtLines(drawn, "    /* ", " */", "\n");
            });
        }
        AppendByteLines(text, std::span(bits).subspan(from));
        PassOnWhenFull(text, sink);
    }
    if (bits.empty()) text += "    0\n";
    text += "};\n\n";
    if (bits.size() >= (std::size_t{1} << 20)) {
        text += "#if !LV_FONT_FMT_TXT_LARGE\n#error \"" + name + " has " +
                std::to_string(bits.size()) +
                " bytes of glyphs, past the 1 MB that LVGL's glyph descriptions reach: set "
                "LV_FONT_FMT_TXT_LARGE to 1 in lv_conf.h\"\n#endif\n\n";
    }

    // Where each glyph stands: LVGL's offsets run right from the pen and up from the baseline
    // to the box's foot; advances are in sixteenths of a dot.
    const int baseline = table.lines.baseline;
    text +=
        "/* Each glyph: its dots, advance (in 1/16 dot), box and offsets from the pen */\n"
        "static const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = {\n"
        "    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0},"
        " /* none: id 0 */\n";
    for (std::size_t n = 0; n < glyphs.size(); ++n) {
        const CodePointGlyph& glyph = glyphs[n];
        const DotBox& box = boxes[n];
        const TableGlyph& placed = table.glyphs[glyph.glyph];
        const bool blank = box.Empty();
        const int offsetX = blank ? 0 : box.left - placed.penX;
        const int offsetY = blank ? 0 : baseline - (box.top + box.height);
        text += "    {.bitmap_index = " + std::to_string(starts[n]) +
                ", .adv_w = " + std::to_string(placed.advance * 16) +
                ", .box_w = " + std::to_string(box.width) +
                ", .box_h = " + std::to_string(box.height) +
                ", .ofs_x = " + std::to_string(offsetX) + ", .ofs_y = " + std::to_string(offsetY) +
                "}, /* U+" + Hex(glyph.codePoint) + " */\n";
        PassOnWhenFull(text, sink);
    }
    text += "};\n\n";

    std::vector<char32_t> codePoints;
    for (const CodePointGlyph& glyph : glyphs) codePoints.push_back(glyph.codePoint);
    const std::vector<CharacterMap> maps = CharacterMaps(codePoints);
    for (std::size_t m = 0; m < maps.size(); ++m) {
        if (maps[m].dense) continue;
        text += "static const uint16_t unicode_list_" + std::to_string(m) + "[] = {";
        for (std::size_t n = 0; n < maps[m].codePoints.size(); ++n) {
            text += n % 8 == 0 ? "\n    " : " ";
            text += "0x" + Hex(maps[m].codePoints[n] - maps[m].first) + ",";
            PassOnWhenFull(text, sink);
        }
        text += "\n};\n\n";
    }
    text += "/* From code points to glyphs */\nstatic const lv_font_fmt_txt_cmap_t cmaps[] = {\n";
    for (std::size_t m = 0; m < maps.size(); ++m) {
        const CharacterMap& map = maps[m];
        text += "    {.range_start = " + std::to_string(map.first) +
                ", .range_length = " + std::to_string(map.last - map.first + 1) +
                ", .glyph_id_start = " + std::to_string(map.firstGlyph) + ",\n     " +
                (map.dense ? ".unicode_list = NULL, .glyph_id_ofs_list = NULL, .list_length = 0, "
                             ".type = LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY},\n"
                           : ".unicode_list = unicode_list_" + std::to_string(m) +
                                 ", .glyph_id_ofs_list = NULL, .list_length = " +
                                 std::to_string(map.codePoints.size()) +
                                 ", .type = LV_FONT_FMT_TXT_CMAP_SPARSE_TINY},\n");
    }
    if (maps.empty()) text += "    {0}\n";
    text += "};\n\n";

    // The line: the font's, and the cell's where its glyphs reach past the font's line.
    const auto [above, below] = LineOf(table);
    text +=
        "#if LVGL_VERSION_MAJOR == 8\nstatic lv_font_fmt_txt_glyph_cache_t cache;\n#endif\n\n"
        "static const lv_font_fmt_txt_dsc_t font_dsc = {\n"
        "    .glyph_bitmap = glyph_bitmap,\n"
        "    .glyph_dsc = glyph_dsc,\n"
        "    .cmaps = cmaps,\n"
        "    .kern_dsc = NULL,\n"
        "    .kern_scale = 0,\n"
        "    .cmap_num = " +
        std::to_string(maps.size()) +
        ",\n"
        "    .bpp = " +
        std::to_string(bitsPerDot) +
        ",\n"
        "    .kern_classes = 0,\n"
        "    .bitmap_format = " +
        std::string(style.compressed ? "1, /* compressed, each row XORed with the one above */"
                                     : "0,") +
        "\n"
        "#if LVGL_VERSION_MAJOR == 8\n    .cache = &cache,\n#endif\n};\n\n";
    const std::string& fallback = style.fallback;
    if (!fallback.empty()) text += "LV_FONT_DECLARE(" + fallback + ")\n\n";
    text += "/* Give it to a label with lv_obj_set_style_text_font(label, &" + name +
            ", 0); declare it elsewhere with LV_FONT_DECLARE(" + name +
            "). */\n"
            "const lv_font_t " +
            name +
            " = {\n"
            "    .get_glyph_dsc = lv_font_get_glyph_dsc_fmt_txt,\n"
            "    .get_glyph_bitmap = lv_font_get_bitmap_fmt_txt,\n"
            "    .line_height = " +
            std::to_string(above + below) +
            ",\n"
            "    .base_line = " +
            std::to_string(below) +
            ", /* from the line's foot */\n"
            "    .subpx = LV_FONT_SUBPX_NONE,\n"
            "    .underline_position = " +
            std::to_string(-std::min(below, 2)) +
            ",\n"
            "    .underline_thickness = 1,\n"
            "#if LV_VERSION_CHECK(9, 3, 0) || LVGL_VERSION_MAJOR >= 10\n"
            "    .static_bitmap = 1,\n"
            "#endif\n"
            "    .dsc = &font_dsc,\n"
            "#if LV_VERSION_CHECK(8, 2, 0) || LVGL_VERSION_MAJOR >= 9\n"
            "    .fallback = " +
            (fallback.empty() ? std::string("NULL") : "&" + fallback) +
            ", /* draws the characters this font lacks */\n"
            "#endif\n"
            "    .user_data = NULL,\n"
            "};\n";
    sink(text);
}

std::optional<std::string> LvglProblem(const TableRequest& request) {
    if (request.strings) {
        return std::string(
            "--strings spells lines in glyph indices, which an LVGL font has no "
            "place for: LVGL draws texts by their code points");
    }
    // LVGL 9 decompresses 2, 3 and 4 bits a dot alone.
    const int bitsPerDot = request.bitsPerDot;
    if (request.style.compressed && bitsPerDot != 2 && bitsPerDot != 4) {
        return "LVGL draws compressed glyphs of 2 or 4 bits a dot (its 3 aside), not " +
               std::to_string(bitsPerDot) + ": --compress takes --bpp 2 or 4";
    }
    return std::nullopt;
}

std::optional<std::string> LvglTableProblem(const GlyphTable& table, const TableStyle&) {
    // Glyph ids and character maps count in 16 bits.
    if (table.glyphs.size() >= 0xFFFF) {
        return "an LVGL font holds fewer than 65,535 glyphs, and the texts have " +
               std::to_string(table.glyphs.size()) + "; add --unique, or make several fonts";
    }
    return std::nullopt;
}

}  // namespace

constinit const Writer kLvglWriter{
    .name = "lvgl",
    .label = "an LVGL font: the C source of an lv_font_t (LVGL 9 and 8)",
    .write = nullptr,
    .writeArt = nullptr,
    .writeTable = LvglFont,
    .text = true,
    .glyphAlone = false,
    .widths = false,
    .fallback = true,
    .compresses = true,
    .fileKind = "C source",
    .filePattern = "*.c",
    .extension = ".c",
    .problem = LvglProblem,
    .tableProblem = LvglTableProblem,
};

}  // namespace drelvo
