// Writes an HZK-style grid file of any cell size from any font the library reads (TrueType,
// OpenType, BDF, PCF, GNU Unifont .hex or another HZK grid), for firmware that reads HZK files
// from an SD card; the build makes its HZK16 with it from Unifont's .hex file.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "base/file_system.h"
#include "base/glyph_error.h"
#include "base/program_entry.h"
#include "glyph/fonts/open_font.h"
#include "tools/hzk_from_font.h"
#include "tools/tool_main.h"

int main(int argc, char** argv) {
    const drelvo::StandardStreams streams;
    CLI::App app{"Makes an HZK font (GB2312 order, WxH-dot cells) from any font drelvo reads.",
                 "make-hzk"};
    std::string fontPath;
    std::string outputPath;
    int side = 16;
    int face = 0;
    // The help names each value as the user gives it, once: not by its C++ type, nor again by
    // the check of its range.
    app.get_formatter()->label("REQUIRED", "");
    app.add_option("FONT", fontPath, "TrueType, OpenType, BDF, PCF, Unifont .hex or HZK grid font")
        ->type_name("")
        ->required();
    app.add_option("OUTPUT", outputPath, "the HZK file to write, such as HZK12")
        ->type_name("")
        ->required();
    app.add_option("--size", side, "dots each way, 8 to 64")
        ->type_name("N")
        ->check(CLI::Range(drelvo::kSmallestCellSide, drelvo::kLargestCellSide).description(""))
        ->capture_default_str();
    app.add_option("--face", face, "which face of a font collection (.ttc), from 0")
        ->type_name("N")
        ->check(drelvo::FaceNumberProblem, "");
    std::string characters = "cp936";
    std::vector<std::string> characterSets;
    for (const auto& set : drelvo::tools::kGridCharacters) characterSets.emplace_back(set.name);
    app.add_option("--characters", characters,
                   "the characters of the cells: cp936 (every character code page 936 has in "
                   "the grid's rows) or gb2312 (GB2312's own, as the classic HZK fonts have "
                   "them)")
        ->type_name("SET")
        ->transform(CLI::IsMember(characterSets))
        ->capture_default_str();
    return drelvo::tools::RunTool(app, argc, argv, [&] {
        drelvo::tools::RefuseToWriteOverFont(outputPath, fontPath);
        const drelvo::CellSize cell{side, side};
        std::unique_ptr<drelvo::FontSource> font;
        drelvo::tools::HzkFile file;
        try {
            font = drelvo::OpenFont(fontPath, cell, face);
            if (!font->OpeningWarning().empty()) {
                std::cerr << "make-hzk: warning: " << fontPath << ": " << font->OpeningWarning()
                          << '\n';
            }
            file = drelvo::tools::HzkFromFont(
                *font, cell,
                std::ranges::find(drelvo::tools::kGridCharacters, characters,
                                  &drelvo::Named<drelvo::tools::GridCharacters>::name)
                    ->value);
        } catch (const drelvo::GlyphError& error) {
            throw std::runtime_error(fontPath + ": " + error.what());
        }
        // Through a temporary file that takes its place whole, so a failed run never leaves
        // half a font.
        drelvo::WriteWholeFile(
            outputPath,
            std::string_view(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()));
        std::cerr << "make-hzk: " << outputPath << ": " << file.filled << " glyphs from "
                  << font->Description() << "; " << file.missing
                  << " characters the font lacks left blank";
        if (file.clipped > 0) std::cerr << "; " << file.clipped << " glyphs cut to the cell";
        std::cerr << '\n';
    });
}
