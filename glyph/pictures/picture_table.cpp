/*
 * Lays a picture's dots out as bytes in a given layout, and derives from a file's path a C name
 * not yet taken.
 */
#include "glyph/pictures/picture_table.h"

#include <algorithm>

#include "glyph/output/writers.h"

namespace drelvo {

std::vector<std::uint8_t> PictureBytes(const TablePicture& picture, const Layout& layout) {
    std::vector<std::uint8_t> bytes(layout.byteCount(picture.dots.Width(), picture.dots.Height()));
    layout.layOut(picture.dots, bytes);
    return bytes;
}

std::string PictureName(std::string_view path, const std::vector<std::string>& taken) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // A dot in first place starts no extension, so .logo keeps its text and ends up as _logo.
    if (const std::size_t dot = file.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
        file = file.substr(0, dot);
    }
    std::string name;
    for (const char c : file) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        name += letter || digit ? c : '_';
    }
    // Emptiness is tested first because name[0] needs a character; a path that ends in a slash
    // gives _.
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) name.insert(name.begin(), '_');
    if (!IsTableName(name)) name += '_';  // a keyword of C
    std::string unique = name;
    for (int n = 2; std::ranges::find(taken, unique) != taken.end(); ++n) {
        // Built on name, not on the last try, so a third logo becomes logo_3 and not logo_2_3.
        unique = name + "_" + std::to_string(n);
    }
    return unique;
}

}  // namespace drelvo
