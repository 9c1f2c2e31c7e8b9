/*
 * Joins the folder and font name without checking either, and tests presence by opening the file,
 * not by looking it up.
 */
#include "glyph/fonts/font_location.h"

#include "base/file_system.h"

namespace drelvo {

std::string FontFilePath(std::string_view folder) {
    std::string path(folder);
    path += kPathSeparator;
    path += kFontFileName;
    return path;
}

bool FontFilePresent(const std::string& path) { return ReadOnlyFile::Open(path).has_value(); }

}  // namespace drelvo
