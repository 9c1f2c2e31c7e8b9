#include "base/file_system.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "base/gbk_text.h"

#ifdef _WIN32
#error "This file system seam is written for POSIX systems; Windows needs its own."
#endif

namespace drelvo {
namespace {

[[noreturn]] void ThrowSystemError(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

/// An open descriptor, closed when the object goes.
class Descriptor {
  public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_descriptor >= 0) ::close(m_descriptor);
    }
    int Get() const { return m_descriptor; }
    /// Closes now and reports what the system says; a failed close can mean lost data.
    bool Close() { return ::close(std::exchange(m_descriptor, -1)) == 0; }

  private:
    int m_descriptor;
};

void WriteAll(int descriptor, std::string_view bytes, const std::string& nativePath) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowSystemError("cannot write " + nativePath);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
}

std::string RealPath(const std::string& nativePath) {
    char* real = ::realpath(nativePath.c_str(), nullptr);
    if (real == nullptr) return {};
    std::string path(real);
    std::free(real);
    return path;
}

/// The path that `nativePath` leads to through symbolic links that lead nowhere yet: a new
/// file is made where the last of them points, and the links stay links. The path itself
/// when it is no link.
std::string EndOfLinks(std::string path) {
    for (int hop = 0; hop < 40; ++hop) {  // as many as the system follows before ELOOP
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target) return path;
        const std::string_view next(target, static_cast<std::size_t>(length));
        // A relative target is relative to the link's folder.
        if (next.starts_with('/')) {
            path = next;
        } else if (const auto slash = path.rfind('/'); slash != std::string::npos) {
            path = path.substr(0, slash + 1) + std::string(next);
        } else {
            path = next;
        }
    }
    return path;
}

