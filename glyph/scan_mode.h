#pragma once

#include <array>
#include <string_view>

#include "glyph_lookup.h"

namespace drelvo {

/// The order in which an LCD takes a glyph's dots; the value is the item's place in the
/// dialog's scan-mode list. Any other value names no mode.
enum ScanMode : int {
    ScanKs0108 = 0,         ///< two pages of eight rows, one byte per column, bit 0 on top
    ScanDiasCorrected = 1,  ///< the left byte of every row bit-reversed
    ScanDias = 2,           ///< the rows as HZK16 gives them
};

struct ScanModeName {
    ScanMode value;
    std::string_view label;       ///< the dialog's list item, code page 936
    std::string_view optionName;  ///< the command line's name for it
};

/// Every scan mode, in the order of the dialog's list.
inline constexpr std::array<ScanModeName, 3> kScanModes{{
    {ScanKs0108, "1.KS0108\xd2\xba\xbe\xa7", "ks0108"},  // 1.KS0108液晶
    {ScanDiasCorrected, "2.Dias\xc6\xf4\xb6\xab\xca\xb5\xd1\xe9\xcf\xe4(\xbd\xc3\xd5\xfd)",
     "dias-corrected"},                                                     // 2.Dias启东实验箱(矫正)
    {ScanDias, "3.Dias\xc6\xf4\xb6\xab\xca\xb5\xd1\xe9\xcf\xe4", "dias"},  // 3.Dias启东实验箱
}};

/// Rearranges `glyph`, in HZK16 layout, for `mode`. False, with the glyph unchanged, for a
/// value that names no mode (-1 for a list without a selection included).
bool Rearrange(GlyphBytes& glyph, int mode);

}  // namespace drelvo
