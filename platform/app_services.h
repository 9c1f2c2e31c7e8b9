#pragma once

#include <exception>
#include <string>

#include "platform/afx_types.h"

namespace drelvo::platform {

class CDialog;

/// What the framework's windows and message boxes ask of the application, without knowing its
/// class: the owner and caption of message boxes, commands no window handled, and errors that
/// left a handler.
class AppServices {
  public:
    virtual ~AppServices() = default;

    /// The window that owns message boxes (the main window), or nullptr.
    virtual const CDialog* MessageBoxOwner() const = 0;
    /// The caption of every message box, code page 936.
    virtual std::string MessageBoxCaption() const = 0;
    /// A command that no window handled; true when the application handled it.
    virtual bool OnCmdMsg(UINT id, UINT code) = 0;
    /// Reports an error that left a command handler.
    virtual void ProcessWndProcException(const std::exception& error) = 0;
};

/// The program's application object, or nullptr before it registered itself.
AppServices* RegisteredApp();

/// Makes `app` the program's application; nullptr takes it back. Only the program's own
/// application object calls this, so an application built for a test never replaces it.
void RegisterApp(AppServices* app);

}  // namespace drelvo::platform
