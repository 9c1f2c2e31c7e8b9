// How good the glyphs of outline fonts are, over GB2312's 6,763 ideographs at 8 to 64 dots.
// For each font and size, as drelvo gives the glyphs by each of its hintings:
//   - the glyphs cut by the cell, and of those the ones that would have fitted (rows left
//     empty on the side opposite the cut: a baseline in the wrong place);
//   - the glyphs that lose a stroke: a dot that FreeType's unhinted grey rendering of the same
//     outline at the same place covers at least 160/255, inside the cell, with no lit dot
//     within one dot of it;
//   - how far the middle of the glyphs' ink stands from the middle of the cell, in dots
//     (right and down), the mean over the glyphs.
// Hinting "font" is FreeType's own black-and-white rendering with the font's instructions: the
// yardstick that loses strokes. Where the face has a strike of the size, every hinting gives
// its hand-made bitmaps, measured against the outline the same way.
//   glyph-quality SIZES FONT[:FACE]...   (SIZES as 8,12,16)
// A Markdown table on standard output: four rows a font, a column a size.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/gbk_text.h"
#include "base/glyph_error.h"
#include "glyph/fonts/open_font.h"

namespace {

using drelvo::Bitmap;
using drelvo::CharCode;
using drelvo::FontSource;
using drelvo::Hinting;

struct FontArgument {
    std::string path;
    int face = 0;
    std::string name = {};          ///< the face's family, as FreeType names it
    std::vector<int> strikes = {};  ///< the sizes of its hand-made bitmaps
};

/// What one hinting gives at one size, counted over the ideographs.
struct Counts {
    int glyphs = 0;
    int cut = 0;
    int cutWithRoom = 0;
    int lost = 0;
    double inkX = 0;  ///< the sum of the ink's middles' distances from the cell's, in dots
    double inkY = 0;
};

/// GB2312's ideographs: rows 0xB0 to 0xF7, of which row 0xD7 ends at 0xF9.
std::vector<CharCode> Ideographs() {
    std::vector<CharCode> codes;
    for (int row = 0xB0; row <= 0xF7; ++row) {
        for (int cell = 0xA1; cell <= (row == 0xD7 ? 0xF9 : 0xFE); ++cell) {
            codes.push_back(
                {true, static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(cell)});
        }
    }
    return codes;
}

/// FreeType's unhinted grey rendering of the outline of `codePoint`, from `face` at its size.
struct GreyGlyph {
    int left = 0;  ///< from the pen
    int top = 0;   ///< up from the baseline
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> levels;
    int inkWidth = 0;  ///< of the box of the dots it covers at all
    int inkHeight = 0;
};

bool RenderGrey(FT_Face face, char32_t codePoint, GreyGlyph& grey) {
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0 ||
        FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return false;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    grey.left = face->glyph->bitmap_left;
    grey.top = face->glyph->bitmap_top;
    grey.width = static_cast<int>(bitmap.width);
    grey.rows = static_cast<int>(bitmap.rows);
    grey.levels.assign(static_cast<std::size_t>(grey.width) * static_cast<std::size_t>(grey.rows),
                       0);
    int left = grey.width, right = -1, top = grey.rows, bottom = -1;
    for (int y = 0; y < grey.rows; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            const unsigned char level =
                bitmap.buffer[static_cast<std::ptrdiff_t>(y) * bitmap.pitch + x];
            grey.levels[static_cast<std::size_t>(y * grey.width + x)] = level;
            if (level > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    grey.inkWidth = std::max(0, right - left + 1);
    grey.inkHeight = std::max(0, bottom - top + 1);
    return true;
}

bool LitNear(const Bitmap& bitmap, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < bitmap.Width() && ny < bitmap.Height() &&
                bitmap.Dot(nx, ny)) {
                return true;
            }
        }
    }
    return false;
}

