/*
 * Cuts a path back to its folder, on code page 936 bytes for any given path and on the native path
 * for the running program.
 */
#include "base/paths.h"

#include <cstdint>

#include "base/file_system.h"
#include "base/gbk_text.h"

namespace drelvo {

std::string FolderOfPath(std::string_view path, char separator) {
    std::string_view::size_type last = std::string_view::npos;
    for (std::string_view::size_type i = 0; i < path.size(); ++i) {
        if (path[i] == separator) {
            last = i;
        } else if (IsLeadByte(static_cast<std::uint8_t>(path[i])) && i + 1 < path.size()) {
            ++i;
        }
    }
    // A separator at index 0 gives "" too: "/a" and "a" come out alike.
    return std::string(last == std::string_view::npos ? std::string_view() : path.substr(0, last));
}

std::string ProgramFolder() { return NativeFolderOfPath(RunningProgramPath()); }

}  // namespace drelvo
