#pragma once

#include <string>

#include "tests/support/temp_folder.h"

namespace drelvo::studio::testing {

/// A GNU Unifont .hex font in `folder` with narrow A (every dot lit) and B (its left and right
/// columns) and a wide 汉 (two columns), so that where each stands can be told.
inline std::string NarrowFont(const drelvo::testing::TempFolder& folder) {
    std::string hex = "0041:" + std::string(32, 'F') + "\n0042:";
    for (int row = 0; row < 16; ++row) hex += "81";
    hex += "\n6C49:";
    for (int row = 0; row < 16; ++row) hex += "8001";
    hex += "\n";
    return folder.Write("narrow.hex", {hex.begin(), hex.end()});
}

}  // namespace drelvo::studio::testing
