#pragma once

#include <string>

namespace drelvo::cli {

/// What --help prints: what drelvo-cli does, its options by group with their values and
/// defaults, and the scan modes.
std::string HelpText();

/// What --version prints.
std::string VersionText();

}  // namespace drelvo::cli
