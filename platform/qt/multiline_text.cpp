/*
 * Translates text to and from the form a multiline edit holds. ScreenText folds "\r\n" into "\n"
 * and swaps a lone "\r" or "\n" for a zero-width mark; Unmarked undoes both for the other two
 * functions, which differ only in the line break they ask for.
 */
#include "platform/qt/multiline_text.h"

namespace drelvo::platform {
namespace {

// Zero-width characters that no text the dialog shows has of its own.
constexpr QChar kLoneLineFeed(0x200B);        // ZERO WIDTH SPACE
constexpr QChar kLoneCarriageReturn(0x200D);  // ZERO WIDTH JOINER

QString Unmarked(const QString& screen, const QString& lineBreak) {
    QString text;
    // Spare room for "\r\n", which is longer than the "\n" it replaces.
    text.reserve(screen.size() + screen.size() / 16);
    for (const QChar c : screen) {
        if (c == kLoneLineFeed) {
            text += QLatin1Char('\n');
        } else if (c == kLoneCarriageReturn) {
            text += QLatin1Char('\r');
        } else if (c == QLatin1Char('\n')) {
            text += lineBreak;
        } else {
            text += c;
        }
    }
    return text;
}

}  // namespace

QString ScreenText(const QString& text) {
    QString screen;
    screen.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The pair is tested first, so that its halves are not marked as lone. "a\r\r\nb" becomes
        // "a", the carriage return mark, "\n", "b".
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() &&
            text[i + 1] == QLatin1Char('\n')) {
            screen += QLatin1Char('\n');
            ++i;
        } else if (text[i] == QLatin1Char('\n')) {
            screen += kLoneLineFeed;
        } else if (text[i] == QLatin1Char('\r')) {
            screen += kLoneCarriageReturn;
        } else {
            screen += text[i];
        }
    }
    return screen;
}

QString TextOfScreen(const QString& screen) { return Unmarked(screen, QStringLiteral("\r\n")); }

QString ClipboardTextOfScreen(const QString& screen) {
    return Unmarked(screen, QStringLiteral("\n"));
}

}  // namespace drelvo::platform
