#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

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

    /// What the error concerns, where the thrower knows it, so that no one who words it has
    /// to work it out again. The character travels with the problem of a batch.
    struct Facts {
        std::string path;                    ///< the font file; empty when none is concerned
        std::optional<std::int64_t> offset;  ///< the byte of that file the glyph would begin at
    };

    GlyphError(Cause cause, const std::string& message, Facts facts = {})
        : std::runtime_error(message), m_cause(cause), m_facts(std::move(facts)) {}

    Cause cause() const noexcept { return m_cause; }
    const Facts& facts() const noexcept { return m_facts; }

  private:
    Cause m_cause;
    Facts m_facts;
};

}  // namespace drelvo
