#include "pay/ui/ZQMoneyArt.h"

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QPainter>
#include <QPainterPath>

namespace zq {

namespace {

// A ticket: an orange card with a round notch in each side, a dashed tear line, the
// currency sign on the stub and "券" on the body.
void paintTicket(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  const double h = r.height(), notch = h * 0.16, stub = r.left() + r.width() * 0.38;
  QPainterPath card;
  card.addRoundedRect(r, h * 0.12, h * 0.12);
  QPainterPath notches;
  notches.addEllipse(QPointF(r.left(), r.center().y()), notch, notch);
  notches.addEllipse(QPointF(r.right(), r.center().y()), notch, notch);
  p.fillPath(card.subtracted(notches), art::kOrange);
  QPen tear(QColor(255, 255, 255, 200), std::max(0.5, h / 34));
  tear.setDashPattern({2.5, 2});
  p.setPen(tear);
  p.drawLine(QPointF(stub, r.top() + h * 0.14), QPointF(stub, r.bottom() - h * 0.14));
  art::drawText(p, QRectF(r.left(), r.top(), stub - r.left(), h), QStringLiteral("¥"), h * 0.42, art::kWhite, true);
  art::drawText(p, QRectF(stub, r.top(), r.right() - stub, h), QStringLiteral("券"), h * 0.46, art::kWhite, true);
}

}  // namespace

void registerMoneyArt() {
  using ui::ImageStore;
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  const QColor orange = art::kOrange, boxOff(190, 190, 190);
  ImageStore::registerIcons("pay", {
      // name                    glyph                      colour  w   h   em
      // The purchase sheet's "open VIP" link: an arrow after its orange title.
      {"tool_bar_icon_into",     "chevron_right",           orange,  8, 13, 16},
      // The tickets screen's exchange row.
      {"icon_coupons_exchange",  "redeem",                  orange, 18, 18, 20},
      // The membership agreement's check box, ticked and not.
      {"autobuy-selected-day",   "check_box",               orange, 20, 20, 23},
      {"autobuy-normal-day",     "check_box_outline_blank", boxOff, 20, 20, 23},
  });
  // The tickets list's empty state, and the placeholder of a ticket's picture.
  ImageStore::registerDrawing("pay", QStringLiteral("icon_redeem_ticket"), QSizeF(61, 34), paintTicket);
}

}  // namespace zq
