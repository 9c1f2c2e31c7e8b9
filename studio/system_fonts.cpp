/*
 * Orders the faces the system gives and picks from them; FamiliesOf and FacesOf work on the list
 * SystemFonts returns.
 */
#include "studio/system_fonts.h"

#include <algorithm>
#include <tuple>

namespace drelvo::studio {

std::vector<SystemFont> SystemFonts() {
    std::vector<SystemFont> fonts = InstalledFaces();
    std::sort(fonts.begin(), fonts.end(), [](const SystemFont& a, const SystemFont& b) {
        return std::tie(a.family, a.style, a.path, a.face) <
               std::tie(b.family, b.style, b.path, b.face);
    });
    // std::unique drops only neighbours; the sort compares all four fields, so equal faces stand
    // side by side.
    fonts.erase(std::unique(fonts.begin(), fonts.end()), fonts.end());
    return fonts;
}

std::vector<std::string> FamiliesOf(const std::vector<SystemFont>& fonts) {
    std::vector<std::string> families;
    for (const SystemFont& font : fonts) {
        // Looks at the last family alone, so each comes once only if `fonts` is grouped by family,
        // as SystemFonts leaves it.
        if (families.empty() || families.back() != font.family) families.push_back(font.family);
    }
    return families;
}

std::vector<SystemFont> FacesOf(const std::vector<SystemFont>& fonts, const std::string& family) {
    std::vector<SystemFont> faces;
    for (const SystemFont& font : fonts) {
        if (font.family == family) faces.push_back(font);
    }
    return faces;
}

}  // namespace drelvo::studio
