/*
 * Shows the modal pickers for opening and saving a file, and puts text on the clipboard. Text
 * arrives as UTF-8 and goes through FromUtf8 on its way to Qt; a picked path comes back as UTF-8
 * through Chosen, so both pickers report a cancelled dialog alike.
 */
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

#include "platform/file_dialog.h"
#include "platform/qt/qt_form.h"

namespace drelvo::platform {
namespace {

QString FromUtf8(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

/// "C source (*.c *.h);;All files (*)", as Qt's file dialogs take their filters.
QString FilterText(const std::vector<FileFilter>& filters) {
    // The label "C source" with the patterns "*.c;*.h" gives "C source (*.c *.h)". The semicolons
    // have to go: Qt separates patterns by spaces and whole filters by ";;".
    QStringList kinds;
    for (const FileFilter& filter : filters) {
        kinds << FromUtf8(filter.label) + QStringLiteral(" (") +
                     FromUtf8(filter.patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                     QStringLiteral(")");
    }
    return kinds.join(QStringLiteral(";;"));
}

std::optional<std::string> Chosen(const QString& path) {
    // Qt returns an empty path when the user cancels; callers get nullopt and never an empty name.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace

std::optional<std::string> AskFileToOpen(CDialog& owner, std::string_view title,
                                         const std::vector<FileFilter>& filters) {
    return Chosen(QFileDialog::getOpenFileName(DialogWindow(owner), FromUtf8(title), QString(),
                                               FilterText(filters)));
}

std::optional<std::string> AskFileToSave(CDialog& owner, std::string_view title,
                                         const std::vector<FileFilter>& filters,
                                         std::string_view suggestedName) {
    return Chosen(QFileDialog::getSaveFileName(DialogWindow(owner), FromUtf8(title),
                                               FromUtf8(suggestedName), FilterText(filters)));
}

bool CopyToClipboard(CDialog&, std::string_view utf8) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    clipboard->setText(FromUtf8(utf8));
    return true;
}

}  // namespace drelvo::platform
