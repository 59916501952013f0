#include "reader/store/ui/ZQRStoreArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {
// The backdrop a banner cover stands on: a closed book seen from the front, its pages
// showing along the right and bottom edges under a soft shadow.
void storeArtBookBackdrop(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF pages = r.adjusted(r.width() * 0.04, r.height() * 0.03, 0, 0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawRoundedRect(pages.translated(1, 1.5), 2, 2);
  p.setBrush(QColor(0xF4, 0xF1, 0xEA));
  p.drawRoundedRect(pages, 2, 2);
  p.setPen(QPen(QColor(0xD8, 0xD2, 0xC6), 0.6));
  for (int i = 1; i <= 3; ++i) {
    const double d = i * pages.width() * 0.015;
    p.drawLine(QPointF(pages.right() - d, pages.top() + 3), QPointF(pages.right() - d, pages.bottom() - d));
    p.drawLine(QPointF(pages.left() + 3, pages.bottom() - d), QPointF(pages.right() - d, pages.bottom() - d));
  }
  // The binding along the left edge.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xB8, 0xAE, 0x9C));
  p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * 0.08, r.height() * 0.97), 1.5, 1.5);
}
}  // namespace

void registerReaderStoreArt() {
  static const bool done = [] {
    registerCommonArt();
    using ui::Backing;
    const QColor blue(0x6F, 0x9B, 0xF2), orange(0xF5, 0xAB, 0x44), sky(0x4F, 0xB3, 0xE8), pink(0xF2, 0x7A, 0x9E),
        green(0x25, 0xBF, 0xA0), red(0xF0, 0x5B, 0x4F);
    ui::ImageStore::registerIcons("readerstore", {
        // The entry row's buttons: a white glyph on a round coloured backing.
        // name            glyph            colour     w   h   em  backing          backing colour
        {"classification", "apps",          Qt::white, 44, 44, 0, Backing::Circle, blue},
        {"ranking",        "emoji_events",  Qt::white, 44, 44, 0, Backing::Circle, orange},
        {"boy",            "face",          Qt::white, 44, 44, 0, Backing::Circle, sky},
        {"girl",           "local_florist",       Qt::white, 44, 44, 0, Backing::Circle, pink},
        {"free",           "redeem",        Qt::white, 44, 44, 0, Backing::Circle, green},
        // The section headers' icons.
        {"hotbook",        "whatshot",      red,       18, 18},
        {"timelimit",      "timer",         green,     18, 18},
        {"newbook",        "fiber_new",     blue,      18, 18},
        {"friend",         "people",        sky,       18, 18},
        {"icon_hot_author_list_bookstore", "edit", orange, 18, 18},
    });
    ui::ImageStore::registerDrawing("readerstore", QStringLiteral("defaultbook"), QSizeF(90, 125), storeArtBookBackdrop);
    return true;
  }();
  (void)done;
}

}  // namespace zq
