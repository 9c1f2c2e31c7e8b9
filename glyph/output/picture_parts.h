#pragma once

// What the writers of pictures share.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "glyph/output/table_style.h"
#include "glyph/pictures/picture_table.h"

namespace drelvo {

/// The header lines of a table of pictures (layout, count), without comment marks.
std::vector<std::string> PictureHeaderLines(const PictureTable& table, std::string_view layout);

/// The header lines as the comment a C file of pictures opens with, and `use` (how firmware
/// draws one) as its last line when it is not empty.
std::string PicturesComment(const PictureTable& table, std::string_view layout,
                            std::string_view use = {});

/// The body of a picture's C array, `bytes` being its bytes in `layout`: its drawing read back
/// from them in comments when `preview`, its bytes, and the closing "};".
void AppendPictureArrayBody(std::string& text, const TablePicture& picture, const Layout& layout,
                            std::span<const std::uint8_t> bytes, bool preview);

/// "logo.png, 128x64 dots, 1024 bytes": a picture's caption.
std::string PictureCaption(const TablePicture& picture, std::size_t bytes);

/// NAME in capitals, for the names of its sizes: LOGO of logo.
std::string MacroName(std::string_view name);

}  // namespace drelvo
