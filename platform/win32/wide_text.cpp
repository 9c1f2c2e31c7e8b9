#include "base/gbk_text.h"
#include "platform/win32/win32_form.h"

// Where the program's code page 936 and UTF-8 text meets the system's UTF-16.

namespace drelvo::platform {

std::wstring WideOfGbk(std::string_view gbk) { return WideOfUtf8(Utf8ForDisplay(gbk)); }

std::string LinesOfScreen(std::string_view shown) {
    std::string text;
    text.reserve(shown.size());
    for (std::size_t at = 0; at < shown.size(); ++at) {
        // Drops only the "\r" of a pair: "a\r\nb" becomes "a\nb", and a lone "\r" stays.
        if (shown.compare(at, 2, "\r\n") == 0) continue;  // its "\n" follows
        text += shown[at];
    }
    return text;
}

std::string ScreenOfLines(std::string_view text) {
    std::string shown;
    shown.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        // Expects plain "\n" breaks: a "\r\n" would come out as "\r\r\n".
        if (c == '\n') shown += '\r';
        shown += c;
    }
    return shown;
}

std::wstring WindowText(HWND window) {
    // The extra character holds the null that GetWindowTextW writes but does not count.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace drelvo::platform
