#pragma once
// Money in whole numbers. Prices come in fen (hundredths of a yuan); coins carry one
// decimal, so they are counted here in tenths. Server ratios and discount factors are
// decimal texts ("10", "0.7"), read as exact fractions, and every result is cut toward
// zero to the tenth, never carried up: 57 fen at ratio 10 give 5.7 coins, 90 × "0.7"
// gives 63.
#include <QString>
#include <QtGlobal>
#include <optional>

namespace zq::money {

struct Fraction {
  qint64 num = 0;
  qint64 den = 1;  // a power of ten, at least 1
};

// "10", "0.7", "1.25", " 3 " (surrounding spaces allowed); at most 9 decimals and 17
// digits in all. Nothing for a negative, empty or otherwise unreadable text.
std::optional<Fraction> parseDecimal(const QString& text);

// Coins, in tenths, that `fen` buy at `ratio` coins per yuan: fen × ratio × 10 / 100.
qint64 coinTenthsFromFen(qint64 fen, Fraction ratio);
// `count` × `factor`, in tenths: count × factor × 10.
qint64 applyFactorTenths(qint64 count, Fraction factor);

inline double tenthsToDouble(qint64 tenths) { return double(tenths) / 10.0; }

}  // namespace zq::money
