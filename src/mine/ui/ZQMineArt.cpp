#include "mine/ui/ZQMineArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "social/ui/ZQListenCollectionArt.h"
#include "store/ui/categories/ZQCategoryArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerMineArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  // The downloads entry's picture is the radio header's tile; the collection pictures, the
  // member mark and the avatar placeholder are the collection screens'.
  registerCategoryArt();
  registerListenCollectionArt();
  using ui::Backing;
  using ui::ImageStore;
  using namespace art;
  const QColor books(92, 160, 230), programmes(240, 140, 70), lists(230, 95, 110), bought(245, 180, 50);
  ImageStore::registerIcons("mine", {
      // name                 glyph              colour  w   h   em  backing
      // The entries of the tab's first section, tiles like the downloads one.
      {"publish_book",        "menu_book",       kWhite, 36, 36, 20, Backing::Circle, books},
      {"uploading_program",   "mic",             kWhite, 36, 36, 20, Backing::Circle, programmes},
      {"collect_ listen",     "queue_music",     kWhite, 36, 36, 20, Backing::Circle, lists},
      {"mine_list_icon_pay",  "shopping_bag",    kWhite, 36, 36, 20, Backing::Circle, bought},
      // The head view's expand button.
      {"downward_more",       "expand_more",     kWhite, 42, 20, 22},
  });
  // The small red dot on a "更多" button.
  ImageStore::registerDrawing("mine", QStringLiteral("tips_bg"), QSizeF(8, 8), [](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 53, 48));
    p.drawEllipse(r);
  });
  // The verified mark at the head view's avatar: a white-rimmed orange disc with a "V".
  ImageStore::registerDrawing("mine", QStringLiteral("dv_icon"), QSizeF(18, 18), [](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(QPen(kWhite, std::max(1.0, side / 10)));
    p.setBrush(kOrange);
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    drawText(p, disc, QStringLiteral("V"), side * 0.62, kWhite, true);
  });
  // The head view's background before a user's picture arrives: dusk over water.
  ImageStore::registerDrawing("mine", QStringLiteral("photo_my_home_default.jpg"), QSizeF(375, 375),
                              [](QPainter& p, const QRectF& r) {
                                QLinearGradient sky(r.topLeft(), r.bottomLeft());
                                sky.setColorAt(0, QColor(58, 96, 120));
                                sky.setColorAt(0.6, QColor(96, 150, 146));
                                sky.setColorAt(1, QColor(37, 120, 110));
                                p.fillRect(r, sky);
                                p.setRenderHint(QPainter::Antialiasing);
                                p.setPen(Qt::NoPen);
                                p.setBrush(QColor(255, 255, 255, 40));
                                const double u = r.width() / 375;
                                p.drawEllipse(QPointF(r.left() + 280 * u, r.top() + 110 * u), 46 * u, 46 * u);
                                QPainterPath hills;
                                hills.moveTo(r.left(), r.top() + 300 * u);
                                hills.cubicTo(r.left() + 120 * u, r.top() + 250 * u, r.left() + 220 * u,
                                              r.top() + 330 * u, r.right(), r.top() + 270 * u);
                                hills.lineTo(r.bottomRight());
                                hills.lineTo(r.bottomLeft());
                                hills.closeSubpath();
                                p.setBrush(QColor(20, 70, 72, 150));
                                p.drawPath(hills);
                              });
}

}  // namespace zq
