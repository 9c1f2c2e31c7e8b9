#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/afx_types.h"

namespace drelvo::platform {

class CDialog;

/// A message box as the program asks for it, in UTF-8 for the screen.
struct MessageBoxRequest {
    const CDialog* owner;  ///< the application's main window, or nullptr
    std::string caption;
    std::string text;
    UINT type;  ///< MB_OK with MB_ICONEXCLAMATION or MB_ICONSTOP
};

/// Shows a message box and returns the button pressed. Tests put their own in place of the
/// modal box; nullptr restores it.
using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

/// Shows `text` (code page 936) in a modal box owned by the application's main window and
/// captioned with its title; a box asked for without an icon gets the exclamation icon.
int AfxMessageBox(std::string_view text, UINT type = MB_OK);

/// The same for a text in UTF-8.
int ShowMessageBox(std::string_view utf8Text, UINT type);

/// Shows `request` as the system's modal box (the form's own).
int ShowModalBox(const MessageBoxRequest& request);

}  // namespace drelvo::platform
