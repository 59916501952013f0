#include "social/ui/groups/ZQGroupsArt.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>

#include "account/ui/login/ZQLoginArt.h"
#include "detail/ui/ZQDetailArt.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "player/ui/ZQPlayerArt.h"
#include "screen/ui/ZQScreenArt.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "social/ui/personal/ZQPersonalCentreArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerGroupsArt() {
  static const bool done = [] {
    // Shared pictures the group rows show: the avatar and cover placeholders, the member
    // mark and the verified mark, the share icon, the confirm button faces and the slider thumb.
    registerCommonArt();
    registerListenCollectionArt();
    registerDetailArt();
    registerLoginArt();
    registerPlayerArt();
    registerScreenArt();
    registerPersonalCentreArt();
    using ui::Backing;
    using ui::ImageStore;
    using ui::kCapsule;
    using namespace art;
    const QColor grey(171, 171, 171), pale(194, 194, 194), mark(243, 156, 17),
        voice(120, 170, 220);
    ImageStore::registerIcons("groups", {
        // name                          glyph                  colour           w   h   em  backing
        {"dynamic_list_praise",          "thumb_up_off_alt",    grey,            20, 20, 17},
        {"dynamic_list_praise_click",    "thumb_up",            kOrange,         20, 20, 17},
        {"dynamic_list_comment",         "chat_bubble_outline", grey,            20, 20, 17},
        {"report_icon",                  "outlined_flag",       grey,            20, 20, 18},
        {"member_search_icon",           "search",              pale,            11, 11, 12},
        {"tacitly_voice",                "mic",                 kWhite,          60, 60, 32, Backing::Rounded, voice, 4},
        {"play_btn_small",               "play_circle_outline", kWhite,          28, 28, 28},
        {"top",                          "vertical_align_top",  kWhite,          16, 16, 13, Backing::Rounded, mark, 3},
        {"LG_play_icon",                 "play_circle_outline", kGreen,          30, 30, 30},
        {"LG_play_icon_hover",           "play_circle_outline", pressed(kGreen), 30, 30, 30},
        {"LG_stop_icon",                 "pause_circle_outline", kGreen,         30, 30, 30},
        {"LG_stop_icon_hover",           "pause_circle_outline", pressed(kGreen), 30, 30, 30},
    });
    // The confirm row's button when it cannot be pressed; the header's joined button
    // (translucent); the post menu's entries.
    ImageStore::registerFaces("groups", {
        // name                    w    h   fill                       radius    border
        {"ensure_disable_button",  296, 44, disabled(kGreen),          4},
        {"lg_join2",               82,  32, QColor(0, 0, 0, 90),       kCapsule, QColor(255, 255, 255, 200)},
        {"popup_bg",               49,  49, QColor(37, 191, 160, 235), kCapsule},
    });
    ImageStore::registerIcons("groups", {
        // name        glyph  colour  w   h   em  backing
        {"post_icon",  "add", kWhite, 49, 49, 30, Backing::Circle, QColor(243, 120, 60)},
    });
    // The join button's face: a green capsule with a "+" in its left third, where the
    // button's label leaves room for it.
    ImageStore::registerDrawing("groups", QStringLiteral("lg_join"), QSizeF(82, 32), [](QPainter& p, const QRectF& r) {
      QPainterPath capsule;
      capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
      p.fillPath(capsule, kGreen);
      const double third = r.width() / 3;
      const QRectF mark(r.left() + third * 0.72 - r.height() / 2, r.top(), r.height(), r.height());
      ui::IconFont::draw(p, QStringLiteral("add"), mark, r.height() * 0.56, kWhite);
    });
    // A group's cover before it arrives: a soft green band with a faint group mark.
    ImageStore::registerDrawing("groups", QStringLiteral("load_photo"), QSizeF(375, 375), [](QPainter& p, const QRectF& r) {
      QLinearGradient g(r.topLeft(), r.bottomLeft());
      g.setColorAt(0, QColor(120, 190, 170));
      g.setColorAt(1, QColor(60, 130, 120));
      p.fillRect(r, g);
      ui::IconFont::draw(p, QStringLiteral("groups"), r, std::min(r.width(), r.height()) * 0.3, QColor(255, 255, 255, 70));
    });
    // The recommended post's corner mark.
    ImageStore::registerDrawing("groups", QStringLiteral("recommend"), QSizeF(23, 13), textMark(QStringLiteral("荐"), mark, true));
    return true;
  }();
  (void)done;
}

}  // namespace zq
