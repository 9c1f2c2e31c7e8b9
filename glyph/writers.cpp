#include "writers.h"

#include <algorithm>
#include <array>

namespace drelvo {
namespace {

constexpr std::size_t kBytesPerLine = 8;

void AppendByteDigits(std::string& text, std::uint8_t byte) {
    constexpr char kDigits[] = "0123456789abcdef";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
}

// unsigned char X[N]={ and N values "0xhh", eight to a line, the last followed by "};".
std::string CArray(std::string_view comment, std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(comment.size() + 32 + bytes.size() * 7);
    text.append("/*").append(comment).append("*/unsigned char X[");
    text.append(std::to_string(bytes.size())).append("]={");
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        if (n % kBytesPerLine == 0) text += "\r\n";
        text += "0x";
        AppendByteDigits(text, bytes[n]);
        if (n + 1 != bytes.size()) text += ',';
    }
    text += "};";
    return text;
}

// DB lines of eight values "0hh," each. A lone "\n" follows the comment, as assemblers have
// always been given it.
std::string DbLines(std::string_view comment, std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(comment.size() + 8 + bytes.size() * 5);
    text.append("/*").append(comment).append("*/\n");
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        if (n % kBytesPerLine == 0) text += "\r\nDB\t";
        text += '0';
        AppendByteDigits(text, bytes[n]);
        text += ',';
    }
    return text;
}

constexpr std::array kWriters{
    Writer{"c", "a C array: unsigned char X[N]={0x..};", CArray},
    Writer{"hex", "assembler DB lines: DB 0hh,...", DbLines},
};

}  // namespace

std::span<const Writer> Writers() { return kWriters; }

const Writer* FindWriter(std::string_view name) {
    const auto found = std::ranges::find(kWriters, name, &Writer::name);
    return found == kWriters.end() ? nullptr : &*found;
}

}  // namespace drelvo
