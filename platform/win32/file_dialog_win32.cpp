#include <algorithm>
#include <cstring>

#include "platform/file_dialog.h"
#include "platform/win32/win32_form.h"
// After windows.h, which it needs.
#include <commdlg.h>

namespace drelvo::platform {
namespace {

/// "C source\0*.c;*.h\0...\0\0", as the system's file dialogs take their filters.
std::wstring FilterText(const std::vector<FileFilter>& filters) {
    // One filter "C" with "*.c" gives "C\0*.c\0\0": a null after each part and one more to close
    // the list.
    std::wstring text;
    for (const FileFilter& filter : filters) {
        text += WideOfUtf8(filter.label);
        text += L'\0';
        text += WideOfUtf8(filter.patterns);
        text += L'\0';
    }
    text += L'\0';
    return text;
}

std::optional<std::string> Ask(CDialog& owner, std::string_view title,
                               const std::vector<FileFilter>& filters,
                               std::string_view suggestedName, bool save) {
    // Room for a long path; the system says when a chosen one does not fit.
    std::wstring path(32768, L'\0');
    const std::wstring suggested = WideOfUtf8(suggestedName);
    // At most 32767 characters are copied, so the buffer keeps a terminating null. With no
    // suggestion its first character stays null, and the dialog starts without a name.
    suggested.copy(path.data(), std::min(suggested.size(), path.size() - 1));
    const std::wstring filter = FilterText(filters);
    const std::wstring caption = WideOfUtf8(title);
    OPENFILENAMEW ask{};
    ask.lStructSize = sizeof ask;
    ask.hwndOwner = DialogWindow(owner);
    ask.lpstrFilter = filter.c_str();
    ask.nFilterIndex = 1;
    ask.lpstrFile = path.data();
    ask.nMaxFile = static_cast<DWORD>(path.size());
    ask.lpstrTitle = caption.c_str();
    ask.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    const BOOL chosen = save ? GetSaveFileNameW(&ask) : GetOpenFileNameW(&ask);
    // Cancelling and a failed dialog both end here, so the caller sees no difference between them.
    if (!chosen) return std::nullopt;
    // The buffer still has its full 32768 characters; without the cut, the nulls after the path
    // would be converted too.
    path.resize(wcsnlen(path.c_str(), path.size()));
    return Utf8OfWide(path);
}

}  // namespace

std::optional<std::string> AskFileToOpen(CDialog& owner, std::string_view title,
                                         const std::vector<FileFilter>& filters) {
    return Ask(owner, title, filters, {}, false);
}

std::optional<std::string> AskFileToSave(CDialog& owner, std::string_view title,
                                         const std::vector<FileFilter>& filters,
                                         std::string_view suggestedName) {
    return Ask(owner, title, filters, suggestedName, true);
}

bool CopyToClipboard(CDialog& owner, std::string_view utf8) {
    const std::wstring text = WideOfUtf8(ScreenOfLines(utf8));
    if (!OpenClipboard(DialogWindow(owner))) return false;
    // Emptying also makes the window that opened the clipboard its owner, so it comes before the
    // data is set.
    EmptyClipboard();
    // CF_UNICODETEXT ends at a null, which is copied too: "ab" takes (2 + 1) * 2 = 6 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    bool placed = false;
    if (const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void* at = GlobalLock(memory)) {
            std::memcpy(at, text.c_str(), bytes);
            GlobalUnlock(memory);
            // The clipboard owns the memory once it has taken it.
            placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        }
        if (!placed) GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}

}  // namespace drelvo::platform
