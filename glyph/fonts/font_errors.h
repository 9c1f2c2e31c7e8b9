#pragma once

#include <string>
#include <system_error>

#include "base/glyph_error.h"

namespace drelvo {

// The errors that every kind of font has, each sentence written once here.

/// The error of a font file the system refused to read, naming the font: what the seam to
/// the system raises, in the library's words. Every kind of font says it so.
GlyphError FontReadError(const std::system_error& error, const std::string& fontPath);

/// The error of a font file that changed while it was read (cut short by another program).
GlyphError FontChangedError();

/// The error of a font that finds its glyphs by code point and has none for `codePoint`.
GlyphError GlyphMissingError(char32_t codePoint);

/// `read()`, with what the system refuses to read of the font at `fontPath` said as
/// FontReadError.
template <typename Read>
auto ReadingFont(const std::string& fontPath, Read read) {
    try {
        return read();
    } catch (const std::system_error& error) {
        throw FontReadError(error, fontPath);
    }
}

}  // namespace drelvo
