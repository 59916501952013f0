/*
 * Both constructors end in setNormalImage, which throws away the old star views and builds the row
 * anew from the counts it is given.
 */
#include "widgets/ui/rows/ZQStarsView.h"

#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "widgets/ui/rows/ZQRowArt.h"

#include <algorithm>

namespace zq {

ZQStarsView::ZQStarsView(const QRectF& frame, qint64 value, QObject* parent)
    : ZQStarsView(frame, QStringLiteral("star_level_gray"), QStringLiteral("star_level_red"), value, 5, parent) {}

ZQStarsView::ZQStarsView(const QRectF& frame, const QString& normalImage, const QString& hightlightImage,
                         qint64 value, qint64 max, QObject* parent)
    : ui::View(frame, parent) {
  setNormalImage(normalImage, hightlightImage, value, max);
}

void ZQStarsView::setNormalImage(const QString& normalImage, const QString& hightlightImage, qint64 value,
                                 qint64 max) {
  registerRowArt();
  // Walks a copy, because taking a star out changes the list of subviews.
  for (ui::View* star : QList<ui::View*>(subviews())) {
    star->removeFromSuperview();
    delete star;
  }
  // A rating below zero from the service must not turn into max − value stars.
  value = std::max<qint64>(value, 0);
  m_starCount = value;
  m_starTotalCount = max;
  const ui::Image lit = ui::ImageStore::named(hightlightImage);
  const ui::Image plain = ui::ImageStore::named(normalImage);
  // A value of 3 with a maximum of 5 gives 3 + 2 stars; a value of 7 gives 7 + 0, all lit.
  const qint64 total = value + std::max<qint64>(max - value, 0);
  for (qint64 i = 0; i < total; ++i) {
    auto* star = new ui::ImageView(i < value ? lit : plain);
    star->setFrame(QRectF(kStarWidth * double(i), 0, kStarWidth, kStarHeight));
    addSubview(star);
  }
  const QRectF f = frame();
  // The width follows the maximum: 5 stars make 55 points, whatever the frame passed in had.
  setFrame(QRectF(f.x(), f.y(), double(max) * kStarWidth, f.height()));
  setNeedsDisplay();
}

}  // namespace zq
