#include "layouts.h"

#include <algorithm>
#include <array>

namespace drelvo {
namespace {

// KS0108 display memory: the rows form pages of eight, and each page has one byte per column,
// left to right, with the page's top row in bit 0. Rows past the bitmap's foot are blank, so
// a height that is not a multiple of 8 fills its last page at the bottom with zeros.
void Ks0108Pages(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
    for (int top = 0; top < bitmap.Height(); top += 8) {
        const int rows = std::min(8, bitmap.Height() - top);
        for (int x = 0; x < bitmap.Width(); ++x) {
            std::uint8_t column = 0;
            for (int bit = 0; bit < rows; ++bit) {
                column = static_cast<std::uint8_t>(column | bitmap.Dot(x, top + bit) << bit);
            }
            out.push_back(column);
        }
    }
}

std::uint8_t ReverseBits(std::uint8_t byte) {
    std::uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (byte & (1 << bit)) reversed = static_cast<std::uint8_t>(reversed | 0x80 >> bit);
    }
    return reversed;
}

// The Dias lab box wired the left half of each row the other way round: the first byte of
// every row has its bits reversed, the rest of the row keeps its leftmost dot in bit 7.
void DiasCorrectedRows(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
    const std::span<const std::uint8_t> rows = bitmap.Rows();
    const auto rowBytes = static_cast<std::size_t>(bitmap.RowBytes());
    for (std::size_t start = 0; start < rows.size(); start += rowBytes) {
        out.push_back(ReverseBits(rows[start]));
        out.insert(out.end(), rows.begin() + static_cast<std::ptrdiff_t>(start + 1),
                   rows.begin() + static_cast<std::ptrdiff_t>(start + rowBytes));
    }
}

void RowsAsStored(const Bitmap& bitmap, std::vector<std::uint8_t>& out) {
    out.insert(out.end(), bitmap.Rows().begin(), bitmap.Rows().end());
}

constexpr std::array kLayouts{
    Layout{"ks0108", "pages of 8 rows, a byte per column, top row in bit 0 (KS0108)", Ks0108Pages},
    Layout{"dias-corrected", "rows of bytes, each row's first byte bit-reversed (Dias box)",
           DiasCorrectedRows},
    Layout{"dias", "rows of bytes, leftmost dot in bit 7, as HZK stores them (Dias box)",
           RowsAsStored},
};

}  // namespace

std::span<const Layout> Layouts() { return kLayouts; }

const Layout* FindLayout(std::string_view name) {
    const auto found = std::ranges::find(kLayouts, name, &Layout::name);
    return found == kLayouts.end() ? nullptr : &*found;
}

std::vector<std::uint8_t> LayOut(const Layout& layout, const Bitmap& bitmap) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<std::size_t>(bitmap.Rows().size() + 8));
    layout.layOut(bitmap, bytes);
    return bytes;
}

}  // namespace drelvo
