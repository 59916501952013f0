#include "social/ui/collections/ZQListenCollectionArt.h"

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

  // ---- The comment section: its rows, entry row, head and composer ----
  const QColor grey(171, 171, 171), pale(208, 208, 208), hint(191, 191, 191), clearHint(210, 210, 210);
  ImageStore::registerIcons("social", {
      // name                            glyph                  colour   w   h   em  backing
      {"icon_praise_comment_list",       "thumb_up_off_alt",    grey,    20, 20, 18},
      {"icon_praise_pre_comment_list",   "thumb_up",            kOrange, 20, 20, 18},
      {"default_head_bottomless",        "person",              kWhite,  41, 41, 30, Backing::Circle, QColor(210, 214, 213)},
      {"star_comment",                   "star",                kOrange, 26, 26, 26},
      {"star_comment_gray",              "star",                pale,    26, 26, 26},
      {"icon_write_comment",             "mode_edit",           hint,    16, 16, 16},
      {"icon_write_comment_clear",       "mode_edit",           clearHint, 16, 16, 16},
      {"icon_newest_comment",            "chat_bubble_outline", kOrange, 18, 18, 17},
  });

  // ---- Announcers and follows: the follow button's states, the verified and member marks
  // of the announcer and comment rows, and the pictures of the verification page ----
  const QColor followed(171, 171, 171), verify = kOrange;
  ImageStore::registerIcons("social", {
      // name                     glyph            colour             w   h   em
      {"focus_on",                "person_add",    kGreen,           20, 20, 18},
      {"focus_on_hover",          "person_add",    pressed(kGreen),  20, 20, 18},
      {"attention_gray",          "done",          followed,         20, 20, 18},
      {"player_attention_icon",   "person_add",    kWhite,           20, 20, 18},
      {"identify_label_icon",     "verified_user", verify,           22, 22},
      {"extra_large_space_icon",  "cloud_queue",   QColor(90, 150, 230), 22, 22},
      {"avt_icon",                "flash_on",      kGreen,           22, 22},
      {"generalize_icon",         "trending_up",   QColor(230, 90, 80), 22, 22},
  });
  // The verified mark at an avatar's corner: a white-rimmed orange disc with a "V".
  ImageStore::registerDrawing("social", QStringLiteral("userphoto_dv_icon"), QSizeF(14, 14),
                              [verify](QPainter& p, const QRectF& r) {
                                const double side = std::min(r.width(), r.height());
                                const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
                                p.setPen(QPen(kWhite, std::max(1.0, side / 10)));
                                p.setBrush(verify);
                                p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
                                drawText(p, disc, QStringLiteral("V"), side * 0.62, kWhite, true);
                              });
  ImageStore::registerDrawing("social", QStringLiteral("new_member_icon"), QSizeF(25, 14),
                              textMark(QStringLiteral("会员"), member, true));
  // The verification page's slogan: a green line of text between two short rules, the
  // service's name under it.
  ImageStore::registerDrawing("social", QStringLiteral("slogan"), QSizeF(260, 63), [](QPainter& p, const QRectF& r) {
    const double unit = r.height() / 63;
    const QRectF line(r.left(), r.top() + 8 * unit, r.width(), 28 * unit);
    drawText(p, line, QStringLiteral("让好声音被更多人听见"), 18 * unit, kGreen, true);
    p.setPen(QPen(kGreen, std::max(1.0, unit)));
    const double y = line.center().y();
    p.drawLine(QPointF(r.left() + 4 * unit, y), QPointF(r.left() + 32 * unit, y));
    p.drawLine(QPointF(r.right() - 32 * unit, y), QPointF(r.right() - 4 * unit, y));
    drawText(p, QRectF(r.left(), r.top() + 40 * unit, r.width(), 16 * unit), QStringLiteral("墨鲸听书 · 主播认证"),
             11 * unit, QColor(150, 150, 150));
  });
}

}  // namespace zq
