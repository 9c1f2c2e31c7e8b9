#pragma once

#include <QFont>
#include <QRect>
#include <QSizeF>

namespace drelvo::platform {

/// The dialog base units of a font: its average character width, as the width of the 52 Latin
/// letters, halved and rounded; and its character height.
QSizeF DialogBaseUnits(const QFont& font);

/// A rectangle in dialog units as pixels: a horizontal unit is a quarter of the average
/// character width, a vertical one an eighth of the character height, rounded to nearest with
/// halves away from zero. The units are whole pixels but for a window widened to show its
/// texts whole.
QRect MapDialogRect(const QRect& dialogUnits, const QSizeF& baseUnits);

}  // namespace drelvo::platform
