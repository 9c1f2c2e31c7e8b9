#pragma once

#include <QString>
#include <exception>
#include <string>

#include "afx_types.h"

class CDialog;

/// The application object: one per program, constructed before the framework's main entry.
/// It knows the program's names, runs InitInstance and answers the commands a dialog passes on.
class CWinApp {
public:
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    /// The program's start-up; returning FALSE ends the program without a message loop.
    virtual BOOL InitInstance();
    virtual int ExitInstance();

    /// Reports an error that left a command handler: a stop-icon box with its text.
    virtual void ProcessWndProcException(const std::exception& error);

    /// A command that no window handled; true when the application handled it.
    bool OnCmdMsg(UINT id, UINT code);

    /// F1: asks the help engine for the main window's help context in m_pszHelpFilePath.
    void OnHelp();

    /// The icon resource `id`, in the sizes it has.
    HICON LoadIcon(UINT id) const;

    std::string m_pszAppName;        ///< code page 936: the caption of every message box
    std::string m_pszExeName;        ///< the program file's name without folder and extension
    std::string m_pszHelpFilePath;   ///< the program file's path with the extension ".HLP"
    CDialog* m_pMainWnd = nullptr;

    /// Derives the names above from the program file's full path (code page 936).
    void DeriveNames(const std::string& programPath);

private:
    std::string m_appNameGiven;
};

/// The application object.
CWinApp* AfxGetApp();

/// The framework's main entry: sets up the window system, derives the names, runs
/// InitInstance and, when it returns FALSE, ends. The command line is left to Qt alone.
int AfxWinMain(int argc, char** argv);
