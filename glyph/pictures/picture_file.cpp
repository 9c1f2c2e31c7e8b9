#include "glyph/pictures/picture_file.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace drelvo {
namespace {

enum class Kind { Png, Bmp, Gif, Jpeg, Netpbm };

bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

std::optional<Kind> KindOf(std::span<const std::uint8_t> bytes) {
    if (StartsWith(bytes, "\x89PNG\r\n\x1a\n")) return Kind::Png;
    if (StartsWith(bytes, "BM")) return Kind::Bmp;
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a")) return Kind::Gif;
    if (StartsWith(bytes, "\xff\xd8\xff")) return Kind::Jpeg;
    if (bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6' &&
        std::isspace(bytes[2])) {
        return Kind::Netpbm;
    }
    return std::nullopt;
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Png:
            return "PNG";
        case Kind::Bmp:
            return "BMP";
        case Kind::Gif:
            return "GIF";
        case Kind::Jpeg:
            return "JPEG";
        case Kind::Netpbm:
            return "Netpbm";
    }
    return "picture";
}

/// Refuses sides that no picture has, or that are past the largest one read.
void CheckSides(long long width, long long height) {
    if (width < 1 || height < 1) {
        throw PictureError("the picture has no dots (" + std::to_string(width) + " x " +
                           std::to_string(height) + ")");
    }
    if (width > kLargestPictureSide || height > kLargestPictureSide) {
        throw PictureError(
            "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
            " dots, past the " + std::to_string(kLargestPictureSide) + " x " +
            std::to_string(kLargestPictureSide) + " that a picture may be: make it smaller first");
    }
}

/// Whether a GIF holds more than one picture: an animation. Its blocks are walked as the GIF
/// format lays them out; a file that ends early is the decoder's to refuse.
bool IsAnimated(std::span<const std::uint8_t> gif) {
    const std::size_t size = gif.size();
    if (size < 13) return false;
    std::size_t at = 13;
    const auto skipColourTable = [&](std::uint8_t flags) {
        if (flags & 0x80) at += 3u << ((flags & 7) + 1);
    };
    const auto skipSubBlocks = [&] {
        while (at < size) {
            const std::size_t length = gif[at];
            at += 1 + length;
            if (length == 0) return;
        }
    };
    skipColourTable(gif[10]);
    int images = 0;
    while (at < size) {
        const std::uint8_t introducer = gif[at];
        if (introducer == 0x21) {  // an extension: its label, then its sub-blocks
            at += 2;
            skipSubBlocks();
        } else if (introducer == 0x2C) {  // an image: its descriptor, colours and data
            if (++images > 1) return true;
            if (at + 10 > size) return false;
            const std::uint8_t flags = gif[at + 9];
            at += 10;
            skipColourTable(flags);
            at += 1;  // the LZW code size
            skipSubBlocks();
        } else {
            return false;  // the trailer, or bytes that are no block
        }
    }
    return false;
}

/// The sides that the header of a PNG, a BMP or a GIF gives, read where each format keeps
/// them, so that a picture past the largest is refused in its own words whatever the
/// decoder would say of it; nothing for a JPEG, whose sides stand further in, or a header cut
/// short.
std::optional<std::pair<long long, long long>> DeclaredSides(std::span<const std::uint8_t> bytes,
                                                             Kind kind) {
    const auto big = [&](std::size_t at) {
        return static_cast<long long>(static_cast<std::uint32_t>(bytes[at]) << 24 |
                                      static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
                                      static_cast<std::uint32_t>(bytes[at + 2]) << 8 |
                                      bytes[at + 3]);
    };
    const auto little = [&](std::size_t at, int count) {
        std::uint32_t value = 0;
        for (int n = count - 1; n >= 0; --n)
            value = value << 8 | bytes[at + static_cast<std::size_t>(n)];
        return value;
    };
    switch (kind) {
        case Kind::Png:  // the IHDR chunk comes first: its width and height
            if (bytes.size() < 24) return std::nullopt;
            return std::pair{big(16), big(20)};
        case Kind::Bmp:  // the info header's width, and its height (negative: top down)
            if (bytes.size() < 26) return std::nullopt;
            return std::pair{static_cast<long long>(static_cast<std::int32_t>(little(18, 4))),
                             std::llabs(static_cast<std::int32_t>(little(22, 4)))};
        case Kind::Gif:  // the logical screen
            if (bytes.size() < 10) return std::nullopt;
            return std::pair{static_cast<long long>(little(6, 2)),
                             static_cast<long long>(little(8, 2))};
        default:
            return std::nullopt;
    }
}

