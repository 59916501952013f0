#include "pay/ui/ZQPointsArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerPointsArt() {
  using ui::ImageStore;
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  ImageStore::registerIcons("points", {
      // name                        glyph              colour                  w   h
      // The account header's sign-in button: unsigned (orange) and signed (grey).
      {"icon_account_Sign_orange",  "event_available", art::kOrange,           14, 14},
      {"icon_account_Sign_gray",    "event_available", QColor(198, 198, 198),  14, 14},
      // A signed day of the sign-in pop-up's week row.
      {"icon_coupon_signin_checked", "check_circle",   art::kWhite,            14, 14},
      // The reward picture before the service's one arrives.
      {"icon_coupon_signin_reward_default", "redeem",  art::kOrange,           94, 45, 40},
  });
  // The sign-in pop-up: a warm top with a calendar and stars, a white lower part, and the
  // capsule behind the tip text.
  ImageStore::registerDrawing("points", QStringLiteral("icon_coupon_signin_success"), QSizeF(302, 110),
                              [](QPainter& p, const QRectF& r) {
                                p.setRenderHint(QPainter::Antialiasing);
                                QPainterPath card;
                                card.addRoundedRect(r.adjusted(0, 0, 0, 12), 10, 10);
                                QLinearGradient g(r.topLeft(), r.bottomLeft());
                                g.setColorAt(0, QColor(255, 190, 80));
                                g.setColorAt(1, QColor(255, 150, 14));
                                p.fillPath(card, g);
                                const double s = r.height() / 110;
                                const QRectF cal(r.center().x() - 24 * s, r.top() + 18 * s, 48 * s, 44 * s);
                                p.setBrush(art::kWhite);
                                p.setPen(Qt::NoPen);
                                p.drawRoundedRect(cal, 6 * s, 6 * s);
                                art::drawText(p, cal, QStringLiteral("✓"), 26 * s, QColor(255, 150, 14), true);
                              });
  ImageStore::registerFaces("points", {
      {"icon_coupon_signin_success_bottom", 302, 243, art::kWhite, 10},
      {"img_coupon_success_bg",             60,  16,  QColor(207, 122, 11), ui::kCapsule},
  });
}

}  // namespace zq
