#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file_system.h"
#include "base/gbk_text.h"
#include "base/paths.h"
#include "platform/qt/qt_form.h"
#include "platform/win_app.h"

// The application's start on Qt: the toolkit, its translations and the program's icons.

namespace drelvo::platform {

int GetSystemMetrics(int index) { return index == SM_CXICON || index == SM_CYICON ? 32 : 0; }

QImage ImageOfXpm(const QByteArray& xpm) {
    // The XPM is C source: its strings, one a line, are the lines of the array.
    std::vector<QByteArray> lines;
    for (const QByteArray& line : xpm.split('\n')) {
        const qsizetype first = line.indexOf('"');
        const qsizetype last = line.lastIndexOf('"');
        if (first >= 0 && last > first) lines.push_back(line.mid(first + 1, last - first - 1));
    }
    std::vector<const char*> array;
    array.reserve(lines.size() + 1);
    for (const QByteArray& line : lines) array.push_back(line.constData());
    array.push_back(nullptr);
    return lines.empty() ? QImage() : QImage(array.data());
}

HICON CWinApp::LoadIcon(UINT id) const {
    // Drawn from XPM text, which QImage reads itself: an image file would have Qt look
    // through its image-format plugins first, a price at every start for two small images.
    QIcon icon;
    for (const int size : {32, 16}) {
        QFile file(QStringLiteral(":/icons/%1-%2.xpm").arg(id).arg(size));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QImage image = ImageOfXpm(file.readAll());
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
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

namespace {

/// What the toolkit says while it starts, held back: when it finds no display to start on it
/// says so in several lines and then aborts, where a program started without a display should
/// say why in one line and end as a command does.
struct StartingMessages {
    QtMessageHandler next = nullptr;
    std::vector<std::pair<QtMsgType, QString>> held;  ///< the context cannot be kept
    std::string program;
};
StartingMessages g_starting;

/// Says what was held back, as the handler that was there before would have.
void SayHeldMessages() {
    for (const auto& [type, message] : g_starting.held) {
        if (g_starting.next != nullptr) {
            g_starting.next(type, QMessageLogContext(), message);
        } else {
            std::fprintf(stderr, "%s\n", qPrintable(message));
        }
    }
    g_starting.held.clear();
}

void HoldOrStop(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        g_starting.held.emplace_back(type, message);
        return;
    }
    if (!message.contains(QStringLiteral("platform plugin"))) {
        // Another failure of the toolkit's: said as it is.
        SayHeldMessages();
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
    const char* display = std::getenv("DISPLAY");
    const std::string said = display != nullptr && *display != '\0'
                                 ? "the display " + std::string(display) + " does not answer"
                                 : std::string("no display is named (DISPLAY is not set)");
    const std::string line = g_starting.program +
                             ": there is no display to show the window on: " + said +
                             "; start it on a desktop, or with ssh -X, or use drelvo-cli, which "
                             "needs none\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::_Exit(1);
}

}  // namespace

int AfxWinMain(int argc, char** argv) {
    // The program takes no arguments: the toolkit gets the program's name alone, so that
    // "-reverse", "-style" and the like change nothing. Qt's environment variables still
    // choose the platform.
    char fallbackName[] = "Drelvo";
    char* toolkitArguments[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int toolkitArgumentCount = 1;
    const std::string_view path(toolkitArguments[0]);
    g_starting.program = std::string(path.substr(path.find_last_of('/') + 1));
    g_starting.next = qInstallMessageHandler(HoldOrStop);
    QApplication application(toolkitArgumentCount, toolkitArguments);
    // Started: what the toolkit said meanwhile is said as it would have been.
    qInstallMessageHandler(g_starting.next);
    SayHeldMessages();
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
