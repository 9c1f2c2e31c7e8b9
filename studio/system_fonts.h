#pragma once

#include <string>
#include <vector>

namespace drelvo::studio {

/// A face of a font installed on the system, as a font list offers it.
struct SystemFont {
    std::string family;  ///< UTF-8: "WenQuanYi Zen Hei"
    std::string style;   ///< UTF-8: "Regular"; empty when the system names none
    std::string path;    ///< the font file, native (UTF-8)
    int face = 0;        ///< which face of the file, as --face takes it
    friend bool operator==(const SystemFont&, const SystemFont&) = default;
};

/// The faces of the fonts installed on the system that the conversion can read (TrueType,
/// OpenType, BDF, PCF), ordered by family, then style; empty when the system cannot tell.
std::vector<SystemFont> SystemFonts();

/// The same faces in the order the system gives them, a face more than once where the system
/// lists it so: the form's own part (system_fonts_fontconfig.cpp, system_fonts_windows.cpp).
std::vector<SystemFont> InstalledFaces();

/// The families of `fonts`, each once, in their order.
std::vector<std::string> FamiliesOf(const std::vector<SystemFont>& fonts);

/// The faces of `fonts` of family `family`, in their order.
std::vector<SystemFont> FacesOf(const std::vector<SystemFont>& fonts, const std::string& family);

}  // namespace drelvo::studio
