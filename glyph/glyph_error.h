#pragma once

#include <stdexcept>
#include <string>

namespace drelvo {

/// The one error the conversion raises for a failure the caller cannot foresee: a text that
/// cannot be taken apart into characters, or a font file that fails after it was opened.
/// The command line prints `what()`; the dialog turns `cause()` into its own message.
class GlyphError : public std::runtime_error {
public:
    enum class Cause {
        LoneLeadByte,      ///< the text begins with a lead byte and has no second byte
        InvalidUtf8,       ///< UTF-8 text that is not well formed
        NotInCodePage936,  ///< a character that code page 936 (GBK) has no bytes for
        InvalidGbk,        ///< bytes that are not code page 936 text
        BadSeek,           ///< the file position cannot be set, as for a negative offset
        ReadFailed,        ///< the system refused to read an open file
        CloseFailed,       ///< the system refused to close an open file
    };

    GlyphError(Cause cause, const std::string& message)
        : std::runtime_error(message), m_cause(cause) {}

    Cause cause() const noexcept { return m_cause; }

private:
    Cause m_cause;
};

}  // namespace drelvo
