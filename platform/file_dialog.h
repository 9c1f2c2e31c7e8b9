#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drelvo::platform {

class CDialog;

/// A kind of file a file dialog offers, as the system's file dialogs show it.
struct FileFilter {
    std::string_view label;     ///< UTF-8: "C source"
    std::string_view patterns;  ///< "*.c;*.h"
};

/// Asks the user, in the system's file dialog over `owner`, for a file to open; its native
/// path (UTF-8), or nothing when the user cancels.
std::optional<std::string> AskFileToOpen(CDialog& owner, std::string_view title,
                                         const std::vector<FileFilter>& filters);

/// Asks the user for a file to save to, starting from `suggestedName`; the system's dialog
/// asks before it replaces a file. Its native path, or nothing when the user cancels.
std::optional<std::string> AskFileToSave(CDialog& owner, std::string_view title,
                                         const std::vector<FileFilter>& filters,
                                         std::string_view suggestedName);

/// Puts `utf8` on the clipboard as text; false when the system would not take it.
bool CopyToClipboard(CDialog& owner, std::string_view utf8);

}  // namespace drelvo::platform
