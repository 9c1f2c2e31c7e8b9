#include "hzk16_from_unifont.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace drelvo::tools {
namespace {

using Glyph = std::array<std::uint8_t, kHzk16Cell.Bytes()>;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Glyph> ParseBitmap(const std::string& digits) {
    if (digits.size() != 32 && digits.size() != 64) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const int high = HexValue(digits[i]);
        const int low = HexValue(digits[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    Glyph glyph{};
    if (bytes.size() == 32) {
        std::copy(bytes.begin(), bytes.end(), glyph.begin());
    } else {
        // An 8x16 glyph: one byte a row, placed in columns 4 to 11 of the 16-pixel row.
        for (std::size_t row = 0; row < 16; ++row) {
            glyph[2 * row] = bytes[row] >> 4;
            glyph[2 * row + 1] = static_cast<std::uint8_t>(bytes[row] << 4);
        }
    }
    return glyph;
}

}  // namespace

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

std::vector<std::uint8_t> Hzk16FromUnifont(std::istream& hex) {
    std::map<char32_t, Glyph> glyphs;
    std::string line;
    for (int lineNumber = 1; std::getline(hex, line); ++lineNumber) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::size_t colon = line.find(':');
        std::optional<Glyph> glyph;
        unsigned long codePoint = 0;
        if (colon != std::string::npos && colon >= 4 && colon <= 6) {
            try {
                std::size_t used = 0;
                codePoint = std::stoul(line.substr(0, colon), &used, 16);
                if (used == colon) glyph = ParseBitmap(line.substr(colon + 1));
            } catch (const std::logic_error&) {
            }
        }
        if (!glyph) {
            throw std::runtime_error("line " + std::to_string(lineNumber) +
                                     " is not a Unifont .hex line (XXXX: and 32 or 64 digits)");
        }
        glyphs[static_cast<char32_t>(codePoint)] = *glyph;
    }

    std::vector<std::uint8_t> font(kHzk16Size, 0);
    for (int row = 0; row < kGridSide; ++row) {
        for (int column = 0; column < kGridSide; ++column) {
            const auto codePoint =
                Gb2312CodePoint(static_cast<std::uint8_t>(kGridFirstByte + row),
                                static_cast<std::uint8_t>(kGridFirstByte + column));
            if (!codePoint) continue;
            const auto found = glyphs.find(*codePoint);
            if (found == glyphs.end()) continue;
            const auto cell = static_cast<std::size_t>(row * kGridSide + column);
            std::ranges::copy(found->second,
                              font.begin() + static_cast<std::ptrdiff_t>(cell * Glyph().size()));
        }
    }
    return font;
}

}  // namespace drelvo::tools
