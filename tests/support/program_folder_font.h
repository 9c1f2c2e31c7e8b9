#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/paths.h"
#include "glyph/fonts/font_location.h"
#include "tests/support/glyph_fixtures.h"

namespace drelvo::testing {

/// The font in the program's folder, where the dialog looks for it: blank but for the counting
/// glyph 00..1F in the cell of 汉.
inline void PutFontBesideProgram() {
    const std::vector<std::uint8_t> font = HanCountingFont();
    std::ofstream(FontFilePath(ProgramFolder()), std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()),
               static_cast<std::streamsize>(font.size()));
}

inline void RemoveFontBesideProgram() { std::filesystem::remove(FontFilePath(ProgramFolder())); }

}  // namespace drelvo::testing
