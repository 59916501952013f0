#pragma once
// The margins of a text page: 40 points above and below the text, 15 points left and right
// on the 4.7-inch and 5.5-inch screen classes and 12 on the others.
#include <QRectF>

#include "reader/framework/appearance/ZQRScreenClass.h"

namespace zq {

class ZQRReadDisplayCell {
 public:
  ZQRReadDisplayCell() = delete;
  static double topOffset() { return 40; }
  static double leftOffset() { return zqrScreenClass() == ZQRScreenClass::Large ? 15 : 12; }
  // The text's frame in a page of `size`.
  static QRectF textFrame(const QSizeF& size) {
    return QRectF(leftOffset(), topOffset(), size.width() - 2 * leftOffset(), size.height() - 2 * topOffset());
  }
};

}  // namespace zq
