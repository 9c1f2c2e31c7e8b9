#pragma once

#include <string>
#include <string_view>

namespace drelvo {

/// The font's name in the program's folder.
inline constexpr std::string_view kFontFileName = "HZK16";

/// The code page 936 text of `path` before its last `separator`, or "" without one. The search
/// steps over double-byte characters, whose second byte may equal the separator's byte (誠 is
/// 0xD5 0x5C).
std::string FolderOfPath(std::string_view path, char separator);

/// The native path of the folder that holds the running program's file, without a trailing
/// separator.
std::string ProgramFolder();

/// The native folder followed by the separator and "HZK16".
std::string FontFilePath(std::string_view folder);

/// True when the file at the native `path` is a regular file that can be opened for reading;
/// it is closed again at once.
bool FontFilePresent(const std::string& path);

}  // namespace drelvo
