/*
 * Builds the text pieces that surround picture data in generated C source. The header lines feed
 * the opening comment, while the array body and caption describe a single picture from its encoded
 * bytes.
 */
#include "glyph/output/picture_parts.h"

#include "glyph/output/c_declarations.h"
#include "glyph/output/writer_parts.h"

namespace drelvo {

std::vector<std::string> PictureHeaderLines(const PictureTable& table, std::string_view layout) {
    const std::size_t count = table.pictures.size();
    return {
        "Pictures made by drelvo-cli",
        "layout: " + std::string(layout),
        "count:  " + std::to_string(count) + (count == 1 ? " picture" : " pictures"),
    };
}

std::string PicturesComment(const PictureTable& table, std::string_view layout,
                            std::string_view use) {
    const std::vector<std::string> header = PictureHeaderLines(table, layout);
    std::string text = "/* " + CommentText(header[0], true) + "\n";
    for (std::size_t n = 1; n < header.size(); ++n) {
        text += " * " + CommentText(header[n], true) + "\n";
    }
    if (!use.empty()) text += " * " + CommentText(use, true) + "\n";
    return text + " */\n";
}

// Appends the closing brace but no opening one, so the caller must have written the declaration up
// to its brace first.
void AppendPictureArrayBody(std::string& text, const TablePicture& picture, const Layout& layout,
                            std::span<const std::uint8_t> bytes, bool preview) {
    if (preview) {
        text +=
            ArtLines(layout.readBackCoverage(bytes, picture.dots.Width(), picture.dots.Height()),
                     "    /* ", " */", "\n");
    }
    AppendByteLines(text, bytes);
    text += "};\n";
}

std::string PictureCaption(const TablePicture& picture, std::size_t bytes) {
    return CommentText(picture.file, true) + ", " + std::to_string(picture.dots.Width()) + "x" +
           std::to_string(picture.dots.Height()) + " dots, " + std::to_string(bytes) +
           (bytes == 1 ? " byte" : " bytes");
}

// Changes ASCII a to z alone, whatever the locale: "icon_2" becomes "ICON_2". Other characters
// pass through, and names differing just in case yield the same macro.
std::string MacroName(std::string_view name) {
    std::string macro(name);
    for (char& c : macro) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return macro;
}

}  // namespace drelvo
