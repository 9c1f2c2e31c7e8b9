// An LVGL font: the C source of an lv_font_t for LVGL's own font engine (lv_font_fmt_txt), as
// LVGL's documentation of that format describes it. Each glyph is its ink box, its levels
// packed at the table's bits a dot, row after row, the first dot in the top bits; found by its
// Unicode code point through character maps; placed by its offsets from the pen on the
// baseline. The same file builds with LVGL 9 and LVGL 8, through the version checks LVGL's own
// fonts make.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "glyph/output/c_declarations.h"
#include "glyph/output/picture_parts.h"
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
/// A glyph's bitmap index is 20 bits, unless LVGL is built for large fonts.
constexpr std::size_t kMostBitmapBytes = (std::size_t{1} << 20) - 1;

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

/// A glyph of an LVGL font: its box of covered dots, where LVGL places it from the pen on the
/// baseline (right and up to the box's foot), and its bitmap from a byte of its own.
struct LvglGlyph {
    CodePointGlyph entry;
    DotBox box;
    int advance = 0;  ///< in whole dots
    int offsetX = 0;
    int offsetY = 0;
    std::vector<std::uint8_t> bitmap;
};

/// The covered dots' box of each of `glyphs`.
std::vector<DotBox> BoxesOf(const std::vector<LvglGlyph>& glyphs) {
    std::vector<DotBox> boxes;
    boxes.reserve(glyphs.size());
    for (const LvglGlyph& glyph : glyphs) boxes.push_back(glyph.box);
    return boxes;
}

std::vector<LvglGlyph> LvglGlyphsOf(const GlyphTable& table, bool compressed) {
    const int bitsPerDot = table.layout->rule.bitsPerDot;
    const int baseline = table.lines.baseline;
    std::vector<LvglGlyph> glyphs;
    for (const CodePointGlyph& entry : GlyphsByCodePoint(table)) {
        const Coverage levels = table.layout->readBackCoverage(table.BytesOf(entry.glyph),
                                                               table.cell.width, table.cell.height);
        LvglGlyph glyph;
        glyph.entry = entry;
        glyph.box = levels.CoveredBox();
        const TableGlyph& placed = table.glyphs[entry.glyph];
        glyph.advance = placed.advance;
        if (!glyph.box.Empty()) {
            glyph.offsetX = glyph.box.left - placed.penX;
            glyph.offsetY = baseline - (glyph.box.top + glyph.box.height);
        }
        if (compressed) {
            AppendCompressedBox(levels, glyph.box, bitsPerDot, glyph.bitmap);
        } else {
            AppendPackedBox(levels, glyph.box, bitsPerDot, glyph.bitmap);
        }
        glyphs.push_back(std::move(glyph));
    }
    return glyphs;
}

/// The character maps of `glyphs`.
std::vector<CharacterMap> MapsOf(const std::vector<LvglGlyph>& glyphs) {
    std::vector<char32_t> codePoints;
    for (const LvglGlyph& glyph : glyphs) codePoints.push_back(glyph.entry.codePoint);
    return CharacterMaps(codePoints);
}

/// A kerning pair by LVGL's glyph ids (from 1, in code point order).
struct KernedIds {
    std::uint32_t left;
    std::uint32_t right;
    int sixteenths;
};

std::vector<KernedIds> KerningByIds(const GlyphTable& table, const std::vector<LvglGlyph>& glyphs) {
    std::vector<std::uint32_t> ids(table.glyphs.size(), 0);
    for (std::size_t n = 0; n < glyphs.size(); ++n) {
        ids[glyphs[n].entry.glyph] = static_cast<std::uint32_t>(n + 1);
    }
    std::vector<KernedIds> kerning;
    for (const KerningPair& pair : table.kerning) {
        if (ids[pair.left] != 0 && ids[pair.right] != 0) {
            kerning.push_back({ids[pair.left], ids[pair.right], pair.sixteenths});
        }
    }
    std::ranges::sort(kerning, {},
                      [](const KernedIds& pair) { return std::pair(pair.left, pair.right); });
    return kerning;
}

