#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/named.h"

// The one conversion between encodings that the library needs: on Linux from code page 936
// tables made at build time from glibc's iconv (text_encoding_table.cpp), on Windows from the
// system's code pages (text_encoding_windows.cpp).

namespace drelvo {

/// The encodings a text to convert may come in.
enum class TextEncoding { Utf8, Gbk };

/// Every encoding a text may come in, as options name it: utf-8, gbk.
inline constexpr std::array kTextEncodings{
    Named<TextEncoding>{TextEncoding::Utf8, "utf-8"},
    Named<TextEncoding>{TextEncoding::Gbk, "gbk"},
};

/// The encodings the system converts between.
enum class Encoding { Utf8, Utf32Le, CodePage936 };

/// What a conversion gave: the text converted, up to the first byte it could not take.
struct Recoded {
    std::string output;
    std::size_t stoppedAt = std::string_view::npos;  ///< input offset of the first bad byte
};

/// Converts `input` from `from` to `to` and stops at the first character it cannot convert,
/// so the caller can say what is wrong instead of letting anything be substituted. Without
/// `keepOutput` it only finds where it stops.
Recoded Recode(std::string_view input, Encoding to, Encoding from, bool keepOutput = true);

#ifndef _WIN32
/// The same through glibc's iconv, the one source of code page 936 on Linux. Recode speaks it
/// from tables that the build makes with this (make-cp936-table), so a program needs neither
/// glibc's code page modules nor the time to load them; the tests hold the two equal.
Recoded RecodeWithIconv(std::string_view input, Encoding to, Encoding from, bool keepOutput = true);
#endif

}  // namespace drelvo
