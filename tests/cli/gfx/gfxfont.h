/* The declarations of Adafruit GFX's font format as its gfxfont.h documents them, so that the
 * tests can compile a font made for it and read it back without the library. */
#ifndef DRELVO_TEST_GFXFONT_H
#define DRELVO_TEST_GFXFONT_H

#include <stdint.h>

#ifndef PROGMEM
#define PROGMEM /* flash where the target has its own, as AVR's avr/pgmspace.h */
#endif

typedef struct {
    uint16_t bitmapOffset; /* into the font's bitmaps */
    uint8_t width;         /* of the glyph's box, in dots */
    uint8_t height;
    uint8_t xAdvance; /* from this pen to the next */
    int8_t xOffset;   /* from the pen to the box's left */
    int8_t yOffset;   /* from the baseline to the box's top, down positive */
} GFXglyph;

typedef struct {
    uint8_t* bitmap;
    GFXglyph* glyph;
    uint16_t first;
    uint16_t last;
    uint8_t yAdvance;
} GFXfont;

#endif
