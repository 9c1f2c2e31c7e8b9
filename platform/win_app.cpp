#include "win_app.h"

#include <QApplication>

#include "dialog.h"
#include "file_system.h"
#include "gbk_qstring.h"
#include "glyph_error.h"
#include "glyph_lookup.h"
#include "message_box.h"

namespace {

CWinApp* g_app = nullptr;

// The framework's wording of the errors that reach it from a command handler: the file has no
// name here, so it stands as "一未命名文件" (an unnamed file).
QString ReportText(const std::exception& error) {
    if (const auto* glyphError = dynamic_cast<const drelvo::GlyphError*>(&error)) {
        switch (glyphError->cause()) {
            case drelvo::GlyphError::Cause::BadSeek:
                return QStringLiteral("对 一未命名文件 进行查找失败。");
            case drelvo::GlyphError::Cause::ReadFailed:
                return QStringLiteral("读取 一未命名文件 时出错。");
            case drelvo::GlyphError::Cause::CloseFailed:
                return QStringLiteral("关闭 一未命名文件 时出错。");
            case drelvo::GlyphError::Cause::LoneLeadByte:
                return QStringLiteral("输入的文字以不完整的字符开头。");
            default:
                break;
        }
    }
    return QStringLiteral("发生了意外错误: %1").arg(QString::fromUtf8(error.what()));
}

}  // namespace

int GetSystemMetrics(int index) { return index == SM_CXICON || index == SM_CYICON ? 32 : 0; }

CWinApp::CWinApp(const char* appName) : m_appNameGiven(appName ? appName : "") { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

CWinApp* AfxGetApp() { return g_app; }

void CWinApp::DeriveNames(const std::string& programPath) {
    const std::string folder = drelvo::FolderOfPath(programPath, drelvo::kPathSeparator);
    const std::string file =
        programPath.substr(folder.size() + (folder.size() < programPath.size() ? 1 : 0));
    const std::string::size_type dot = file.rfind('.');
    m_pszExeName = file.substr(0, dot);
    m_pszAppName = m_appNameGiven.empty() ? m_pszExeName : m_appNameGiven;
    const std::string::size_type pathDot = dot == std::string::npos
                                               ? programPath.size()
                                               : programPath.size() - (file.size() - dot);
    m_pszHelpFilePath = programPath.substr(0, pathDot) + ".HLP";
}

void CWinApp::ProcessWndProcException(const std::exception& error) {
    ShowMessageBox(ReportText(error), MB_OK | MB_ICONSTOP);
}

bool CWinApp::OnCmdMsg(UINT id, UINT code) {
    if (id == ID_HELP && code == BN_CLICKED) {
        OnHelp();
        return true;
    }
    return false;
}

void CWinApp::OnHelp() {
    const UINT context = m_pMainWnd != nullptr ? m_pMainWnd->HelpContext() : 0;
    // There is no help engine on this system to open a .HLP file, so say so instead.
    ShowMessageBox(QStringLiteral("启动帮助失败。\n没有可以打开帮助文件 %1 (主题 0x%2) 的帮助程序。")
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

int AfxWinMain(int argc, char** argv) {
    QApplication application(argc, argv);
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    app->DeriveNames(drelvo::RunningProgramPath());
    if (!app->InitInstance()) return app->ExitInstance();
    const int status = QApplication::exec();
    app->ExitInstance();
    return status;
}
