#include "platform/win_app.h"

#include "base/file_system.h"
#include "base/gbk_text.h"
#include "base/paths.h"
#include "platform/dialog.h"
#include "platform/exception.h"
#include "platform/message_box.h"

// The application object's part that every form shares: its names, its commands and the
// errors it reports.

namespace drelvo::platform {
CWinApp::CWinApp(const char* appName)
    : m_pszAppName(appName ? appName : ""), m_appNameGiven(m_pszAppName) {}

CWinApp::~CWinApp() {
    if (RegisteredApp() == this) RegisterApp(nullptr);
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return dynamic_cast<CWinApp*>(RegisteredApp()); }

void CWinApp::DeriveNames(const std::string& programPath) {
    const std::string folder = FolderOfPath(programPath, kPathSeparator);
    // The name begins after the folder's separator; a path without one is the name alone.
    const bool hasSeparator = !folder.empty() || programPath.starts_with(kPathSeparator);
    const std::string file = programPath.substr(hasSeparator ? folder.size() + 1 : 0);
    const std::string::size_type dot = file.rfind('.');
    m_pszExeName = file.substr(0, dot);
    m_pszAppName = m_appNameGiven.empty() ? m_pszExeName : m_appNameGiven;
    const std::string::size_type pathDot =
        dot == std::string::npos ? programPath.size() : programPath.size() - (file.size() - dot);
    m_pszHelpFilePath = programPath.substr(0, pathDot) + ".HLP";
}

void CWinApp::ProcessWndProcException(const std::exception& error) {
    // An error the program put into words shows as it is; anything else is unexpected.
    const auto* words = dynamic_cast<const CException*>(&error);
    ShowMessageBox(words != nullptr ? Utf8ForDisplay(words->ErrorMessage())
                                    : std::string("发生了意外错误: ") + error.what(),
                   MB_OK | MB_ICONSTOP);
}

bool CWinApp::OnCmdMsg(UINT id, UINT code) {
    if (id == ID_HELP && code == BN_CLICKED) {
        OnHelp();
        return true;
    }
    return false;
}

namespace {

HelpEngine& Engine() {
    static HelpEngine engine;
    return engine;
}

}  // namespace

void SetHelpEngine(HelpEngine engine) { Engine() = std::move(engine); }

void CWinApp::OnHelp() {
    const HelpRequest request{m_pMainWnd, m_pszHelpFilePath,
                              m_pMainWnd != nullptr ? m_pMainWnd->HelpContext() : 0};
    const std::optional<std::string> failure =
        Engine() ? Engine()(request) : AskSystemHelpEngine(request);
    if (failure) ShowMessageBox(*failure, MB_OK);
}

}  // namespace drelvo::platform
