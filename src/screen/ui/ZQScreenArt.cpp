#include "screen/ui/ZQScreenArt.h"

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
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

QString screenArtFrame(const char* format, int i) {
  return QString::fromLatin1(format).arg(i, 2, 10, QLatin1Char('0'));
}

// The navigation bar's items, white on the green bar: the now-playing equaliser (its four
// bars rise and fall on their own beats, one loop over the 29 frames), the download arrow
// falling into its tray over 11 frames, and the search glyph.
void screenArtBarItems() {
  using namespace art;
  for (int i = 0; i <= 28; ++i) {
    ui::ImageStore::registerDrawing("app", screenArtFrame("playing_%1", i), QSizeF(22, 22),
                                [i](QPainter& p, const QRectF& r) {
                                  const double beat[] = {1, 2, 3, 2}, shift[] = {0, 1.3, 2.5, 4.0};
                                  const double unit = r.width() / 22, bar = 3 * unit, gap = 2 * unit;
                                  const double left = r.center().x() - (4 * bar + 3 * gap) / 2;
                                  const double base = r.bottom() - 3 * unit, tall = 16 * unit;
                                  for (int k = 0; k < 4; ++k) {
                                    const double level = 0.5 + 0.5 * std::sin(2 * M_PI * beat[k] * i / 29 + shift[k]);
                                    const double h = tall * (0.22 + 0.78 * level);
                                    QPainterPath path;
                                    path.addRoundedRect(QRectF(left + k * (bar + gap), base - h, bar, h), unit, unit);
                                    p.fillPath(path, kWhite);
                                  }
                                });
  }
  for (int i = 1; i <= 11; ++i) {
    ui::ImageStore::registerDrawing("app", screenArtFrame("download_%1", i), QSizeF(20, 24),
                                [i](QPainter& p, const QRectF& r) {
                                  const double u = r.width() / 20, t = (i - 1) / 10.0;
                                  p.save();
                                  p.setClipRect(r);
                                  // The tray.
                                  QPainterPath tray;
                                  tray.moveTo(r.left() + 3 * u, r.top() + 15 * u);
                                  tray.lineTo(r.left() + 3 * u, r.top() + 21 * u);
                                  tray.lineTo(r.left() + 17 * u, r.top() + 21 * u);
                                  tray.lineTo(r.left() + 17 * u, r.top() + 15 * u);
                                  p.strokePath(tray, QPen(kWhite, 2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                                  // The arrow, its tip a little lower each frame, fading in from the top.
                                  QColor c = kWhite;
                                  c.setAlphaF(std::min(1.0, 0.35 + t * 2));
                                  const double tip = r.top() + (4 + 16 * t) * u, x = r.center().x();
                                  p.fillRect(QRectF(x - u, tip - 14 * u, 2 * u, 9.5 * u), c);
                                  QPainterPath head;
                                  head.moveTo(x - 5 * u, tip - 5 * u);
                                  head.lineTo(x + 5 * u, tip - 5 * u);
                                  head.lineTo(x, tip);
                                  head.closeSubpath();
                                  p.fillPath(head, c);
                                  p.restore();
                                });
  }
  ui::ImageStore::registerIcons("app", {
      // name         glyph     colour  w   h   em
      {"search",      "search", kWhite, 19, 19, 22},
  });
}

// The launch cover: a light gradient with a faint large mark; the app's mark and name sit
// in the bottom sixth, which the open-screen ad leaves uncovered.
void screenArtLaunch(QPainter& p, const QRectF& r) {
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(255, 255, 255));
  g.setColorAt(1, QColor(228, 245, 240));
  p.fillRect(r, g);
  const double s = std::clamp(std::min(r.width() / 375, r.height() / 667), 0.7, 1.7);
  ui::IconFont::draw(p, QStringLiteral("headphones"), QRectF(r.left(), r.top(), r.width(), r.height() * 0.84),
                     220 * s, QColor(37, 191, 160, 22));
  const double band = r.height() * 0.16, top = r.bottom() - band;
  const double mark = std::min(46 * s, band * 0.56), nameSize = mark * 0.52;
  const double nameWidth = nameSize * 4.3, gap = 10 * s;
  const double left = r.center().x() - (mark + gap + nameWidth) / 2;
  const QRectF markRect(left, top + (band - mark) / 2, mark, mark);
  QPainterPath tile;
  tile.addRoundedRect(markRect, mark * 0.24, mark * 0.24);
  p.fillPath(tile, art::kGreen);
  ui::IconFont::draw(p, QStringLiteral("headphones"), markRect, mark * 0.66, art::kWhite);
  art::drawText(p, QRectF(markRect.right() + gap, markRect.top(), nameWidth, mark), QStringLiteral("墨鲸听书"), nameSize,
                art::kText, true);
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
  screenArtBarItems();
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
  // The launch covers by screen class.
  const struct {
    const char* name;
    double w, h;
  } launches[] = {{"launch3_ad_bg", 320, 480},  {"launch4_ad_bg", 320, 480},  {"launch5_ad_bg", 320, 568},
                  {"launch6_ad_bg", 375, 667},  {"launch6p_ad_bg", 414, 736}, {"launchIpad2_ad_bg", 768, 1024},
                  {"launchIpad3_ad_bg", 768, 1024}};
  for (const auto& l : launches)
    ImageStore::registerDrawing("app", QString::fromLatin1(l.name), QSizeF(l.w, l.h), screenArtLaunch);
}

}  // namespace zq
