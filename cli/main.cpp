#include <iostream>

#include "command_line.h"
#include "program_entry.h"

int main(int argc, char** argv) {
    const drelvo::cli::StandardStreams streams;
    return drelvo::cli::Run(drelvo::cli::Utf8Arguments(argc, argv), std::cin, std::cout, std::cerr,
                            drelvo::cli::kArgumentText);
}
