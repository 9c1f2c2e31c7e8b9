#pragma once

#ifndef _WIN32
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace drelvo::testing {

/// What a program run from the shell did.
struct CommandResult {
    int status;  ///< its exit status; 128 + N when signal N ended it
    std::string out;
    std::string err;
};

/// Runs a POSIX shell command and gathers what it wrote.
inline CommandResult RunCommand(const std::string& command) {
    const TempFolder output;
    const std::string out = (output.path() / "out").string();
    const std::string err = (output.path() / "err").string();
    const int status = std::system((command + " >" + out + " 2>" + err).c_str());
    const auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    return {WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status), slurp(out),
            slurp(err)};
}

}  // namespace drelvo::testing
#endif
