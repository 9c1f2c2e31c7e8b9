#pragma once

#include <string>
#include <string_view>

#include "base/paths.h"

namespace drelvo {

/// The font's name in the program's folder.
inline constexpr std::string_view kFontFileName = "HZK16";

/// The native folder followed by the separator and "HZK16".
std::string FontFilePath(std::string_view folder);

/// True when the file at the native `path` is a regular file that can be opened for reading;
/// it is closed again at once.
bool FontFilePresent(const std::string& path);

}  // namespace drelvo
