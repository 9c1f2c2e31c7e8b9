#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "glyph/fonts/coverage.h"
#include "glyph/output/layouts.h"
#include "glyph/pictures/picture_dots.h"

namespace drelvo {

/// A picture of a table: its name in the output, the file it came from, and its dots as the
/// display shows them (PictureDots).
struct TablePicture {
    std::string name;  ///< a C identifier, after its file's name: logo of img/logo.png
    std::string file;  ///< the path it was given by
    Coverage dots;
};

/// Pictures in one layout, each an entry of its own, in the order they were given.
struct PictureTable {
    const Layout* layout = nullptr;
    PictureRule rule;
    std::vector<TablePicture> pictures;
};

/// The bytes of `picture` in `layout`'s order.
std::vector<std::uint8_t> PictureBytes(const TablePicture& picture, const Layout& layout);

/// A C identifier named after the file of `path` (its name without folders and extension,
/// each character that C takes no part of a name as '_', a '_' before a leading digit and
/// after a keyword), not one of `taken`: then with _2, _3 ... after it.
std::string PictureName(std::string_view path, const std::vector<std::string>& taken);

}  // namespace drelvo
