/*
 * Turns the faces of a font into text, one line each, joining the name and the sizes on offer.
 */
#include "cli/face_list.h"

namespace drelvo::cli {

std::string FaceList(const std::vector<FontFace>& faces) {
    std::string list;
    for (const FontFace& face : faces) {
        list += std::to_string(face.index) + ": ";
        if (face.family.empty()) {
            list += face.kind;
        } else {
            list +=
                face.family + (face.style.empty() ? "" : " " + face.style) + " (" + face.kind + ")";
        }
        // A scalable face with bitmaps of 12 and 16 gives "outlines at any size, bitmaps 12, 16
        // dots high"; with neither, the text stays empty and the line says so.
        std::string sizes;
        if (face.scalable) sizes = "outlines at any size";
        if (!face.bitmaps.empty()) {
            sizes += sizes.empty() ? "bitmaps " : ", bitmaps ";
            for (std::size_t n = 0; n < face.bitmaps.size(); ++n) {
                sizes += (n == 0 ? "" : ", ") + std::to_string(face.bitmaps[n]);
            }
            sizes += " dots high";
        }
        list += "; " + (sizes.empty() ? "no size fits its length" : sizes) + "\n";
    }
    return list;
}

}  // namespace drelvo::cli
