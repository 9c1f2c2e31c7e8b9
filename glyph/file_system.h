#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

// The conversion's one meeting point with the operating system: where the running program
// lies, and reading a file. Paths here are code page 936 text, like all text in the program;
// on a system whose file names are UTF-8 they are converted on the way in and out.

namespace drelvo {

/// The separator between a folder and a name in this system's paths.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

/// The full path of the running program's file, as the system reports it (not from argv[0]
/// nor the working directory); empty when the system cannot tell.
std::string RunningProgramPath();

/// A path given in the system's own encoding (a command-line argument, say) as code page 936
/// text. Throws GlyphError when the path has a character that code page 936 lacks.
std::string GbkFromNativePath(const std::string& nativePath);

/// A file opened for reading only; it is closed when the object goes, whatever happened.
class ReadOnlyFile {
public:
    /// Opens an existing file that is not a folder; nothing otherwise (nothing is created).
    static std::optional<ReadOnlyFile> Open(const std::string& path);

    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile& operator=(ReadOnlyFile&&) = delete;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    /// Sets the position to `offset` bytes from the start; throws GlyphError (BadSeek) when
    /// the system refuses, as it does for a negative offset.
    void Seek(std::int32_t offset);

    /// Reads up to `size` bytes and returns how many came; fewer at the end of the file is no
    /// error. Throws GlyphError (ReadFailed) when the system refuses to read.
    std::size_t Read(std::uint8_t* data, std::size_t size);

    /// Closes the file; throws GlyphError (CloseFailed) when the system reports a failure.
    void Close();

private:
    explicit ReadOnlyFile(std::FILE* file) : m_file(file) {}
    std::FILE* m_file;
};

}  // namespace drelvo
