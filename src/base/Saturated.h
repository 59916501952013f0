#pragma once
// 64-bit arithmetic that stops at the ends of the range instead of overflowing. Counts,
// prices, sizes and page numbers come from replies, where any value up to ±2^63 may stand.
#include <QtGlobal>
#include <limits>

namespace zq {

inline qint64 saturatedAdd(qint64 a, qint64 b) {
  qint64 out = 0;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

inline qint64 saturatedSub(qint64 a, qint64 b) {
  qint64 out = 0;
  if (!__builtin_sub_overflow(a, b, &out)) return out;
  return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

inline qint64 saturatedMul(qint64 a, qint64 b) {
  qint64 out = 0;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  return (a < 0) == (b < 0) ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// The number of pages of `size` items that `count` items fill (0 for no items), without the
// overflow of (count + size - 1) / size.
inline qint64 pagesFor(qint64 count, qint64 size) {
  if (count <= 0 || size <= 0) return 0;
  return count / size + (count % size != 0 ? 1 : 0);
}

}  // namespace zq
