#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return drelvo::cli::Run(args, std::cin, std::cout, std::cerr);
}
