#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/file_system.h"
#include "base/gbk_text.h"
#include "base/wide_text.h"

// The file system seam on Windows. Native paths are UTF-8 here too; they become the system's
// wide paths only at the calls, so a folder named with any character works. Files are the C
// runtime's descriptors, opened by their wide names.

namespace drelvo {
namespace {

/// A Windows error as the errno that says the same, so messages read as on Linux.
int ErrnoOf(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
            return EACCES;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        default:
            return EIO;
    }
}

[[noreturn]] void ThrowSystemError(const std::string& what, int error = errno) {
    throw std::system_error(error, std::generic_category(), what);
}

void WriteAll(int descriptor, std::string_view bytes, const std::string& nativePath) {
    while (!bytes.empty()) {
        const unsigned chunk = static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1 << 30));
        const int count = _write(descriptor, bytes.data(), chunk);
        if (count < 0) ThrowSystemError("cannot write " + nativePath);
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

/// True for a path that the system opens as a device rather than a file: NUL, CON, COM1,
/// \\.\..., and whatever else its rules make one. Asked of the system, which knows its own
/// rules for such names better than a list would.
bool IsDevice(const std::string& nativePath) {
    const std::wstring path = WideOfUtf8(nativePath);
    if (path.starts_with(L"\\\\.\\")) return true;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return false;
    }
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(file);
    CloseHandle(file);
    return type != FILE_TYPE_DISK;
}

/// The full path that `nativePath` names, as the system makes it from the working folder;
/// empty when it cannot.
std::wstring FullPath(const std::string& nativePath) {
    const std::wstring path = WideOfUtf8(nativePath);
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (length == 0) return {};
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return {};
    full.resize(written);
    return full;
}

}  // namespace

std::string RunningProgramPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return Utf8OfWide(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string UserSettingsFolder(std::string_view program) {
    // SHELL32 is loaded for this alone: linked, it would be loaded at every start of every
    // program, drelvo-cli's too, and under Wine that doubles the time a run takes.
    using FolderPath = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPWSTR);
    // From the system's folder only, never a file of that name beside the program.
    const HMODULE shell = LoadLibraryExW(L"shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (shell == nullptr) return {};
    const auto folderPath = reinterpret_cast<FolderPath>(
        reinterpret_cast<void*>(GetProcAddress(shell, "SHGetFolderPathW")));
    std::wstring folder(MAX_PATH, L'\0');
    const bool found =
        folderPath != nullptr && folderPath(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                            SHGFP_TYPE_CURRENT, folder.data()) == S_OK;
    FreeLibrary(shell);
    if (!found) return {};
    folder.resize(wcsnlen(folder.c_str(), folder.size()));
    folder += L'\\';
    folder += WideOfUtf8(std::string(program));
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return {};
    }
    const std::string native = Utf8OfWide(folder);
    return KindOfFile(native) == FileKind::Folder ? native : std::string();
}

std::string NativeFolderOfPath(std::string_view nativePath) {
    // Windows takes both separators; neither is ever a byte inside a UTF-8 character.
    const std::string_view::size_type last = nativePath.find_last_of("\\/");
    return std::string(last == std::string_view::npos ? std::string_view()
                                                      : nativePath.substr(0, last));
}

std::string DisplayPath(std::string_view nativePath) { return GbkForDisplay(nativePath); }

