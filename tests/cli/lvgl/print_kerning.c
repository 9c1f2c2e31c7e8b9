/* FreeType's word on a font's kerning, as the tests compare an LVGL font's pairs with it:
 * for each ordered pair of the code points given (in hex) that the font kerns at SIZE
 * pixels, a line
 *   LEFT RIGHT SIXTEENTHS
 * the code points in hex, the pair's unfitted kerning in sixteenths of a pixel, rounded.
 *   print-kerning FONT SIZE CODE_POINT... */
#include <ft2build.h>
#include FT_FREETYPE_H
#include <math.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    FT_Library library;
    FT_Face face;
    int left, right;
    if (argc < 3 || FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, argv[1], 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, (FT_UInt)atoi(argv[2])) != 0) {
        return 2;
    }
    for (left = 3; left < argc; ++left) {
        for (right = 3; right < argc; ++right) {
            const unsigned long a = strtoul(argv[left], NULL, 16);
            const unsigned long b = strtoul(argv[right], NULL, 16);
            FT_Vector kerning;
            if (FT_Get_Kerning(face, FT_Get_Char_Index(face, a), FT_Get_Char_Index(face, b),
                               FT_KERNING_UNFITTED, &kerning) != 0) {
                return 1;
            }
            if (lround(kerning.x / 4.0) != 0)
                printf("%lx %lx %ld\n", a, b, lround(kerning.x / 4.0));
        }
    }
    return 0;
}