/// One font at one size, by each hinting: `none`, `auto`, `font`.
std::vector<Counts> Measure(const FontArgument& argument, int size,
                            const std::vector<CharCode>& ideographs) {
    std::vector<std::unique_ptr<FontSource>> fonts;
    for (const Hinting hinting : {Hinting::None, Hinting::Auto, Hinting::Font}) {
        fonts.push_back(drelvo::OpenFont(argument.path, {size, size}, argument.face,
                                         drelvo::FontReading::CellByCell, hinting));
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FT_New_Face(library, argument.path.c_str(), argument.face, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) {
        throw std::runtime_error("FreeType cannot open " + argument.path);
    }
    std::vector<Counts> counts(fonts.size());
    GreyGlyph grey;
    for (const CharCode& code : ideographs) {
        const char gbk[] = {static_cast<char>(code.firstByte), static_cast<char>(code.secondByte)};
        const std::optional<char32_t> codePoint = drelvo::CodePointOfGbk({gbk, 2});
        if (!codePoint || !RenderGrey(face, *codePoint, grey)) continue;
        for (std::size_t n = 0; n < fonts.size(); ++n) {
            std::optional<drelvo::FontGlyph> given;
            try {
                given = fonts[n]->GlyphOf(code);
            } catch (const drelvo::GlyphError&) {
                continue;
            }
            const drelvo::FontGlyph& glyph = *given;
            Counts& count = counts[n];
            ++count.glyphs;
            const Bitmap& bitmap = glyph.bitmap;
            const drelvo::DotBox ink = bitmap.InkBox();
            if (glyph.clipped) {
                ++count.cut;
                if (grey.inkWidth <= bitmap.Width() && grey.inkHeight <= bitmap.Height()) {
                    ++count.cutWithRoom;
                }
            }
            if (!ink.Empty()) {
                count.inkX += ink.left + ink.width / 2.0 - bitmap.Width() / 2.0;
                count.inkY += ink.top + ink.height / 2.0 - bitmap.Height() / 2.0;
            }
            const int left = glyph.penX + grey.left;
            const int top = fonts[n]->Lines().baseline - glyph.raised - grey.top;
            bool lost = false;
            for (int y = 0; y < grey.rows && !lost; ++y) {
                for (int x = 0; x < grey.width && !lost; ++x) {
                    const int cx = left + x;
                    const int cy = top + y;
                    if (cx < 0 || cy < 0 || cx >= bitmap.Width() || cy >= bitmap.Height()) continue;
                    if (grey.levels[static_cast<std::size_t>(y * grey.width + x)] >= 160 &&
                        !LitNear(bitmap, cx, cy)) {
                        lost = true;
                    }
                }
            }
            if (lost) ++count.lost;
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return counts;
}

/// The rows of one font's table: for each hinting, "cut / lost a stroke" at each size (a
/// glyph cut that would fit the cell counted again in brackets), then where the ink of the
/// unhinted glyphs stands.
std::string Rows(const FontArgument& argument, const std::vector<int>& sizes,
                 const std::vector<std::vector<Counts>>& bySize) {
    static constexpr const char* kHintings[] = {"unhinted (drelvo's default)", "auto-hinted",
                                                "the font's hinting (FreeType's own)"};
    std::ostringstream rows;
    for (std::size_t hinting = 0; hinting < std::size(kHintings); ++hinting) {
        rows << "| "
             << (hinting == 0 ? argument.name + " (" + std::to_string(argument.face) + ")" : "")
             << " | " << kHintings[hinting] << " |";
        for (std::size_t n = 0; n < sizes.size(); ++n) {
            const Counts& count = bySize[n][hinting];
            const bool strike = std::find(argument.strikes.begin(), argument.strikes.end(),
                                          sizes[n]) != argument.strikes.end();
            rows << ' ' << count.cut;
            if (count.cutWithRoom > 0) rows << " (" << count.cutWithRoom << ")";
            rows << " / " << count.lost << (strike ? " strike" : "") << " |";
        }
        rows << '\n';
    }
    rows << "| | ink's middle from the cell's, unhinted |";
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        const Counts& count = bySize[n][0];
        char ink[48];
        std::snprintf(ink, sizeof ink, " %+.1f, %+.1f |",
                      count.glyphs > 0 ? count.inkX / count.glyphs : 0.0,
                      count.glyphs > 0 ? count.inkY / count.glyphs : 0.0);
        rows << ink;
    }
    rows << '\n';
    return rows.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: glyph-quality SIZES FONT[:FACE]...\n";
        return 2;
    }
    std::vector<int> sizes;
    std::istringstream sizeList(argv[1]);
    for (std::string size; std::getline(sizeList, size, ',');) sizes.push_back(std::stoi(size));
    std::vector<FontArgument> arguments;
    for (int n = 2; n < argc; ++n) {
        FontArgument argument{.path = argv[n]};
        if (const std::size_t colon = argument.path.rfind(':'); colon != std::string::npos) {
            argument.face = std::stoi(argument.path.substr(colon + 1));
            argument.path.resize(colon);
        }
        try {
            const std::vector<drelvo::FontFace> faces = drelvo::ListFaces(argument.path);
            if (argument.face < 0 || static_cast<std::size_t>(argument.face) >= faces.size()) {
                throw std::runtime_error("no face " + std::to_string(argument.face));
            }
            argument.name = faces[static_cast<std::size_t>(argument.face)].family;
            argument.strikes = faces[static_cast<std::size_t>(argument.face)].bitmaps;
        } catch (const std::exception& error) {
            std::cerr << "glyph-quality: " << argument.path << ": " << error.what() << '\n';
            return 1;
        }
        arguments.push_back(std::move(argument));
    }

    const std::vector<CharCode> ideographs = Ideographs();
    std::cout << "| font (face) | glyphs cut / with a stroke lost |";
    for (const int size : sizes) std::cout << ' ' << size << " dots |";
    std::cout << "\n|---|---|";
    for (std::size_t n = 0; n < sizes.size(); ++n) std::cout << "---|";
    std::cout << '\n';
    // Every size of a font on a thread of its own; the fonts one after the other.
    for (const FontArgument& argument : arguments) {
        std::vector<std::future<std::vector<Counts>>> futures;
        for (const int size : sizes) {
            futures.push_back(std::async(std::launch::async, Measure, std::cref(argument), size,
                                         std::cref(ideographs)));
        }
        std::vector<std::vector<Counts>> bySize;
        try {
            for (auto& future : futures) bySize.push_back(future.get());
        } catch (const std::exception& error) {
            std::cerr << "glyph-quality: " << argument.path << ": " << error.what() << '\n';
            return 1;
        }
        std::cout << Rows(argument, sizes, bySize);
    }
    return 0;
}
