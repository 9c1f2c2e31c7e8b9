#include <windows.h>

#include <algorithm>
#include <optional>

#include "base/gbk_text.h"
#include "base/text_encoding.h"

// The conversion between encodings on Windows, through the system's code pages. It is as
// strict as glibc's iconv: nothing is substituted, no best fit is taken, and the codes that
// code page 936 leaves to a user's own characters, which Windows maps to the Private Use
// Area, are refused as glibc refuses them.

namespace drelvo {
namespace {

constexpr UINT kCodePage936 = 936;

bool IsPrivateUse(wchar_t unit) { return unit >= 0xE000 && unit <= 0xF8FF; }

/// The byte length of the character that `input` begins with in `encoding`.
std::size_t CharacterLength(std::string_view input, Encoding encoding) {
    const auto lead = static_cast<std::uint8_t>(input[0]);
    switch (encoding) {
        case Encoding::Utf8:
            return std::min(Utf8SequenceLength(lead), input.size());
        case Encoding::Utf32Le:
            return std::min<std::size_t>(4, input.size());
        case Encoding::CodePage936:
            return IsLeadByte(lead) && input.size() >= 2 ? 2 : 1;
    }
    return 1;
}

void AppendUtf16(std::wstring& wide, char32_t codePoint) {
    if (codePoint < 0x10000) {
        wide += static_cast<wchar_t>(codePoint);
    } else {
        codePoint -= 0x10000;
        wide += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
        wide += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
    }
}

/// `input` as UTF-16, or nothing when any of it is no text of `from`.
std::optional<std::wstring> Wide(std::string_view input, Encoding from) {
    std::wstring wide;
    if (input.empty()) return wide;
    if (from == Encoding::Utf32Le) {
        if (input.size() % 4 != 0) return std::nullopt;
        for (std::size_t at = 0; at < input.size(); at += 4) {
            char32_t codePoint = 0;
            for (std::size_t n = 4; n-- > 0;) {
                codePoint = codePoint << 8 | static_cast<std::uint8_t>(input[at + n]);
            }
            if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
                return std::nullopt;
            }
            AppendUtf16(wide, codePoint);
        }
        return wide;
    }
    const UINT codePage = from == Encoding::Utf8 ? CP_UTF8 : kCodePage936;
    const int size = static_cast<int>(input.size());
    const int length =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, input.data(), size, nullptr, 0);
    if (length <= 0) return std::nullopt;
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, input.data(), size, wide.data(), length);
    if (from == Encoding::CodePage936 && std::ranges::any_of(wide, IsPrivateUse)) {
        return std::nullopt;
    }
    return wide;
}

/// UTF-16 `wide` in `to`, or nothing when `to` cannot write all of it.
std::optional<std::string> Narrow(const std::wstring& wide, Encoding to) {
    std::string text;
    if (wide.empty()) return text;
    if (to == Encoding::Utf32Le) {
        for (std::size_t at = 0; at < wide.size(); ++at) {
            char32_t codePoint = static_cast<char16_t>(wide[at]);
            if (codePoint >= 0xD800 && codePoint <= 0xDBFF && at + 1 < wide.size()) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) +
                            (static_cast<char16_t>(wide[++at]) - 0xDC00);
            }
            for (int n = 0; n < 4; ++n) text += static_cast<char>((codePoint >> (8 * n)) & 0xFF);
        }
        return text;
    }
    if (to == Encoding::CodePage936 && std::ranges::any_of(wide, IsPrivateUse)) {
        return std::nullopt;
    }
    const UINT codePage = to == Encoding::Utf8 ? CP_UTF8 : kCodePage936;
    const DWORD flags = to == Encoding::Utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultOut = to == Encoding::Utf8 ? nullptr : &usedDefault;
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr,
                                           usedDefaultOut);
    if (length <= 0 || usedDefault) return std::nullopt;
    text.resize(static_cast<std::size_t>(length));
    WideCharToMultiByte(codePage, flags, wide.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::optional<std::string> ConvertWhole(std::string_view input, Encoding to, Encoding from) {
    const std::optional<std::wstring> wide = Wide(input, from);
    if (!wide) return std::nullopt;
    return Narrow(*wide, to);
}

}  // namespace

Recoded Recode(std::string_view input, Encoding to, Encoding from, bool keepOutput) {
    Recoded result;
    if (std::optional<std::string> whole = ConvertWhole(input, to, from)) {
        if (keepOutput) result.output = std::move(*whole);
        return result;
    }
    // The output is what comes before the first character that does not convert.
    for (std::size_t at = 0; at < input.size();) {
        const std::size_t length = CharacterLength(input.substr(at), from);
        const std::optional<std::string> one = ConvertWhole(input.substr(at, length), to, from);
        if (!one) {
            result.stoppedAt = at;
            break;
        }
        if (keepOutput) result.output += *one;
        at += length;
    }
    return result;
}

}  // namespace drelvo
