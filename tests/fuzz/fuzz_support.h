#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>

// What the fuzzers share: the font file they rewrite for every input, and their checks.

namespace drelvo::fuzz {

/// Writes `font` to this process's font file, the same for every input, and returns its path.
inline const std::string& WriteFontFile(std::span<const std::uint8_t> font) {
    static const std::string path = "/tmp/drelvo-fuzz-font-" + std::to_string(getpid());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(font.data()),
              static_cast<std::streamsize>(font.size()));
    return path;
}

/// Stops the fuzzer with `what` when `condition` fails, so the input is kept as a crash.
inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace drelvo::fuzz
