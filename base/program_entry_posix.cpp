/*
 * Copies the arguments unchanged; stream setup and console encoding do nothing.
 */
#include <unistd.h>

#include "base/program_entry.h"

namespace drelvo {

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    // An argc of 0 gives an empty range.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// Empty, but unique_ptr's deleter needs a complete type.
struct StandardStreams::Consoles {};

StandardStreams::StandardStreams() = default;
StandardStreams::~StandardStreams() = default;

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

void SetConsoleTextEncoding(std::ostream&, TextEncoding) {}

}  // namespace drelvo
