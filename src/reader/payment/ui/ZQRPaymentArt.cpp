#include "reader/payment/ui/ZQRPaymentArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "pay/ui/ZQMoneyArt.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerReaderPaymentArt() {
  static bool done = false;
  if (done) return;
  done = true;
  // "autobuy-selected-day", "autobuy-normal-day", "pic_popup_bg_reward_encourage" and
  // "icon_close_popup_reward_encourage" are the main app's.
  registerMoneyArt();
  registerCommonArt();
  using ui::ImageStore;
  const QColor orange(0xF3, 0x9C, 0x11);
  const QColor nightOrange(0xB8, 0x76, 0x0D);
  ImageStore::registerIcons("reader-payment", {
      // name                      glyph                      colour                  w   h   em
      // The sheet's discount button: an arrow after its title.
      {"cycle_enter_day",          "chevron_right",           orange,                 12, 12, 14,
       ui::Backing::None},
      {"cycle_enter_night",        "chevron_right",           nightOrange,            12, 12, 14,
       ui::Backing::None},
      // The sheet's automatic-purchase box at night, ticked and not.
      {"autobuy-selected-night",   "check_box",               nightOrange,            20, 20, 23},
      {"autobuy-normal-night",     "check_box_outline_blank", QColor(0x55, 0x55, 0x55), 20, 20, 23},
      // The count panel's close button on its dark card.
      {"icon_close_popup_reward_encourage_night", "close",    QColor(0x99, 0x99, 0x99), 25, 25, 16,
       ui::Backing::Circle, QColor(0x35, 0x35, 0x35, 235)},
  });
  // The count panel's card at night: the day card's warmth turned down to the reader's
  // night greys.
  ImageStore::registerDrawing("reader-payment", QStringLiteral("pic_popup_bg_reward_encourage_night"),
                              QSizeF(290, 297), [](QPainter& p, const QRectF& r) {
                                p.setRenderHint(QPainter::Antialiasing);
                                QPainterPath card;
                                card.addRoundedRect(r, 10, 10);
                                QLinearGradient g(r.topLeft(), r.bottomLeft());
                                g.setColorAt(0, QColor(0x3A, 0x33, 0x2A));
                                g.setColorAt(0.45, QColor(0x2C, 0x2A, 0x28));
                                g.setColorAt(1, QColor(0x25, 0x25, 0x25));
                                p.fillPath(card, g);
                              });
}

}  // namespace zq
