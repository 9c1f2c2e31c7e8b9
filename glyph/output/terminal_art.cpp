/*
 * Draws dots as text row after row, with one overload for lit or blank dots and one for grey
 * levels. GBK output returns early without a frame; UTF-8 output is framed by a rule built to the
 * drawn width.
 */
#include "glyph/output/terminal_art.h"

#include <array>
#include <string_view>

#include "glyph/output/writer_parts.h"

namespace drelvo {

std::string TerminalArt(const Bitmap& bitmap, TextEncoding encoding) {
    std::string art;
    if (encoding == TextEncoding::Gbk) {
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) art += bitmap.Dot(x, y) ? '#' : '.';
            art += '\n';
        }
        return art;
    }
    // A frame shows where the cell ends, which blank dots cannot.
    std::string rule;
    for (int x = 0; x < bitmap.Width(); ++x) rule += "─";
    art += "┌" + rule + "┐\n";
    for (int y = 0; y < bitmap.Height(); y += 2) {
        art += "│";
        for (int x = 0; x < bitmap.Width(); ++x) {
            const bool top = bitmap.Dot(x, y);
            // The height test comes first, so an odd last row is paired with blanks: 5 rows give 3
            // lines, the last from row 4 alone.
            const bool bottom = y + 1 < bitmap.Height() && bitmap.Dot(x, y + 1);
            art += top ? (bottom ? "█" : "▀") : (bottom ? "▄" : " ");
        }
        art += "│\n";
    }
    art += "└" + rule + "┘\n";
    return art;
}

std::string TerminalArt(const Coverage& levels, TextEncoding encoding) {
    if (encoding == TextEncoding::Gbk) return ArtLines(levels, "", "", "\n");
    constexpr std::array<std::string_view, 5> kShades{"  ", "░░", "▒▒", "▓▓", "██"};
    std::string rule;
    for (int x = 0; x < levels.Width(); ++x) rule += "──";
    std::string art = "┌" + rule + "┐\n";
    for (int y = 0; y < levels.Height(); ++y) {
        art += "│";
        // Level 0 gives 254 / 255 = 0, level 1 gives 258 / 255 = 1, and 255 gives 1274 / 255 = 4,
        // the last shade.
        for (int x = 0; x < levels.Width(); ++x) {
            // Rounded up, so that no covered dot looks blank.
            art += kShades[(levels.At(x, y) * (kShades.size() - 1) + 254) / 255];
        }
        art += "│\n";
    }
    art += "└" + rule + "┘\n";
    return art;
}

}  // namespace drelvo
