/*
 * Reverses what the platform's Utf8Arguments returns, so the program's name is already gone here.
 */
#include "base/program_entry.h"

#include <algorithm>

namespace drelvo {

std::vector<std::string> Utf8ArgumentsLastFirst(int argc, char** argv) {
    std::vector<std::string> arguments = Utf8Arguments(argc, argv);
    std::ranges::reverse(arguments);
    return arguments;
}

}  // namespace drelvo
