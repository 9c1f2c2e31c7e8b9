/*
 * Turns the texts of size and offset options into numbers, and returns an empty optional for a
 * text that does not fit the form exactly. The three parsers work alike: a lambda checks the
 * characters of one number, converts it and checks its range, while the parser splits the text at
 * its separator and needs both halves to be taken. They keep no state between calls.
 */
#include "glyph/options/options.h"

#include <algorithm>
#include <string_view>

#include "glyph/pictures/picture_file.h"

namespace drelvo {

std::optional<CellSize> ParseSize(const std::string& size) {
    const auto side = [](std::string_view digits) -> std::optional<int> {
        // The length limit keeps std::stoi far from overflow, and the digit test keeps out the
        // signs and spaces it would accept and the letters it would throw on.
        if (digits.empty() || digits.size() > 2 ||
            !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        const int value = std::stoi(std::string(digits));
        if (value < kSmallestCellSide || value > kLargestCellSide) return std::nullopt;
        return value;
    };
    const std::size_t by = size.find('x');
    const std::optional<int> width = side(std::string_view(size).substr(0, by));
    // A lone number makes a square cell: "16" gives 16 by 16. After an 'x' the second side must be
    // there, so "16x" is refused.
    const std::optional<int> height =
        by == std::string::npos ? width : side(std::string_view(size).substr(by + 1));
    if (!width || !height) return std::nullopt;
    return CellSize{*width, *height};
}

std::optional<CellSize> ParsePictureSize(const std::string& size) {
    const auto side = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 4 ||
            !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        const int value = std::stoi(std::string(digits));
        if (value < 1 || value > kLargestPictureSide) return std::nullopt;
        return value;
    };
    const std::size_t by = size.find('x');
    // A picture has no square short form: "16" alone is refused here, though ParseSize takes it.
    if (by == std::string::npos) return std::nullopt;
    const std::optional<int> width = side(std::string_view(size).substr(0, by));
    const std::optional<int> height = side(std::string_view(size).substr(by + 1));
    if (!width || !height) return std::nullopt;
    return CellSize{*width, *height};
}

std::optional<GlyphOffset> ParseOffset(const std::string& offset) {
    const auto dots = [](std::string_view text) -> std::optional<int> {
        const bool negative = text.starts_with('-');
        // One sign comes off before the digits are checked: "+5" gives 5 and "-5" gives -5, but
        // "+-5" is refused because a '-' is left among the digits.
        if (negative || text.starts_with('+')) text.remove_prefix(1);
        if (text.empty() || text.size() > 2 ||
            !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        const int value = std::stoi(std::string(text));
        if (value >= kLargestCellSide) return std::nullopt;
        return negative ? -value : value;
    };
    const std::size_t comma = offset.find(',');
    if (comma == std::string::npos) return std::nullopt;
    const std::optional<int> x = dots(std::string_view(offset).substr(0, comma));
    const std::optional<int> y = dots(std::string_view(offset).substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return GlyphOffset{*x, *y};
}

}  // namespace drelvo
