/*
 * Prints messages for the user and carries the run's text to the standard output or to a file. A
 * Destination is used in the order Open, Write as often as needed, then Finish. Write returns
 * nothing: a failure is reported at once and kept in m_failed, which silences later writes and
 * makes Finish return false.
 */
#include "cli/output_destination.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include "glyph/jobs/job_messages.h"

namespace drelvo::cli {

namespace {

void AppendLine(std::string& lines, std::string_view message) {
    lines += "drelvo-cli: ";
    AppendOneLine(lines, message);
    lines += '\n';
}

}  // namespace

void Report(std::ostream& err, std::string_view message) {
    std::string line;
    AppendLine(line, message);
    err << line;  // one write: the standard error is not buffered
}

void ReportAll(std::ostream& err, const std::vector<JobMessage>& messages,
               const std::vector<std::string>& sourceNames) {
    // A table of thousands of glyphs may have a warning for each: written a piece at a time,
    // not a write each.
    std::string lines;
    std::string line;  // one message's, its room kept for the next
    for (const JobMessage& message : messages) {
        line.clear();
        AppendMessageLine(line, message, sourceNames);
        AppendLine(lines, line);
        // Tested after a whole line is added, so a block may run past the limit, but no line is
        // split between two writes.
        if (lines.size() >= 65536) {
            err << lines;
            lines.clear();
        }
    }
    err << lines;
}

bool Destination::Open() {
    if (!m_outputPath) return true;
    try {
        m_file.emplace(*m_outputPath);
        return true;
    } catch (const std::system_error& error) {
        // m_file stays empty here, and m_failed is what keeps Write from sending the text to the
        // standard output instead.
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
    // Cleared first because a stream can fail without setting errno, and an older value would then
    // be reported as the cause.
    errno = 0;
    m_out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    if (!m_out) FailOnStandardOutput();
}

bool Destination::Finish() { return FinishTogether({this}); }

bool Destination::FinishTogether(std::initializer_list<Destination*> destinations) {
    std::vector<OutputFile*> files;
    // Streams are flushed and earlier failures looked for before the files are committed, so a
    // broken standard output leaves them uncommitted. A destination that failed earlier has
    // already printed its message.
    for (Destination* destination : destinations) {
        if (destination->m_failed) return false;
        if (destination->m_file) {
            files.push_back(&*destination->m_file);
            continue;
        }
        errno = 0;
        destination->m_out.flush();
        if (!destination->m_out) {
            destination->FailOnStandardOutput();
            return false;
        }
    }
    // The message names the file that failed: the system's error says which.
    try {
        OutputFile::CommitTogether(files);
        return true;
    } catch (const std::system_error& error) {
        return destinations.begin()[0]->Fail(error.what());
    }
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
    // Saved before the message is built, as the calls that build and print it may change errno.
    const int error = errno;
    Fail(std::string("cannot write to the standard output: ") +
         (error != 0 ? std::strerror(error) : "write error"));
}

}  // namespace drelvo::cli
