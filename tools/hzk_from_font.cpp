#include "hzk_from_font.h"

#include <algorithm>
#include <string>

#include "base/gbk_text.h"
#include "base/glyph_error.h"

namespace drelvo::tools {

HzkFile HzkFromFont(const FontSource& font, CellSize cell) {
    HzkFile file;
    const auto cellBytes = static_cast<std::size_t>(cell.Bytes());
    file.bytes.assign(static_cast<std::size_t>(kGridSide * kGridSide) * cellBytes, 0);
    for (int first = kGridFirstByte; first <= kGridLastByte; ++first) {
        for (int second = kGridFirstByte; second <= kGridLastByte; ++second) {
            const CharCode code{true, static_cast<std::uint8_t>(first),
                                static_cast<std::uint8_t>(second)};
            const std::string gbk{static_cast<char>(first), static_cast<char>(second)};
            if (!CodePointOfGbk(gbk)) continue;  // no character: the cell stays blank
            try {
                const FontGlyph glyph = font.GlyphOf(code);
                const std::span<const std::uint8_t> rows = glyph.bitmap.Rows();
                std::ranges::copy(rows, file.bytes.begin() + FontOffset(code, cell));
                ++file.filled;
                if (glyph.clipped) ++file.clipped;
            } catch (const GlyphError& error) {
                if (error.cause() != GlyphError::Cause::NotInFont) throw;
                ++file.missing;
            }
        }
    }
    return file;
}

}  // namespace drelvo::tools
