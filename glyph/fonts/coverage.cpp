/*
 * Holds dot coverage as one byte a dot and converts it to and from one-bit bitmaps. The
 * constructor sizes the row-by-row buffer that the other functions reach through At and Set, which
 * check no bounds, so the loops and the move test keep every index inside the grid.
 */
#include "glyph/fonts/coverage.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace drelvo {

Coverage::Coverage(int width, int height) : m_width(width), m_height(height) {
    // Tested before the buffer is sized, since a negative side cast to std::size_t would ask for
    // an enormous allocation.
    if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide) {
        throw std::out_of_range("dots are 1 to " + std::to_string(kMaxSide) + " each way, not " +
                                std::to_string(width) + "x" + std::to_string(height));
    }
    m_values.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

Coverage Coverage::Of(const Bitmap& bitmap) {
    Coverage coverage(bitmap.Width(), bitmap.Height());
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            if (bitmap.Dot(x, y)) coverage.Set(x, y, 255);
        }
    }
    return coverage;
}

Bitmap Coverage::Dots() const {
    Bitmap dots(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        // 127 stays blank and 128 is lit.
        for (int x = 0; x < m_width; ++x) dots.SetDot(x, y, At(x, y) >= 128);
    }
    return dots;
}

// `clipped` is set but not cleared here, so the caller must start it at false.
Coverage MovedCoverage(const Coverage& coverage, int dx, int dy, bool& clipped) {
    if (coverage.Empty()) return coverage;
    Coverage moved(coverage.Width(), coverage.Height());
    for (int y = 0; y < coverage.Height(); ++y) {
        for (int x = 0; x < coverage.Width(); ++x) {
            const std::uint8_t value = coverage.At(x, y);
            // Skipped before the bounds test, so that blank dots moved out do not count as
            // clipping.
            if (value == 0) continue;
            const int toX = x + dx;
            const int toY = y + dy;
            if (toX < 0 || toY < 0 || toX >= coverage.Width() || toY >= coverage.Height()) {
                clipped = true;
            } else {
                moved.Set(toX, toY, value);
            }
        }
    }
    return moved;
}

DotBox Coverage::CoveredBox() const {
    // The edges start inside out, so the first covered dot sets all four: a lone dot at (3, 5)
    // gives {3, 5, 1, 1}. With none covered, `right` stays -1.
    int left = m_width, right = -1, top = m_height, bottom = -1;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (At(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace drelvo
