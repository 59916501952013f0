#include "social/ui/ZQListenCollectionArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {

// A collection's square picture: a rounded card in `top` to `bottom` with `glyph` (or,
// without one, `text`) in white in its middle.
ui::Image::Painter socialArtCard(const QColor& top, const QColor& bottom, const char* glyph, const QString& text = {}) {
  const QString name = glyph ? QString::fromLatin1(glyph) : QString();
  return [top, bottom, name, text](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    QPainterPath card;
    card.addRoundedRect(r, side * 0.08, side * 0.08);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(card, g);
    if (!name.isEmpty()) ui::IconFont::draw(p, name, r, side * 0.55, art::kWhite);
    if (!text.isEmpty()) art::drawText(p, r, text, side * 0.3, art::kWhite, true);
  };
}

}  // namespace

void registerListenCollectionArt() {
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  using ui::Backing;
  using ui::ImageStore;
  using namespace art;
  // The action bar's icons are in its titles' grey; a collected collection's heart is
  // orange, the colour of the screen's editing buttons.
  const QColor bar(102, 102, 102), gold(240, 180, 40), member(240, 100, 60), fresh(230, 70, 60),
      veil(255, 255, 255, 60);
  ImageStore::registerIcons("social", {
      // name                          glyph                  colour   w   h   em  backing
      {"hear_compile_icon",            "edit",                bar,    20, 20},
      {"hear_list_icon_collect_nor",   "favorite_border",     bar,    20, 20},
      {"hear_list_icon_collect_pre",   "favorite",            kOrange, 20, 20},
      {"hear_list_icon_share",         "share",               bar,    20, 20, 18},
      {"hear_comment_icon",            "chat_bubble_outline", bar,    20, 20, 19},
      // The head's rename button, its V and member marks; an updated item's mark.
      {"amend",                        "edit",                kWhite, 25, 25, 14, Backing::Circle, veil},
      {"hear_v_icon",                  "verified",            gold,   14, 14, 16},
      {"hear_member_icon",             "workspace_premium",   member, 14, 14, 16},
      {"hear_update_icon",             "fiber_new",           fresh,  20, 20, 22},
  });
  // Pictures of collections: one without a cover, the user's own liked list, the create
  // row, the VIP collection.
  ImageStore::registerDrawing("social", QStringLiteral("deficiency_photo"), QSizeF(65, 65),
                              coverPlaceholder("queue_music"));
  ImageStore::registerDrawing("social", QStringLiteral("mine_love_book"), QSizeF(39, 39),
                              socialArtCard(QColor(255, 138, 128), QColor(240, 98, 98), "favorite"));
  ImageStore::registerDrawing("social", QStringLiteral("add_book"), QSizeF(39, 39), [](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(r.width(), r.height());
    QPainterPath card;
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    card.addRoundedRect(box, side * 0.08, side * 0.08);
    p.strokePath(card, QPen(kGreen, 1));
    ui::IconFont::draw(p, QStringLiteral("add"), r, side * 0.6, kGreen);
  });
  ImageStore::registerDrawing("social", QStringLiteral("vip_special_icon"), QSizeF(60, 60),
                              socialArtCard(QColor(246, 206, 110), QColor(214, 160, 50), nullptr, QStringLiteral("VIP")));
  // The detail's band before the collection's cover arrives (it is shown blurred).
  ImageStore::registerFaces("social", {
      // name                  w    h    fill                  radius border fill's end
      {"head_view_background", 375, 375, QColor(74, 112, 104), 0,     {},    QColor(52, 70, 82)},
  });
}

}  // namespace zq
