#include "hzk16_from_unifont.h"

#include <iconv.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "glyph_error.h"
#include "unifont_hex.h"

namespace drelvo::tools {

std::optional<char32_t> Gb2312CodePoint(std::uint8_t first, std::uint8_t second) {
    iconv_t cd = iconv_open("UTF-32LE", "GB2312");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv cannot convert from GB2312");
    }
    char in[2] = {static_cast<char>(first), static_cast<char>(second)};
    unsigned char out[8] = {};
    char* inPointer = in;
    char* outPointer = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    const std::size_t rc = iconv(cd, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(cd);
    // Exactly one character from both bytes; anything else means the cell is empty.
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0 || outLeft != 4) return std::nullopt;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

std::vector<std::uint8_t> Hzk16FromUnifont(std::string content) {
    const UnifontHexFont unifont("unifont.hex", std::move(content), kHzk16Cell);
    std::vector<std::uint8_t> font(kHzk16Size, 0);
    for (int row = 0; row < kGridSide; ++row) {
        for (int column = 0; column < kGridSide; ++column) {
            const auto codePoint =
                Gb2312CodePoint(static_cast<std::uint8_t>(kGridFirstByte + row),
                                static_cast<std::uint8_t>(kGridFirstByte + column));
            if (!codePoint) continue;
            try {
                const FontGlyph glyph = unifont.GlyphOfCodePoint(*codePoint);
                const auto cell = static_cast<std::ptrdiff_t>(row * kGridSide + column);
                std::ranges::copy(glyph.bitmap.Rows(), font.begin() + cell * kHzk16Cell.Bytes());
            } catch (const GlyphError& error) {
                if (error.cause() != GlyphError::Cause::NotInFont) throw;
            }
        }
    }
    return font;
}

}  // namespace drelvo::tools
