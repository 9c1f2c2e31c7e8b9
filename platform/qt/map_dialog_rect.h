#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

namespace drelvo::platform {

/// The dialog base units of a font: its average character width, as the width of the 52 Latin
/// letters, halved and rounded; and its character height.
QSize DialogBaseUnits(const QFont& font);

/// A rectangle in dialog units as pixels: a horizontal unit is a quarter of the average
/// character width, a vertical one an eighth of the character height, rounded to nearest.
QRect MapDialogRect(const QRect& dialogUnits, const QSize& baseUnits);

}  // namespace drelvo::platform
