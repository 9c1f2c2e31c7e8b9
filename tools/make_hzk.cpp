// Writes an HZK-style grid file of any cell size from any font the library reads (TrueType,
// OpenType, BDF, PCF, or another HZK grid), for firmware that reads HZK files from an SD card.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "file_system.h"
#include "glyph_error.h"
#include "hzk_from_font.h"
#include "open_font.h"
#include "program_entry.h"

int main(int argc, char** argv) {
    const drelvo::cli::StandardStreams streams;
    CLI::App app{"Makes an HZK font (GB2312 order, WxH-dot cells) from any font drelvo reads.",
                 "make-hzk"};
    // Options are written the same on every system; on Windows, "/usr/..." is a path too.
    app.allow_windows_style_options(false);
    std::string fontPath;
    std::string outputPath;
    int side = 16;
    int face = 0;
    app.add_option("FONT", fontPath, "TrueType, OpenType, BDF, PCF, Unifont .hex or HZK grid font")
        ->required();
    app.add_option("OUTPUT", outputPath, "the HZK file to write, such as HZK12")->required();
    app.add_option("--size", side, "dots each way, 8 to 64")
        ->check(CLI::Range(8, 64))
        ->capture_default_str();
    app.add_option("--face", face, "which face of a font collection (.ttc), from 0")
        ->check(CLI::NonNegativeNumber);
    try {
        app.parse(drelvo::cli::Utf8ArgumentsLastFirst(argc, argv));
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }

    const drelvo::CellSize cell{side, side};
    try {
        const std::unique_ptr<drelvo::FontSource> font = drelvo::OpenFont(fontPath, cell, face);
        const drelvo::tools::HzkFile file = drelvo::tools::HzkFromFont(*font, cell);
        drelvo::WriteWholeFile(
            outputPath,
            std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
        std::cerr << "make-hzk: " << outputPath << ": " << file.filled << " glyphs from "
                  << font->Description() << "; " << file.missing
                  << " characters the font lacks left blank";
        if (file.clipped > 0) std::cerr << "; " << file.clipped << " glyphs cut to the cell";
        std::cerr << '\n';
    } catch (const drelvo::GlyphError& error) {
        std::cerr << "make-hzk: " << fontPath << ": " << error.what() << '\n';
        return 1;
    } catch (const std::system_error& error) {
        std::cerr << "make-hzk: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
