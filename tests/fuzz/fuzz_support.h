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

/// Writes `bytes` as the whole of the file at `path`.
inline void WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

/// A file of this process's own, named by `kind`, that goes when the process ends.
class ScratchFile {
  public:
    explicit ScratchFile(const std::string& kind)
        : m_path("/tmp/drelvo-fuzz-" + kind + "-" + std::to_string(getpid())) {}
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    ~ScratchFile() { std::remove(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

  private:
    std::string m_path;
};

/// Writes `font` to this process's font file, the same for every input, and returns its path.
inline const std::string& WriteFontFile(std::span<const std::uint8_t> font) {
    static const ScratchFile file("font");
    WriteFile(file.Path(), font);
    return file.Path();
}

/// Stops the fuzzer with `what` when `condition` fails, so the input is kept as a crash.
inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace drelvo::fuzz
