#include "app/ui/ZQTabArt.h"

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "screen/ui/ZQScreenArt.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace zq {

namespace {

const QColor kTabArtBar(250, 250, 250);
const QColor kTabArtHairline(0, 0, 0, 36);

// The bar: a near-white strip with a hairline along its top.
void tabArtBar(QPainter& p, const QRectF& r) {
  p.fillRect(r, kTabArtBar);
  p.fillRect(QRectF(r.left(), r.top(), r.width(), 0.5), kTabArtHairline);
}

// The raised back of the play item: a half disc standing 14.5 points above the bar's top
// edge (where the picture's own top is), its outline drawn above the bar only.
void tabArtBump(QPainter& p, const QRectF& r) {
  const double radius = r.width() / 2, barTop = r.top() + 14.5 * r.height() / 64;
  const QPointF c(r.center().x(), r.top() + radius);
  QPainterPath shape;
  shape.addEllipse(c, radius, radius);
  shape.addRect(QRectF(r.left(), c.y(), r.width(), r.bottom() - c.y()));
  p.fillPath(shape.simplified(), kTabArtBar);
  p.save();
  p.setClipRect(QRectF(r.left(), r.top(), r.width(), barTop - r.top()));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kTabArtHairline, 0.5));
  p.drawEllipse(c, radius - 0.25, radius - 0.25);
  p.restore();
}

// A first-run guide page at the size of the window: a soft gradient, a large glyph on a
// disc and a one-line headline in the app's green. After a fresh install the page is
// light; after an upgrade it is dark, under the guide's white button and dots.
struct TabArtGuidePage {
  const char* glyph;
  const char* headline;
};
const TabArtGuidePage kTabArtGuidePages[] = {
    {"headphones", "随时随地，想听就听"},
    {"file_download", "一键下载，离线畅听"},
    {"favorite", "喜欢的书，一键收藏"},
    {"forum", "听友相聚，分享好声音"},
};

ui::Image::Painter tabArtGuide(int kind, int page) {
  return [kind, page](QPainter& p, const QRectF& r) {
    const bool dark = kind == 1;
    const TabArtGuidePage& content = kTabArtGuidePages[(page - 1) % 4];
    const double s = std::clamp(std::min(r.width() / 375, r.height() / 667), 0.7, 1.7);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, dark ? QColor(40, 52, 60) : QColor(230, 247, 242));
    g.setColorAt(1, dark ? QColor(22, 28, 34) : QColor(255, 255, 255));
    p.fillRect(r, g);
    // Two faint circles, placed a little differently on each page.
    p.setPen(Qt::NoPen);
    p.setBrush(dark ? QColor(255, 255, 255, 10) : QColor(37, 191, 160, 18));
    const double dx = (page % 2 ? 0.15 : 0.85) * r.width();
    p.drawEllipse(QPointF(r.left() + dx, r.top() + r.height() * 0.12), 110 * s, 110 * s);
    p.drawEllipse(QPointF(r.right() - dx, r.top() + r.height() * 0.78), 70 * s, 70 * s);
    // The glyph on its disc.
    const QPointF c(r.center().x(), r.top() + r.height() * 0.38);
    const double disc = 78 * s;
    p.setBrush(dark ? QColor(255, 255, 255, 16) : QColor(255, 255, 255));
    p.drawEllipse(c, disc, disc);
    p.setBrush(dark ? QColor(37, 191, 160, 36) : QColor(37, 191, 160, 30));
    p.drawEllipse(c, disc * 0.8, disc * 0.8);
    ui::IconFont::draw(p, QString::fromLatin1(content.glyph), QRectF(c.x() - disc, c.y() - disc, 2 * disc, 2 * disc),
                       disc * 1.15, art::kGreen);
    const QRectF line(r.left(), r.top() + r.height() * 0.6, r.width(), 40 * s);
    art::drawText(p, line, QString::fromUtf8(content.headline), 24 * s, art::kGreen, true);
  };
}

}  // namespace

void registerTabArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::ImageStore;
  using namespace art;
  // The tab bar: its background, the raised back of the play item, the four tabs' icons
  // in the titles' grey, and orange when selected.
  ImageStore::registerDrawing("app", QStringLiteral("Tab-Bar_bg"), QSizeF(375, 52), tabArtBar);
  ImageStore::registerDrawing("app", QStringLiteral("Tab-Bar_bg2"), QSizeF(55, 64), tabArtBump);
  const QColor tab(146, 146, 146);
  ImageStore::registerIcons("app", {
      // name              glyph            colour    w   h   em
      {"listen",           "headset",       tab,      24, 24, 24},
      {"listen_click",     "headset",       kOrange,  24, 24, 24},
      {"mine",             "library_music", tab,      24, 24, 23},
      {"mine_click",       "library_music", kOrange,  24, 24, 23},
      {"discover",         "explore",       tab,      24, 24, 24},
      {"discover_click",   "explore",       kOrange,  24, 24, 24},
      {"account",          "person",        tab,      24, 24, 26},
      {"account_click",    "person",        kOrange,  24, 24, 26},
  });
  // The first-run guide's pages by screen, fresh install (0) and upgrade (1).
  const struct {
    const char* tail;
    double w, h;
  } screens[] = {{"_iphone4", 320, 480}, {"_iphone6plus", 375, 667}, {"_ipad", 768, 1024}};
  for (const auto& s : screens)
    for (int kind = 0; kind < 2; ++kind)
      for (int page = 1; page <= 4; ++page)
        ImageStore::registerDrawing("app",
                                    QStringLiteral("guide%1%2%3.jpg").arg(kind).arg(page).arg(QString::fromLatin1(s.tail)),
                                    QSizeF(s.w, s.h), tabArtGuide(kind, page));
  // The launch covers under the guide and the open advert are the screen bases' art.
  registerScreenArt();
}

}  // namespace zq
