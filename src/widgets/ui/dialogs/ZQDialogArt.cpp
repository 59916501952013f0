#include "widgets/ui/dialogs/ZQDialogArt.h"

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace zq {

namespace {

// The free-data alert's card: white, with a warm header whose lower edge curves, and a
// disc with headphones in the header's middle; the alert lays its texts below it.
void dialogArtFreeFlowCard(QPainter& p, const QRectF& r) {
  p.fillRect(r, art::kWhite);
  const double head = r.height() * 0.25;
  QPainterPath header;
  header.moveTo(r.topLeft());
  header.lineTo(r.right(), r.top());
  header.lineTo(r.right(), r.top() + head * 0.82);
  header.quadTo(r.center().x(), r.top() + head * 1.22, r.left(), r.top() + head * 0.82);
  header.closeSubpath();
  QLinearGradient g(r.topLeft(), QPointF(r.left(), r.top() + head));
  g.setColorAt(0, QColor(255, 218, 160));
  g.setColorAt(1, QColor(255, 240, 217));
  p.fillPath(header, g);
  // Faint rings behind the disc, as of a signal going out.
  const QPointF c(r.center().x(), r.top() + head * 0.5);
  const double disc = head * 0.3;
  p.setBrush(Qt::NoBrush);
  for (int i = 1; i <= 2; ++i) {
    p.setPen(QPen(QColor(243, 156, 17, 60 / i), 1.5));
    p.drawEllipse(c, disc + 7.0 * i, disc + 7.0 * i);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(art::kWhite);
  p.drawEllipse(c, disc, disc);
  ui::IconFont::draw(p, QStringLiteral("headset"), QRectF(c.x() - disc, c.y() - disc, 2 * disc, 2 * disc), disc * 1.2,
                     art::kOrange);
}

}  // namespace

void registerDialogArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using namespace art;
  ImageStore::registerIcons("dialogs", {
      // name                   glyph                      colour                 w   h   em
      {"chreckbox",             "check_box_outline_blank", QColor(200, 200, 200), 20, 20, 22},
      {"chreckbox_pre",         "check_box",               kOrange,               20, 20, 22},
      {"freeflow_alert_close",  "close",                   QColor(170, 150, 130), 30, 30, 20},
  });
  ImageStore::registerDrawing("dialogs", QStringLiteral("freeflow_alert_bg"), QSizeF(319, 340), dialogArtFreeFlowCard);
}

}  // namespace zq
