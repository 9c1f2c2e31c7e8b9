/*
 * Converts between UTF-8 and UTF-16 by calling the system twice each way, once to measure the
 * result and once to fill a string of that size.
 */
#include <windows.h>

#include "base/wide_text.h"

namespace drelvo {

std::wstring WideOfUtf8(std::string_view utf8) {
    const int size = static_cast<int>(utf8.size());
    // The system call treats a size of 0 as an error, so empty text skips it and gives an empty
    // string.
    const int length =
        size > 0 ? MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0) : 0;
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8OfWide(std::wstring_view wide) {
    const int size = static_cast<int>(wide.size());
    const int length =
        size > 0 ? WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr)
                 : 0;
    if (length <= 0) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace drelvo
