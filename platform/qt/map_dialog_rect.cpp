/*
 * Works out a font's dialog base units and scales rectangles from dialog units to pixels with
 * them.
 */
#include "map_dialog_rect.h"

#include <QFontMetrics>

namespace drelvo::platform {
namespace {

/// value * numerator / denominator, rounded to nearest with halves away from zero.
int MulDiv(int value, int numerator, int denominator) {
    // The product is taken in 64 bits so that it cannot overflow. With a base width of 6, 7 units
    // give (42 + 2) / 4 = 11 and -7 give -11.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

}  // namespace

QSize DialogBaseUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // A width of 390 for the 52 letters gives 15, then (15 + 1) / 2 = 8.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const QRect& dialogUnits, const QSize& baseUnits) {
    return {MulDiv(dialogUnits.x(), baseUnits.width(), 4),
            MulDiv(dialogUnits.y(), baseUnits.height(), 8),
            MulDiv(dialogUnits.width(), baseUnits.width(), 4),
            MulDiv(dialogUnits.height(), baseUnits.height(), 8)};
}

}  // namespace drelvo::platform
