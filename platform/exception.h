#pragma once

#include <stdexcept>
#include <string>

namespace drelvo::platform {

/// An error that a command handler lets go for the framework to report: the framework shows
/// its text, code page 936, in a box with the stop icon, and the dialog goes on.
class CException : public std::runtime_error {
  public:
    explicit CException(const std::string& gbkText) : std::runtime_error(gbkText) {}

    /// The text to show, code page 936.
    std::string ErrorMessage() const { return what(); }
};

}  // namespace drelvo::platform
