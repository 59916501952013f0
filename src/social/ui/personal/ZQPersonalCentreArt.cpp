#include "social/ui/personal/ZQPersonalCentreArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>

#include "account/ui/login/ZQLoginArt.h"
#include "app/ui/ZQScreenArt.h"
#include "platform/ui/ImageStore.h"
#include "player/ui/ZQPlayerArt.h"
#include "social/ui/ZQListenCollectionArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerPersonalCentreArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  registerListenCollectionArt();
  // The back and more pictures of the floating buttons and the bar.
  registerScreenArt();
  registerPlayerArt();
  // The feed's login button.
  registerLoginArt();
  using ui::ImageStore;
  using namespace art;
  const QColor verify(243, 156, 17), letter(99, 99, 99);
  ImageStore::registerIcons("personal", {
      // name                 glyph                  colour   w   h   em
      {"downward_more",       "keyboard_arrow_down", kWhite, 42, 20, 22},
      {"personage_message",   "mail_outline",        letter, 20, 20, 18},
      {"add",                 "add",                 kWhite, 18, 18, 18},
      // The feed's hint above its recommendations.
      {"remind_icon",         "info_outline",        QColor(243, 156, 17), 44, 44, 40},
  });
  // The verified mark at the avatar's corner: an orange disc with a white rim and a "V".
  ImageStore::registerDrawing("personal", QStringLiteral("dv_icon"), QSizeF(18, 18), [verify](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(QPen(kWhite, std::max(1.0, side / 10)));
    p.setBrush(verify);
    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
    drawText(p, disc, QStringLiteral("V"), side * 0.62, kWhite, true);
  });
  // The head's background until the person's picture arrives: a deep sea-green wash with
  // soft light circles, shown blurred and darkened under the avatar.
  ImageStore::registerDrawing("personal", QStringLiteral("photo_my_home_default.jpg"), QSizeF(375, 375),
                              [](QPainter& p, const QRectF& r) {
                                p.setRenderHint(QPainter::Antialiasing);
                                QLinearGradient g(r.topLeft(), r.bottomRight());
                                g.setColorAt(0, QColor(46, 120, 118));
                                g.setColorAt(1, QColor(38, 64, 92));
                                p.fillRect(r, g);
                                p.setPen(Qt::NoPen);
                                p.setBrush(QColor(255, 255, 255, 28));
                                const double u = r.width() / 375;
                                p.drawEllipse(QPointF(r.left() + 80 * u, r.top() + 250 * u), 90 * u, 90 * u);
                                p.drawEllipse(QPointF(r.left() + 300 * u, r.top() + 300 * u), 60 * u, 60 * u);
                              });
}

}  // namespace zq
