#include "file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "gbk_text.h"
#include "glyph_error.h"

#ifdef _WIN32
#error "This file system seam is written for POSIX systems; Windows needs its own."
#endif

namespace drelvo {

std::string RunningProgramPath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0) return {};
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string NativeFolderOfPath(std::string_view nativePath) {
    // A UTF-8 name never holds the byte '/' inside a character, so the last one separates.
    const std::string_view::size_type last = nativePath.rfind(kPathSeparator);
    return std::string(last == std::string_view::npos ? std::string_view()
                                                      : nativePath.substr(0, last));
}

std::string DisplayPath(std::string_view nativePath) { return GbkForDisplay(nativePath); }

std::optional<ReadOnlyFile> ReadOnlyFile::Open(const std::string& nativePath) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever. It
    // changes nothing for the regular files that are kept.
    const int descriptor = ::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return ReadOnlyFile(descriptor);
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : m_descriptor(other.m_descriptor) {
    other.m_descriptor = -1;
}

ReadOnlyFile::~ReadOnlyFile() {
    // Closing a file that was only read loses nothing, whatever the system answers.
    if (m_descriptor >= 0) ::close(m_descriptor);
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) const {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t count = ::pread(m_descriptor, data.data() + done, data.size() - done,
                                      static_cast<off_t>(offset + done));
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            throw GlyphError(GlyphError::Cause::ReadFailed,
                             std::string("cannot read the font file: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(count);
    }
    return done;
}

}  // namespace drelvo