/// Whether every Huffman table of a JPEG holds no more codes than there are byte values, as
/// the JPEG format allows: the decoder takes the counts as they stand, and one that adds up
/// to more writes past its table. The markers are walked as the format lays them out, past the
/// entropy-coded data after each scan, as a progressive JPEG has tables between its scans.
bool JpegTablesFit(std::span<const std::uint8_t> jpeg) {
    const std::size_t size = jpeg.size();
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (jpeg[at] != 0xFF) {  // no marker here: the decoder looks on for the next one
            ++at;
            continue;
        }
        const std::uint8_t marker = jpeg[at + 1];
        if (marker == 0xFF) {  // fill
            ++at;
            continue;
        }
        if (marker == 0xD9) return true;  // the end of the image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (marker == 0xC4) {
            // Huffman tables: each a class and number, 16 counts and the codes. The decoder
            // reads whole tables for as long as the segment's length is not used up, past the
            // end of the file too (as zeros), so they are counted the same way.
            const auto byteAt = [&](std::size_t n) -> std::size_t {
                return n < size ? jpeg[n] : 0;
            };
            std::size_t table = at + 4;
            for (long left = static_cast<long>(length) - 2; left > 0 && table < size;) {
                std::size_t codes = 0;
                for (std::size_t n = 1; n <= 16; ++n) codes += byteAt(table + n);
                if (codes > 256) return false;
                table += 17 + codes;
                left -= static_cast<long>(17 + codes);
            }
            at = table;
            continue;
        }
        at = std::min(size, at + 2 + length);
        if (marker == 0xDA) {  // a scan: its data runs to the next marker but a restart
            while (at + 1 < size && !(jpeg[at] == 0xFF && jpeg[at + 1] != 0 &&
                                      (jpeg[at + 1] < 0xD0 || jpeg[at + 1] > 0xD7))) {
                ++at;
            }
        }
    }
    return true;
}

/// A picture of stb_image's formats, as grey and opacity.
PictureFile ReadWithStb(std::span<const std::uint8_t> bytes, Kind kind) {
    if (bytes.size() > INT_MAX) throw PictureError("the file is too large to be a picture");
    const auto length = static_cast<int>(bytes.size());
    const std::string damaged = std::string("the ") + KindName(kind) + " file is damaged: ";
    if (const auto sides = DeclaredSides(bytes, kind)) CheckSides(sides->first, sides->second);
    if (kind == Kind::Jpeg && !JpegTablesFit(bytes)) {
        throw PictureError(damaged + "a Huffman table holds more codes than it can");
    }
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) == 0) {
        throw PictureError(damaged + stbi_failure_reason());
    }
    CheckSides(width, height);
    if (kind == Kind::Gif && IsAnimated(bytes)) {
        throw PictureError(
            "the GIF holds more than one picture (an animation): save the one to show as a "
            "picture of its own");
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> dots(
        stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 2),
        stbi_image_free);
    if (!dots) throw PictureError(damaged + stbi_failure_reason());
    PictureFile picture{width, height, {}, {}};
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    picture.lightness.resize(count);
    picture.opacity.resize(count);
    for (std::size_t n = 0; n < count; ++n) {
        picture.lightness[n] = dots.get()[2 * n];
        picture.opacity[n] = dots.get()[2 * n + 1];
    }
    return picture;
}

