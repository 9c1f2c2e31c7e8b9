/* Reads an LVGL binary font made by drelvo-cli as LVGL's documentation of the format (and its
 * loader, lv_binfont_create) says, without LVGL, into the structures of a C font, and prints
 * it as print_glyphs.c prints a C font: the font's line, then each glyph of the code points
 * given (in hex).
 *   print-binfont FONT.bin CODE_POINT... */
#define DRELVO_FONT_FROM_FILE
#include <string.h>

#include "print_glyphs.c"

static const uint8_t* file;
static unsigned long file_size;

static unsigned long Le(unsigned long at, int size) {
    unsigned long value = 0;
    int n;
    if (at + (unsigned long)size > file_size) {
        fprintf(stderr, "the file ends at byte %lu, inside a table\n", file_size);
        exit(1);
    }
    for (n = size - 1; n >= 0; --n) value = value << 8 | file[at + (unsigned long)n];
    return value;
}

static long Signed(unsigned long value, int bits) {
    return (value & 1ul << (bits - 1)) ? (long)value - (1l << bits) : (long)value;
}

/* The start of the table `label` at `at`, which must be there; its length in `length`. */
static unsigned long Table(unsigned long at, const char* label, unsigned long* length) {
    if (at + 8 > file_size || memcmp(file + at + 4, label, 4) != 0) {
        fprintf(stderr, "no table %s at byte %lu\n", label, at);
        exit(1);
    }
    *length = Le(at, 4);
    return at;
}

int main(int argc, char** argv) {
    static uint8_t bytes[8 << 20];
    static lv_font_t font;
    static lv_font_fmt_txt_dsc_t dsc;
    FILE* in;
    unsigned long head, cmap, loca, glyf, length, count, n, bitmap_size = 0;
    int xy_bits, wh_bits, advance_bits, wide_offsets;
    lv_font_fmt_txt_cmap_t* maps;
    lv_font_fmt_txt_glyph_dsc_t* glyphs;
    uint8_t* bitmaps;
    if (argc < 2 || !(in = fopen(argv[1], "rb"))) return 2;
    file_size = (unsigned long)fread(bytes, 1, sizeof bytes, in);
    fclose(in);
    file = bytes;

    head = Table(0, "head", &length);
    cmap = Table(head + length, "cmap", &length);
    loca = Table(cmap + length, "loca", &length);
    glyf = Table(loca + length, "glyf", &length);
    font.line_height = (int32_t)(Le(head + 16, 2) - Signed(Le(head + 18, 2), 16));
    font.base_line = -(int32_t)Signed(Le(head + 18, 2), 16);
    font.dsc = &dsc;
    wide_offsets = (int)Le(head + 34, 1);
    dsc.bpp = (uint8_t)Le(head + 37, 1);
    xy_bits = (int)Le(head + 38, 1);
    wh_bits = (int)Le(head + 39, 1);
    advance_bits = (int)Le(head + 40, 1);
    dsc.bitmap_format = (uint8_t)Le(head + 41, 1);

    dsc.cmap_num = (uint16_t)Le(cmap + 8, 4);
    maps = calloc(dsc.cmap_num, sizeof *maps);
    for (n = 0; n < dsc.cmap_num; ++n) {
        const unsigned long at = cmap + 12 + 16 * n;
        maps[n].range_start = (uint32_t)Le(at + 4, 4);
        maps[n].range_length = (uint16_t)Le(at + 8, 2);
        maps[n].glyph_id_start = (uint16_t)Le(at + 10, 2);
        maps[n].list_length = (uint16_t)Le(at + 12, 2);
        maps[n].type = (lv_font_fmt_txt_cmap_type_t)Le(at + 14, 1);
        if (maps[n].type == LV_FONT_FMT_TXT_CMAP_SPARSE_TINY) {
            uint16_t* list = calloc(maps[n].list_length, sizeof *list);
            unsigned long k;
            for (k = 0; k < maps[n].list_length; ++k) {
                list[k] = (uint16_t)Le(cmap + Le(at, 4) + 2 * k, 2);
            }
            maps[n].unicode_list = list;
        }
    }
    dsc.cmaps = maps;

    /* Each glyph's record: its fields' bits from a byte's top, then its bitmap, which lies
     * from the bit after them to the record's end. */
    count = Le(loca + 8, 4);
    glyphs = calloc(count, sizeof *glyphs);
    bitmaps = calloc(file_size, 1);
    for (n = 0; n < count; ++n) {
        const unsigned long start =
            glyf + Le(loca + 12 + n * (wide_offsets ? 4 : 2), wide_offsets ? 4 : 2);
        const unsigned long end =
            n + 1 < count
                ? glyf + Le(loca + 12 + (n + 1) * (wide_offsets ? 4 : 2), wide_offsets ? 4 : 2)
                : glyf + length;
        unsigned long bit = 0;
        unsigned long k;
        glyphs[n].adv_w = Bits(file + start, &bit, (unsigned)advance_bits) * 16u;
        glyphs[n].ofs_x = (int8_t)Signed(Bits(file + start, &bit, (unsigned)xy_bits), xy_bits);
        glyphs[n].ofs_y = (int8_t)Signed(Bits(file + start, &bit, (unsigned)xy_bits), xy_bits);
        glyphs[n].box_w = (uint8_t)Bits(file + start, &bit, (unsigned)wh_bits);
        glyphs[n].box_h = (uint8_t)Bits(file + start, &bit, (unsigned)wh_bits);
        glyphs[n].bitmap_index = bitmap_size;
        for (k = 0; bit + 8 <= 8 * (end - start); ++k) {
            bitmaps[bitmap_size++] = (uint8_t)Bits(file + start, &bit, 8);
        }
    }
    dsc.glyph_dsc = glyphs;
    dsc.glyph_bitmap = bitmaps;

    /* The kerning pairs, when the font says it has a fourth table: their ids, then values. */
    if (Le(head + 12, 2) >= 4) {
        static lv_font_fmt_txt_kern_pair_t pairs;
        const unsigned long kern = Table(glyf + length, "kern", &length);
        const int wide_ids = (int)Le(head + 35, 1);
        const unsigned long pair_count = Le(kern + 12, 4);
        const unsigned long values = kern + 16 + pair_count * 2 * (wide_ids ? 2 : 1);
        uint8_t* ids = calloc(pair_count * 2, wide_ids ? 2 : 1);
        int8_t* kerning = calloc(pair_count, 1);
        if (Le(kern + 8, 1) != 0) {
            fprintf(stderr, "kerning of format %lu, not pairs\n", Le(kern + 8, 1));
            return 1;
        }
        for (n = 0; n < pair_count * 2; ++n) {
            if (wide_ids) {
                ((uint16_t*)(void*)ids)[n] = (uint16_t)Le(kern + 16 + 2 * n, 2);
            } else {
                ids[n] = (uint8_t)Le(kern + 16 + n, 1);
            }
        }
        for (n = 0; n < pair_count; ++n) kerning[n] = (int8_t)Signed(Le(values + n, 1), 8);
        pairs.glyph_ids = ids;
        pairs.values = kerning;
        pairs.pair_cnt = (uint32_t)pair_count;
        pairs.glyph_ids_size = (uint32_t)wide_ids;
        dsc.kern_dsc = &pairs;
        dsc.kern_scale = (uint16_t)Le(head + 32, 2);
    }
    return PrintGlyphs(&font, argc - 1, argv + 1);
}
