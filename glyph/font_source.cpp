#include "font_source.h"

#include "gbk_text.h"
#include "glyph_error.h"

namespace drelvo {

FontGlyph FontSource::GlyphOfCodePoint(char32_t codePoint) const {
    throw GlyphError(GlyphError::Cause::NotInFont,
                     "the font finds its characters by code page 936 code, not by code point (" +
                         CodePointName(codePoint) + ")");
}

}  // namespace drelvo
