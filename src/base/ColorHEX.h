#pragma once
// Colours from hexadecimal numbers and texts ("ff6600", "#F60", "80FF6600" with alpha
// first) and back to "#RRGGBB".
#include <QColor>
#include <QString>
#include <optional>

namespace zq {

// 0xRRGGBB with the given alpha (0…1).
QColor colorWithHex(quint32 hex, double alpha = 1);
// "RGB", "ARGB", "RRGGBB" or "AARRGGBB"; every "#" is dropped first, case does not
// matter. Any other length gives no colour.
std::optional<QColor> colorWithHexString(const QString& text);
// The colour of the text with its alpha replaced.
std::optional<QColor> colorWithHexString(const QString& text, double alpha);
// Components from 0 to 255, alpha from 0 to 1.
QColor colorWithWholeRed(double red, double green, double blue, double alpha = 1);
// "#RRGGBB" of the colour's red, green and blue (each × 255, truncated); "#FFFFFF" for
// an invalid colour.
QString HEXString(const QColor& color);

}  // namespace zq
