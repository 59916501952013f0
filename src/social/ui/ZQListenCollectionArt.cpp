#include "social/ui/ZQListenCollectionArt.h"

#include <QColor>

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QPainter>
#include <QPainterPath>

namespace zq {

void registerListenCollectionArt() {
  static const bool done = [] {
    ui::ImageStore::registerPlaceholders({
        {"hear_compile_icon", 20, 20, QColor(120, 120, 120)},
        {"hear_list_icon_collect_nor", 20, 20, QColor(171, 171, 171)},
        {"hear_list_icon_collect_pre", 20, 20, QColor(243, 156, 17)},
        {"hear_list_icon_share", 20, 20, QColor(120, 160, 220)},
        {"hear_comment_icon", 20, 20, QColor(37, 191, 160)},
        {"amend", 20, 20, QColor(255, 255, 255)},
        {"default_head", 40, 40, QColor(210, 210, 210)},
        {"square_loading", 65, 65, QColor(226, 232, 230)},
        {"square_default", 60, 60, QColor(226, 232, 230)},
        {"deficiency_photo", 65, 65, QColor(220, 226, 224)},
        {"mine_love_book", 39, 39, QColor(250, 120, 110)},
        {"add_book", 39, 39, QColor(37, 191, 160)},
        {"add_like", 40, 40, QColor(250, 120, 110)},
        {"book_icon", 16, 16, QColor(90, 150, 230)},
        {"album_icon", 16, 16, QColor(243, 156, 17)},
        {"hear_update_icon", 20, 20, QColor(230, 70, 60)},
        {"hear_v_icon", 14, 14, QColor(250, 190, 40)},
        {"hear_member_icon", 14, 14, QColor(240, 100, 60)},
        {"head_view_background", 375, 375, QColor(70, 110, 100)},
        {"download_selected", 22, 22, QColor(37, 191, 160)},
        {"download_unselected", 22, 22, QColor(215, 215, 215)},
        {"vip_special_icon", 60, 60, QColor(225, 180, 60)},
        {"into", 8, 13, QColor(200, 200, 200)},
        {"lgloading_01", 24, 24, QColor(255, 255, 255)},
        {"wifi_home", 20, 20, QColor(200, 200, 200)},
    });

    // ---- Announcers and follows: the follow button's states, the verified, member and
    // new-member marks of the announcer rows, the report screen's check mark and the
    // pictures of the verification page. ----
    {
      registerCommonArt();
      using ui::ImageStore;
      const QColor green = art::kGreen, followed(171, 171, 171), member(240, 100, 60), verify = art::kOrange;
      ImageStore::registerIcons("social", {
          // name                     glyph            colour             w   h   em
          {"focus_on",                "person_add",    green,            20, 20, 18},
          {"focus_on_hover",          "person_add",    art::pressed(green), 20, 20, 18},
          {"attention_gray",          "done",          followed,         20, 20, 18},
          {"player_attention_icon",   "person_add",    art::kWhite,      20, 20, 18},
          {"check",                   "check",         green,            20, 20},
          {"identify_label_icon",     "verified_user", verify,           22, 22},
          {"extra_large_space_icon",  "cloud_queue",   QColor(90, 150, 230), 22, 22},
          {"avt_icon",                "flash_on",      green,            22, 22},
          {"generalize_icon",         "trending_up",   QColor(230, 90, 80), 22, 22},
      });
      // The verified mark at an avatar's corner: a white-rimmed orange disc with a "V".
      ImageStore::registerDrawing("social", QStringLiteral("userphoto_dv_icon"), QSizeF(14, 14),
                                  [verify](QPainter& p, const QRectF& r) {
                                    const double side = std::min(r.width(), r.height());
                                    const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
                                    p.setPen(QPen(art::kWhite, std::max(1.0, side / 10)));
                                    p.setBrush(verify);
                                    p.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
                                    art::drawText(p, disc, QStringLiteral("V"), side * 0.62, art::kWhite, true);
                                  });
      ImageStore::registerDrawing("social", QStringLiteral("new_member_icon"), QSizeF(25, 14),
                                  art::textMark(QStringLiteral("会员"), member, true));
      // The new-member prompt: a small red disc with "新".
      ImageStore::registerDrawing("social", QStringLiteral("new_prompt"), QSizeF(20, 20),
                                  [](QPainter& p, const QRectF& r) {
                                    const double side = std::min(r.width(), r.height()) * 0.8;
                                    const QRectF disc(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
                                    p.setPen(Qt::NoPen);
                                    p.setBrush(QColor(235, 75, 60));
                                    p.drawEllipse(disc);
                                    art::drawText(p, disc, QStringLiteral("新"), side * 0.6, art::kWhite, true);
                                  });
      // The verification page's slogan: a green line of text between two short rules,
      // the service's name under it.
      ImageStore::registerDrawing("social", QStringLiteral("slogan"), QSizeF(260, 63),
                                  [green](QPainter& p, const QRectF& r) {
                                    const double unit = r.height() / 63;
                                    const QRectF line(r.left(), r.top() + 8 * unit, r.width(), 28 * unit);
                                    art::drawText(p, line, QStringLiteral("让好声音被更多人听见"), 18 * unit, green, true);
                                    p.setPen(QPen(green, std::max(1.0, unit)));
                                    const double y = line.center().y();
                                    p.drawLine(QPointF(r.left() + 4 * unit, y), QPointF(r.left() + 32 * unit, y));
                                    p.drawLine(QPointF(r.right() - 32 * unit, y), QPointF(r.right() - 4 * unit, y));
                                    art::drawText(p, QRectF(r.left(), r.top() + 40 * unit, r.width(), 16 * unit),
                                                  QStringLiteral("墨鲸听书 · 主播认证"), 11 * unit,
                                                  QColor(150, 150, 150));
                                  });
    }
    return true;
  }();
  (void)done;
}

}  // namespace zq
