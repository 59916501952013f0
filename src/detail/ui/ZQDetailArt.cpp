#include "detail/ui/ZQDetailArt.h"

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

namespace zq {

namespace {

// A glyph inside a thin ring: the chapter row's download marks. The row's progress ring
// (radius 11, the mark's edge) is drawn over the ring while a chapter downloads.
ui::Image::Painter detailArtRinged(const char* glyph, const QColor& ring, const QColor& color) {
  const QString name = QString::fromLatin1(glyph);
  return [name, ring, color](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    const double pen = side / 16;
    const QRectF disc(r.center().x() - side / 2 + pen, r.center().y() - side / 2 + pen, side - 2 * pen, side - 2 * pen);
    p.setPen(QPen(ring, pen));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(disc);
    ui::IconFont::draw(p, name, r, side * 0.62, color);
  };
}

// `glyph` turned upside down, at the size the icon table would draw it.
ui::Image::Painter detailArtUpsideDown(const char* glyph, const QColor& color) {
  const QString name = QString::fromLatin1(glyph);
  return [name, color](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, r.top() + r.bottom());
    p.scale(1, -1);
    ui::IconFont::draw(p, name, r, std::min(r.width(), r.height()) * 18 / 16, color);
  };
}

}  // namespace

ui::Image::Painter chooserCornerMark(const QColor& color) {
  return [color](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath corner;
    corner.moveTo(r.topLeft());
    corner.lineTo(r.topRight());
    corner.lineTo(r.bottomLeft());
    corner.closeSubpath();
    p.fillPath(corner, color);
  };
}

void registerDetailArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::Backing;
  using ui::ImageStore;
  using namespace art;
  // The tools row's titles are grey, green once the book is collected; the bars' titles
  // are the theme's near-black.
  const QColor tool(171, 171, 171), bar(90, 90, 90), barOn(52, 207, 183), buy(240, 110, 40);
  ImageStore::registerIcons("detail", {
      // name                      glyph                   colour   w   h   em  backing
      {"reward_icon",              "card_giftcard",        tool,    20, 20},
      {"collect_icon",             "favorite_border",      tool,    20, 20},
      {"collect_hover_icon",       "favorite",             kGreen,  20, 20},
      {"share_icon",               "share",                tool,    20, 20, 18},
      {"dynamic_list_share",       "share",                tool,    20, 20, 18},
      {"retroaction",              "report_problem",       tool,    20, 20},
      {"particulars_shield",       "block",                tool,    20, 20},
      // The purchase activity's icon until its picture loads.
      {"detail_list_icon_buy",     "local_offer",          buy,     20, 20, 18},
      // The chapter list's top bar and the programme list's order bar.
      {"download_all",             "file_download",        bar,     16, 16, 18},
      {"trash_all_section",        "delete_outline",       bar,     16, 16, 18},
      {"changeArea",               "format_list_numbered", bar,     16, 16, 17},
      {"order_sequence",           "sort",                 bar,     16, 16, 18},
      {"order_sequence_highlight", "sort",                 barOn,   16, 16, 18},
      // The note that flies from a tapped chapter to the playing button.
      {"chapter_list_popup",       "music_note",           kWhite,  20, 20, 14, Backing::Circle, kGreen},
  });
  // The reverse order: the order's lines turned upside down.
  const QSizeF order(16, 16);
  ImageStore::registerDrawing("detail", QStringLiteral("order_reverse"), order, detailArtUpsideDown("sort", bar));
  ImageStore::registerDrawing("detail", QStringLiteral("order_reverse_highlight"), order,
                              detailArtUpsideDown("sort", barOn));
  // A chapter row's download mark, by the chapter's state: a glyph in a ring.
  const QColor track(222, 222, 222), off(205, 205, 205), grey(160, 160, 160);
  const QSizeF mark(22, 22);
  struct Ringed {
    const char* name;
    const char* glyph;
    QColor ring, color;
  };
  for (const Ringed& m : {
           //     name                       glyph                ring     colour
           Ringed{"download_start_cycle",    "arrow_downward",    kGreen,  kGreen},
           Ringed{"download_stop_cycle",     "pause",             track,   kGreen},
           Ringed{"download_continue_cycle", "play_arrow",        kOrange, kOrange},
           Ringed{"delete_section",          "delete_outline",    grey,    grey},
           Ringed{"undownload",              "file_download_off", off,     off},
           Ringed{"details_list_icon_buy",   "lock",              buy,     buy},
       })
    ImageStore::registerDrawing("detail", QString::fromLatin1(m.name), mark, detailArtRinged(m.glyph, m.ring, m.color));
  ImageStore::registerDrawing("detail", QStringLiteral("icon_details_list_vip"), mark, [](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    QLinearGradient g(disc.topLeft(), disc.bottomLeft());
    g.setColorAt(0, QColor(240, 200, 90));
    g.setColorAt(1, QColor(214, 164, 48));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(disc);
    drawText(p, disc, QStringLiteral("VIP"), side * 0.36, kWhite, true);
  });
  // The choosers' mark on the selected button.
  ImageStore::registerDrawing("detail", QStringLiteral("highlight_area"), QSizeF(11, 12), chooserCornerMark(kGreen));
  // The frame over the book's cover: a hairline edge, so a pale cover keeps its outline.
  ImageStore::registerDrawing("detail", QStringLiteral("book_cover_mask"), QSizeF(84, 112),
                              [](QPainter& p, const QRectF& r) {
                                p.setPen(QPen(QColor(0, 0, 0, 28), 0.5));
                                p.setBrush(Qt::NoBrush);
                                p.drawRect(r.adjusted(0.25, 0.25, -0.25, -0.25));
                              });
}

}  // namespace zq
