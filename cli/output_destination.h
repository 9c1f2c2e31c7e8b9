#pragma once

#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_system.h"
#include "glyph/jobs/job_message.h"

namespace drelvo::cli {

/// Prints one message line to `err`, after the program's name.
void Report(std::ostream& err, std::string_view message);

/// Prints each of `messages` so, as MessageLine words it with the texts `sourceNames`.
void ReportAll(std::ostream& err, const std::vector<JobMessage>& messages,
               const std::vector<std::string>& sourceNames);

/// Where the run's text goes: the standard output, or the file of -o, which takes its place
/// whole only when all went well. Every failure is reported once, and nothing more is written
/// after it.
class Destination {
  public:
    Destination(std::optional<std::string> outputPath, std::ostream& out, std::ostream& err)
        : m_outputPath(std::move(outputPath)), m_out(out), m_err(err) {}

    /// Opens the file of -o; false, with a message, when it cannot be.
    bool Open();
    void Write(std::string_view piece);
    /// True when everything written has arrived; false, with a message, otherwise.
    bool Finish();
    /// The whole of a short text.
    bool WriteAll(std::string_view text);

    /// Finish() for several destinations as one: their files take their places only when
    /// every one of them was written whole, and then all together.
    static bool FinishTogether(std::initializer_list<Destination*> destinations);

  private:
    bool Fail(std::string_view message);
    void FailOnStandardOutput();

    std::optional<std::string> m_outputPath;
    std::ostream& m_out;
    std::ostream& m_err;
    std::optional<OutputFile> m_file;
    bool m_failed = false;
};

}  // namespace drelvo::cli
