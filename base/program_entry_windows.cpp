#include <windows.h>
// After windows.h, which it needs.
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "base/gbk_text.h"
#include "base/program_entry.h"
#include "base/wide_text.h"

// The C runtime's (msvcrt's) split of the command line, kept by the runtime: its arguments
// without wildcards expanded.
struct StartupInfo {
    int newMode;
};
extern "C" int __wgetmainargs(int* count, wchar_t*** arguments, wchar_t*** environment,
                              int expandWildcards, StartupInfo* startup);

namespace drelvo {
namespace {

constexpr UINT kCodePage936 = 936;

/// Text for a console window: the bytes written are decoded from the text's encoding and
/// handed to the console as UTF-16, which it shows whatever its code page. A character split
/// between two writes waits for the rest of its bytes.
class ConsoleBuffer final : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console) : m_console(console) {}
    ~ConsoleBuffer() override { Flush(true); }

    // Bytes still pending were written in the old encoding, so they are decoded with it before the
    // change.
    void SetEncoding(TextEncoding encoding) {
        Flush(true);
        m_encoding = encoding;
    }

  protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            m_pending += traits_type::to_char_type(c);
            if (m_pending.size() >= kChunk && !Flush(false)) return traits_type::eof();
        }
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        m_pending.append(bytes, static_cast<std::size_t>(count));
        if (m_pending.size() >= kChunk && !Flush(false)) return 0;
        return count;
    }

    int sync() override { return Flush(true) ? 0 : -1; }

  private:
    static constexpr std::size_t kChunk = 16 * 1024;

    // With `all` false, the bytes past WholeCharacterBytes stay in m_pending for the next write;
    // with `all` true nothing is held back. Returns false only when the console refuses the text.
    bool Flush(bool all) {
        const std::size_t count =
            all ? m_pending.size() : WholeCharacterBytes(m_pending, m_encoding);
        if (count == 0) return true;
        const UINT codePage = m_encoding == TextEncoding::Gbk ? kCodePage936 : CP_UTF8;
        const int size = static_cast<int>(count);
        // The first call only measures the UTF-16 length and the second fills the string. Without
        // MB_ERR_INVALID_CHARS, malformed bytes do not make the call fail.
        const int length = MultiByteToWideChar(codePage, 0, m_pending.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
        MultiByteToWideChar(codePage, 0, m_pending.data(), size, wide.data(), length);
        // Dropped before the write, so text that the console refuses is not tried again by a later
        // flush or the destructor.
        m_pending.erase(0, count);
        DWORD written = 0;
        return wide.empty() || WriteConsoleW(m_console, wide.data(),
                                             static_cast<DWORD>(wide.size()), &written, nullptr);
    }

    HANDLE m_console;
    TextEncoding m_encoding = TextEncoding::Utf8;
    std::string m_pending;
};

/// A console buffer for `handle` when it is a console window; nothing for a file or pipe.
std::unique_ptr<std::streambuf> ConsoleOf(DWORD handle) {
    HANDLE console = GetStdHandle(handle);
    DWORD mode = 0;
    // GetConsoleMode fails on a file or pipe, which is how these are told from a console.
    if (console == INVALID_HANDLE_VALUE || !GetConsoleMode(console, &mode)) return nullptr;
    return std::make_unique<ConsoleBuffer>(console);
}

}  // namespace

bool StandardOutputIsTerminal() {
    DWORD mode = 0;
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    return output != INVALID_HANDLE_VALUE && GetConsoleMode(output, &mode) != 0;
}

std::vector<std::string> Utf8Arguments(int argc, char** argv) {
    // The C runtime's own split of the command line into UTF-16 words, as a wmain program
    // gets them: CommandLineToArgvW would load SHELL32 at every start for the same.
    int count = 0;
    wchar_t** wide = nullptr;
    wchar_t** environment = nullptr;
    StartupInfo startup{};
    if (__wgetmainargs(&count, &wide, &environment, 0, &startup) < 0 || wide == nullptr) {
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    }
    std::vector<std::string> arguments;
    for (int n = 1; n < count; ++n) arguments.push_back(Utf8OfWide(wide[n]));
    return arguments;
}

struct StandardStreams::Consoles {
    std::unique_ptr<std::streambuf> out;  ///< in place of std::cout's own buffer
    std::unique_ptr<std::streambuf> err;  ///< in place of std::cerr's
    // Not owned. Null means the stream still has its own buffer and needs no restoring.
    std::streambuf* replacedOut = nullptr;
    std::streambuf* replacedErr = nullptr;
};

StandardStreams::StandardStreams() : m_consoles(std::make_unique<Consoles>()) {
    // Text mode would write each \n as \r\n and end stdin at a Ctrl+Z byte, which would damage raw
    // bytes.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if ((m_consoles->out = ConsoleOf(STD_OUTPUT_HANDLE))) {
        m_consoles->replacedOut = std::cout.rdbuf(m_consoles->out.get());
    }
    if ((m_consoles->err = ConsoleOf(STD_ERROR_HANDLE))) {
        m_consoles->replacedErr = std::cerr.rdbuf(m_consoles->err.get());
    }
}

StandardStreams::~StandardStreams() {
    if (m_consoles->replacedOut != nullptr) {
        // Flushed while the console buffer is still in place, then swapped back before m_consoles
        // frees that buffer.
        std::cout.flush();
        std::cout.rdbuf(m_consoles->replacedOut);
    }
    if (m_consoles->replacedErr != nullptr) {
        std::cerr.flush();
        std::cerr.rdbuf(m_consoles->replacedErr);
    }
}

void SetConsoleTextEncoding(std::ostream& out, TextEncoding encoding) {
    if (auto* console = dynamic_cast<ConsoleBuffer*>(out.rdbuf())) console->SetEncoding(encoding);
}

}  // namespace drelvo
