#include "win_app.h"

#include <QApplication>
#include <QDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "base/file_system.h"
#include "base/paths.h"
#include "dialog.h"
#include "exception.h"
#include "gbk_qstring.h"
#include "message_box.h"

namespace drelvo::platform {

int GetSystemMetrics(int index) { return index == SM_CXICON || index == SM_CYICON ? 32 : 0; }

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
    ShowMessageBox(words != nullptr
                       ? QStringFromGbk(words->ErrorMessage())
                       : QStringLiteral("发生了意外错误: %1").arg(QString::fromUtf8(error.what())),
                   MB_OK | MB_ICONSTOP);
}

bool CWinApp::OnCmdMsg(UINT id, UINT code) {
    if (id == ID_HELP && code == BN_CLICKED) {
        OnHelp();
        return true;
    }
    return false;
}

QWidget* CWinApp::MessageBoxOwner() const {
    return m_pMainWnd != nullptr ? m_pMainWnd->window() : nullptr;
}

void CWinApp::OnHelp() {
    const UINT context = m_pMainWnd != nullptr ? m_pMainWnd->HelpContext() : 0;
    // There is no help engine on this system to open a .HLP file, so say so instead.
    ShowMessageBox(
        QStringLiteral("启动帮助失败。\n没有可以打开帮助文件 %1 (主题 0x%2) 的帮助程序。")
            .arg(QStringFromGbk(m_pszHelpFilePath))
            .arg(context, 0, 16),
        MB_OK);
}

HICON CWinApp::LoadIcon(UINT id) const {
    QIcon icon;
    for (const int size : {32, 16}) {
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(id).arg(size), QSize(size, size));
    }
    return icon;
}

bool LoadToolkitTranslations() {
    static QTranslator translator;
    if (!translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

int AfxWinMain(int argc, char** argv) {
    // The program takes no arguments: the toolkit gets the program's name alone, so that
    // "-reverse", "-style" and the like change nothing. Qt's environment variables still
    // choose the platform.
    char fallbackName[] = "Drelvo";
    char* toolkitArguments[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int toolkitArgumentCount = 1;
    QApplication application(toolkitArgumentCount, toolkitArguments);
    LoadToolkitTranslations();
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    // The names are shown (captions, the help message), so they are code page 936 text.
    app->DeriveNames(DisplayPath(RunningProgramPath()));
    if (!app->InitInstance()) return app->ExitInstance();
    const int status = QApplication::exec();
    app->ExitInstance();
    return status;
}

}  // namespace drelvo::platform
