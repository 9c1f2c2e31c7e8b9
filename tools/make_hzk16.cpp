// Writes an HZK16 font made from a GNU Unifont .hex file, so the program has a font to read.
#include <optional>
#include <stdexcept>
#include <string>

#include "base/file_system.h"
#include "base/glyph_error.h"
#include "base/program_entry.h"
#include "fonts/unifont_hex.h"
#include "hzk16_from_unifont.h"
#include "tool_main.h"

int main(int argc, char** argv) {
    const drelvo::StandardStreams streams;
    CLI::App app{"Makes an HZK16 font (GB2312 order, 16x16 dots) from a GNU Unifont .hex file.",
                 "make-hzk16"};
    std::string hexPath;
    std::string outputPath;
    app.add_option("HEX", hexPath, "Unifont .hex file, such as /usr/share/unifont/unifont.hex")
        ->required();
    app.add_option("OUTPUT", outputPath, "the HZK16 file to write")->required();
    return drelvo::tools::RunTool(app, argc, argv, [&] {
        drelvo::tools::RefuseToWriteOverFont(outputPath, hexPath);
        std::vector<std::uint8_t> font;
        try {
            std::optional<drelvo::ReadOnlyFile> file = drelvo::ReadOnlyFile::Open(hexPath);
            if (!file) {
                throw std::runtime_error(
                    "cannot open the file (it is missing, unreadable or not "
                    "a regular file)");
            }
            // Mapped, and read only up to a bad line, so any file is refused at once.
            const drelvo::UnifontHexFont unifont(hexPath, file->Map(), drelvo::kHzk16Cell);
            font = drelvo::tools::Hzk16FromUnifont(unifont);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(hexPath + ": " + error.what());
        }
        // Through a temporary file that takes its place whole, so a failed run never leaves
        // half a font.
        drelvo::WriteWholeFile(
            outputPath, std::string_view(reinterpret_cast<const char*>(font.data()), font.size()));
    });
}
