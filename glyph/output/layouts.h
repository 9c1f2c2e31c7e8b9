#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/named.h"
#include "glyph/fonts/bitmap.h"
#include "glyph/fonts/coverage.h"

namespace drelvo {

/// How a layout groups a glyph's dots into bytes.
enum class ByteDirection {
    Rows,     ///< horizontal bytes, row by row from the top, each row from the left
    Columns,  ///< vertical bytes, column by column from the left, each column from the top
    Pages,    ///< vertical bytes in pages of 8 rows: a page's columns from the left (KS0108)
    Strips,   ///< horizontal bytes in strips of 8 columns: a strip's rows from the top
};

/// Which bit of a byte holds its first dot, the leftmost or topmost one.
enum class BitOrder { MsbFirst, LsbFirst };

/// Everything that decides a layout's bytes. A byte reaching past the glyph's right or bottom
/// edge holds blank dots there (0 bits; 1 in a negative image), as the controllers' memories
/// do for dots no glyph covers.
struct LayoutRule {
    ByteDirection direction = ByteDirection::Rows;
    BitOrder bitOrder = BitOrder::MsbFirst;
    bool negative = false;                ///< a lit dot is 0
    bool firstByteOfRowReversed = false;  ///< the Dias box's wiring; only with Rows
    /// 1, 2, 4 or 8: each dot a grey level of so many bits, 0 for blank and all ones for
    /// wholly covered, so a byte holds 8 / bitsPerDot dots along its direction (the first in
    /// the top bits with MsbFirst). ssd1322 and ssd1327 take four; the other presets one.
    int bitsPerDot = 1;

    friend bool operator==(const LayoutRule&, const LayoutRule&) = default;
};

/// An order in which an LCD takes a glyph's dots (a scan mode).
struct Layout {
    std::string name;   ///< the command line's name: ks0108
    std::string label;  ///< one line on what it gives, for help texts
    LayoutRule rule;

    /// How many bytes a glyph of `width` x `height` dots takes in this order.
    std::size_t byteCount(int width, int height) const;
    /// Writes the bytes of `bitmap` in this order to the start of `out`, which must have room
    /// for byteCount() of them: a table's glyphs are laid out where they stay.
    void layOut(const Bitmap& bitmap, std::span<std::uint8_t> out) const;
    /// The same for grey levels: each dot's coverage taken to the nearest level the rule's bits
    /// hold (at 4 bits, 192/255 is 11/15). With one bit a dot, a dot covered at least half is
    /// lit.
    void layOut(const Coverage& coverage, std::span<std::uint8_t> out) const;
    /// The bitmap of `width` x `height` dots that `bytes` in this order hold: the inverse of
    /// layOut, so a preview drawn from it shows what the LCD will show. Bytes that `bytes`
    /// lacks read as blank. With grey levels, the dots at least half covered.
    Bitmap readBack(std::span<const std::uint8_t> bytes, int width, int height) const;
    /// The grey levels that `bytes` hold, each level spread over 0 to 255 again.
    Coverage readBackCoverage(std::span<const std::uint8_t> bytes, int width, int height) const;
};

/// A direction as options and help texts name it.
struct NamedDirection {
    ByteDirection direction;
    std::string_view name;   ///< rows, columns, pages, strips
    std::string_view label;  ///< what it gives: "horizontal bytes row by row"
};

/// Every direction, in the order of ByteDirection.
std::span<const NamedDirection> ByteDirections();

/// Every bit order, as options name it: msb, lsb.
std::span<const Named<BitOrder>> BitOrders();

/// The layout of `rule`: a preset when one has it, else one named "custom" and labelled from
/// the rule.
Layout CustomLayout(const LayoutRule& rule);

/// Every named layout (the presets); a new one is an entry here.
std::span<const Layout> Layouts();

/// The layout called `name`, or nullptr.
const Layout* FindLayout(std::string_view name);

}  // namespace drelvo
