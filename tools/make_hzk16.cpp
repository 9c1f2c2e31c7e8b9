// Writes an HZK16 font made from a GNU Unifont .hex file, so the program has a font to read.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "hzk16_from_unifont.h"

int main(int argc, char** argv) {
    CLI::App app{"Makes an HZK16 font (GB2312 order, 16x16 dots) from a GNU Unifont .hex file.",
                 "make-hzk16"};
    std::string hexPath;
    std::string outputPath;
    app.add_option("HEX", hexPath, "Unifont .hex file, such as /usr/share/unifont/unifont.hex")
        ->required();
    app.add_option("OUTPUT", outputPath, "the HZK16 file to write")->required();
    CLI11_PARSE(app, argc, argv);

    try {
        std::ifstream hex(hexPath, std::ios::binary);
        if (!hex) throw std::runtime_error("cannot read " + hexPath);
        std::string content(std::istreambuf_iterator<char>(hex), {});
        if (hex.bad()) throw std::runtime_error("cannot read " + hexPath);
        std::vector<std::uint8_t> font;
        try {
            font = drelvo::tools::Hzk16FromUnifont(std::move(content));
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(hexPath + ": " + error.what());
        }

        // Write beside the target and rename, so a failed run never leaves half a font.
        const std::string partPath = outputPath + ".part";
        {
            std::ofstream out(partPath, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(font.data()),
                      static_cast<std::streamsize>(font.size()));
            if (!out.flush()) throw std::runtime_error("cannot write " + partPath);
        }
        if (std::rename(partPath.c_str(), outputPath.c_str()) != 0) {
            std::remove(partPath.c_str());
            throw std::runtime_error("cannot write " + outputPath);
        }
    } catch (const std::exception& error) {
        std::cerr << "make-hzk16: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
