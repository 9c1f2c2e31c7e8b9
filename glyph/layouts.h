#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "bitmap.h"

namespace drelvo {

/// An order in which an LCD takes a glyph's dots (a scan mode).
struct Layout {
    std::string_view name;   ///< the command line's name: ks0108
    std::string_view label;  ///< one line on what it gives, for help texts
    /// Appends the bytes of `bitmap` in this order to `out`.
    void (*layOut)(const Bitmap& bitmap, std::vector<std::uint8_t>& out);
    /// The bitmap of `width` x `height` dots that `bytes` in this order hold: the inverse of
    /// layOut, so a preview drawn from it shows what the LCD will show. Bytes that `bytes`
    /// lacks read as blank.
    Bitmap (*readBack)(std::span<const std::uint8_t> bytes, int width, int height);
};

/// Every layout; a new one is an entry here.
std::span<const Layout> Layouts();

/// The layout called `name`, or nullptr.
const Layout* FindLayout(std::string_view name);

/// The bytes of `bitmap` in `layout`'s order.
std::vector<std::uint8_t> LayOut(const Layout& layout, const Bitmap& bitmap);

}  // namespace drelvo
