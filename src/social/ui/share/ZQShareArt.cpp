#include "social/ui/share/ZQShareArt.h"

#include <QPainter>

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
// A share-to toggle: the platform's initial on a disc, grey when off, in the platform's
// colour when on.
ui::Image::Painter shareArtToggle(const QString& mark, const QColor& disc) {
  // Captured by value: the painter outlives this call and the temporaries passed to it.
  return [mark, disc](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the disc and the rest is split evenly, so it stays round in any
    // rectangle: 30 by 24 gives a disc of 24 starting 3 from the left.
    const double side = std::min(r.width(), r.height());
    const QRectF circle(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    // Half a point of inset keeps the smoothed edge inside the rectangle instead of being cut off
    // at its border.
    p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    art::drawText(p, circle, mark, side * 0.5, art::kWhite, true);
  };
}
}  // namespace

void registerShareArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using namespace art;
  const QColor grey(168, 168, 168);
  // The two photo entries share a glyph and a size and differ only in colour, so the share bar can
  // use the green one as the selected state without the picture shifting.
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
    // The glyph takes 0.6 of the shorter side, which is 48 at the registered size of 80.
    ui::IconFont::draw(p, QStringLiteral("headphones"), r, std::min(r.width(), r.height()) * 0.6, art::kWhite);
  });
  // The share menu's entries: the target's initial or a glyph on a disc of its colour.
  const struct {
    const char* name;
    const char* mark;
    const char* glyph;
    QColor colour;
  } entries[] = {
      {"share_wechat_moment", nullptr, "camera", QColor(80, 190, 90)},
      {"share_wechat_friend", "微", nullptr, QColor(46, 186, 76)},
      {"share_QQFriend", "Q", nullptr, QColor(40, 160, 230)},
      {"share_QZone", nullptr, "star", QColor(250, 190, 40)},
      {"share_sina_weibo", "博", nullptr, QColor(230, 40, 50)},
      {"share_view_reload", nullptr, "refresh", QColor(120, 130, 140)},
      {"share_copylink", nullptr, "link", QColor(120, 130, 140)},
  };
  for (const auto& e : entries) {
    // Copied out of the entry because the table is a local array that is gone when the painters
    // run. Marks can be Chinese characters and need UTF-8, while the glyph names are plain ASCII.
    const QString mark = e.mark ? QString::fromUtf8(e.mark) : QString();
    const QString glyph = e.glyph ? QString::fromLatin1(e.glyph) : QString();
    const QColor colour = e.colour;
    ImageStore::registerDrawing("share", QString::fromLatin1(e.name), QSizeF(54, 54),
                                [mark, glyph, colour](QPainter& p, const QRectF& r) {
                                  p.setRenderHint(QPainter::Antialiasing);
                                  const double side = std::min(r.width(), r.height());
                                  const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
                                  p.setPen(Qt::NoPen);
                                  p.setBrush(colour);
                                  p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
                                  // At the registered 54 a glyph is drawn at 29.7 and a mark at
                                  // 24.3.
                                  if (!glyph.isEmpty()) ui::IconFont::draw(p, glyph, disc, side * 0.55, art::kWhite);
                                  if (!mark.isEmpty()) art::drawText(p, disc, mark, side * 0.45, art::kWhite, true);
                                });
  }
  // Both toggles use this one grey when off, so only the character tells them apart until one is
  // selected.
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
