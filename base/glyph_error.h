#pragma once

#include <stdexcept>
#include <string>

namespace drelvo {

/// The one error of the conversion. `what()` is a plain English sentence that a command line
/// can print; callers with words of their own (the dialog) turn `cause()` into them.
class GlyphError : public std::runtime_error {
  public:
    enum class Cause {
        FontMissing,        ///< the font is missing, unreadable or not a regular file
        OutsideGrid,        ///< the character has no cell of its own in the font's grid
        LoneLeadByte,       ///< the text begins with a lead byte and has no second byte
        InvalidUtf8,        ///< UTF-8 text that is not well formed
        NotInCodePage936,   ///< a character that code page 936 (GBK) has no bytes for
        InvalidGbk,         ///< bytes that are not code page 936 text
        ReadFailed,         ///< the system refused to read the open font file
        NotInFont,          ///< a font with characters of its own lacks this one
        SizeMissing,        ///< a bitmap font has no strike of the size asked for
        FormatUnsupported,  ///< a font of a kind this build cannot read
        FontDamaged,        ///< a file that is not the font its content or length claims
    };

    GlyphError(Cause cause, const std::string& message)
        : std::runtime_error(message), m_cause(cause) {}

    Cause cause() const noexcept { return m_cause; }

  private:
    Cause m_cause;
};

}  // namespace drelvo
