// The yardstick for fonts read through FreeType: FreeType's own loop that loads and renders,
// in black and white, the glyph of every character of a UTF-8 text at one size, and nothing
// else. drelvo-cli does this and lays the glyphs out and writes them.
//   freetype-loop FONT SIZE TEXT_FILE
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: freetype-loop FONT SIZE TEXT_FILE\n";
        return 2;
    }
    std::ifstream in(argv[3], std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, argv[1], 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::stoi(argv[2]))) != 0) {
        std::cerr << "freetype-loop: cannot open " << argv[1] << " at that size\n";
        return 1;
    }
    unsigned long lit = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t codePoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (int n = 1; n < length && at + static_cast<std::size_t>(n) < text.size(); ++n) {
            codePoint = codePoint << 6 | (static_cast<std::uint8_t>(text[at + n]) & 0x3Fu);
        }
        at += static_cast<std::size_t>(length);
        const FT_UInt index = FT_Get_Char_Index(face, codePoint);
        if (index == 0) continue;
        // The flags drelvo-cli loads with by default (--hinting none).
        constexpr FT_Int32 kFlags =
            FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME | FT_LOAD_NO_HINTING;
        if (FT_Load_Glyph(face, index, kFlags) == 0) {
            lit += face->glyph->bitmap.rows;
        }
    }
    std::cout << lit << '\n';  // so the loop's work is used
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
