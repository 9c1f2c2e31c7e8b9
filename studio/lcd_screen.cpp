#include "studio/lcd_screen.h"

namespace drelvo::studio {

LcdScreen ScreenOf(const GlyphTable& table, const std::vector<GlyphString>& lines, int width,
                   int height) {
    LcdScreen screen{width, height,
                     std::vector<std::uint8_t>(static_cast<std::size_t>(width * height)), false};
    // A font that keeps each glyph's own box draws it from the pen, which moves on by its
    // advance, and lets what reaches past the font's cell show above and below its line.
    const bool fromThePen = table.room > 0;
    const int cellHeight = table.FontCell().height;
    const DotBox shown = ShownBox(table);  // where a drawing's top left stands in the cell
    int top = 0;
    for (const GlyphString& line : lines) {
        int left = 0;
        for (const std::uint32_t glyph : line.glyphs) {
            const Bitmap drawn = GlyphAsDrawn(table, glyph);
            const TableGlyph& placed = table.glyphs[glyph];
            const int step = fromThePen ? placed.advance : drawn.Width();
            if (left > 0 && left + step > width) {
                left = 0;
                top += cellHeight;
            }
            if (top + cellHeight > height) {
                screen.cutShort = true;
                return screen;
            }
            const int originX = (fromThePen ? left - placed.penX : left) + shown.left;
            const int originY = top - table.room + shown.top;
            for (int y = 0; y < drawn.Height(); ++y) {
                for (int x = 0; x < drawn.Width(); ++x) {
                    const int atX = originX + x;
                    const int atY = originY + y;
                    if (atX < 0 || atY < 0 || atX >= width || atY >= height) continue;
                    if (drawn.Dot(x, y))
                        screen.dots[static_cast<std::size_t>(atY * width + atX)] = 1;
                }
            }
            left += step;
        }
        top += cellHeight;
    }
    return screen;
}

}  // namespace drelvo::studio
