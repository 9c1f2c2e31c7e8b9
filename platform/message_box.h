#pragma once

#include <QString>
#include <functional>
#include <string_view>

#include "afx_types.h"

class QWidget;

namespace drelvo::platform {

/// A message box as the program asks for it, in Unicode for the screen.
struct MessageBoxRequest {
    QWidget* owner;
    QString caption;
    QString text;
    UINT type;  ///< MB_OK with MB_ICONEXCLAMATION or MB_ICONSTOP
};

/// Shows a message box and returns the button pressed. Tests put their own in place of the
/// modal box; nullptr restores it.
using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

/// Shows `text` (code page 936) in a modal box owned by the application's main window and
/// captioned with its title; a box asked for without an icon gets the exclamation icon.
int AfxMessageBox(std::string_view text, UINT type = MB_OK);

/// The same for a text already in Unicode.
int ShowMessageBox(const QString& text, UINT type);

}  // namespace drelvo::platform
