/* Reads a TFT_eSPI smooth font (.vlw) as TFT_eSPI's loadFont does, without the library: the
 * header, seven big-endian 32-bit values a glyph, then the glyphs' alpha, and prints the
 * glyph of each code point given, a line
 *   U+XXXX advance width height left top
 * and then its box, a row a line, each dot's alpha in two hex digits; one the font lacks
 * "missing".
 *   print-glyphs FONT.vlw CODE_POINT...   (in hex) */
#include <stdio.h>
#include <stdlib.h>

static unsigned char font[1 << 22];

static long Int32(const unsigned char* at) {
    const unsigned long value =
        (unsigned long)at[0] << 24 | (unsigned long)at[1] << 16 | (unsigned long)at[2] << 8 | at[3];
    return value > 0x7FFFFFFFul ? (long)(value - 0x100000000ul) : (long)value;
}

int main(int argc, char** argv) {
    FILE* file = fopen(argv[1], "rb");
    size_t size;
    long count, n;
    int arg;
    if (file == NULL) return 1;
    size = fread(font, 1, sizeof font, file);
    fclose(file);
    count = Int32(font);
    printf("glyphs %ld version %ld size %ld ascent %ld descent %ld\n", count, Int32(font + 4),
           Int32(font + 8), Int32(font + 16), Int32(font + 20));
    for (arg = 2; arg < argc; ++arg) {
        const long code = strtol(argv[arg], NULL, 16);
        unsigned long bitmap = 24 + 28ul * (unsigned long)count;
        for (n = 0; n < count; ++n) {
            const unsigned char* glyph = font + 24 + 28 * n;
            const long height = Int32(glyph + 4), width = Int32(glyph + 8);
            if (Int32(glyph) == code) {
                long x, y;
                printf("U+%04lX %ld %ld %ld %ld %ld\n", code, Int32(glyph + 12), width, height,
                       Int32(glyph + 20), Int32(glyph + 16));
                for (y = 0; y < height; ++y) {
                    for (x = 0; x < width; ++x) printf("%02x", font[bitmap + y * width + x]);
                    printf("\n");
                }
                break;
            }
            bitmap += (unsigned long)(width * height);
        }
        if (n == count) printf("U+%04lX missing\n", code);
        if (bitmap > size) return 2;
    }
    return 0;
}
