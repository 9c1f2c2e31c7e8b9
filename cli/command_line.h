#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace drelvo::cli {

/// drelvo-cli with `args` (without the program's name): writes the dot-matrix text of the
/// text's first character to `out`, or one line to `err`. Returns the exit status: 0, 1 for
/// a failure of the conversion or the font, 2 for a usage error.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace drelvo::cli
