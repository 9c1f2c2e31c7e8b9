/* Reads a u8g2 font made by drelvo-cli as u8g2's font decoder reads one, without the library,
 * and prints each glyph of the code points given in hex on the command line, a line
 *   U+XXXX advance width height x y
 * and then its box, a row a line, each dot 1 or 0; a code point the font lacks "missing".
 *   print-glyphs 6e29 41 ...       (the font test_font) */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define U8G2_FONT_SECTION(name)
#include "font.h"

/* The bits of a glyph, from each byte's lowest. */
struct bits {
    const uint8_t* byte;
    unsigned used;
};

static unsigned take(struct bits* bits, unsigned count) {
    unsigned value = 0, n;
    for (n = 0; n < count; ++n) {
        value |= (unsigned)(*bits->byte >> bits->used & 1) << n;
        if (++bits->used == 8) {
            bits->used = 0;
            ++bits->byte;
        }
    }
    return value;
}

static int take_signed(struct bits* bits, unsigned count) {
    return (int)take(bits, count) - (1 << (count - 1));
}

static unsigned word(const uint8_t* at) { return (unsigned)at[0] << 8 | at[1]; }

/* The glyph of `code` after its code and size, or NULL. */
static const uint8_t* find(const uint8_t* font, unsigned code) {
    const uint8_t* glyph = font + 23;
    const uint8_t* table;
    if (code <= 0xff) {
        if (code >= 'a')
            glyph += word(font + 19);
        else if (code >= 'A')
            glyph += word(font + 17);
        for (; glyph[1] != 0; glyph += glyph[1])
            if (glyph[0] == code) return glyph + 2;
        return NULL;
    }
    table = font + 23 + word(font + 21);
    glyph = table;
    /* Each entry: the step to its run's first glyph, and the run's last code point. */
    for (;;) {
        glyph += word(table);
        if (word(table + 2) >= code) break;
        table += 4;
    }
    for (; word(glyph) != 0; glyph += glyph[2])
        if (word(glyph) == code) return glyph + 3;
    return NULL;
}

int main(int argc, char** argv) {
    const uint8_t* font = test_font;
    int arg;
    for (arg = 1; arg < argc; ++arg) {
        const unsigned code = (unsigned)strtoul(argv[arg], NULL, 16);
        const uint8_t* data = find(font, code);
        struct bits bits;
        unsigned width, height, x = 0, y = 0;
        int left, bottom, advance;
        static char dots[256][256];
        if (!data) {
            printf("U+%04X missing\n", code);
            continue;
        }
        bits.byte = data;
        bits.used = 0;
        width = take(&bits, font[4]);
        height = take(&bits, font[5]);
        left = take_signed(&bits, font[6]);
        bottom = take_signed(&bits, font[7]);
        advance = take_signed(&bits, font[8]);
        printf("U+%04X %d %u %u %d %d\n", code, advance, width, height, left, bottom);
        if (width == 0) continue;
        /* Pairs of runs, blank then lit, each again while a 1 bit follows; until the box is
         * full. */
        while (y < height) {
            const unsigned blank = take(&bits, font[2]);
            const unsigned lit = take(&bits, font[3]);
            do {
                unsigned n;
                for (n = 0; n < blank + lit; ++n) {
                    dots[y][x] = n < blank ? '0' : '1';
                    if (++x == width) {
                        x = 0;
                        ++y;
                    }
                }
            } while (take(&bits, 1) != 0);
        }
        for (y = 0; y < height; ++y) {
            for (x = 0; x < width; ++x) putchar(dots[y][x]);
            putchar('\n');
        }
    }
    return 0;
}
