// Writes an HZK16 font made from a GNU Unifont .hex file, so the program has a font to read.
#include <CLI/CLI.hpp>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "file_system.h"
#include "hzk16_from_unifont.h"
#include "program_entry.h"

int main(int argc, char** argv) {
    const drelvo::cli::StandardStreams streams;
    CLI::App app{"Makes an HZK16 font (GB2312 order, 16x16 dots) from a GNU Unifont .hex file.",
                 "make-hzk16"};
    // Options are written the same on every system; on Windows, "/usr/..." is a path too.
    app.allow_windows_style_options(false);
    std::string hexPath;
    std::string outputPath;
    app.add_option("HEX", hexPath, "Unifont .hex file, such as /usr/share/unifont/unifont.hex")
        ->required();
    app.add_option("OUTPUT", outputPath, "the HZK16 file to write")->required();
    try {
        app.parse(drelvo::cli::Utf8ArgumentsLastFirst(argc, argv));
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }

    try {
        std::string content = drelvo::ReadWholeFile(hexPath);  // its errors name the path
        std::vector<std::uint8_t> font;
        try {
            font = drelvo::tools::Hzk16FromUnifont(std::move(content));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(hexPath + ": " + error.what());
        }
        // Through a temporary file that takes its place whole, so a failed run never leaves
        // half a font.
        drelvo::WriteWholeFile(
            outputPath, std::string_view(reinterpret_cast<const char*>(font.data()), font.size()));
    } catch (const std::exception& error) {
        std::cerr << "make-hzk16: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
