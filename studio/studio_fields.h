#pragma once

#include <string>

#include "glyph/options/options.h"

namespace drelvo::studio {

/// What the studio's controls hold, as plain values: the record its window fills and the run
/// reads. Texts are UTF-8; paths are native.
struct StudioFields {
    std::string text = "汉字ABC";  ///< the text box, "\n" between lines
    /// The text file whose text the box shows, while the user has not changed it: the run
    /// reads the file itself, as --input does.
    std::string textFile;
    std::string fontPath;  ///< empty: HZK16 beside the program
    int face = 0;
    std::string size = "16";  ///< N or WxH
    std::string layout = "ks0108";
    std::string bytes;     ///< empty: the layout's own
    std::string bitOrder;  ///< empty: the layout's own
    bool negative = false;
    bool skipAscii = false;
    bool unique = false;
    bool sort = false;
    std::string codes = "gbk";
    bool skipMissing = false;
    std::string format = "c";
    std::string name = "font";
    std::string storage = "const";
    bool preview = true;  ///< each glyph drawn in the output's comments, when it has them
    friend bool operator==(const StudioFields&, const StudioFields&) = default;
};

/// drelvo-cli's options for what the fields ask: every character of the text (or the text
/// file) as one table.
Options OptionsOf(const StudioFields& fields);

}  // namespace drelvo::studio
