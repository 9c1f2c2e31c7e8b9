#include "file_system.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "glyph_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include "gbk_text.h"
#endif

namespace drelvo {
namespace {

std::string SystemErrorText(int error) { return std::strerror(error); }

#ifdef _WIN32
// Windows file names in the ANSI code page are already code page 936 text.
std::string NativeFromGbk(const std::string& gbk) { return gbk; }
#else
std::string NativeFromGbk(const std::string& gbk) { return Utf8FromGbk(gbk); }
#endif

}  // namespace

#ifdef _WIN32

std::string RunningProgramPath() {
    // One byte more than the size passed keeps the path terminated even when the system
    // fills all MAX_PATH bytes; a longer path comes back cut.
    char path[MAX_PATH + 1] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string GbkFromNativePath(const std::string& nativePath) { return nativePath; }

#else

std::string RunningProgramPath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }
    try {
        return GbkFromUtf8(path);
    } catch (const GlyphError&) {
        // A folder name that code page 936 cannot write cannot be shown or opened either.
        return {};
    }
}

std::string GbkFromNativePath(const std::string& nativePath) { return GbkFromUtf8(nativePath); }

#endif

std::optional<ReadOnlyFile> ReadOnlyFile::Open(const std::string& path) {
    std::string nativePath;
    try {
        nativePath = NativeFromGbk(path);
    } catch (const GlyphError&) {
        return std::nullopt;  // no file can have a name that is not text
    }
    std::FILE* file = std::fopen(nativePath.c_str(), "rb");
    if (file == nullptr) return std::nullopt;
#ifndef _WIN32
    // Unlike Windows, this system lets a folder be opened for reading; a folder is no font.
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return std::nullopt;
    }
#endif
    return ReadOnlyFile(file);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : m_file(other.m_file) {
    other.m_file = nullptr;
}

ReadOnlyFile::~ReadOnlyFile() {
    if (m_file != nullptr) std::fclose(m_file);
}

void ReadOnlyFile::Seek(std::int32_t offset) {
    if (std::fseek(m_file, offset, SEEK_SET) != 0) {
        const int error = errno;
        throw GlyphError(GlyphError::Cause::BadSeek, "cannot seek to offset " +
                                                         std::to_string(offset) + " in the file: " +
                                                         SystemErrorText(error));
    }
}

std::size_t ReadOnlyFile::Read(std::uint8_t* data, std::size_t size) {
    const std::size_t count = std::fread(data, 1, size, m_file);
    if (count < size && std::ferror(m_file)) {
        const int error = errno;
        throw GlyphError(GlyphError::Cause::ReadFailed,
                         "cannot read the file: " + SystemErrorText(error));
    }
    return count;
}

void ReadOnlyFile::Close() {
    std::FILE* file = m_file;
    m_file = nullptr;
    if (std::fclose(file) != 0) {
        const int error = errno;
        throw GlyphError(GlyphError::Cause::CloseFailed,
                         "cannot close the file: " + SystemErrorText(error));
    }
}

}  // namespace drelvo