void ReadInPieces(const std::string& nativePath,
                  const std::function<void(std::string_view piece)>& take) {
    const int descriptor = _wopen(WideOfUtf8(nativePath).c_str(), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) ThrowSystemError("cannot read " + nativePath);
    try {
        std::vector<char> buffer(65536);
        for (;;) {
            const int count =
                _read(descriptor, buffer.data(), static_cast<unsigned>(buffer.size()));
            if (count == 0) break;
            if (count < 0) ThrowSystemError("cannot read " + nativePath);
            take(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        }
    } catch (...) {
        _close(descriptor);
        throw;
    }
    _close(descriptor);
}

FileKind KindOfFile(const std::string& nativePath) {
    if (IsDevice(nativePath)) return FileKind::Special;
    const DWORD attributes = GetFileAttributesW(WideOfUtf8(nativePath).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::Missing
                                                                              : FileKind::Unknown;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder : FileKind::Regular;
}

bool IsSameFile(const std::string& nativePathA, const std::string& nativePathB) {
    const auto identity =
        [](const std::string& path) -> std::optional<std::pair<DWORD, ULONGLONG>> {
        HANDLE file = CreateFileW(WideOfUtf8(path).c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return std::nullopt;
        BY_HANDLE_FILE_INFORMATION information{};
        const BOOL known = GetFileInformationByHandle(file, &information);
        CloseHandle(file);
        if (!known) return std::nullopt;
        return std::pair(
            information.dwVolumeSerialNumber,
            static_cast<ULONGLONG>(information.nFileIndexHigh) << 32 | information.nFileIndexLow);
    };
    const auto a = identity(nativePathA);
    return a && a == identity(nativePathB);
}

bool WritesOver(const std::string& nativePathA, const std::string& nativePathB) {
    if (IsSameFile(nativePathA, nativePathB)) return true;
    // Names are told apart without regard to case, as the system's own file systems do.
    const std::wstring a = FullPath(nativePathA);
    const std::wstring b = FullPath(nativePathB);
    return !a.empty() && CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

OutputFile::OutputFile(std::string nativePath) : m_path(std::move(nativePath)) {
    if (IsDevice(m_path)) {
        m_descriptor = _wopen(WideOfUtf8(m_path).c_str(), _O_WRONLY | _O_BINARY);
        if (m_descriptor < 0) ThrowSystemError("cannot write " + m_path);
        return;
    }
    // Found now, not when the file is put in place after all was written, as on Linux.
    if (KindOfFile(m_path) == FileKind::Folder) ThrowSystemError("cannot write " + m_path, EISDIR);
    m_target = m_path;
    // A short name of its own, not the target's with more added: that may pass the system's
    // limit on a name's length where the target's does not.
    const std::string folder = NativeFolderOfPath(m_target);
    const std::string prefix = (folder.empty() ? std::string() : folder + "\\") + "drelvo-";
    for (int attempt = 0; m_descriptor < 0; ++attempt) {
        m_temporary =
            prefix + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt) + ".tmp";
        m_descriptor = _wopen(WideOfUtf8(m_temporary).c_str(),
                              _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (m_descriptor < 0 && (errno != EEXIST || attempt == 100)) {
            m_temporary.clear();
            ThrowSystemError("cannot write " + m_path);
        }
    }
}

OutputFile::~OutputFile() {
    if (m_descriptor >= 0) _close(m_descriptor);
    if (!m_temporary.empty() && !m_committed) _wunlink(WideOfUtf8(m_temporary).c_str());
}

void OutputFile::Write(std::string_view bytes) { WriteAll(m_descriptor, bytes, m_path); }

void OutputFile::Close() {
    if (m_descriptor < 0) return;
    if (!m_temporary.empty() && _commit(m_descriptor) != 0) {
        ThrowSystemError("cannot write " + m_path);
    }
    if (_close(std::exchange(m_descriptor, -1)) != 0) ThrowSystemError("cannot write " + m_path);
}

void OutputFile::Rename() {
    if (!m_temporary.empty() &&
        !MoveFileExW(WideOfUtf8(m_temporary).c_str(), WideOfUtf8(m_target).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ThrowSystemError("cannot write " + m_path, ErrnoOf(GetLastError()));
    }
    m_committed = true;
}

void OutputFile::CommitTogether(std::span<OutputFile* const> files) {
    for (OutputFile* file : files) file->Close();
    for (OutputFile* file : files) file->Rename();
}

std::optional<ReadOnlyFile> ReadOnlyFile::Open(const std::string& nativePath) {
    // Shared for deleting and renaming too, as a POSIX file is: an open font keeps working
    // when its file is replaced or removed meanwhile.
    HANDLE file = CreateFileW(WideOfUtf8(nativePath).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    if (GetFileType(file) != FILE_TYPE_DISK) {  // a device or a pipe is no font
        CloseHandle(file);
        return std::nullopt;
    }
    const int descriptor =
        _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(file);
        return std::nullopt;
    }
    return ReadOnlyFile(descriptor);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : m_descriptor(other.m_descriptor) {
    other.m_descriptor = -1;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (m_descriptor >= 0) _close(m_descriptor);
}

std::uint64_t ReadOnlyFile::Size() const {
    struct _stat64 status {};
    if (_fstat64(m_descriptor, &status) != 0)
        throw std::system_error(errno, std::generic_category());
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) const {
    // Read through the system's handle at an offset of its own, as pread does, so the
    // descriptor's position is never shared.
    HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(m_descriptor));
    std::size_t done = 0;
    while (done < data.size()) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + done;
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD count = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1 << 30));
        if (!ReadFile(file, data.data() + done, wanted, &count, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            throw std::system_error(ErrnoOf(GetLastError()), std::generic_category());
        }
        if (count == 0) break;
        done += count;
    }
    return done;
}

MappedFile::MappedFile(const std::uint8_t* address, std::size_t size)
    : m_address(address), m_size(size) {}

MappedFile::~MappedFile() {
    if (m_size != 0) UnmapViewOfFile(m_address);
}

// Windows refuses to cut short a file that has a view mapped, so the view never changes.
bool MappedFile::Changed() const { return false; }

std::shared_ptr<const MappedFile> ReadOnlyFile::Map() const {
    const std::uint64_t size = Size();
    if (size == 0) return std::shared_ptr<const MappedFile>(new MappedFile(nullptr, 0));
    HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(m_descriptor));
    HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    const void* address =
        mapping != nullptr ? MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0) : nullptr;
    const DWORD error = GetLastError();
    if (mapping != nullptr) CloseHandle(mapping);  // the view keeps the mapping
    if (address == nullptr) {
        throw std::system_error(ErrnoOf(error), std::generic_category());
    }
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<const std::uint8_t*>(address), static_cast<std::size_t>(size)));
}

}  // namespace drelvo
