#include "program_entry.h"

#include <algorithm>

#include "gbk_text.h"

namespace drelvo::cli {

std::vector<std::string> Utf8ArgumentsLastFirst(int argc, char** argv) {
    std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    std::ranges::reverse(arguments);
    return arguments;
}

std::size_t WholeCharacterBytes(std::string_view bytes, TextEncoding encoding) {
    const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
    if (encoding == TextEncoding::Gbk) {
        // A trail byte can look like a lead byte, so GBK is walked from the start.
        std::size_t at = 0;
        while (at < bytes.size()) {
            const std::size_t length = IsLeadByte(byte(at)) ? 2 : 1;
            if (at + length > bytes.size()) break;
            at += length;
        }
        return at;
    }
    // UTF-8: the last lead byte among the last four, and whether all of its sequence is there.
    for (std::size_t back = 1; back <= 4 && back <= bytes.size(); ++back) {
        const std::size_t at = bytes.size() - back;
        if ((byte(at) & 0xC0) == 0x80) continue;
        return back >= Utf8SequenceLength(byte(at)) ? bytes.size() : at;
    }
    return bytes.size();
}

}  // namespace drelvo::cli
