/*
 * Scales whole amounts by decimal texts without floating point: parseDecimal yields a fraction,
 * and both scaling functions leave the only division to mulDiv.
 */
#include "base/Money.h"

#include <limits>

namespace zq::money {
namespace {

// (a × b) / c cut toward zero, saturated at the 64-bit range.
qint64 mulDiv(qint64 a, qint64 b, qint64 c) {
  if (c == 0) return 0;
  // The 128-bit product cannot overflow, so only the quotient needs clamping.
  const __int128 q = (__int128(a) * __int128(b)) / __int128(c);
  if (q > std::numeric_limits<qint64>::max()) return std::numeric_limits<qint64>::max();
  if (q < std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::min();
  return qint64(q);
}

}  // namespace

std::optional<Fraction> parseDecimal(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const qsizetype dot = t.indexOf(QLatin1Char('.'));
  const QString whole = dot < 0 ? t : t.left(dot);
  const QString decimals = dot < 0 ? QString() : t.mid(dot + 1);
  // Seventeen digits keep the numerator below 10^17, so it still fits 64 bits when
  // applyFactorTenths multiplies it by 10.
  if (whole.size() + decimals.size() > 17 || decimals.size() > 9 || (whole.isEmpty() && decimals.isEmpty())) return std::nullopt;
  Fraction f;
  // "1.25" is read as 125 over 100.
  const QString digits = whole + decimals;
  for (const QChar c : digits) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    f.num = f.num * 10 + (c.unicode() - '0');
  }
  for (qsizetype i = 0; i < decimals.size(); ++i) f.den *= 10;
  return f;
}

qint64 coinTenthsFromFen(qint64 fen, Fraction ratio) {
  // fen × ratio × 10 / 100 = fen × num / (10 × den)
  return mulDiv(fen, ratio.num, 10 * ratio.den);
}

// 90 at 0.7 is 90 × 70 / 10 = 630 tenths.
qint64 applyFactorTenths(qint64 count, Fraction factor) { return mulDiv(count, factor.num * 10, factor.den); }

}  // namespace zq::money
