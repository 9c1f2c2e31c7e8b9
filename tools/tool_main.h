#pragma once

#include <CLI/CLI.hpp>
#include <functional>
#include <string>

namespace drelvo::tools {

/// Runs a font tool as drelvo-cli runs: parses the arguments into what `app` declares, then
/// calls `work`. Help and the version go to the standard output (status 0); a usage error is
/// one line on the standard error (status 2); anything `work` throws, running out of memory
/// too, is one line there (status 1). Every line begins with the tool's name.
int RunTool(CLI::App& app, int argc, char** argv, const std::function<void()>& work);

/// Throws std::runtime_error when `outputPath` names the file at `fontPath`, which writing
/// would replace with what is made from it.
void RefuseToWriteOverFont(const std::string& outputPath, const std::string& fontPath);

}  // namespace drelvo::tools
