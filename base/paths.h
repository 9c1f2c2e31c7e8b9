#pragma once

#include <string>
#include <string_view>

namespace drelvo {

/// The code page 936 text of `path` before its last `separator`, or "" without one. The search
/// steps over double-byte characters, whose second byte may equal the separator's byte (誠 is
/// 0xD5 0x5C).
std::string FolderOfPath(std::string_view path, char separator);

/// The native path of the folder that holds the running program's file, without a trailing
/// separator.
std::string ProgramFolder();

}  // namespace drelvo
