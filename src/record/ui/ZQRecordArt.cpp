#include "record/ui/ZQRecordArt.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
const QColor kRecordArtPage(238, 238, 238);

// A green disc with a white glyph in its middle.
ui::Image::Painter recordArtDisc(const QColor& fill, const char* glyph, double glyphShare) {
  const QString name = glyph ? QString::fromLatin1(glyph) : QString();
  return [fill, name, glyphShare](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(disc.adjusted(side * 0.04, side * 0.04, -side * 0.04, -side * 0.04));
    if (!name.isEmpty()) ui::IconFont::draw(p, name, disc, side * glyphShare, art::kWhite);
  };
}

// A ring of dashes, turned while recording.
ui::Image::Painter recordArtRing(double width, double dashShare) {
  return [width, dashShare](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    const double w = side * width;
    const QRectF circle(r.center().x() - side / 2 + w, r.center().y() - side / 2 + w, side - 2 * w, side - 2 * w);
    QPen pen(QColor(37, 191, 160, 170), w);
    pen.setDashPattern({dashShare, dashShare});
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
  };
}

// The microphone's outline in the meter: capsule head and stand.
QPainterPath recordArtMicrophone(const QRectF& r) {
  QPainterPath path;
  const double w = r.width(), h = r.height();
  const QRectF head(r.left() + w * 0.2, r.top() + h * 0.02, w * 0.6, h * 0.72);
  path.addRoundedRect(head, head.width() / 2, head.width() / 2);
  path.addRect(QRectF(r.center().x() - w * 0.04, head.bottom() + h * 0.04, w * 0.08, h * 0.14));
  path.addRoundedRect(QRectF(r.left() + w * 0.25, r.bottom() - h * 0.07, w * 0.5, h * 0.05), 1, 1);
  return path;
}
}  // namespace

void registerRecordArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using namespace art;
  ImageStore::registerIcons("record", {
      // name          glyph  colour  w   h   em
      {"microphone",   "mic", kWhite, 38, 38, 44},
  });
  ImageStore::registerDrawing("record", QStringLiteral("microphone_bg"), QSizeF(187, 187),
                              recordArtDisc(kGreen, nullptr, 0));
  ImageStore::registerDrawing("record", QStringLiteral("microphone_bg_hover"), QSizeF(187, 187),
                              recordArtDisc(pressed(kGreen), nullptr, 0));
  ImageStore::registerDrawing("record", QStringLiteral("record_play"), QSizeF(187, 187),
                              recordArtDisc(kGreen, "play_arrow", 0.42));
  ImageStore::registerDrawing("record", QStringLiteral("record_play_hover"), QSizeF(187, 187),
                              recordArtDisc(pressed(kGreen), "play_arrow", 0.42));
  ImageStore::registerDrawing("record", QStringLiteral("record_stop"), QSizeF(187, 187),
                              recordArtDisc(kGreen, "pause", 0.42));
  ImageStore::registerDrawing("record", QStringLiteral("record_stop_hover"), QSizeF(187, 187),
                              recordArtDisc(pressed(kGreen), "pause", 0.42));
  ImageStore::registerDrawing("record", QStringLiteral("circle_big"), QSizeF(187, 187), recordArtRing(0.03, 2.2));
  ImageStore::registerDrawing("record", QStringLiteral("circle_small"), QSizeF(162, 162), recordArtRing(0.025, 1.2));
  // The meter: the grey microphone under the fill, and a mask of the page's colour with
  // the microphone cut out, so the fill shows through the shape only.
  ImageStore::registerDrawing("record", QStringLiteral("microphone_base02"), QSizeF(40, 75),
                              [](QPainter& p, const QRectF& r) {
                                p.setRenderHint(QPainter::Antialiasing);
                                p.fillPath(recordArtMicrophone(r), QColor(210, 210, 210));
                              });
  ImageStore::registerDrawing("record", QStringLiteral("microphone_base01"), QSizeF(40, 75),
                              [](QPainter& p, const QRectF& r) {
                                p.setRenderHint(QPainter::Antialiasing);
                                QPainterPath all;
                                all.addRect(r);
                                p.fillPath(all.subtracted(recordArtMicrophone(r)), kRecordArtPage);
                              });
  // The side buttons: white tabs that come out of the screen's edge, rounded and rimmed
  // with a hairline on their inner side only (the edge they stand on has neither).
  const auto tab = [](bool flushLeft) -> ui::Image::Painter {
    return [flushLeft](QPainter& p, const QRectF& r) {
      p.setRenderHint(QPainter::Antialiasing);
      const double radius = 6, line = 1;
      // The flat side runs past the picture, so that neither its corners nor its rim show.
      const QRectF body = flushLeft ? r.adjusted(-radius - line, line / 2, -line / 2, -line / 2)
                                    : r.adjusted(line / 2, line / 2, radius + line, -line / 2);
      QPainterPath path;
      path.addRoundedRect(body, radius, radius);
      p.fillPath(path, art::kWhite);
      p.setPen(QPen(QColor(228, 228, 234), line));
      p.setBrush(Qt::NoBrush);
      p.drawPath(path);
    };
  };
  ImageStore::registerDrawing("record", QStringLiteral("post_right"), QSizeF(49, 47), tab(true));
  ImageStore::registerDrawing("record", QStringLiteral("delete_left"), QSizeF(49, 47), tab(false));
}

}  // namespace zq
