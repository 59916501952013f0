#include "reader/bookshelf/ui/ZQRShelfArt.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "reader/ui/ZQReaderArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {

const QColor kShelfArtGreen(27, 188, 155);
const QColor kShelfArtGrey(135, 135, 135);
const QColor kShelfArtDim(200, 200, 200);

// The add-book card: a light cover-shaped card with a dashed border and a plus.
void shelfArtAddBook(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF card = r.adjusted(0.5, 0.5, -0.5, -0.5);
  p.setBrush(QColor(242, 242, 242));
  QPen pen(QColor(204, 204, 204), 1, Qt::DashLine);
  p.setPen(pen);
  p.drawRoundedRect(card, 2, 2);
  const double side = std::min(r.width(), r.height()) * 0.42;
  ui::IconFont::draw(p, QStringLiteral("add"), QRectF(r.center() - QPointF(side / 2, side / 2), QSizeF(side, side)), side,
                     QColor(190, 190, 190));
}

// The free-chapters badge at a cover's top right: an orange corner ribbon with "试读".
void shelfArtTryRead(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath corner;
  corner.moveTo(r.topLeft());
  corner.lineTo(r.topRight());
  corner.lineTo(r.bottomRight());
  corner.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(art::kOrange);
  p.drawPath(corner);
  p.save();
  p.translate(r.left() + r.width() * 0.64, r.top() + r.height() * 0.36);
  p.rotate(45);
  art::drawText(p, QRectF(-r.width() / 2, -6, r.width(), 12), QStringLiteral("试读"), 8, Qt::white);
  p.restore();
}

// The selection marks: a filled green disc with a tick, or a white ring on a dim disc.
void shelfArtSelected(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF disc = r.adjusted(1, 1, -1, -1);
  p.setPen(QPen(Qt::white, 1.2));
  p.setBrush(kShelfArtGreen);
  p.drawEllipse(disc);
  ui::IconFont::draw(p, QStringLiteral("check"), disc, disc.height() * 0.7, Qt::white);
}

void shelfArtUnselected(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1.2));
  p.setBrush(QColor(0, 0, 0, 60));
  p.drawEllipse(r.adjusted(1, 1, -1, -1));
}

// The download button's round background: a white disc with a faint rim.
void shelfArtDownloadBackground(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0, 0, 0, 30), 0.8));
  p.setBrush(QColor(255, 255, 255, 235));
  p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

// The recent-reading strip's delete mark: a red disc with a white bar.
void shelfArtHistoryDelete(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(QColor(230, 76, 60));
  const QRectF disc = r.adjusted(0.5, 0.5, -0.5, -0.5);
  p.drawEllipse(disc);
  p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(disc.left() + disc.width() * 0.28, disc.center().y()),
             QPointF(disc.right() - disc.width() * 0.28, disc.center().y()));
}

}  // namespace

void registerShelfArt() {
  static bool done = false;
  if (done) return;
  done = true;
  // "nav_bar_bg", "wifi_home", "trash" and "loading_cover" are the common table's.
  registerCommonArt();
  registerReaderArt();
  using ui::ImageStore;
  ImageStore::registerIcons("readershelf", {
      // name                 glyph                    colour          w   h   em
      {"trash_lose",          "delete_outline",        kShelfArtDim,   47, 44, 22},
      {"zqr_downlod",         "file_download",         kShelfArtGrey,  47, 44, 22},
      {"zqr_downlod_lose",    "file_download",         kShelfArtDim,   47, 44, 22},
      // The download button's icons (18 × 18 inside its round background).
      {"read_download",       "arrow_downward",        kShelfArtGreen, 18, 18, 12},
      {"read_downloding",     "pause",                 kShelfArtGreen, 18, 18, 11},
      // The recent-reading strip: its empty picture and the title row's icon.
      {"book",                "menu_book",             art::kWhite,    56, 56, 56},
      {"bookcase",            "auto_stories",          kShelfArtGreen, 18, 18, 18},
  });
  ImageStore::registerDrawing("readershelf", QStringLiteral("addbook"), QSizeF(93, 131), shelfArtAddBook);
  ImageStore::registerDrawing("readershelf", QStringLiteral("academic probation"), QSizeF(30, 30), shelfArtTryRead);
  ImageStore::registerDrawing("readershelf", QStringLiteral("selected"), QSizeF(22, 22), shelfArtSelected);
  ImageStore::registerDrawing("readershelf", QStringLiteral("unselected"), QSizeF(22, 22), shelfArtUnselected);
  ImageStore::registerDrawing("readershelf", QStringLiteral("bookshelf_downloading_bg"), QSizeF(24, 24),
                              shelfArtDownloadBackground);
  ImageStore::registerDrawing("readershelf", QStringLiteral("read_history_delete"), QSizeF(20, 20), shelfArtHistoryDelete);
}

}  // namespace zq
