#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/afx_types.h"
#include "platform/app_services.h"

namespace drelvo::platform {

class CDialog;

/// The application object: one per program, constructed before the framework's main entry.
/// It knows the program's names, runs InitInstance and answers the commands a dialog passes on.
/// The program's own application registers itself (RegisterApp) in its constructor; this base
/// does not, so an application made elsewhere (in a test) never takes the program's place.
class CWinApp : public AppServices {
  public:
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    /// The program's start-up; returning FALSE ends the program without a message loop.
    virtual BOOL InitInstance();
    virtual int ExitInstance();

    /// Reports an error that left a command handler: a stop-icon box with its text.
    void ProcessWndProcException(const std::exception& error) override;

    /// A command that no window handled; true when the application handled it.
    bool OnCmdMsg(UINT id, UINT code) override;

    const CDialog* MessageBoxOwner() const override { return m_pMainWnd; }
    std::string MessageBoxCaption() const override { return m_pszAppName; }

    /// F1: asks the help engine for the main window's help context in m_pszHelpFilePath.
    void OnHelp();

    /// The icon resource `id`, in the sizes it has.
    HICON LoadIcon(UINT id) const;

    std::string m_pszAppName;       ///< code page 936: the caption of every message box
    std::string m_pszExeName;       ///< the program file's name without folder and extension
    std::string m_pszHelpFilePath;  ///< the program file's path with the extension ".HLP"
    CDialog* m_pMainWnd = nullptr;

    /// Derives the names above from the program file's full path (code page 936).
    void DeriveNames(const std::string& programPath);

  private:
    std::string m_appNameGiven;
};

/// What F1 asks of the system's help engine.
struct HelpRequest {
    const CDialog* owner;  ///< the application's main window, or nullptr
    std::string helpFile;  ///< code page 936, as m_pszHelpFilePath
    UINT context;          ///< the topic
};

/// Asks the help engine for `request`; the words to show when it could not be asked, nothing
/// when it was (what it then shows is its own). Tests put their own in place of the system's;
/// nullptr restores it.
using HelpEngine = std::function<std::optional<std::string>(const HelpRequest&)>;
void SetHelpEngine(HelpEngine engine);

/// The system's help engine (the form's own): WinHelp on Windows; on a system without one,
/// the words that say so.
std::optional<std::string> AskSystemHelpEngine(const HelpRequest& request);

/// The program's application object, or nullptr before it registered itself.
CWinApp* AfxGetApp();

/// The framework's main entry: sets up the window system, derives the names, runs
/// InitInstance and, when it returns FALSE, ends. The arguments change nothing: the toolkit
/// is given the program's name alone.
int AfxWinMain(int argc, char** argv);

}  // namespace drelvo::platform