/// True for a path that names an open descriptor (/dev/stdout, /dev/fd/1, /proc/self/fd/1):
/// replacing the file behind it would lose what the descriptor's owner wrote or appended.
bool NamesADescriptor(const std::string& nativePath) {
    struct stat status {};
    if (::lstat(nativePath.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(nativePath.c_str(), target, sizeof target);
        if (length > 0 &&
            std::string_view(target, static_cast<std::size_t>(length)).starts_with("/proc/")) {
            return true;
        }
    }
    std::string folder = NativeFolderOfPath(nativePath);
    return RealPath(folder.empty() ? "." : folder).starts_with("/proc/");
}

// The temporary files an interrupted run would leave, for the signal handler to remove. They
// must be plain buffers, as a handler may touch nothing else; a run writes a few files at once
// (a table and its header), each of which takes a slot while it is written.
struct TemporarySlot {
    char path[PATH_MAX];
    std::atomic<bool> taken{false};    ///< by an OutputFile, from its start to its end
    std::atomic<bool> pending{false};  ///< `path` is there to remove
};
constexpr std::size_t kTemporarySlots = 16;
TemporarySlot g_temporaries[kTemporarySlots];
constexpr int kStoppingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::mutex g_handlersMutex;
int g_slotsInUse = 0;  ///< guarded by g_handlersMutex
void (*g_previousHandlers[std::size(kStoppingSignals)])(int);

extern "C" void RemoveTemporariesAndStop(int signal) {
    for (TemporarySlot& slot : g_temporaries) {
        if (slot.pending.load()) ::unlink(slot.path);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

/// Takes a slot for `path` and, for the first one, the stopping signals; -1, with errno set,
/// when every slot is taken.
int TakeTemporarySlot(const std::string& path) {
    const std::lock_guard lock(g_handlersMutex);
    for (std::size_t n = 0; n < kTemporarySlots; ++n) {
        TemporarySlot& slot = g_temporaries[n];
        if (slot.taken.load()) continue;
        slot.taken.store(true);
        std::memcpy(slot.path, path.c_str(), path.size() + 1);
        slot.pending.store(true);
        if (g_slotsInUse++ == 0) {
            for (std::size_t s = 0; s < std::size(kStoppingSignals); ++s) {
                g_previousHandlers[s] = std::signal(kStoppingSignals[s], RemoveTemporariesAndStop);
            }
        }
        return static_cast<int>(n);
    }
    errno = EMFILE;
    return -1;
}

void FreeTemporarySlot(int slot) {
    const std::lock_guard lock(g_handlersMutex);
    g_temporaries[slot].pending.store(false);
    g_temporaries[slot].taken.store(false);
    if (--g_slotsInUse == 0) {
        for (std::size_t s = 0; s < std::size(kStoppingSignals); ++s) {
            std::signal(kStoppingSignals[s], g_previousHandlers[s]);
        }
    }
}

/// Creates a new temporary file beside `target` and returns its descriptor, its path in
/// `path` and its slot in `slot`: until the slot is freed, a stopping signal removes it.
int CreateTemporary(const std::string& target, const std::string& shownPath, std::string& path,
                    int& slot) {
    // A short name of its own, not the target's with more added: that may pass the system's
    // limit on a name's length where the target's does not.
    const std::string folder = NativeFolderOfPath(target);
    const std::string prefix = (folder.empty() ? std::string() : folder + "/") + ".drelvo-";
    for (int attempt = 0;; ++attempt) {
        path = prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
        if (path.size() >= PATH_MAX) {
            errno = ENAMETOOLONG;
            ThrowSystemError("cannot write " + shownPath);
        }
        // The slot is taken before the file is made, so that no signal can come between.
        slot = TakeTemporarySlot(path);
        if (slot < 0) ThrowSystemError("cannot write " + shownPath);
        // 0666 less the umask, as any new file gets.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) return descriptor;
        const int error = errno;
        FreeTemporarySlot(std::exchange(slot, -1));
        errno = error;
        if (errno != EEXIST || attempt == 100) ThrowSystemError("cannot write " + shownPath);
    }
}

/// Holds back the stopping signals while it lives, for this thread: one that comes meanwhile
/// is handled when it goes.
class StoppingSignalsHeld {
  public:
    StoppingSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : kStoppingSignals) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &m_before);
    }
    StoppingSignalsHeld(const StoppingSignalsHeld&) = delete;
    StoppingSignalsHeld& operator=(const StoppingSignalsHeld&) = delete;
    ~StoppingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

  private:
    sigset_t m_before;
};

/// Where a file written at `nativePath` ends up: the real path of its folder and its name
/// there, at the end of its links; empty when its folder is not there.
std::string PlaceOfWrite(const std::string& nativePath) {
    if (KindOfFile(nativePath) != FileKind::Missing) return RealPath(nativePath);
    const std::string end = EndOfLinks(nativePath);
    const std::size_t slash = end.rfind('/');
    const std::string folder =
        RealPath(slash == std::string::npos ? "." : end.substr(0, slash + 1));
    if (folder.empty()) return {};
    return folder + "/" + (slash == std::string::npos ? end : end.substr(slash + 1));
}

}  // namespace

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

std::string UserSettingsFolder(std::string_view program) {
    // A relative XDG_CONFIG_HOME is to be ignored, as an unset one.
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        folder = std::string(home).append("/.config");
    } else {
        return {};
    }
    const std::string programFolder = folder + '/' + std::string(program);
    // The folders on the way are made as the user's own only.
    for (const std::string& step : {folder, programFolder}) {
        if (::mkdir(step.c_str(), 0700) != 0 && errno != EEXIST) return {};
    }
    return KindOfFile(programFolder) == FileKind::Folder ? programFolder : std::string();
}

std::string NativeFolderOfPath(std::string_view nativePath) {
    // A UTF-8 name never holds the byte '/' inside a character, so the last one separates.
    const std::string_view::size_type last = nativePath.rfind(kPathSeparator);
    return std::string(last == std::string_view::npos ? std::string_view()
                                                      : nativePath.substr(0, last));
}

