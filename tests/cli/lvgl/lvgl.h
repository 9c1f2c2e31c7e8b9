/* The few declarations of LVGL's own font format (lv_font_fmt_txt) that a font made for it
 * uses, and of its image descriptors, as LVGL's documentation of the formats gives them, so
 * that the tests can compile such a font or image and read it back without LVGL. Not LVGL's
 * header: only its names and fields. */
#ifndef DRELVO_TEST_LVGL_H
#define DRELVO_TEST_LVGL_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

/* LVGL 9.2 unless the compiler says another 9. */
#define LVGL_VERSION_MAJOR 9
#ifndef LVGL_VERSION_MINOR
#define LVGL_VERSION_MINOR 2
#endif
#define LVGL_VERSION_PATCH 0
#define LV_VERSION_CHECK(x, y, z) \
    (x == LVGL_VERSION_MAJOR &&   \
     (y < LVGL_VERSION_MINOR || (y == LVGL_VERSION_MINOR && z <= LVGL_VERSION_PATCH)))
#define LV_ATTRIBUTE_LARGE_CONST
#define LV_FONT_FMT_TXT_LARGE 0

typedef struct {
    uint32_t bitmap_index : 20;
    uint32_t adv_w : 12;
    uint8_t box_w;
    uint8_t box_h;
    int8_t ofs_x;
    int8_t ofs_y;
} lv_font_fmt_txt_glyph_dsc_t;

typedef enum {
    LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL,
    LV_FONT_FMT_TXT_CMAP_SPARSE_FULL,
    LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY,
    LV_FONT_FMT_TXT_CMAP_SPARSE_TINY,
} lv_font_fmt_txt_cmap_type_t;

typedef struct {
    uint32_t range_start;
    uint16_t range_length;
    uint16_t glyph_id_start;
    const uint16_t* unicode_list;
    const void* glyph_id_ofs_list;
    uint16_t list_length;
    lv_font_fmt_txt_cmap_type_t type;
} lv_font_fmt_txt_cmap_t;

typedef struct {
    const void* glyph_ids;
    const int8_t* values;
    uint32_t pair_cnt : 30;
    uint32_t glyph_ids_size : 2;
} lv_font_fmt_txt_kern_pair_t;

typedef struct {
    const uint8_t* glyph_bitmap;
    const lv_font_fmt_txt_glyph_dsc_t* glyph_dsc;
    const lv_font_fmt_txt_cmap_t* cmaps;
    const void* kern_dsc;
    uint16_t kern_scale;
    uint16_t cmap_num;
    uint8_t bpp : 4;
    uint8_t kern_classes : 1;
    uint8_t bitmap_format : 2;
    uint8_t stride;
} lv_font_fmt_txt_dsc_t;

typedef enum { LV_FONT_SUBPX_NONE } lv_font_subpx_t;

typedef struct lv_font_t {
    bool (*get_glyph_dsc)(const struct lv_font_t*, void*, uint32_t, uint32_t);
    const void* (*get_glyph_bitmap)(void*, void*);
    int32_t line_height;
    int32_t base_line;
    uint8_t subpx : 2;
    int8_t underline_position;
    int8_t underline_thickness;
#if LVGL_VERSION_MINOR >= 3
    uint8_t static_bitmap : 1;
#endif
    const void* dsc;
    const struct lv_font_t* fallback;
    void* user_data;
} lv_font_t;

#define LV_FONT_DECLARE(font_name) extern const lv_font_t font_name;

/* An image: its header (LVGL 9's), then its bytes. */
#define LV_IMAGE_HEADER_MAGIC 0x19
typedef enum {
    LV_COLOR_FORMAT_A1 = 0x0B,
    LV_COLOR_FORMAT_A2 = 0x0C,
    LV_COLOR_FORMAT_A4 = 0x0D,
    LV_COLOR_FORMAT_A8 = 0x0E,
} lv_color_format_t;
typedef struct {
    uint32_t magic : 8;
    uint32_t cf : 8;
    uint32_t flags : 16;
    uint32_t w : 16;
    uint32_t h : 16;
    uint32_t stride : 16;
    uint32_t reserved_2 : 16;
} lv_image_header_t;
typedef struct {
    lv_image_header_t header;
    uint32_t data_size;
    const uint8_t* data;
    const void* reserved;
} lv_image_dsc_t;

bool lv_font_get_glyph_dsc_fmt_txt(const lv_font_t* font, void* dsc, uint32_t letter,
                                   uint32_t next);
const void* lv_font_get_bitmap_fmt_txt(void* dsc, void* draw_buf);

#endif
