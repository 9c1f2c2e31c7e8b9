#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The conversion's one meeting point with the operating system: where the running program
// lies, and reading a file. Paths here are native: the bytes the system names the file by
// (UTF-8 on Linux, the ANSI code page on Windows). Only what is shown to the user is
// converted, so a folder whose name code page 936 cannot write still works.

namespace drelvo {

/// The separator between a folder and a name in this system's paths.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

/// The full native path of the running program's file, as the system reports it (not from
/// argv[0] nor the working directory); empty when the system cannot tell.
std::string RunningProgramPath();

/// The native path before its last separator, or "" without one.
std::string NativeFolderOfPath(std::string_view nativePath);

/// A native path as code page 936 text to show; what code page 936 cannot write shows as '?'.
std::string DisplayPath(std::string_view nativePath);

/// A regular file opened for reading only; it is closed when the object goes.
class ReadOnlyFile {
  public:
    /// Opens an existing regular file. Nothing for anything else (missing, unreadable, a
    /// folder, a FIFO, a device), found without blocking; nothing is ever created.
    static std::optional<ReadOnlyFile> Open(const std::string& nativePath);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&&) = delete;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    /// Reads up to `data.size()` bytes at `offset` and returns how many came; fewer at the end
    /// of the file is no error. Throws GlyphError (ReadFailed) when the system refuses.
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) const;

  private:
    explicit ReadOnlyFile(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor;
};

}  // namespace drelvo
