#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "tests/support/run_command.h"
#include "tests/support/temp_folder.h"

namespace drelvo::cli::testing {

struct Result {
    int status;
    std::string out;
    std::string err;
};

/// drelvo-cli run in this process, with `in` as its standard input.
inline Result Run(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::Run(args, in, out, err);
    return {status, out.str(), err.str()};
}

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

#ifndef _WIN32
// The built program through a POSIX shell (Linux only).

/// Runs a shell command and gathers what it wrote.
inline Result RunCommand(const std::string& command) {
    const drelvo::testing::CommandResult result = drelvo::testing::RunCommand(command);
    return {result.status, result.out, result.err};
}

/// Runs the built drelvo-cli, the HZK16 the build made beside it, with `arguments` (already
/// quoted for the shell).
inline Result RunProgram(const std::string& arguments) {
    return RunCommand(std::string(DRELVO_CLI_PROGRAM) + " " + arguments);
}

#endif

}  // namespace drelvo::cli::testing
