#pragma once

#include <string>
#include <vector>

#include "glyph/fonts/font_face.h"

namespace drelvo::cli {

/// What --list-faces prints: a line a face, with what --face and --size take.
std::string FaceList(const std::vector<FontFace>& faces);

}  // namespace drelvo::cli
