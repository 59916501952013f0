#include "social/ui/ZQListenCollectionArt.h"

#include <QColor>

#include "platform/ui/ImageStore.h"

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
    return true;
  }();
  (void)done;

  // ---- The comment section: its rows, entry row, head and composer ----
  static const bool commentArtDone = [] {
    using ui::Backing;
    const QColor grey(171, 171, 171), orange(243, 156, 17), pale(208, 208, 208), hint(191, 191, 191),
        clearHint(210, 210, 210);
    ui::ImageStore::registerIcons("social", {
        // name                            glyph                  colour   w   h   em  backing
        {"icon_praise_comment_list",       "thumb_up_off_alt",    grey,    20, 20, 18},
        {"icon_praise_pre_comment_list",   "thumb_up",            orange,  20, 20, 18},
        {"userphoto_dv_icon",              "verified",            orange,  14, 14, 12, Backing::Circle, QColor(255, 255, 255)},
        {"new_member_icon",                "workspace_premium",   orange,  14, 14, 14},
        {"default_head_bottomless",        "person",              QColor(255, 255, 255), 41, 41, 30, Backing::Circle,
         QColor(210, 214, 213)},
        {"star_comment",                   "star",                orange,  26, 26, 26},
        {"star_comment_gray",              "star",                pale,    26, 26, 26},
        {"icon_write_comment",             "mode_edit",           hint,    16, 16, 16},
        {"icon_write_comment_clear",       "mode_edit",           clearHint, 16, 16, 16},
        {"icon_newest_comment",            "chat_bubble_outline", orange,  18, 18, 17},
    });
    return true;
  }();
  (void)commentArtDone;
}

}  // namespace zq
