#pragma once

#include <string>
#include <string_view>

// Windows only: how the program's UTF-8 crosses into the system's UTF-16 functions and back.

namespace drelvo {

/// UTF-8 text as UTF-16, and back; what is not well formed becomes U+FFFD, as the system
/// converts it.
std::wstring WideOfUtf8(std::string_view utf8);
std::string Utf8OfWide(std::wstring_view wide);

}  // namespace drelvo
