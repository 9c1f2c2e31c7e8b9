#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_encoding.h"

// What a command-line program of this project needs from the system at its start: its
// arguments as UTF-8, and standard streams that pass bytes unchanged. Linux gives both as they
// are (program_entry_posix.cpp); Windows needs a hand (program_entry_windows.cpp).

namespace drelvo {

/// How the system hands the arguments over: as bytes, so a TEXT with --encoding gbk is GBK
/// bytes (Linux); or as Unicode text, every argument UTF-8, so such a TEXT is turned into GBK
/// here (Windows, where a command line is UTF-16).
enum class ArgumentText { Bytes, Unicode };

/// How this system hands a program its arguments.
#ifdef _WIN32
inline constexpr ArgumentText kArgumentText = ArgumentText::Unicode;
#else
inline constexpr ArgumentText kArgumentText = ArgumentText::Bytes;
#endif

/// The arguments after the program's name as UTF-8: on Windows from the wide command line
/// (the narrow one holds only what the ANSI code page can write), elsewhere `argv` as given.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

/// The same, last first, as CLI11's parser takes them.
std::vector<std::string> Utf8ArgumentsLastFirst(int argc, char** argv);

/// The standard streams as the programs want them, while it lives. On Windows the standard
/// input and output pass bytes unchanged (no "\n" turned into "\r\n"), and what is written to
/// a console window goes to it as Unicode text, read as UTF-8 until SetConsoleTextEncoding
/// says otherwise; a file or pipe gets the bytes. Elsewhere it changes nothing.
class StandardStreams {
  public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

  private:
    struct Consoles;  ///< the console buffers put in place, and the buffers they replaced
    std::unique_ptr<Consoles> m_consoles;
};

/// True when the standard output is a terminal (a console window on Windows), which shows
/// text: a file or a pipe is none.
bool StandardOutputIsTerminal();

/// The encoding of the text written to `out` from now on, for a console window that shows
/// text rather than bytes; nothing changes where `out` is no such console.
void SetConsoleTextEncoding(std::ostream& out, TextEncoding encoding);

}  // namespace drelvo
