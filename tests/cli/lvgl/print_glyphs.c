/* Reads an LVGL font made by drelvo-cli as LVGL's documentation of its format says, without
 * LVGL: finds each code point given through the character maps and prints its glyph, a line
 *   U+XXXX advance/16 box_w box_h ofs_x ofs_y
 * and then its box, a row a line, each dot's level in hex digits; plain or compressed; and
 * after them the font's kerning pairs, a line each: kern LEFT_ID RIGHT_ID SIXTEENTHS.
 *   print-glyphs CODE_POINT...   (in hex) */
#include <stdio.h>
#include <stdlib.h>

#include "lvgl.h"

#ifndef DRELVO_FONT_FROM_FILE
extern const lv_font_t test_font;
#endif

/* The stand-ins for LVGL's own engine, which the font names and this reader never calls. */
bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t* font, void* dsc, uint32_t letter,
                                   uint32_t next) {
    (void)font, (void)dsc, (void)letter, (void)next;
    return false;
}
const void* lv_font_get_bitmap_fmt_txt(void* dsc, void* draw_buf) {
    (void)dsc, (void)draw_buf;
    return NULL;
}

/* The glyph id of `letter`, or 0. */
static unsigned GlyphId(const lv_font_fmt_txt_dsc_t* font, uint32_t letter) {
    unsigned m, n;
    for (m = 0; m < font->cmap_num; ++m) {
        const lv_font_fmt_txt_cmap_t* map = &font->cmaps[m];
        const uint32_t offset = letter - map->range_start;
        if (letter < map->range_start || offset >= map->range_length) continue;
        switch (map->type) {
            case LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY:
                return map->glyph_id_start + offset;
            case LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL:
                return map->glyph_id_start + ((const uint8_t*)map->glyph_id_ofs_list)[offset];
            case LV_FONT_FMT_TXT_CMAP_SPARSE_TINY:
            case LV_FONT_FMT_TXT_CMAP_SPARSE_FULL:
                for (n = 0; n < map->list_length; ++n) {
                    if (map->unicode_list[n] != offset) continue;
                    if (map->type == LV_FONT_FMT_TXT_CMAP_SPARSE_TINY) {
                        return map->glyph_id_start + n;
                    }
                    return map->glyph_id_start + ((const uint16_t*)map->glyph_id_ofs_list)[n];
                }
                break;
        }
    }
    return 0;
}

/* The bits of a glyph from each byte's top. */
static unsigned Bits(const uint8_t* bits, unsigned long* at, unsigned count) {
    unsigned value = 0;
    for (; count > 0; --count, ++*at) value = value << 1 | (bits[*at / 8] >> (7 - *at % 8) & 1u);
    return value;
}

/* A compressed glyph's levels, row after row, into `levels`: values as LVGL's decoder reads
 * them (a value; the same again starts a repeat, each 1 bit one more; the eleventh 1 bit is
 * followed by a 6-bit count of that many, the last of them being a new value; a 0 bit a new
 * value), each row then XORed with the one above. */
static void Decompress(const uint8_t* bits, unsigned bpp, unsigned count, uint8_t* levels) {
    unsigned long at = 0;
    unsigned n = 0, previous = 0, repeats = 0, counted = 0;
    int repeating = 0;
    while (n < count) {
        unsigned value;
        if (counted > 0) {
            value = --counted == 0 ? Bits(bits, &at, bpp) : previous;
        } else if (!repeating) {
            value = Bits(bits, &at, bpp);
            repeating = n > 0 && value == previous;
            repeats = 0;
        } else if (Bits(bits, &at, 1) == 0) {
            value = Bits(bits, &at, bpp);
            repeating = 0;
        } else if (++repeats < 11) {
            value = previous;
        } else {
            counted = Bits(bits, &at, 6);
            repeating = 0;
            value = counted == 0 ? Bits(bits, &at, bpp) : previous;
        }
        previous = value;
        levels[n++] = (uint8_t)value;
    }
}

/* Prints the font's line and then each glyph of the code points `argv` names. */
static int PrintGlyphs(const lv_font_t* whole, int argc, char** argv) {
    const lv_font_fmt_txt_dsc_t* font = whole->dsc;
    int arg;
    printf("line %d base %d bpp %d\n", (int)whole->line_height, (int)whole->base_line,
           (int)font->bpp);
    for (arg = 1; arg < argc; ++arg) {
        const uint32_t letter = (uint32_t)strtoul(argv[arg], NULL, 16);
        const unsigned id = GlyphId(font, letter);
        const lv_font_fmt_txt_glyph_dsc_t* glyph = &font->glyph_dsc[id];
        const uint8_t* bits = font->glyph_bitmap + glyph->bitmap_index;
        unsigned long bit = 0;
        int x, y;
        if (id == 0) {
            printf("U+%04lX missing\n", (unsigned long)letter);
            continue;
        }
        printf("U+%04lX %d %d %d %d %d\n", (unsigned long)letter, glyph->adv_w / 16, glyph->box_w,
               glyph->box_h, glyph->ofs_x, glyph->ofs_y);
        if (font->bitmap_format != 0) {
            static uint8_t levels[256 * 256];
            Decompress(bits, font->bpp, (unsigned)glyph->box_w * glyph->box_h, levels);
            for (y = 0; y < glyph->box_h; ++y) {
                for (x = 0; x < glyph->box_w; ++x) {
                    if (y > 0) levels[y * glyph->box_w + x] ^= levels[(y - 1) * glyph->box_w + x];
                    printf("%x", levels[y * glyph->box_w + x]);
                }
                printf("\n");
            }
            continue;
        }
        for (y = 0; y < glyph->box_h; ++y) {
            for (x = 0; x < glyph->box_w; ++x, bit += font->bpp) {
                const unsigned byte = bits[bit / 8];
                const unsigned level = byte >> (8 - font->bpp - bit % 8) & ((1u << font->bpp) - 1u);
                printf(font->bpp == 8 ? "%02x" : "%x", level);
            }
            printf("\n");
        }
    }
    if (font->kern_dsc != NULL && font->kern_classes == 0) {
        const lv_font_fmt_txt_kern_pair_t* pairs = font->kern_dsc;
        unsigned long n;
        for (n = 0; n < pairs->pair_cnt; ++n) {
            const unsigned left = pairs->glyph_ids_size == 0
                                      ? ((const uint8_t*)pairs->glyph_ids)[2 * n]
                                      : ((const uint16_t*)pairs->glyph_ids)[2 * n];
            const unsigned right = pairs->glyph_ids_size == 0
                                       ? ((const uint8_t*)pairs->glyph_ids)[2 * n + 1]
                                       : ((const uint16_t*)pairs->glyph_ids)[2 * n + 1];
            printf("kern %u %u %d\n", left, right, pairs->values[n] * font->kern_scale / 16);
        }
    }
    return 0;
}

#ifndef DRELVO_FONT_FROM_FILE
int main(int argc, char** argv) { return PrintGlyphs(&test_font, argc, argv); }
#endif
