#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The conversion's one meeting point with the operating system: where the running program
// lies, and reading a file (file_system.cpp on POSIX systems, file_system_windows.cpp on
// Windows). Paths here are native: UTF-8, which is what Linux names files by and what the
// Windows seam turns into the system's wide paths. Only what is shown to the user is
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

/// The native path of the folder that keeps this user's settings of `program`, made when it is
/// missing: $XDG_CONFIG_HOME/program, or ~/.config/program, on POSIX systems; the roaming
/// application data's program folder on Windows. Empty when the system names no such place or
/// the folder cannot be made.
std::string UserSettingsFolder(std::string_view program);

/// The native path before its last separator, or "" without one.
std::string NativeFolderOfPath(std::string_view nativePath);

/// A native path as code page 936 text to show; what code page 936 cannot write shows as '?'.
std::string DisplayPath(std::string_view nativePath);

/// Reads the file at `nativePath`, which may also be a FIFO or a device, a piece at a time
/// and hands each piece to `take`, so a file of any size needs no more memory than a piece.
/// Throws std::system_error, its text naming the path and the system's reason.
void ReadInPieces(const std::string& nativePath,
                  const std::function<void(std::string_view piece)>& take);

/// What a path names, through links.
enum class FileKind {
    Missing,  ///< nothing, or a folder on the way is missing
    Regular,
    Folder,
    Special,  ///< a FIFO, a device or a socket
    Unknown,  ///< the system will not tell (no right to look)
};
FileKind KindOfFile(const std::string& nativePath);

/// True when both native paths name one existing file, through links too.
bool IsSameFile(const std::string& nativePathA, const std::string& nativePathB);

/// True when writing `nativePathA` would take the place of, or write into, what `nativePathB`
/// names, however the two are spelled: one existing file (through links), or, for a file not
/// there yet, the same name in the same folder.
bool WritesOver(const std::string& nativePathA, const std::string& nativePathB);

/// A file being written, piece by piece, that takes the place of what `nativePath` names only
/// when Commit() is called. A regular file, or one not there yet, is written to a temporary
/// file in the same folder that Commit() renames over it, so the path holds either the old
/// content or the new, never a part, even when the run fails or is interrupted; a link stays a
/// link and the file it names is replaced. Anything else (a device such as /dev/null, a FIFO,
/// /dev/stdout) is written directly, appending, and never replaced. Every failure throws
/// std::system_error, its text naming the path and the system's reason.
class OutputFile {
  public:
    explicit OutputFile(std::string nativePath);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    /// Without Commit(), the temporary file goes again and the old file stays as it was.
    ~OutputFile();

    void Write(std::string_view bytes);
    void Commit() {
        OutputFile* const self = this;
        CommitTogether({&self, 1});
    }

    /// Puts several files in place as one: every file is first written out whole, so a
    /// failure there replaces none of them, and a signal that would stop the program waits
    /// until all of them are in place.
    static void CommitTogether(std::span<OutputFile* const> files);

  private:
    /// Writes out what is still buffered and closes the file; all but putting it in place.
    void Close();
    /// Puts the closed file in place.
    void Rename();

    std::string m_path;       ///< as given, for messages
    std::string m_target;     ///< the file replaced; empty when written directly
    std::string m_temporary;  ///< the file written until Commit()
    int m_descriptor = -1;
    std::optional<mode_t> m_mode;  ///< of the replaced file, kept
    int m_slot = -1;               ///< where a stopping signal finds the temporary file
    bool m_committed = false;
};

/// `bytes` as the whole content of `nativePath`, through an OutputFile.
inline void WriteWholeFile(const std::string& nativePath, std::string_view bytes) {
    OutputFile file(nativePath);
    file.Write(bytes);
    file.Commit();
}

/// The whole of a regular file, mapped into memory read-only: its pages are read when they
/// are first touched, and nothing is copied. It stays mapped as long as the object lives, and
/// may be read from several threads. A file that another program cuts short meanwhile does
/// not stop this one, as it would every program that maps its fonts: the pages past the new
/// end read as zeros, and Changed() tells that what was read may be wrong.
class MappedFile {
  public:
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const std::uint8_t> Bytes() const { return {m_address, m_size}; }

    /// True once a read met the file cut short; from then on its bytes are no longer the
    /// file's.
    bool Changed() const;

  private:
    friend class ReadOnlyFile;
    MappedFile(const std::uint8_t* address, std::size_t size);
    const std::uint8_t* m_address;
    std::size_t m_size;
    int m_guard = -1;  ///< which of the guarded mappings it is; -1 for none
};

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
    /// of the file is no error. Throws std::system_error when the system refuses.
    std::size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) const;

    /// The file's size now. Throws std::system_error when the system cannot tell.
    std::uint64_t Size() const;

    /// The whole file mapped into memory; it outlives this object. Throws std::system_error
    /// when the system refuses (std::errc::file_too_large for more than memory can hold).
    std::shared_ptr<const MappedFile> Map() const;

  private:
    explicit ReadOnlyFile(int descriptor) : m_descriptor(descriptor) {}
    int m_descriptor;
};

}  // namespace drelvo
