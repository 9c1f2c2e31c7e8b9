#include "output_destination.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "jobs/job_messages.h"

namespace drelvo::cli {

void Report(std::ostream& err, std::string_view message) {
    err << "drelvo-cli: " << OneLine(message) << '\n';
}

bool Destination::Open() {
    if (!m_outputPath) return true;
    try {
        m_file.emplace(*m_outputPath);
        return true;
    } catch (const std::system_error& error) {
        return Fail(error.what());
    }
}

void Destination::Write(std::string_view piece) {
    if (m_failed) return;
    if (m_file) {
        try {
            m_file->Write(piece);
        } catch (const std::system_error& error) {
            Fail(error.what());
        }
        return;
    }
    errno = 0;
    m_out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    if (!m_out) FailOnStandardOutput();
}

bool Destination::Finish() {
    if (m_failed) return false;
    if (m_file) {
        try {
            m_file->Commit();
            return true;
        } catch (const std::system_error& error) {
            return Fail(error.what());
        }
    }
    errno = 0;
    m_out.flush();
    if (!m_out) FailOnStandardOutput();
    return !m_failed;
}

bool Destination::WriteAll(std::string_view text) {
    if (!Open()) return false;
    Write(text);
    return Finish();
}

bool Destination::Fail(std::string_view message) {
    m_failed = true;
    Report(m_err, message);
    return false;
}

void Destination::FailOnStandardOutput() {
    const int error = errno;
    Fail(std::string("cannot write to the standard output: ") +
         (error != 0 ? std::strerror(error) : "write error"));
}

}  // namespace drelvo::cli
