#pragma once

#include <array>

#include "base/named.h"

namespace drelvo {

/// How an outline is fitted to the dots before it is drawn in black and white.
enum class Hinting {
    None,  ///< the outline as it is, scaled: every stroke kept, and a pixel font's squares exact
    Auto,  ///< FreeType's auto-hinter: strokes kept and evened, a pixel font's squares not
    Font,  ///< the font's own instructions, which in black and white can lose whole strokes
};

/// Every hinting, as options name them.
inline constexpr std::array kHintings{
    Named<Hinting>{Hinting::None, "none"},
    Named<Hinting>{Hinting::Auto, "auto"},
    Named<Hinting>{Hinting::Font, "font"},
};

}  // namespace drelvo
