#include <QLocale>

#include "platform/user_language.h"

namespace drelvo::platform {

bool UserSpeaksChinese() {
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::Chinese) return true;
    // The first of the languages the user prefers, where the desktop says so (LANGUAGE).
    const QStringList preferred = locale.uiLanguages();
    return !preferred.isEmpty() && preferred.front().startsWith(QStringLiteral("zh"));
}

}  // namespace drelvo::platform
