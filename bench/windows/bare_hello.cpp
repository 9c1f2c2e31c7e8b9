// The yardstick for drelvo-cli.exe's start: the least a console program does, a line on
// standard output, statically linked as drelvo-cli.exe is.
#include <cstdio>

int main() {
    std::fputs("hello\n", stdout);
    return 0;
}
