#include <fontconfig/fontconfig.h>

#include <memory>
#include <string_view>

#include "studio/system_fonts.h"

// The system's fonts as fontconfig knows them: every face it lists whose file the conversion
// reads.

namespace drelvo::studio {
namespace {

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
};

std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(value);
}

/// Fonts that FreeType reads and the conversion takes: not Type 1 outlines, whose glyphs
/// are named rather than coded.
bool IsReadableFormat(std::string_view format) {
    return format == "TrueType" || format == "CFF" || format == "BDF" || format == "PCF";
}

}  // namespace

std::vector<SystemFont> InstalledFaces() {
    std::vector<SystemFont> fonts;
    if (FcInit() == FcFalse) return fonts;
    const std::unique_ptr<FcPattern, PatternDeleter> all(FcPatternCreate());
    const std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr));
    const std::unique_ptr<FcFontSet, FontSetDeleter> set(
        FcFontList(nullptr, all.get(), objects.get()));
    if (!set) return fonts;
    for (int i = 0; i < set->nfont; ++i) {
        FcPattern* pattern = set->fonts[i];
        if (!IsReadableFormat(StringOf(pattern, FC_FONTFORMAT))) continue;
        int index = 0;
        FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
        // A variable font's named instances share the file's face with their own index above
        // 0xFFFF; the face itself is enough.
        if (index > 0xFFFF) continue;
        SystemFont font{StringOf(pattern, FC_FAMILY), StringOf(pattern, FC_STYLE),
                        StringOf(pattern, FC_FILE), index};
        if (font.family.empty() || font.path.empty()) continue;
        fonts.push_back(std::move(font));
    }
    return fonts;
}

}  // namespace drelvo::studio