/// The Netpbm formats: a header of whitespace-separated numbers (comments from # to the end
/// of the line), then the dots, as numbers in the plain formats (P1 to P3) or as bytes in the
/// raw ones (P4 to P6).
class NetpbmReader {
  public:
    explicit NetpbmReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    PictureFile Read() {
        const char format = static_cast<char>(m_bytes[1]);
        m_at = 2;
        const bool bits = format == '1' || format == '4';
        const bool colour = format == '3' || format == '6';
        const bool plain = format <= '3';
        const long long width = Number();
        const long long height = Number();
        CheckSides(width, height);
        const long long most = bits ? 1 : Number();
        if (most < 1 || most > 65535) {
            throw PictureError("the Netpbm file is damaged: its largest value is " +
                               std::to_string(most) + ", not 1 to 65535");
        }
        if (!plain) {
            // One whitespace byte ends the header; the dots follow it.
            if (m_at >= m_bytes.size() || !std::isspace(m_bytes[m_at])) Truncated();
            ++m_at;
        }
        PictureFile picture{static_cast<int>(width), static_cast<int>(height), {}, {}};
        const auto count = static_cast<std::size_t>(width * height);
        picture.lightness.resize(count);
        picture.opacity.assign(count, 255);
        const auto sample = [&]() -> unsigned {
            if (plain) return static_cast<unsigned>(Number());
            if (most < 256) return Byte();
            const unsigned high = Byte();
            return high << 8 | Byte();
        };
        const auto scaled = [&](unsigned value) {
            if (value > most) {
                throw PictureError("the Netpbm file is damaged: a value " + std::to_string(value) +
                                   " is past its largest, " + std::to_string(most));
            }
            return static_cast<unsigned>((value * 255 + static_cast<unsigned>(most) / 2) /
                                         static_cast<unsigned>(most));
        };
        for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
            unsigned bitsLeft = 0, byte = 0;
            for (std::size_t column = 0; column < static_cast<std::size_t>(width); ++column) {
                unsigned lightness = 0;
                if (bits) {
                    unsigned black = 0;
                    if (plain) {
                        black = Bit();
                    } else {
                        if (bitsLeft == 0) byte = Byte(), bitsLeft = 8;
                        black = byte >> --bitsLeft & 1;
                    }
                    lightness = black ? 0 : 255;
                } else if (colour) {
                    const unsigned red = scaled(sample());
                    const unsigned green = scaled(sample());
                    const unsigned blue = scaled(sample());
                    lightness = (red * 77 + green * 150 + blue * 29) >> 8;
                } else {
                    lightness = scaled(sample());
                }
                picture.lightness[row * static_cast<std::size_t>(width) + column] =
                    static_cast<std::uint8_t>(lightness);
            }
        }
        return picture;
    }

  private:
    [[noreturn]] static void Truncated() {
        throw PictureError("the Netpbm file ends before its dots do");
    }

    void SkipSpaceAndComments() {
        while (m_at < m_bytes.size()) {
            if (m_bytes[m_at] == '#') {
                while (m_at < m_bytes.size() && m_bytes[m_at] != '\n') ++m_at;
            } else if (std::isspace(m_bytes[m_at])) {
                ++m_at;
            } else {
                return;
            }
        }
    }

    long long Number() {
        SkipSpaceAndComments();
        if (m_at >= m_bytes.size()) Truncated();
        if (!std::isdigit(m_bytes[m_at])) {
            throw PictureError("the Netpbm file is damaged: a number was expected at byte " +
                               std::to_string(m_at));
        }
        long long value = 0;
        while (m_at < m_bytes.size() && std::isdigit(m_bytes[m_at])) {
            value = value * 10 + (m_bytes[m_at++] - '0');
            if (value > 1'000'000'000) {
                throw PictureError("the Netpbm file is damaged: a number is too large");
            }
        }
        return value;
    }

    /// A plain PBM's dot: one digit, with or without space around it.
    unsigned Bit() {
        SkipSpaceAndComments();
        if (m_at >= m_bytes.size()) Truncated();
        const std::uint8_t digit = m_bytes[m_at++];
        if (digit != '0' && digit != '1') {
            throw PictureError("the Netpbm file is damaged: a dot is neither 0 nor 1");
        }
        return digit == '1' ? 1u : 0u;
    }

    unsigned Byte() {
        if (m_at >= m_bytes.size()) Truncated();
        return m_bytes[m_at++];
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

}  // namespace

PictureFile ReadPicture(std::span<const std::uint8_t> bytes) {
    const std::optional<Kind> kind = KindOf(bytes);
    if (!kind) {
        throw PictureError(
            "the file is no picture that drelvo reads (PNG, BMP, GIF, JPEG, or PBM, PGM or "
            "PPM)");
    }
    if (*kind == Kind::Netpbm) return NetpbmReader(bytes).Read();
    return ReadWithStb(bytes, *kind);
}

}  // namespace drelvo