std::string DisplayPath(std::string_view nativePath) { return GbkForDisplay(nativePath); }

void ReadInPieces(const std::string& nativePath,
                  const std::function<void(std::string_view piece)>& take) {
    Descriptor file(::open(nativePath.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) ThrowSystemError("cannot read " + nativePath);
    std::vector<char> buffer(65536);
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer.data(), buffer.size());
        if (count == 0) return;
        if (count < 0) {
            if (errno == EINTR) continue;
            ThrowSystemError("cannot read " + nativePath);
        }
        take(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
    }
}

FileKind KindOfFile(const std::string& nativePath) {
    struct stat status {};
    if (::stat(nativePath.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? FileKind::Missing : FileKind::Unknown;
    }
    if (S_ISREG(status.st_mode)) return FileKind::Regular;
    if (S_ISDIR(status.st_mode)) return FileKind::Folder;
    return FileKind::Special;
}

bool IsSameFile(const std::string& nativePathA, const std::string& nativePathB) {
    struct stat a {};
    struct stat b {};
    return ::stat(nativePathA.c_str(), &a) == 0 && ::stat(nativePathB.c_str(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool WritesOver(const std::string& nativePathA, const std::string& nativePathB) {
    if (IsSameFile(nativePathA, nativePathB)) return true;
    const std::string place = PlaceOfWrite(nativePathA);
    return !place.empty() && place == PlaceOfWrite(nativePathB);
}

OutputFile::OutputFile(std::string nativePath) : m_path(std::move(nativePath)) {
    struct stat status {};
    const bool exists = ::stat(m_path.c_str(), &status) == 0;
    if (NamesADescriptor(m_path) || (exists && !S_ISREG(status.st_mode))) {
        m_descriptor = ::open(m_path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
        if (m_descriptor < 0) ThrowSystemError("cannot write " + m_path);
        return;
    }
    m_target = exists ? RealPath(m_path) : EndOfLinks(m_path);
    if (m_target.empty()) ThrowSystemError("cannot write " + m_path);
    if (exists) m_mode = status.st_mode & 07777;
    m_descriptor = CreateTemporary(m_target, m_path, m_temporary, m_slot);
}

OutputFile::~OutputFile() {
    if (m_descriptor >= 0) ::close(m_descriptor);
    if (!m_temporary.empty() && !m_committed) ::unlink(m_temporary.c_str());
    if (m_slot >= 0) FreeTemporarySlot(m_slot);
}

void OutputFile::Write(std::string_view bytes) { WriteAll(m_descriptor, bytes, m_path); }

void OutputFile::Close() {
    if (m_descriptor < 0) return;
    // The replaced file keeps its permissions.
    if (!m_temporary.empty() &&
        ((m_mode && ::fchmod(m_descriptor, *m_mode) != 0) || ::fsync(m_descriptor) != 0)) {
        ThrowSystemError("cannot write " + m_path);
    }
    if (::close(std::exchange(m_descriptor, -1)) != 0) ThrowSystemError("cannot write " + m_path);
}

void OutputFile::Rename() {
    if (!m_temporary.empty() && ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        ThrowSystemError("cannot write " + m_path);
    }
    m_committed = true;
    // Gone from where a signal would remove it, before the signals come through again.
    if (m_slot >= 0) g_temporaries[m_slot].pending.store(false);
}

void OutputFile::CommitTogether(std::span<OutputFile* const> files) {
    for (OutputFile* file : files) file->Close();
    const StoppingSignalsHeld held;
    for (OutputFile* file : files) file->Rename();
}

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

std::uint64_t ReadOnlyFile::Size() const {
    struct stat status {};
    if (fstat(m_descriptor, &status) != 0) throw std::system_error(errno, std::generic_category());
    return static_cast<std::uint64_t>(status.st_size);
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<std::uint8_t> data) const {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t count = ::pread(m_descriptor, data.data() + done, data.size() - done,
                                      static_cast<off_t>(offset + done));
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            throw std::system_error(errno, std::generic_category());
        }
        done += static_cast<std::size_t>(count);
    }
    return done;
}

namespace {

// The mappings whose files may be cut short by another program while they are read. Reading a
// page past the new end raises SIGBUS; the handler puts zeros in place of the whole mapping
// and marks it changed, so the read goes on and the reader reports the change. A signal
// handler may touch only plain atomics, hence a fixed table.
struct GuardedMapping {
    std::atomic<std::uintptr_t> start{0};  ///< kFreeSlot, kTakenSlot, or the mapping's start
    std::atomic<std::size_t> size{0};
    std::atomic<bool> changed{false};
};
constexpr std::uintptr_t kFreeSlot = 0;
constexpr std::uintptr_t kTakenSlot = 1;  ///< being filled in; no mapping starts there
constexpr std::size_t kGuardedMappings = 64;
GuardedMapping g_guardedMappings[kGuardedMappings];
struct sigaction g_previousBusAction {};

extern "C" void ZeroMappingCutShort(int signal, siginfo_t* info, void* context) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedMapping& mapping : g_guardedMappings) {
        const std::uintptr_t start = mapping.start.load();
        const std::size_t size = mapping.size.load();
        if (start <= kTakenSlot || address < start || address - start >= size) continue;
        if (::mmap(reinterpret_cast<void*>(start), size, PROT_READ,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
            mapping.changed.store(true);
            return;  // the read is tried again, and finds zeros
        }
        break;
    }
    // Not ours, or beyond mending: as if this handler were not there.
    if ((g_previousBusAction.sa_flags & SA_SIGINFO) != 0 &&
        g_previousBusAction.sa_sigaction != nullptr) {
        g_previousBusAction.sa_sigaction(signal, info, context);
        return;
    }
    ::sigaction(SIGBUS, &g_previousBusAction, nullptr);
}

/// A slot of g_guardedMappings for the mapping, or -1 when all are taken (it is then mapped
/// unguarded, as any program maps).
int GuardMapping(const std::uint8_t* address, std::size_t size) {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = ZeroMappingCutShort;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &g_previousBusAction) == 0;
    }();
    if (!installed || address == nullptr) return -1;
    for (std::size_t n = 0; n < kGuardedMappings; ++n) {
        GuardedMapping& mapping = g_guardedMappings[n];
        std::uintptr_t free = kFreeSlot;
        if (mapping.start.compare_exchange_strong(free, kTakenSlot)) {
            mapping.size.store(size);
            mapping.changed.store(false);
            mapping.start.store(reinterpret_cast<std::uintptr_t>(address));
            return static_cast<int>(n);
        }
    }
    return -1;
}

}  // namespace

MappedFile::MappedFile(const std::uint8_t* address, std::size_t size)
    : m_address(address), m_size(size), m_guard(GuardMapping(address, size)) {}

MappedFile::~MappedFile() {
    if (m_guard >= 0) g_guardedMappings[m_guard].start.store(kFreeSlot);
    if (m_size != 0) munmap(const_cast<std::uint8_t*>(m_address), m_size);
}

bool MappedFile::Changed() const {
    return m_guard >= 0 && g_guardedMappings[m_guard].changed.load();
}

std::shared_ptr<const MappedFile> ReadOnlyFile::Map() const {
    const std::uint64_t size = Size();
    if (size == 0) return std::shared_ptr<const MappedFile>(new MappedFile(nullptr, 0));
    if (size > SIZE_MAX) throw std::system_error(std::make_error_code(std::errc::file_too_large));
    void* address =
        mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, m_descriptor, 0);
    if (address == MAP_FAILED) throw std::system_error(errno, std::generic_category());
    return std::shared_ptr<const MappedFile>(
        new MappedFile(static_cast<const std::uint8_t*>(address), static_cast<std::size_t>(size)));
}

}  // namespace drelvo
