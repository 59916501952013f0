/*
 * Keeps one colour in a function-local static, whose first-use initialisation C++ makes
 * thread-safe.
 */
#include "reader/ui/ZQRAppearance.h"

namespace zq {

const QColor& zqrColor1BBC9B() {
  static const QColor colour(0x1b, 0xbc, 0x9b);
  return colour;
}

}  // namespace zq
