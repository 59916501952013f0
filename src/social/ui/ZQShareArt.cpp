/*
 * Registers the images of the sharing screens under the "share" group: tinted icons, a cover drawn
 * in code and two pairs of on/off toggles. The drawings are painter functions stored with a
 * nominal size, and each scales itself to the rectangle it is given. Registration does its work on
 * the first call, and later calls return at once.
 */
#include "social/ui/ZQShareArt.h"

#include <QPainter>

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
// A share-to toggle: the platform's initial on a disc, grey when off, in the platform's
// colour when on.
ui::Image::Painter shareArtToggle(const QString& mark, const QColor& disc) {
  // The mark and the colour are captured by value because the painter runs after this function has
  // returned.
  return [mark, disc](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    // The largest centred square keeps the disc round in any rectangle: one of 40 by 24 gives a
    // disc of 24 starting at x 8.
    const QRectF circle(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    // The half-unit inset keeps the smoothed edge of the disc within the rectangle.
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    art::drawText(p, circle, mark, side * 0.5, art::kWhite, true);
  };
}
}  // namespace

void registerShareArt() {
  // The flag is set before the work starts, so even a nested call would not register twice.
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using namespace art;
  const QColor grey(168, 168, 168);
  ImageStore::registerIcons("share", {
      // name          glyph                 colour  w   h   em
      {"add_photo",    "add_photo_alternate", grey,  28, 22, 22},
      {"add_photo2",   "add_photo_alternate", kGreen, 28, 22, 22},
      {"topic",        "tag",                 grey,  28, 22, 22},
  });
  // What a share without a cached cover carries: the app's mark on its green.
  ImageStore::registerDrawing("share", QStringLiteral("share_no_cover"), QSizeF(80, 80), [](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(r, kGreen);
    ui::IconFont::draw(p, QStringLiteral("headphones"), r, std::min(r.width(), r.height()) * 0.6, art::kWhite);
  });
  const QColor off(200, 200, 200);
  ImageStore::registerDrawing("share", QStringLiteral("xlwb_icon_normalcy"), QSizeF(24, 24),
                              shareArtToggle(QStringLiteral("微"), off));
  ImageStore::registerDrawing("share", QStringLiteral("xlwb_icon_click"), QSizeF(24, 24),
                              shareArtToggle(QStringLiteral("微"), QColor(230, 22, 45)));
  ImageStore::registerDrawing("share", QStringLiteral("txwb_icon_normalcy"), QSizeF(24, 24),
                              shareArtToggle(QStringLiteral("腾"), off));
  ImageStore::registerDrawing("share", QStringLiteral("txwb_icon_click"), QSizeF(24, 24),
                              shareArtToggle(QStringLiteral("腾"), QColor(40, 140, 220)));
}

}  // namespace zq
