#pragma once

#include <string>
#include <vector>

namespace drelvo {

/// A face of a font file: what a user picks it by.
struct FontFace {
    int index = 0;             ///< as --face takes it
    std::string family;        ///< "WenQuanYi Zen Hei Sharp"; empty when it has no name
    std::string style;         ///< "Regular"; empty when it has none
    std::string kind;          ///< "TrueType", "HZK grid", "GNU Unifont .hex"
    bool scalable = false;     ///< it has outlines, drawn at any size
    std::vector<int> bitmaps;  ///< the heights it has bitmaps of, in dots, for --size
};

}  // namespace drelvo
