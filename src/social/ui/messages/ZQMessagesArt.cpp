#include "social/ui/messages/ZQMessagesArt.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {

// A speech bubble filling `r` with its tail 16 points from the top on the left (or right)
// side; the body keeps 22 (or 17) points of rim on the tail's side, as the cap insets do.
ui::Image::Painter messagesBubble(const QColor& fill, const QColor& rim, bool tailLeft) {
  return [fill, rim, tailLeft](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = r.height() / 32;  // the picture is drawn at 32 points high at least
    const double tail = 6 * std::min(unit, 1.0);
    const QRectF body = tailLeft ? r.adjusted(tail + 0.5, 0.5, -0.5, -0.5) : r.adjusted(0.5, 0.5, -tail - 0.5, -0.5);
    const double radius = std::min(8.0, body.height() / 2);
    QPainterPath path;
    path.addRoundedRect(body, radius, radius);
    const double y = r.top() + 16;
    QPainterPath point;
    if (tailLeft) {
      point.moveTo(body.left() + 1, y - 5);
      point.lineTo(r.left() + 0.5, y - 1);
      point.lineTo(body.left() + 1, y + 3);
    } else {
      point.moveTo(body.right() - 1, y - 5);
      point.lineTo(r.right() - 0.5, y - 1);
      point.lineTo(body.right() - 1, y + 3);
    }
    point.closeSubpath();
    path = path.united(point);
    p.setPen(rim.alpha() ? QPen(rim, 0.8) : Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
  };
}

}  // namespace

void registerMessagesArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using namespace art;
  const QSizeF bubble(39, 32);
  const QColor rim(220, 220, 220);
  ImageStore::registerDrawing("messages", QStringLiteral("chatbubbleleft"), bubble,
                              messagesBubble(kWhite, rim, true));
  ImageStore::registerDrawing("messages", QStringLiteral("chatbubbleleft_highlight"), bubble,
                              messagesBubble(QColor(214, 214, 214), QColor(200, 200, 200), true));
  ImageStore::registerDrawing("messages", QStringLiteral("chatbubbleright"), bubble,
                              messagesBubble(kGreen, QColor(0, 0, 0, 0), false));
  ImageStore::registerDrawing("messages", QStringLiteral("chatbubbleright_highlight"), bubble,
                              messagesBubble(pressed(kGreen), QColor(0, 0, 0, 0), false));
  // The notice detail's rule under its title, with a small notch pointing up near its left.
  ImageStore::registerDrawing("messages", QStringLiteral("triangle_upline"), QSizeF(100, 8), [](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double y = r.bottom() - 0.5;
    const double x = r.left() + 80;
    QPainterPath path;
    path.moveTo(r.left(), y);
    path.lineTo(x - 6, y);
    path.lineTo(x, r.top() + 1);
    path.lineTo(x + 6, y);
    path.lineTo(r.right(), y);
    p.setPen(QPen(QColor(220, 220, 220), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
  });
  ImageStore::registerIcons("messages", {
      // name              glyph       colour                 w   h   em
      {"chatsenderror",    "error",    QColor(252, 109, 59),  14, 14, 14},
      {"chatsending",      "schedule", QColor(171, 171, 171), 14, 14, 14},
      // A comment notice whose item is gone.
      {"gambit_delete_tips", "delete_outline", QColor(135, 135, 135), 16, 16, 16},
  });
}

}  // namespace zq
