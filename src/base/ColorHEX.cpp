/*
 * Converts between hex texts, numbers and colours, with channels held as fractions from 0 to 1.
 * Parsing a text first brings it to six or eight digits, then takes off a leading alpha pair and
 * reads the three colour pairs.
 */
#include "base/ColorHEX.h"

#include <cmath>

namespace zq {

namespace {

// A pair that is not a hex number counts as 0, so a text is rejected for its length alone:
// "ZZFF00" gives a colour with red 0.
double component(const QString& digits) {
  bool ok = false;
  const int value = digits.toInt(&ok, 16);
  return ok ? value / 255.0 : 0.0;
}

}  // namespace

QColor colorWithHex(quint32 hex, double alpha) {
  return QColor::fromRgbF(float(((hex >> 16) & 0xFF) / 255.0), float(((hex >> 8) & 0xFF) / 255.0),
                          float((hex & 0xFF) / 255.0), float(alpha));
}

std::optional<QColor> colorWithHexString(const QString& text) {
  QString digits = text;
  digits.remove(QLatin1Char('#'));
  digits = digits.toUpper();
  const qsizetype n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  // Short forms double each digit: "F60" becomes "FF6600", and "8F60" becomes "88FF6600" with
  // alpha 136/255.
  if (n == 3 || n == 4) {
    QString doubled;
    for (const QChar c : digits) doubled += QString(2, c);
    digits = doubled;
  }
  double alpha = 1;
  if (digits.size() == 8) {
    // The alpha pair is cut off so that red, green and blue sit at offsets 0, 2 and 4 in both
    // lengths.
    alpha = component(digits.left(2));
    digits = digits.mid(2);
  }
  return QColor::fromRgbF(float(component(digits.mid(0, 2))), float(component(digits.mid(2, 2))),
                          float(component(digits.mid(4, 2))), float(alpha));
}

std::optional<QColor> colorWithHexString(const QString& text, double alpha) {
  auto color = colorWithHexString(text);
  // Overrides an alpha given in the text too: "80FF6600" with 0.2 ends at 0.2.
  if (color) color->setAlphaF(float(alpha));
  return color;
}

QColor colorWithWholeRed(double red, double green, double blue, double alpha) {
  return QColor::fromRgbF(float(red / 255.0), float(green / 255.0), float(blue / 255.0), float(alpha));
}

QString HEXString(const QColor& color) {
  if (!color.isValid()) return QStringLiteral("#FFFFFF");
  const QColor rgb = color.toRgb();
  // QColor keeps 16 bits a channel; the small allowance undoes that rounding so that a
  // component of k/255 writes back as k while still truncating real fractions (0.5 → 7F).
  auto byte = [](float c) { return int(std::floor(double(c) * 255.0 + 0.01)); };
  return QString::asprintf("#%02X%02X%02X", byte(rgb.redF()), byte(rgb.greenF()), byte(rgb.blueF()));
}

}  // namespace zq
