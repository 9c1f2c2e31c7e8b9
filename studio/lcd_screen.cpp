#include "studio/lcd_screen.h"

namespace drelvo::studio {

LcdScreen ScreenOf(const GlyphTable& table, const std::vector<GlyphString>& lines, int width,
                   int height) {
    LcdScreen screen{width, height,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width * height)), false};
    const int cellHeight = table.cell.height;
    int top = 0;
    for (const GlyphString& line : lines) {
        int left = 0;
        for (const std::uint32_t glyph : line.glyphs) {
            const Bitmap drawn = GlyphAsDrawn(table, glyph);
            if (left > 0 && left + drawn.Width() > width) {
                left = 0;
                top += cellHeight;
            }
            if (top + cellHeight > height) {
                screen.cutShort = true;
                return screen;
            }
            for (int y = 0; y < drawn.Height(); ++y) {
                for (int x = 0; x < drawn.Width() && left + x < width; ++x) {
                    if (drawn.Dot(x, y)) {
                        screen.dots[static_cast<std::size_t>((top + y) * width + left + x)] = 1;
                    }
                }
            }
            left += drawn.Width();
        }
        top += cellHeight;
    }
    return screen;
}

}  // namespace drelvo::studio
