/* Reads an Adafruit GFX font made by drelvo-cli as the library's gfxfont.h says, without the
 * library, and prints each glyph of the bytes of the string given, a line
 *   0xNN advance width height xOffset yOffset
 * and then its box, a row a line, each dot 1 or 0; a byte outside the font's range "missing".
 *   print-glyphs   (the string test_font_str_0 of the font) */
#include <stdio.h>

#include "gfxfont.h"

extern const GFXfont test_font;
extern const char test_font_str_0[];

int main(void) {
    const char* byte;
    printf("line %d\n", test_font.yAdvance);
    for (byte = test_font_str_0; *byte != '\0'; ++byte) {
        const unsigned c = (unsigned char)*byte;
        const GFXglyph* glyph;
        const uint8_t* bits;
        unsigned bit = 0;
        int x, y;
        if (c < test_font.first || c > test_font.last) {
            printf("0x%02x missing\n", c);
            continue;
        }
        glyph = &test_font.glyph[c - test_font.first];
        bits = test_font.bitmap + glyph->bitmapOffset;
        printf("0x%02x %d %d %d %d %d\n", c, glyph->xAdvance, glyph->width, glyph->height,
               glyph->xOffset, glyph->yOffset);
        for (y = 0; y < glyph->height; ++y) {
            for (x = 0; x < glyph->width; ++x, ++bit)
                printf("%d", bits[bit / 8] >> (7 - bit % 8) & 1);
            printf("\n");
        }
    }
    return 0;
}
