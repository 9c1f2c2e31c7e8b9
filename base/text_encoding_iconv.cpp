#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "base/text_encoding.h"

namespace drelvo {
namespace {

/// glibc's names of the encodings; CP936 is the Windows code page 936 the program speaks.
const char* IconvName(Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8:
            return "UTF-8";
        case Encoding::Utf32Le:
            return "UTF-32LE";
        case Encoding::CodePage936:
            return "CP936";
    }
    return "";
}

/// The iconv descriptors this thread has opened, one per pair of encodings. Opening one loads
/// glibc's code page tables, which costs more than converting a whole text, so each pair is
/// opened once and reset before every use.
class Descriptors {
  public:
    Descriptors() = default;
    Descriptors(const Descriptors&) = delete;
    Descriptors& operator=(const Descriptors&) = delete;
    ~Descriptors() {
        for (const Entry& entry : m_entries) iconv_close(entry.cd);
    }

    iconv_t For(const char* to, const char* from) {
        for (const Entry& entry : m_entries) {
            if (std::strcmp(entry.to, to) == 0 && std::strcmp(entry.from, from) == 0) {
                iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);
                return entry.cd;
            }
        }
        iconv_t cd = iconv_open(to, from);
        if (cd == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " +
                                     to);
        }
        m_entries.push_back({to, from, cd});
        return cd;
    }

  private:
    struct Entry {
        const char* to;
        const char* from;
        iconv_t cd;
    };
    std::vector<Entry> m_entries;
};

/// This thread's open descriptor from `from` to `to`, reset to its initial state.
iconv_t Descriptor(const char* to, const char* from) {
    thread_local Descriptors descriptors;
    return descriptors.For(to, from);
}

}  // namespace

Recoded RecodeWithIconv(std::string_view input, Encoding to, Encoding from, bool keepOutput) {
    iconv_t cd = Descriptor(IconvName(to), IconvName(from));
    Recoded result;
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        if (keepOutput) result.output.append(buffer, out);
        if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) {
            result.stoppedAt = input.size() - inLeft;
            break;
        }
    }
    return result;
}

}  // namespace drelvo
