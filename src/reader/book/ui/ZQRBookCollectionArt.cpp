/*
 * Draws the badges for places 1 to 3 in code and registers them in the image store under fixed
 * names. One function builds the painter for a given place and colour, and the registration runs
 * it three times.
 */
#include "reader/book/ui/ZQRBookCollectionArt.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
// A ribbon hanging from the cover's top edge, notched at its foot, with the place on it.
ui::Image::Painter bookCollectionBadge(int place, const QColor& fill) {
  // Place and colour are captured by value, because the painter outlives this call and is run
  // later.
  return [place, fill](QPainter& p, const QRectF& r) {
    // For the 20 by 26 badge the notch is 5.72 deep, so the number is laid out in the upper 20.28
    // and stays clear of the cut.
    const double notch = r.height() * 0.22;
    QPainterPath ribbon;
    ribbon.moveTo(r.topLeft());
    ribbon.lineTo(r.topRight());
    ribbon.lineTo(r.bottomRight());
    ribbon.lineTo(r.center().x(), r.bottom() - notch);
    ribbon.lineTo(r.bottomLeft());
    ribbon.closeSubpath();
    p.fillPath(ribbon, fill);
    art::drawText(p, QRectF(r.left(), r.top(), r.width(), r.height() - notch), QString::number(place),
                  r.width() * 0.62, art::kWhite, true);
  };
}
}  // namespace

void registerBookCollectionArt() {
  // The static's initialiser runs on the first call only; later calls find it set and register
  // nothing again.
  static const bool done = [] {
    registerCommonArt();  // "loading_cover", "default_head"
    const QColor gold(0xF0, 0x5B, 0x4F), silver(0xF5, 0x8F, 0x3A), bronze(0xF5, 0xB8, 0x44);
    const QSizeF badge(20, 26);
    ui::ImageStore::registerDrawing("readergrid", QStringLiteral("label_top1_bookstore"), badge,
                                    bookCollectionBadge(1, gold));
    ui::ImageStore::registerDrawing("readergrid", QStringLiteral("label_top2_bookstore"), badge,
                                    bookCollectionBadge(2, silver));
    ui::ImageStore::registerDrawing("readergrid", QStringLiteral("label_top3_bookstore"), badge,
                                    bookCollectionBadge(3, bronze));
    return true;
  }();
  (void)done;
}

}  // namespace zq
