#include <windows.h>

#include <algorithm>
#include <exception>
#include <map>
#include <string_view>

#include "base/wide_text.h"
#include "glyph/fonts/open_font.h"
#include "studio/system_fonts.h"

// The system's fonts as Windows lists them in the registry: a value a font file, named by its
// full names ("SimSun & NSimSun (TrueType)", a name a face of a collection), for everyone
// under the machine's key and for the user alone under the user's. Wine lists each face of a
// collection as a value of its own instead, so a collection's faces are found by their names
// in the file itself.

namespace drelvo::studio {
namespace {

std::wstring FontsFolder() {
    wchar_t windows[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return L"C:\\Windows\\Fonts";
    return std::wstring(windows, length) + L"\\Fonts";
}

bool EndsWith(std::wstring_view text, std::wstring_view end) {
    if (text.size() < end.size()) return false;
    return std::equal(end.begin(), end.end(), text.end() - static_cast<std::ptrdiff_t>(end.size()),
                      [](wchar_t a, wchar_t b) { return towlower(a) == towlower(b); });
}

void AddFontsOf(HKEY root, std::vector<SystemFont>& fonts) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts", 0, KEY_READ,
                      &key) != ERROR_SUCCESS) {
        return;
    }
    const std::wstring folder = FontsFolder();
    for (DWORD i = 0;; ++i) {
        wchar_t name[512];
        DWORD nameLength = 512;
        wchar_t file[MAX_PATH];
        DWORD fileBytes = sizeof file - sizeof(wchar_t);
        DWORD type = 0;
        const LONG read = RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                                        reinterpret_cast<BYTE*>(file), &fileBytes);
        if (read == ERROR_NO_MORE_ITEMS) break;
        if (read != ERROR_SUCCESS || type != REG_SZ) continue;
        file[fileBytes / sizeof(wchar_t)] = L'\0';
        std::wstring path = file;
        if (!(EndsWith(path, L".ttf") || EndsWith(path, L".ttc") || EndsWith(path, L".otf"))) {
            continue;
        }
        // A bare file name is in the system's font folder; a user's font has its whole path.
        if (path.find(L'\\') == std::wstring::npos) path = folder + L"\\" + path;
        std::wstring names(name, nameLength);
        if (const auto kind = names.rfind(L" ("); kind != std::wstring::npos) names.resize(kind);
        int face = 0;
        for (std::size_t start = 0; start <= names.size(); ++face) {
            std::size_t end = names.find(L" & ", start);
            if (end == std::wstring::npos) end = names.size();
            const std::wstring_view family = std::wstring_view(names).substr(start, end - start);
            // "@SimSun" is the face set on its side for vertical text: the same glyphs.
            if (!family.empty() && family.front() != L'@') {
                fonts.push_back({Utf8OfWide(family), {}, Utf8OfWide(path), face});
            }
            start = end + 3;
        }
    }
    RegCloseKey(key);
}

}  // namespace

namespace {

/// Each face of a collection at the index its family has in the file.
void FindFacesOfCollections(std::vector<SystemFont>& fonts) {
    std::map<std::string, std::vector<FontFace>> collections;
    for (SystemFont& font : fonts) {
        if (!(font.path.ends_with(".ttc") || font.path.ends_with(".TTC"))) continue;
        auto [listed, added] = collections.try_emplace(font.path);
        if (added) {
            try {
                listed->second = ListFaces(font.path);
            } catch (const std::exception&) {
                // Read, it says what is wrong with it.
            }
        }
        for (const FontFace& face : listed->second) {
            if (face.family == font.family) {
                font.face = face.index;
                break;
            }
        }
    }
}

}  // namespace

std::vector<SystemFont> InstalledFaces() {
    std::vector<SystemFont> fonts;
    AddFontsOf(HKEY_LOCAL_MACHINE, fonts);
    AddFontsOf(HKEY_CURRENT_USER, fonts);
    FindFacesOfCollections(fonts);
    return fonts;
}

}  // namespace drelvo::studio