/// The kern_scale that lets every value of `kerning` stand in a signed byte: each is kept as
/// its sixteenths times 16 / kern_scale.
int KernScaleOf(const std::vector<KernedIds>& kerning) {
    int scale = 16;
    for (const KernedIds& pair : kerning) {
        while (std::abs(pair.sixteenths) * 16 > 127 * scale) scale *= 2;
    }
    return scale;
}

int KernValue(const KernedIds& pair, int scale) {
    return static_cast<int>(std::lround(pair.sixteenths * 16.0 / scale));
}

void LvglFont(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    const int bitsPerDot = table.layout->rule.bitsPerDot;
    const std::vector<LvglGlyph> glyphs = LvglGlyphsOf(table, style.compressed);

    const std::string& name = style.name;
    std::string text = LibraryFontHeader(
        table, style,
        "an LVGL font (lv_font_fmt_txt), its glyphs found by Unicode code point, " +
            std::to_string(bitsPerDot) + (bitsPerDot == 1 ? " bit" : " bits") + " a dot");
    text +=
        "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n#include \"lvgl/lvgl.h\"\n"
        "#endif\n\n";
    // LVGL 9.0 to 9.2 leave the bitmap of such a glyph undrawn, and draw what the buffer held.
    if (bitsPerDot == 8) {
        text +=
            "#if LVGL_VERSION_MAJOR == 9 && LVGL_VERSION_MINOR < 3\n#error \"LVGL 9.0 to 9.2 "
            "draw no glyphs of 8 bits a dot: make the font with --bpp 4, or use LVGL 9.3 or "
            "8\"\n#endif\n\n";
    }
    // Without its decoder LVGL only logs a warning and draws nothing.
    if (style.compressed) {
        text += "#if !LV_USE_FONT_COMPRESSED\n#error \"" + name +
                "'s glyphs are compressed: set LV_USE_FONT_COMPRESSED to 1 in lv_conf.h\"\n"
                "#endif\n\n";
    }

    // The bitmaps, each glyph's box from a byte of its own.
    std::vector<std::size_t> starts;
    std::size_t bitmapBytes = 0;
    text += "/* The glyphs' dots, their boxes row after row, " + std::to_string(bitsPerDot) +
            (bitsPerDot == 1 ? " bit" : " bits") + " a dot, the first dot in the top bits" +
            (style.compressed ? ", in LVGL's compression" : "") +
            " */\n"
            "static LV_ATTRIBUTE_LARGE_CONST const uint8_t glyph_bitmap[] = {\n";
    for (const LvglGlyph& glyph : glyphs) {
        starts.push_back(bitmapBytes);
        bitmapBytes += glyph.bitmap.size();
        text += "    /* U+" + HexDigits(glyph.entry.codePoint) + " " +
                CommentText(GlyphCaption(table, table.glyphs[glyph.entry.glyph], style), true) +
                " */\n";
        if (style.preview) {
            text += DrawnGlyph(table, glyph.entry.glyph, [](const auto& drawn) {
                return ArtLines(drawn, "    /* ", " */", "\n");
            });
        }
        AppendByteLines(text, glyph.bitmap);
        PassOnWhenFull(text, sink);
    }
    if (bitmapBytes == 0) text += "    0\n";
    text += "};\n\n";
    if (bitmapBytes > kMostBitmapBytes) {
        text += "#if !LV_FONT_FMT_TXT_LARGE\n#error \"" + name + " has " +
                std::to_string(bitmapBytes) +
                " bytes of glyphs, past the 1 MB that LVGL's glyph descriptions reach: set "
                "LV_FONT_FMT_TXT_LARGE to 1 in lv_conf.h\"\n#endif\n\n";
    }

    // Where each glyph stands: LVGL's offsets run right from the pen and up from the baseline
    // to the box's foot; advances are in sixteenths of a dot.
    text +=
        "/* Each glyph: its dots, advance (in 1/16 dot), box and offsets from the pen */\n"
        "static const lv_font_fmt_txt_glyph_dsc_t glyph_dsc[] = {\n"
        "    {.bitmap_index = 0, .adv_w = 0, .box_w = 0, .box_h = 0, .ofs_x = 0, .ofs_y = 0},"
        " /* none: id 0 */\n";
    for (std::size_t n = 0; n < glyphs.size(); ++n) {
        const LvglGlyph& glyph = glyphs[n];
        text += "    {.bitmap_index = " + std::to_string(starts[n]) +
                ", .adv_w = " + std::to_string(glyph.advance * 16) +
                ", .box_w = " + std::to_string(glyph.box.width) +
                ", .box_h = " + std::to_string(glyph.box.height) +
                ", .ofs_x = " + std::to_string(glyph.offsetX) +
                ", .ofs_y = " + std::to_string(glyph.offsetY) + "}, /* U+" +
                HexDigits(glyph.entry.codePoint) + " */\n";
        PassOnWhenFull(text, sink);
    }
    text += "};\n\n";

    const std::vector<CharacterMap> maps = MapsOf(glyphs);
    for (std::size_t m = 0; m < maps.size(); ++m) {
        if (maps[m].dense) continue;
        text += "static const uint16_t unicode_list_" + std::to_string(m) + "[] = {";
        for (std::size_t n = 0; n < maps[m].codePoints.size(); ++n) {
            text += n % 8 == 0 ? "\n    " : " ";
            text += "0x" + HexDigits(maps[m].codePoints[n] - maps[m].first) + ",";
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

    // The font's kerning pairs among the glyphs, by LVGL's glyph ids, in the order its
    // binary search takes them; each value is sixteenths of a dot, times kern_scale / 16.
    const std::vector<KernedIds> kerning = KerningByIds(table, glyphs);
    const int kernScale = KernScaleOf(kerning);
    const bool wideIds = glyphs.size() > 0xFF;
    if (!kerning.empty()) {
        text +=
            "/* The font's kerning: pairs of glyph ids, and the move between them */\n"
            "static const " +
            std::string(wideIds ? "uint16_t" : "uint8_t") + " kern_pair_glyph_ids[] = {";
        for (std::size_t n = 0; n < kerning.size(); ++n) {
            text += n % 8 == 0 ? "\n    " : " ";
            text += std::to_string(kerning[n].left) + ", " + std::to_string(kerning[n].right) + ",";
        }
        text += "\n};\n\nstatic const int8_t kern_pair_values[] = {";
        for (std::size_t n = 0; n < kerning.size(); ++n) {
            text += n % 16 == 0 ? "\n    " : " ";
            text += std::to_string(KernValue(kerning[n], kernScale)) + ",";
        }
        text +=
            "\n};\n\nstatic const lv_font_fmt_txt_kern_pair_t kern_pairs = {\n"
            "    .glyph_ids = kern_pair_glyph_ids,\n"
            "    .values = kern_pair_values,\n"
            "    .pair_cnt = " +
            std::to_string(kerning.size()) + ",\n    .glyph_ids_size = " + (wideIds ? "1" : "0") +
            ",\n};\n\n";
    }

    // The line: the font's, and the cell's where its glyphs reach past the font's line.
    const auto [above, below] = LineOf(table, BoxesOf(glyphs));
    text +=
        "#if LVGL_VERSION_MAJOR == 8\nstatic lv_font_fmt_txt_glyph_cache_t cache;\n#endif\n\n"
        "static const lv_font_fmt_txt_dsc_t font_dsc = {\n"
        "    .glyph_bitmap = glyph_bitmap,\n"
        "    .glyph_dsc = glyph_dsc,\n"
        "    .cmaps = cmaps,\n"
        "    .kern_dsc = " +
        std::string(kerning.empty() ? "NULL" : "&kern_pairs") +
        ",\n"
        "    .kern_scale = " +
        std::to_string(kerning.empty() ? 0 : kernScale) +
        ",\n"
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

/// LVGL's binary font (lv_binfont_create), as its loader reads it: little-endian tables, each
/// its length (a multiple of 4) and label: "head" (the line, the depth and the widths of the
/// glyphs' fields), "cmap" (the character maps and their lists), "loca" (where each glyph's
/// record begins in "glyf") and "glyf": each glyph its advance, offsets and box in bits from a
/// byte's top, then its bitmap, as the C font holds it, padded to a byte. Glyph 0 is none.
std::string LvglBinaryFont(const GlyphTable& table, const TableStyle& style) {
    const std::vector<LvglGlyph> glyphs = LvglGlyphsOf(table, style.compressed);
    const std::vector<CharacterMap> maps = MapsOf(glyphs);
    const auto put = [](std::string& bytes, std::uint32_t value, int size) {
        for (int n = 0; n < size; ++n) bytes += static_cast<char>(value >> (8 * n) & 0xFF);
    };
    const auto table4 = [&](std::string_view label, std::string body) {
        while ((body.size() + 8) % 4 != 0) body += '\0';
        std::string bytes;
        put(bytes, static_cast<std::uint32_t>(body.size() + 8), 4);
        bytes += label;
        return bytes + body;
    };
    int mostAdvance = 0, mostSide = 0, leastOffset = 0, mostOffset = 0, lowest = 0, highest = 0;
    for (const LvglGlyph& glyph : glyphs) {
        mostAdvance = std::max(mostAdvance, glyph.advance);
        mostSide = std::max({mostSide, glyph.box.width, glyph.box.height});
        leastOffset = std::min({leastOffset, glyph.offsetX, glyph.offsetY});
        mostOffset = std::max({mostOffset, glyph.offsetX, glyph.offsetY});
        lowest = std::min(lowest, glyph.offsetY);
        highest = std::max(highest, glyph.offsetY + glyph.box.height);
    }
    const int offsetBits = SignedBits(leastOffset, mostOffset);
    const int advanceBits = UnsignedBits(mostAdvance);
    const int sideBits = UnsignedBits(mostSide);

    // The glyphs' records, glyph 0 (none) first.
    std::string records;
    std::vector<std::uint32_t> offsets;
    const auto record = [&](const LvglGlyph* glyph) {
        offsets.push_back(static_cast<std::uint32_t>(records.size() + 8));
        std::vector<std::uint8_t> bits;
        TopBitsWriter out(bits);
        out.Put(glyph ? static_cast<unsigned>(glyph->advance) : 0, advanceBits);
        for (const int offset : {glyph ? glyph->offsetX : 0, glyph ? glyph->offsetY : 0}) {
            out.Put(static_cast<unsigned>(offset) & ((1U << offsetBits) - 1), offsetBits);
        }
        out.Put(glyph ? static_cast<unsigned>(glyph->box.width) : 0, sideBits);
        out.Put(glyph ? static_cast<unsigned>(glyph->box.height) : 0, sideBits);
        if (glyph) {
            for (const std::uint8_t byte : glyph->bitmap) out.Put(byte, 8);
        }
        records.append(bits.begin(), bits.end());
    };
    record(nullptr);
    for (const LvglGlyph& glyph : glyphs) record(&glyph);
    const std::string glyf = table4("glyf", records);
    const bool wideOffsets = glyf.size() > 0xFFFF;

    const auto [above, below] = LineOf(table, BoxesOf(glyphs));
    std::string head;
    put(head, 1, 4);  // version
    const std::vector<KernedIds> kerning = KerningByIds(table, glyphs);
    const int kernScale = KernScaleOf(kerning);
    const bool wideIds = glyphs.size() > 0xFF;
    put(head, kerning.empty() ? 3 : 4, 2);  // tables: head, cmap, loca, glyf, and kern
    put(head, static_cast<std::uint32_t>(table.FontCell().height), 2);
    for (int twice = 0; twice < 2; ++twice) {  // ascent and descent, and the typographic ones
        put(head, static_cast<std::uint32_t>(above), 2);
        put(head, static_cast<std::uint32_t>(-below), 2);
    }
    put(head, 0, 2);  // line gap
    put(head, static_cast<std::uint32_t>(lowest), 2);
    put(head, static_cast<std::uint32_t>(highest), 2);
    put(head, 0, 2);  // no advance for every glyph: each has its own
    put(head, static_cast<std::uint32_t>(kerning.empty() ? 0 : kernScale), 2);
    for (const int value :
         {wideOffsets ? 1 : 0, wideIds ? 1 : 0, 0 /* whole dots */, table.layout->rule.bitsPerDot,
          offsetBits, sideBits, advanceBits, style.compressed ? 1 : 0, 0 /* no subpixels */, 0}) {
        put(head, static_cast<std::uint32_t>(value), 1);
    }
    put(head, static_cast<std::uint32_t>(-std::min(below, 2)), 2);  // underline
    put(head, 1, 2);

    // The character maps: their heads, then the code points of the sparse ones, each list at
    // an offset from the table's start.
    std::string cmapHeads;
    std::string cmapLists;
    put(cmapHeads, static_cast<std::uint32_t>(maps.size()), 4);
    const std::size_t listsStart = 8 + 4 + 16 * maps.size();
    for (const CharacterMap& map : maps) {
        put(cmapHeads, static_cast<std::uint32_t>(map.dense ? 0 : listsStart + cmapLists.size()),
            4);
        put(cmapHeads, map.first, 4);
        put(cmapHeads, map.last - map.first + 1, 2);
        put(cmapHeads, static_cast<std::uint32_t>(map.firstGlyph), 2);
        put(cmapHeads, static_cast<std::uint32_t>(map.dense ? 0 : map.codePoints.size()), 2);
        put(cmapHeads, map.dense ? 2 : 3, 1);  // format 0 tiny, sparse tiny
        put(cmapHeads, 0, 1);
        for (const char32_t codePoint : map.codePoints) put(cmapLists, codePoint - map.first, 2);
    }

    std::string loca;
    put(loca, static_cast<std::uint32_t>(offsets.size()), 4);
    for (const std::uint32_t offset : offsets) put(loca, offset, wideOffsets ? 4 : 2);
    // The kerning pairs, sorted: their ids, then their values.
    std::string kern;
    if (!kerning.empty()) {
        put(kern, 0, 4);  // format 0, pairs; three bytes of padding
        put(kern, static_cast<std::uint32_t>(kerning.size()), 4);
        for (const KernedIds& pair : kerning) {
            put(kern, pair.left, wideIds ? 2 : 1);
            put(kern, pair.right, wideIds ? 2 : 1);
        }
        for (const KernedIds& pair : kerning) {
            put(kern, static_cast<std::uint32_t>(KernValue(pair, kernScale)) & 0xFF, 1);
        }
    }
    return table4("head", head) + table4("cmap", cmapHeads + cmapLists) + table4("loca", loca) +
           glyf + (kerning.empty() ? std::string() : table4("kern", kern));
}

void LvglBinaryFile(const GlyphTable& table, const TableStyle& style, const TextSink& sink) {
    sink(LvglBinaryFont(table, style));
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

std::optional<std::string> LvglTableProblem(const GlyphTable& table, const TableStyle&);

std::optional<std::string> LvglBinaryTableProblem(const GlyphTable& table,
                                                  const TableStyle& style) {
    if (std::optional<std::string> problem = LvglTableProblem(table, style)) return problem;
    std::size_t bitmapBytes = 0;
    for (const LvglGlyph& glyph : LvglGlyphsOf(table, style.compressed)) {
        bitmapBytes += glyph.bitmap.size();
    }
    // The C font can say so as it is built; a file cannot.
    if (bitmapBytes > kMostBitmapBytes) {
        return "the glyphs take " + std::to_string(bitmapBytes) +
               " bytes, past the 1 MB that LVGL reaches unless it is built with "
               "LV_FONT_FMT_TXT_LARGE; make several fonts, or --format lvgl, whose C asks for it";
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

/// The order of LVGL's alpha images: rows of whole bytes, the first dot in a byte's top bits.
Layout AlphaImageLayout(int bitsPerDot) {
    return {"lvgl",
            "LVGL's alpha images",
            {ByteDirection::Rows, BitOrder::MsbFirst, false, false, bitsPerDot}};
}

// Each picture as an image descriptor of LVGL's that lv_image_set_src takes: an image of
// alpha alone (LV_COLOR_FORMAT_A1 to A8 in LVGL 9, LV_IMG_CF_ALPHA_1BIT to 8BIT in LVGL 8),
// which LVGL draws in the image's recolour, as its font glyphs are drawn in the text's colour.
void LvglPictures(const PictureTable& table, const TableStyle& style, const TextSink& sink) {
    const int bitsPerDot = table.layout->rule.bitsPerDot;
    const Layout layout = AlphaImageLayout(bitsPerDot);
    std::string text = PicturesComment(
        table,
        "LVGL's image descriptors of alpha, " + std::to_string(bitsPerDot) +
            (bitsPerDot == 1 ? " bit" : " bits") + " a dot",
        "show one with lv_image_set_src(image, &NAME), coloured by its image_recolor");
    text +=
        "#ifdef LV_LVGL_H_INCLUDE_SIMPLE\n#include \"lvgl.h\"\n#else\n#include \"lvgl/lvgl.h\"\n"
        "#endif\n";
    const std::string depth = std::to_string(bitsPerDot);
    for (const TablePicture& picture : table.pictures) {
        const std::vector<std::uint8_t> bytes = PictureBytes(picture, layout);
        const int width = picture.dots.Width();
        const int height = picture.dots.Height();
        const std::string& name = picture.name;
        text += "\n/* " + name + ": " + PictureCaption(picture, bytes.size()) + " */\n";
        text += "static LV_ATTRIBUTE_LARGE_CONST const uint8_t " + name + "_map[] = {\n";
        AppendPictureArrayBody(text, picture, layout, bytes, style.preview);
        text += "\n";
        text += "#if LVGL_VERSION_MAJOR >= 9\nconst lv_image_dsc_t " + name +
                " = {\n    .header.magic = LV_IMAGE_HEADER_MAGIC,\n    .header.cf = "
                "LV_COLOR_FORMAT_A" +
                depth + ",\n    .header.w = " + std::to_string(width) +
                ",\n    .header.h = " + std::to_string(height) +
                ",\n    .header.stride = " + std::to_string((width * bitsPerDot + 7) / 8) + ",\n";
        text += "    .data_size = sizeof(" + name + "_map),\n    .data = " + name + "_map,\n};\n";
        // LVGL 8 keeps an image's sides in 11 bits.
        if (width > 2047 || height > 2047) {
            text +=
                "#else\n#error \"" + name + " is past LVGL 8's 2047 dots a side: use LVGL 9\"\n";
        } else {
            text += "#else\nconst lv_img_dsc_t " + name +
                    " = {\n    .header.cf = LV_IMG_CF_ALPHA_" + depth +
                    "BIT,\n    .header.w = " + std::to_string(width) +
                    ",\n    .header.h = " + std::to_string(height) + ",\n    .data_size = sizeof(" +
                    name + "_map),\n    .data = " + name + "_map,\n};\n";
        }
        text += "#endif\n";
        PassOnWhenFull(text, sink);
    }
    sink(text);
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
    .ownBoxes = true,
    .widths = false,
    .fallback = true,
    .compresses = true,
    .kerns = true,
    .fileKind = "C source",
    .filePattern = "*.c",
    .extension = ".c",
    .problem = LvglProblem,
    .tableProblem = LvglTableProblem,
    .writePictures = LvglPictures,
    .picturesInOwnOrder = true,
};

constinit const Writer kLvglBinaryWriter{
    .name = "lvgl-bin",
    .label = "an LVGL binary font, for lv_binfont_create (LVGL 9) and lv_font_load (LVGL 8)",
    .write = nullptr,
    .writeArt = nullptr,
    .writeTable = LvglBinaryFile,
    .text = false,
    .glyphAlone = false,
    .ownBoxes = true,
    .widths = false,
    .compresses = true,
    .kerns = true,
    .fileKind = "LVGL binary font",
    .filePattern = "*.bin",
    .extension = ".bin",
    .problem = LvglProblem,
    .tableProblem = LvglBinaryTableProblem,
};

}  // namespace drelvo
