#pragma once
// Counts shortened with 万 and 亿, and decimal texts with a chosen rounding.
#include <QString>
#include <optional>

namespace zq {

// Below 10000 in plain decimal; then "%.1f万" / "%.1f亿" (or "%.0f…" without decimals).
// The unit is chosen before rounding, so 99999999 reads 10000.0万.
QString formatStringWithNumber(qint64 number, bool showDecimal = true);

// Rounding modes of formatDoubleValue.
enum class RoundingMode {
  Ceiling = 0,   // toward positive infinity
  Floor = 1,     // toward negative infinity
  Down = 2,      // toward zero
  Up = 3,        // away from zero
  HalfEven = 4,
  HalfDown = 5,  // half toward zero
  HalfUp = 6,    // half away from zero
};

// At most `maxFractionDigits` fraction digits, no trailing zeros, grouped by the device's
// locale (QLocale()). The number is rounded as the decimal text that prints it (3.149
// rounds as 3.149, not as its binary neighbour). Nothing for a missing number.
std::optional<QString> formatDoubleValue(std::optional<double> value, int maxFractionDigits,
                                         RoundingMode mode = RoundingMode::Down);

}  // namespace zq
