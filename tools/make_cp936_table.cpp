// Writes code page 936 as glibc's iconv speaks it as C++ tables (base/cp936_table.h), so the
// programs speak it without loading glibc's modules and without a table written by hand. Fails
// when iconv gives something the tables cannot hold, rather than writing a wrong table.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/cp936_table.h"
#include "base/text_encoding.h"

namespace {

using drelvo::Encoding;
using drelvo::RecodeWithIconv;
namespace cp936 = drelvo::cp936;

/// The one BMP code point that `bytes` of code page 936 are, whole; 0 for anything else.
std::uint16_t CodePointOf(const std::string& bytes) {
    const drelvo::Recoded utf32 = RecodeWithIconv(bytes, Encoding::Utf32Le, Encoding::CodePage936);
    if (utf32.stoppedAt != std::string_view::npos || utf32.output.size() != 4) return 0;
    std::uint32_t codePoint = 0;
    for (int i = 3; i >= 0; --i)
        codePoint = codePoint << 8 | static_cast<std::uint8_t>(utf32.output[i]);
    if (codePoint == 0 || codePoint > 0xFFFF) throw std::runtime_error("a code beyond the tables");
    return static_cast<std::uint16_t>(codePoint);
}

void WriteArray(std::ostream& out, const char* name, const std::vector<std::uint16_t>& values) {
    out << "const std::uint16_t " << name << "[" << values.size() << "] = {";
    for (std::size_t n = 0; n < values.size(); ++n) {
        out << (n % 16 == 0 ? "\n    " : " ") << values[n] << ',';
    }
    out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make-cp936-table OUTPUT.cpp\n";
        return 2;
    }
    try {
        // ASCII is itself, as the tables take it to be.
        for (int byte = 1; byte < 0x80; ++byte) {
            if (CodePointOf(std::string(1, static_cast<char>(byte))) != byte) {
                throw std::runtime_error("ASCII is not itself in code page 936");
            }
        }
        std::vector<std::uint16_t> pairs((cp936::kLastLead - cp936::kFirstLead + 1) * 256);
        std::vector<std::uint16_t> highSingles(128);
        std::vector<std::uint16_t> codes(65536);
        for (int byte = 0x80; byte <= 0xFF; ++byte) {
            const bool lead = byte >= cp936::kFirstLead && byte <= cp936::kLastLead;
            const std::uint16_t single = CodePointOf(std::string(1, static_cast<char>(byte)));
            if (lead && single != 0) throw std::runtime_error("a lead byte is a character");
            highSingles[byte - 0x80] = single;
        }
        for (int lead = cp936::kFirstLead; lead <= cp936::kLastLead; ++lead) {
            for (int trail = 0; trail <= 0xFF; ++trail) {
                const std::uint16_t codePoint =
                    CodePointOf(std::string{static_cast<char>(lead), static_cast<char>(trail)});
                pairs[(lead - cp936::kFirstLead) * 256 + trail] = codePoint;
            }
        }
        // Code points to codes as iconv encodes them, which is not always the way back from
        // the codes: iconv alone says which code a code point gets.
        for (std::uint32_t codePoint = 0x80; codePoint <= 0xFFFF; ++codePoint) {
            if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
            const char utf32[4] = {static_cast<char>(codePoint & 0xFF),
                                   static_cast<char>(codePoint >> 8 & 0xFF), 0, 0};
            const drelvo::Recoded code = RecodeWithIconv(std::string_view(utf32, 4),
                                                         Encoding::CodePage936, Encoding::Utf32Le);
            if (code.stoppedAt != std::string_view::npos) continue;
            const std::string& bytes = code.output;
            if (bytes.size() == 1 && static_cast<std::uint8_t>(bytes[0]) >= 0x80) {
                codes[codePoint] = static_cast<std::uint8_t>(bytes[0]);
            } else if (bytes.size() == 2) {
                codes[codePoint] = static_cast<std::uint16_t>(
                    static_cast<std::uint8_t>(bytes[0]) << 8 | static_cast<std::uint8_t>(bytes[1]));
            } else {
                throw std::runtime_error("a code point with a code the tables cannot hold");
            }
        }
        // Beyond the plane: refused, but for the few that iconv writes as nothing.
        for (std::uint32_t codePoint = 0x10000; codePoint <= 0x10FFFF; ++codePoint) {
            const char utf32[4] = {static_cast<char>(codePoint & 0xFF),
                                   static_cast<char>(codePoint >> 8 & 0xFF),
                                   static_cast<char>(codePoint >> 16), 0};
            const drelvo::Recoded code = RecodeWithIconv(std::string_view(utf32, 4),
                                                         Encoding::CodePage936, Encoding::Utf32Le);
            const bool dropped =
                codePoint >= cp936::kFirstDropped && codePoint <= cp936::kLastDropped;
            const bool refused = code.stoppedAt != std::string_view::npos;
            if (refused == dropped || !code.output.empty()) {
                throw std::runtime_error(
                    "iconv writes a code point beyond the plane as the "
                    "tables do not say");
            }
        }
        std::ostringstream out;
        out << "// Made by make-cp936-table from glibc's iconv; not to be edited.\n"
               "#include \"base/cp936_table.h\"\n\nnamespace drelvo::cp936 {\n\n";
        WriteArray(out, "kPairs", pairs);
        WriteArray(out, "kHighSingles", highSingles);
        WriteArray(out, "kCodes", codes);
        out << "}  // namespace drelvo::cp936\n";
        std::ofstream file(argv[1], std::ios::binary);
        file << out.str();
        if (!file.flush()) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "make-cp936-table: " << error.what() << '\n';
        std::remove(argv[1]);
        return 1;
    }
    return 0;
}
