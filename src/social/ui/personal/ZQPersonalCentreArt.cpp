#include "social/ui/personal/ZQPersonalCentreArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>

#include "account/ui/login/ZQLoginArt.h"
#include "platform/ui/ImageStore.h"
#include "player/ui/ZQPlayerArt.h"
#include "screen/ui/ZQScreenArt.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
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
      // The verified mark at the avatar's corner: a white "V"-like check on an orange disc.
      {"dv_icon",             "done",                kWhite, 18, 18, 12, ui::Backing::Circle, verify},
      // The feed's hint above its recommendations.
      {"remind_icon",         "info_outline",        QColor(243, 156, 17), 44, 44, 40},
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
