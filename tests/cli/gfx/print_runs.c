/* Reads Adafruit GFX fonts made by drelvo-cli as several, whose lines are runs of one font
 * each, as the library would draw them: for each run its font, for each byte its glyph,
 * printed as print_glyphs.c prints them, with the font's number before each run.
 *   print-runs   (the line test_font_str_1) */
#include <stdio.h>

#include "gfxfont.h"

typedef struct {
    const GFXfont* font;
    const char* text;
} test_font_run;

extern const GFXfont test_font_0, test_font_1;
extern const test_font_run test_font_str_1[];

int main(void) {
    const test_font_run* run;
    for (run = test_font_str_1; run->font != 0; ++run) {
        const char* byte;
        printf("font %d\n", run->font == &test_font_0 ? 0 : run->font == &test_font_1 ? 1 : -1);
        for (byte = run->text; *byte != '\0'; ++byte) {
            const unsigned c = (unsigned char)*byte;
            const GFXglyph* glyph = &run->font->glyph[c - run->font->first];
            const uint8_t* bits = run->font->bitmap + glyph->bitmapOffset;
            unsigned bit = 0;
            int x, y;
            if (c < run->font->first || c > run->font->last) return 1;
            printf("0x%02x %d %d %d %d %d\n", c, glyph->xAdvance, glyph->width, glyph->height,
                   glyph->xOffset, glyph->yOffset);
            for (y = 0; y < glyph->height; ++y) {
                for (x = 0; x < glyph->width; ++x, ++bit) {
                    printf("%d", bits[bit / 8] >> (7 - bit % 8) & 1);
                }
                printf("\n");
            }
        }
    }
    return 0;
}
