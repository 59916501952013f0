#include "reader/store/ui/ZQRCategoryArt.h"

#include <QPainter>

#include "platform/ui/ImageStore.h"
#include "reader/store/ui/ZQRStoreArt.h"

namespace zq {

void registerReaderCategoryArt() {
  static const bool done = [] {
    registerReaderStoreArt();
    // The search field's bar background: the search screen's own green, so the field
    // stands on the top bar with no bar of its own around it.
    ui::ImageStore::registerDrawing("readercats", QStringLiteral("TransparentPixel"), QSizeF(1, 1),
                                    [](QPainter& painter, const QRectF& rect) {
                                      painter.fillRect(rect, QColor(0x1b, 0xbc, 0x9b));
                                    });
    return true;
  }();
  (void)done;
}

}  // namespace zq
