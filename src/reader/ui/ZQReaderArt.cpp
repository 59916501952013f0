#include "reader/ui/ZQReaderArt.h"

#include "platform/ui/ImageStore.h"
#include "screen/ui/ZQScreenArt.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/status/ZQStatusArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zq {

namespace {

// The pop-up menu's panel: a rounded card with a notch at its top right, under the bar's
// more button (the notch lies inside the panel's 15-point top and 30-point right caps).
ui::Image::Painter readerArtDropDown(const QColor& fill, const QColor& border) {
  return [fill, border](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double notch = 7;
    const QRectF card(r.left() + 0.5, r.top() + notch, r.width() - 1, r.height() - notch - 0.5);
    QPainterPath path;
    path.addRoundedRect(card, 4, 4);
    QPainterPath tip;
    const double x = r.right() - 16;
    tip.moveTo(x - notch, card.top() + 0.5);
    tip.lineTo(x, r.top() + 0.5);
    tip.lineTo(x + notch, card.top() + 0.5);
    tip.closeSubpath();
    path = path.united(tip);
    p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
  };
}

// The stretchy header's default picture: a dusk sky over the reader's green.
void readerArtBackground(QPainter& p, const QRectF& r) {
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(27, 118, 138));
  sky.setColorAt(0.6, art::kGreen);
  sky.setColorAt(1, QColor(196, 236, 214));
  p.fillRect(r, sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 60));
  p.drawEllipse(QPointF(r.left() + r.width() * 0.78, r.top() + r.height() * 0.3), r.height() * 0.16, r.height() * 0.16);
  p.setBrush(QColor(255, 255, 255, 40));
  for (int i = 0; i < 3; ++i)
    p.drawEllipse(QRectF(r.left() + r.width() * (0.08 + 0.3 * i), r.top() + r.height() * (0.5 + 0.08 * i),
                         r.width() * 0.4, r.height() * 0.18));
}

}  // namespace

void registerReaderArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  // The loading view's frames ("loading01" …) are the status table's; the bar's day back
  // button ("back_icon", "back_click") the screens' own.
  registerStatusArt();
  registerScreenArt();
  using ui::ImageStore;
  const QColor night(153, 153, 153);
  const QColor menuDay(51, 51, 51);
  const QColor menuNight(204, 204, 204);
  ImageStore::registerIcons("reader", {
      // name               glyph                 colour      w   h   em
      {"back-gray",         "arrow_back_ios_new", night,      13, 22, 22},
      {"more-dot-day",      "more_horiz",         art::kWhite, 24, 24, 24},
      {"more-dot-night",    "more_horiz",         night,      24, 24, 24},
      // The pop-up menu's entries: share the book, the book's detail.
      {"read-share-day",    "share",              menuDay,    18, 18, 18},
      {"read-share-night",  "share",              menuNight,  18, 18, 18},
      {"examine-day",       "info_outline",       menuDay,    18, 18, 18},
      {"examine-night",     "info_outline",       menuNight,  18, 18, 18},
      // The stretchy header's pull arrow, white on the picture.
      {"down",              "arrow_downward",     art::kWhite, 20, 20, 20},
  });
  ImageStore::registerDrawing("reader", QStringLiteral("drop-down-day"), QSizeF(50, 40),
                              readerArtDropDown(Qt::white, QColor(229, 228, 234)));
  ImageStore::registerDrawing("reader", QStringLiteral("drop-down-night"), QSizeF(50, 40),
                              readerArtDropDown(QColor(51, 51, 51), QColor(37, 37, 37)));
  ImageStore::registerDrawing("reader", QStringLiteral("background@2x.jpg"), QSizeF(375, 200), readerArtBackground);
}

}  // namespace zq
