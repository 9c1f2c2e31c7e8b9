#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "base/file_system.h"
#include "base/gbk_text.h"
#include "base/paths.h"
#include "qt_form.h"
#include "win_app.h"

// The application's start on Qt: the toolkit, its translations and the program's icons.

namespace drelvo::platform {

int GetSystemMetrics(int index) { return index == SM_CXICON || index == SM_CYICON ? 32 : 0; }

HICON CWinApp::LoadIcon(UINT id) const {
    QIcon icon;
    for (const int size : {32, 16}) {
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(id).arg(size), QSize(size, size));
    }
    return HICON(std::make_shared<const HICON::Image>(HICON::Image{icon}));
}

bool LoadToolkitTranslations() {
    static QTranslator translator;
    if (!translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

std::optional<std::string> AskSystemHelpEngine(const HelpRequest& request) {
    // There is no help engine on this system to open a .HLP file, so say so instead.
    char topic[16];
    std::snprintf(topic, sizeof topic, "%x", request.context);
    return "启动帮助失败。\n没有可以打开帮助文件 " + Utf8ForDisplay(request.helpFile) +
           " (主题 0x" + topic + ") 的帮助程序。";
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
