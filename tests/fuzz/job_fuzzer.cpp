// Feeds whole runs of drelvo-cli, options and all, made from arbitrary bytes: a text, a font and
// an ASCII font of any kind, the cell, the offset, the widths, the strings, the header and
// lookup, grey levels, every layout, format (the graphics libraries' fonts, compressed or in
// other boxes, too) and assembler; or pictures, in every format that has them. Whatever comes in,
// the run must end with a usage error, a failure or a table; every message is one line of its own;
// a failed run writes nothing; a table made with a header comes with the header.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "tests/fuzz/fuzz_support.h"

using drelvo::fuzz::Check;

namespace {

/// The next byte of the input, 0 past its end.
class Bytes {
  public:
    explicit Bytes(std::span<const std::uint8_t> input) : m_input(input) {}
    std::uint8_t Next() { return m_input.empty() ? 0 : Take(1)[0]; }
    /// Up to `count` bytes, fewer at the end.
    std::span<const std::uint8_t> Take(std::size_t count) {
        const std::span<const std::uint8_t> taken = m_input.first(std::min(count, m_input.size()));
        m_input = m_input.subspan(taken.size());
        return taken;
    }
    std::span<const std::uint8_t> Rest() { return Take(m_input.size()); }

  private:
    std::span<const std::uint8_t> m_input;
};

template <std::size_t N>
const char* OneOf(const char* const (&choices)[N], std::uint8_t byte) {
    return choices[byte % N];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input: two bytes of switches, the format, the layout, the size, the offset, the
    // text's length and the text, the ASCII font's length and the font, then the main font.
    Bytes input({data, size});
    const std::uint8_t switches = input.Next();
    const std::uint8_t more = input.Next();
    static const char* const kFormats[] = {"c",        "hex",  "bin", "none", "lvgl",
                                           "lvgl-bin", "u8g2", "gfx", "vlw",  "vlw-c"};
    static const char* const kBoxes[] = {"ink", "height", "cell"};
    static const char* const kLayouts[] = {"ks0108", "dias",   "dias-corrected", "ssd1306",
                                           "sh1106", "st7565", "st7920"};
    static const char* const kCodes[] = {"gbk", "unicode"};
    static const char* const kStorage[] = {"const", "avr", "sdcc", "static const"};
    const std::uint8_t formatByte = input.Next();
    const char* format = OneOf(kFormats, formatByte % 16);
    const char* layout = OneOf(kLayouts, input.Next());
    const int width = 8 + input.Next() % 57;
    const int height = 8 + input.Next() % 57;
    const int x = static_cast<std::int8_t>(input.Next()) % 64;
    const int y = static_cast<std::int8_t>(input.Next()) % 64;
    const std::span<const std::uint8_t> textBytes = input.Take(input.Next());
    const std::size_t asciiLength = input.Next() << 8 | input.Next();
    const std::span<const std::uint8_t> asciiFont = input.Take(asciiLength);
    const std::span<const std::uint8_t> font = input.Rest();

    const std::string& fontPath = drelvo::fuzz::WriteFontFile(font);
    static const drelvo::fuzz::ScratchFile asciiFile("ascii-font");
    static const drelvo::fuzz::ScratchFile headerFile("header.h");
    const std::string& asciiPath = asciiFile.Path();
    const std::string& headerPath = headerFile.Path();
    drelvo::fuzz::WriteFile(asciiPath, asciiFont);
    std::filesystem::remove(headerPath);

    // A run of pictures, the font's bytes taken for the picture, for some of the formats' bytes.
    const bool pictures = formatByte % 16 >= 12;
    static const char* const kPictureFormats[] = {"c", "hex", "bin", "lvgl", "gfx", "xbm"};
    static const char* const kDitherings[] = {"threshold", "floyd-steinberg", "atkinson",
                                              "ordered"};
    static const char* const kRotations[] = {"0", "90", "180", "270"};
    if (pictures) format = OneOf(kPictureFormats, formatByte >> 4);
    std::vector<std::string> args{"--font",    fontPath,
                                  "--all",     std::string(textBytes.begin(), textBytes.end()),
                                  "--format",  format,
                                  "--scan",    layout,
                                  "--size",    std::to_string(width) + "x" + std::to_string(height),
                                  "--offset",  std::to_string(x) + "," + std::to_string(y),
                                  "--code",    OneOf(kCodes, more & 1),
                                  "--storage", OneOf(kStorage, more >> 6)};
    const auto flag = [&](int bit, std::initializer_list<const char*> words) {
        if ((switches >> bit & 1) != 0) args.insert(args.end(), words.begin(), words.end());
    };
    flag(0, {"--unique"});
    flag(1, {"--sort"});
    flag(2, {"--skip-missing"});
    flag(3, {"--strings"});
    flag(4, {"--widths", "proportional"});
    flag(5, {"--ascii-font", asciiPath.c_str()});
    flag(6, {"-H", headerPath.c_str()});
    flag(7, {"--lookup"});
    if ((more & 4) != 0) args.emplace_back("--preview");
    if ((more & 8) != 0) args.insert(args.end(), {"--assembler", "sdas8051"});
    if ((more & 16) != 0) args.emplace_back("--skip-ascii");
    if ((more & 32) != 0) args.insert(args.end(), {"--encoding", "gbk"});
    if ((more & 2) != 0) args.insert(args.end(), {"--bpp", "4"});
    if ((formatByte & 16) != 0) args.emplace_back("--compress");
    if ((formatByte >> 5) != 0) args.insert(args.end(), {"--box", OneOf(kBoxes, formatByte >> 5)});

    if (pictures) {
        args = {"--picture", fontPath,
                "--format",  format,
                "--scan",    layout,
                "--rotate",  OneOf(kRotations, switches),
                "--dither",  OneOf(kDitherings, switches >> 2)};
        flag(4, {"--picture-size", "64x48"});
        flag(5, {"--invert", "--mirror"});
        flag(6, {"-H", headerPath.c_str()});
        if ((more & 4) != 0) args.emplace_back("--preview");
        if ((more & 2) != 0) args.insert(args.end(), {"--bpp", "4"});
    }

    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const int status = drelvo::cli::Run(args, in, out, err);
    Check(status >= 0 && status <= 2, "an exit status of its own");
    std::istringstream lines(err.str());
    for (std::string line; std::getline(lines, line);) {
        Check(line.starts_with("drelvo-cli: "), "a message that is not a line of its own");
    }
    Check(err.str().empty() || err.str().ends_with('\n'), "a message without its line break");
    if (status != 0) {
        Check(out.str().empty(), "output from a failed run");
        Check(!std::filesystem::exists(headerPath), "a header from a failed run");
    } else {
        Check(!out.str().empty() || std::string(format) == "bin", "a table of nothing");
        Check(((switches >> 6) & 1) == std::filesystem::exists(headerPath), "a header lost");
    }
    return 0;
}
