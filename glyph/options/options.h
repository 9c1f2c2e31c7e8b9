#pragma once

#include <optional>
#include <string>
#include <vector>

#include "glyph/fonts/cell.h"

namespace drelvo {

/// drelvo-cli's options, as its command line gives them and the studio's fields fill them:
/// the names of table entries still names. Each field is filled by one row of OptionRows().
struct Options {
    std::optional<std::string> text;
    bool all = false;
    std::vector<std::string> inputs;
    std::string inputEncoding = "auto";
    std::string encoding = "utf-8";
    bool skipAscii = false;
    bool unique = false;
    bool sort = false;
    std::string codes = "gbk";  ///< --code
    bool skipMissing = false;
    std::optional<std::string> fontPath;  ///< native, as given
    int face = 0;
    std::optional<std::string> listFaces;  ///< native, as given
    std::string offset = "0,0";            ///< X,Y
    std::string widths = "cell";
    std::optional<std::string> asciiFontPath;  ///< native, as given
    std::optional<std::string> hinting;        ///< none: none in black and white, auto in grey
    std::string size = "16";                   ///< N or WxH
    std::string layout = "ks0108";
    std::optional<std::string> bytes;
    std::optional<std::string> bitOrder;
    bool negative = false;
    std::optional<std::string> bitsPerDot;  ///< --bpp; none: the scan mode's own
    std::string format = "c";
    std::string name = "font";
    std::string storage = "const";
    bool preview = false;
    std::optional<std::string> headerPath;
    bool lookup = false;
    bool strings = false;
    std::string assembler = "classic";
    std::optional<std::string> fallback;  ///< the C name of a font for what the table lacks
    std::optional<std::string> boxes;     ///< --box; none: each glyph's ink
    bool compress = false;
    std::optional<std::string> outputPath;  ///< "-" or nothing: the standard output
    bool verbose = false;
    std::vector<std::string> pictures;  ///< native, as given
    std::string dither = "threshold";
    std::string threshold = "128";
    bool invert = false;
    std::string rotate = "0";  ///< degrees clockwise
    bool mirror = false;
    bool flip = false;
    std::optional<std::string> pictureSize;  ///< WxH; none: as large as each picture is
    bool stretch = false;

    bool Batch() const { return all || !inputs.empty(); }
    friend bool operator==(const Options&, const Options&) = default;
};

/// The cell that `size` names, "N" or "WxH", each side 8 to 64 dots; nothing for any other.
std::optional<CellSize> ParseSize(const std::string& size);

/// The size that `size` names for a picture, "WxH", each side 1 to 4096 dots; nothing for any
/// other.
std::optional<CellSize> ParsePictureSize(const std::string& size);

/// The offset that `offset` names, "X,Y", each -63 to 63 dots; nothing for any other.
std::optional<GlyphOffset> ParseOffset(const std::string& offset);

}  // namespace drelvo
