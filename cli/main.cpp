/*
 * Hands the arguments and the standard streams to Run and returns its exit status.
 */
#include <iostream>

#include "base/program_entry.h"
#include "cli/command_line.h"

int main(int argc, char** argv) {
    const drelvo::StandardStreams streams;
    return drelvo::cli::Run(drelvo::Utf8Arguments(argc, argv), std::cin, std::cout, std::cerr,
                            drelvo::kArgumentText);
}
