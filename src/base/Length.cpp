/*
 * Weighs text per UTF-16 unit: "a" counts 1, a surrogate pair 4.
 */
#include "base/Length.h"

namespace zq {

qsizetype unicodeLength(const QString& text) {
  qsizetype length = 0;
  for (const QChar c : text) length += c.unicode() < 128 ? 1 : 2;
  return length;
}

}  // namespace zq
