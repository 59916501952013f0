#include "widgets/ui/banners/ZQBannerArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace zq {

namespace {

// A type tag's background: it hangs on the banner's right edge, so only its left end is
// round. Drawn at the size the tag takes for its title.
ui::Image::Painter bannerArtTag(const QColor& color) {
  return [color](QPainter& p, const QRectF& r) {
    const double radius = r.height() / 2;
    QPainterPath path;
    path.moveTo(r.right(), r.top());
    path.lineTo(r.left() + radius, r.top());
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, r.height()), 90, 180);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    p.fillPath(path, color);
  };
}

}  // namespace

void registerBannerArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using ui::kCapsule;
  ImageStore::registerFaces("banners", {
      // name               w  h  fill                        radius
      {"page_index_gray",   6, 6, QColor(180, 180, 180, 220), kCapsule},
      {"page_index_white",  6, 6, art::kWhite,                kCapsule},
  });
  QColor green = art::kGreen, orange = art::kOrange, blue(90, 120, 220);
  for (QColor* c : {&green, &orange, &blue}) c->setAlphaF(0.9);
  ImageStore::registerDrawing("banners", QStringLiteral("banner_tag"), QSizeF(56, 22), bannerArtTag(green));
  ImageStore::registerDrawing("banners", QStringLiteral("banner_small_tag"), QSizeF(42, 22), bannerArtTag(orange));
  ImageStore::registerDrawing("banners", QStringLiteral("banner_spacial_tag"), QSizeF(42, 22), bannerArtTag(blue));
  // The large banner before its picture loads (the small one is common art).
  ImageStore::registerDrawing("banners", QStringLiteral("banner_bg_720x333"), QSizeF(360, 166.5), art::bannerPlaceholder());
}

}  // namespace zq
