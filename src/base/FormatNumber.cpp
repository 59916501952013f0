#include "base/FormatNumber.h"

#include <QLocale>
#include <cmath>

namespace zq {

QString formatStringWithNumber(qint64 number, bool showDecimal) {
  const double x = static_cast<double>(number);
  const char* pattern = showDecimal ? "%.1f" : "%.0f";
  if (x < 10000) return QString::number(number);
  if (x < 100000000) return QString::asprintf(pattern, x / 10000) + QStringLiteral("万");
  return QString::asprintf(pattern, x / 100000000) + QStringLiteral("亿");
}

namespace {

bool hasNonZero(QStringView digits) {
  for (const QChar c : digits) {
    if (c != QLatin1Char('0')) return true;
  }
  return false;
}

// Whether dropping `rest` (the digits after the kept ones) moves the magnitude up.
bool roundsUp(RoundingMode mode, bool negative, QChar lastKept, QStringView rest) {
  if (!hasNonZero(rest)) return false;
  const QChar first = rest.front();
  const bool tail = hasNonZero(rest.mid(1));
  const bool aboveHalf = first > QLatin1Char('5') || (first == QLatin1Char('5') && tail);
  const bool exactlyHalf = first == QLatin1Char('5') && !tail;
  switch (mode) {
    case RoundingMode::Ceiling: return !negative;
    case RoundingMode::Floor: return negative;
    case RoundingMode::Down: return false;
    case RoundingMode::Up: return true;
    case RoundingMode::HalfEven:
      return aboveHalf || (exactlyHalf && (lastKept.digitValue() % 2) == 1);
    case RoundingMode::HalfDown: return aboveHalf;
    case RoundingMode::HalfUp: return aboveHalf || exactlyHalf;
  }
  return false;
}

}  // namespace

std::optional<QString> formatDoubleValue(std::optional<double> value, int maxFractionDigits, RoundingMode mode) {
  if (!value) return std::nullopt;
  const QLocale locale;
  const double v = *value;
  if (!std::isfinite(v)) return locale.toString(v);
  maxFractionDigits = std::max(0, maxFractionDigits);

  // The shortest decimal text that reads back as v, in fixed notation.
  QString text = QString::number(std::fabs(v), 'f', QLocale::FloatingPointShortest);
  const bool negative = std::signbit(v);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  QString intPart = point < 0 ? text : text.left(point);
  QString frac = point < 0 ? QString() : text.mid(point + 1);

  if (frac.size() > maxFractionDigits) {
    QString digits = intPart + frac.left(maxFractionDigits);
    const QStringView rest = QStringView(frac).mid(maxFractionDigits);
    if (roundsUp(mode, negative, digits.back(), rest)) {
      qsizetype i = digits.size() - 1;
      for (; i >= 0; --i) {
        if (digits[i] == QLatin1Char('9')) {
          digits[i] = QLatin1Char('0');
        } else {
          digits[i] = QChar(digits[i].unicode() + 1);
          break;
        }
      }
      if (i < 0) digits.prepend(QLatin1Char('1'));
    }
    intPart = digits.left(digits.size() - maxFractionDigits);
    frac = digits.right(maxFractionDigits);
  }
  while (frac.endsWith(QLatin1Char('0'))) frac.chop(1);
  while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);

  QString out;
  if (intPart.size() <= 18) {
    out = locale.toString(intPart.toLongLong());
  } else {
    out = intPart;  // beyond 64-bit integers: digits without grouping
  }
  if (!frac.isEmpty()) out += locale.decimalPoint() + frac;
  const bool zero = intPart == QLatin1String("0") && frac.isEmpty();
  if (negative && !zero) out.prepend(locale.negativeSign());
  return out;
}

}  // namespace zq
