/*
 * Builds the GlyphError values that fonts share; the functions return the error and leave the
 * throwing to the caller, as ReadingFont does.
 */
#include "glyph/fonts/font_errors.h"

#include "base/gbk_text.h"

namespace drelvo {

GlyphError FontReadError(const std::system_error& error, const std::string& fontPath) {
    // Comparing with std::errc matches the portable condition, whichever system's own code the
    // error carries; the other failures keep the system's message.
    if (error.code() == std::errc::file_too_large) {
        return GlyphError(GlyphError::Cause::ReadFailed, "the font file is too large to read",
                          {fontPath, std::nullopt});
    }
    return GlyphError(GlyphError::Cause::ReadFailed,
                      "cannot read the font file: " + error.code().message(),
                      {fontPath, std::nullopt});
}

GlyphError FontChangedError() {
    return GlyphError(GlyphError::Cause::ReadFailed, "the font file changed while it was read");
}

GlyphError GlyphMissingError(char32_t codePoint) {
    return GlyphError(GlyphError::Cause::NotInFont,
                      "the font has no glyph for " + CodePointName(codePoint));
}

}  // namespace drelvo
