/*
 * Measures a font's dialog base units and scales rectangles in dialog units to pixels by them.
 */
#include "platform/qt/map_dialog_rect.h"

#include <QFontMetrics>
#include <cmath>

namespace drelvo::platform {
namespace {

/// units * baseUnit / parts, rounded to nearest with halves away from zero.
int Scaled(int units, double baseUnit, int parts) {
    // 7 horizontal units at a base width of 6 give 7 * 6 / 4 = 10.5, so 11 pixels.
    return static_cast<int>(std::lround(units * baseUnit / parts));
}

}  // namespace

QSizeF DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Integer division: letters 390 pixels wide give 390 / 26 = 15, then (15 + 1) / 2 = 8.
    return QSizeF((letters / 26 + 1) / 2, metrics.height());
}

QRect MapDialogRect(const QRect& dialogUnits, const QSizeF& baseUnits) {
    return {Scaled(dialogUnits.x(), baseUnits.width(), 4),
            Scaled(dialogUnits.y(), baseUnits.height(), 8),
            Scaled(dialogUnits.width(), baseUnits.width(), 4),
            Scaled(dialogUnits.height(), baseUnits.height(), 8)};
}

}  // namespace drelvo::platform
