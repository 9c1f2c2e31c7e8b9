#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "base/program_entry.h"

namespace drelvo::cli {

/// drelvo-cli with `args` (without the program's name). Writes the dot-matrix text to `out`
/// (or to the file of -o), messages to `err`, and reads `in` for an --input of "-". Returns
/// the exit status: 0, 1 for a failure of the conversion, the font or a file, 2 for a usage
/// error. On failure nothing is written to `out`.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
        std::ostream& err, ArgumentText argumentText = ArgumentText::Bytes);

}  // namespace drelvo::cli
