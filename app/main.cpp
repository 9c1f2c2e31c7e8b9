#include <cstdio>
#include <cstring>

#include "Drelvo.h"

int main(int argc, char** argv) {
    // The one argument the program answers, as installed programs do; any other changes
    // nothing.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        return std::printf("Drelvo %s\n", DRELVO_VERSION) > 0 && std::fflush(stdout) == 0 ? 0 : 1;
    }
    return drelvo::platform::AfxWinMain(argc, argv);
}
