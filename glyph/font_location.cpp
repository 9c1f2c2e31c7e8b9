/*
 * Derives the font file's path from the running program's own and tests whether it opens.
 */
#include "font_location.h"

#include <cstdint>

#include "file_system.h"
#include "gbk_text.h"

namespace drelvo {

std::string FolderOfPath(std::string_view path, char separator) {
    std::string_view::size_type last = std::string_view::npos;
    for (std::string_view::size_type i = 0; i < path.size(); ++i) {
        if (path[i] == separator) {
            last = i;
        } else if (IsLeadByte(static_cast<std::uint8_t>(path[i])) && i + 1 < path.size()) {
            // With '\\' as separator, bytes D5 5C 5C 41 skip the first 5C as a trail byte and
            // split at the second, giving D5 5C.
            ++i;
        }
    }
    return std::string(last == std::string_view::npos ? std::string_view() : path.substr(0, last));
}

std::string ProgramFolder() { return NativeFolderOfPath(RunningProgramPath()); }

// An empty folder gives the root's "/HZK16" on POSIX.
std::string FontFilePath(std::string_view folder) {
    std::string path(folder);
    path += kPathSeparator;
    path += kFontFileName;
    return path;
}

bool FontFilePresent(const std::string& path) { return ReadOnlyFile::Open(path).has_value(); }

}  // namespace drelvo
