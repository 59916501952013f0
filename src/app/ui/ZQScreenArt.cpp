#include "app/ui/ZQScreenArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace zq {

namespace {

// The feature guides lie on a half-black veil: their pictures are white strokes and text.
const QColor kScreenArtInk(255, 255, 255);

// A hand-drawn arrow along a curve from `from` through `bend` to `to`, its head at `to`.
void screenArtArrow(QPainter& p, QPointF from, QPointF bend, QPointF to) {
  QPainterPath path(from);
  path.quadTo(bend, to);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kScreenArtInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(path);
  const double a = std::atan2(to.y() - bend.y(), to.x() - bend.x());
  const double head = 7;
  p.drawLine(to, to - QPointF(head * std::cos(a - 0.5), head * std::sin(a - 0.5)));
  p.drawLine(to, to - QPointF(head * std::cos(a + 0.5), head * std::sin(a + 0.5)));
}

// A dashed outline round the part of the screen a guide points at.
void screenArtSpot(QPainter& p, const QRectF& r, double radius) {
  QPen pen(kScreenArtInk, 1.5, Qt::CustomDashLine, Qt::RoundCap);
  pen.setDashPattern({3, 2.5});
  p.setPen(pen);
  p.setBrush(QColor(255, 255, 255, 30));
  p.drawRoundedRect(r.adjusted(1, 1, -1, -1), radius, radius);
}

void screenArtRecommendTitle(QPainter& p, const QRectF& r) {
  screenArtSpot(p, r.adjusted(0, 6, 0, -6), 6);
  art::drawText(p, r, QStringLiteral("分类"), 18, kScreenArtInk, true);
}

void screenArtRecommendHint(QPainter& p, const QRectF& r) {
  screenArtArrow(p, QPointF(r.left() + 26, r.top() + 48), QPointF(r.left() + 6, r.top() + 40),
                 QPointF(r.left() + 4, r.top() + 6));
  art::drawText(p, QRectF(r.left() + 32, r.top() + 34, r.width() - 32, 28), QStringLiteral("全部分类都在这里"), 15,
                kScreenArtInk);
}

void screenArtMainCategories(QPainter& p, const QRectF& r) { screenArtSpot(p, r, 6); }

void screenArtSubCategory(QPainter& p, const QRectF& r) { screenArtSpot(p, r, r.height() / 2); }

void screenArtMainHint(QPainter& p, const QRectF& r) {
  screenArtArrow(p, QPointF(r.left() + 34, r.top() + 20), QPointF(r.left() + 8, r.top() + 20),
                 QPointF(r.left() + 6, r.bottom() - 2));
  art::drawText(p, QRectF(r.left() + 38, r.top() + 5, r.width() - 38, 30), QStringLiteral("左边是主分类，点一下就能切换"),
                15, kScreenArtInk);
}

void screenArtSubHint(QPainter& p, const QRectF& r) {
  const double x = r.left() + 139;  // under the sub-category's middle
  screenArtArrow(p, QPointF(x - 30, r.top() + 40), QPointF(x, r.top() + 40), QPointF(x, r.top() + 3));
  art::drawText(p, QRectF(r.left(), r.top() + 42, r.width(), 30), QStringLiteral("点子分类，发现更多好书"), 15,
                kScreenArtInk);
}

// Points left; the guide shows a second one turned over on the right.
void screenArtSideArrow(QPainter& p, const QRectF& r) {
  const double y = r.center().y();
  QPen pen(kScreenArtInk, 1.5, Qt::CustomDashLine, Qt::RoundCap);
  pen.setDashPattern({3, 2.5});
  p.setPen(pen);
  p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 2, y));
  p.setPen(QPen(kScreenArtInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  QPainterPath head;
  head.moveTo(r.left() + 10, y - 6);
  head.lineTo(r.left() + 2, y);
  head.lineTo(r.left() + 10, y + 6);
  p.setBrush(Qt::NoBrush);
  p.drawPath(head);
}

void screenArtSwipeHint(QPainter& p, const QRectF& r) {
  art::drawText(p, r, QStringLiteral("左右滑动，切换分类"), 15, kScreenArtInk);
}

}  // namespace

void registerScreenArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using namespace art;
  // White on the green bars; pressed a shade darker.
  ImageStore::registerIcons("app", {
      // name          glyph                 colour           w   h   em
      {"back_icon",    "arrow_back_ios_new", kWhite,          13, 22, 22},
      {"back_click",   "arrow_back_ios_new", pressed(kWhite), 13, 22, 22},
      {"web_close",    "close",              kWhite,          19, 19, 22},
      {"Share",        "share",              kWhite,          20, 20, 20},
  });
  // The titled bar button's background (stretched to the button).
  ImageStore::registerFaces("app", {
      // name                    w   h   fill                   radius  border
      {"nav_bar_button",         61, 31, QColor(22, 160, 133),  4,      QColor(255, 255, 255, 130)},
      {"nav_bar_click_button",   61, 31, QColor(17, 130, 108),  4,      QColor(255, 255, 255, 90)},
  });
  // The feature guides: what to look at on the recommend page, the category page and the
  // sub-category pages.
  const struct {
    const char* name;
    double w, h;
    void (*paint)(QPainter&, const QRectF&);
  } guides[] = {
      {"fenlei", 44, 45, screenArtRecommendTitle},
      {"classify", 160, 80, screenArtRecommendHint},
      {"zhufenlei", 80, 75, screenArtMainCategories},
      {"zifenlei", 76, 40, screenArtSubCategory},
      {"original classification", 275, 55, screenArtMainHint},
      {"subclassification", 208, 75, screenArtSubHint},
      {"arrows", 60, 17, screenArtSideArrow},
      {"around", 141, 45, screenArtSwipeHint},
  };
  for (const auto& g : guides) ImageStore::registerDrawing("app", QString::fromUtf8(g.name), QSizeF(g.w, g.h), g.paint);
}

}  // namespace zq
