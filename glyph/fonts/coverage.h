#pragma once

#include <cstdint>
#include <vector>

#include "glyph/fonts/bitmap.h"

namespace drelvo {

/// How much of each dot a glyph covers, 0 (none) to 255 (all): the grey levels of a glyph for a
/// display of more than one bit a dot. A glyph of one bit a dot has none; its Bitmap says all.
/// A picture's dots are kept the same way, at any size up to kMaxSide.
class Coverage {
  public:
    /// None: a glyph whose bitmap is all there is.
    Coverage() = default;
    /// The largest side: a picture's (a glyph's are at most Bitmap::kMaxSide).
    static constexpr int kMaxSide = 4096;

    /// `width` x `height` dots, none covered. Throws std::out_of_range for a side outside
    /// 1..kMaxSide.
    Coverage(int width, int height);
    /// The dots of `bitmap`, a lit one wholly covered and a blank one not at all.
    static Coverage Of(const Bitmap& bitmap);

    bool Empty() const { return m_values.empty(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    /// The value of the dot at column x, row y; both must lie inside.
    std::uint8_t At(int x, int y) const { return m_values[Index(x, y)]; }
    void Set(int x, int y, std::uint8_t value) { m_values[Index(x, y)] = value; }

    /// The dots covered at least half: what a display of one bit a dot shows of the glyph.
    Bitmap Dots() const;
    /// The box of the dots covered at all; empty when none is.
    DotBox CoveredBox() const;

    friend bool operator==(const Coverage&, const Coverage&) = default;

  private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(x);
    }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_values;  ///< row after row, from the top left
};

/// `coverage` moved by (dx, dy) inside its own size; `clipped` is set when a covered dot falls
/// out. None stays none.
Coverage MovedCoverage(const Coverage& coverage, int dx, int dy, bool& clipped);

}  // namespace drelvo
