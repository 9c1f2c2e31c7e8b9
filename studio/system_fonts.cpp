#include "system_fonts.h"

namespace drelvo::studio {

std::vector<std::string> FamiliesOf(const std::vector<SystemFont>& fonts) {
    std::vector<std::string> families;
    for (const SystemFont& font : fonts) {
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
