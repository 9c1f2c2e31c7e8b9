// XBM, the X bitmap format, which u8g2's drawXBM and drawXBMP draw and image editors open: each
// picture NAME_width, NAME_height and NAME_bits, its rows of bytes from the top, each row from
// the left, the first dot in a byte's lowest bit, a lit dot 1. Pictures alone, black and white.
#include <string>

#include "glyph/output/c_declarations.h"
#include "glyph/output/picture_parts.h"
#include "glyph/output/storage.h"
#include "glyph/output/writer_parts.h"

namespace drelvo {
namespace {

const Layout& XbmLayout() {
    static const Layout layout{"xbm",
                               "XBM's rows, the first dot in bit 0",
                               {ByteDirection::Rows, BitOrder::LsbFirst, false, false, 1}};
    return layout;
}

void XbmPictures(const PictureTable& table, const TableStyle& style, const TextSink& sink) {
    std::string text = PicturesComment(table, "XBM's, rows of bytes, the first dot in bit 0");
    if (const Storage storage = StorageOfWords(style.storage); !storage.include.empty()) {
        text += "#include " + std::string(storage.include) + "\n";
    }
    for (const TablePicture& picture : table.pictures) {
        const std::vector<std::uint8_t> bytes = PictureBytes(picture, XbmLayout());
        text += "\n/* " + picture.name + ": " + PictureCaption(picture, bytes.size()) + " */\n";
        text += "#define " + picture.name + "_width " + std::to_string(picture.dots.Width()) + "\n";
        text +=
            "#define " + picture.name + "_height " + std::to_string(picture.dots.Height()) + "\n";
        text +=
            "static " + StorageAndType(style, "unsigned char ") + picture.name + "_bits[] = {\n";
        AppendPictureArrayBody(text, picture, XbmLayout(), bytes, style.preview);
        PassOnWhenFull(text, sink);
    }
    sink(text);
}

std::optional<std::string> XbmProblem(const TableRequest& request) {
    if (request.bitsPerDot != 1) {
        return std::string("XBM is black and white: --format xbm takes 1 bit a dot");
    }
    return std::nullopt;
}

}  // namespace

constinit const Writer kXbmWriter{
    .name = "xbm",
    .label = "pictures as XBM (C source that u8g2's drawXBM and image editors read)",
    .write = nullptr,
    .writeArt = nullptr,
    .writeTable = nullptr,
    .text = true,
    .glyphAlone = false,
    .widths = false,
    .fileKind = "X bitmap",
    .filePattern = "*.xbm",
    .extension = ".xbm",
    .problem = XbmProblem,
    .writePictures = XbmPictures,
    .picturesInOwnOrder = true,
};

}  // namespace drelvo
