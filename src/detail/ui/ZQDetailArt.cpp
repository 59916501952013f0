#include "detail/ui/ZQDetailArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerDetailArt() {
  static const bool done = [] {
    using ui::ImageStore;
    const QSizeF icon(22, 22);
    ImageStore::registerPlaceholder(QStringLiteral("download_start_cycle"), icon, QColor(54, 204, 178));
    ImageStore::registerPlaceholder(QStringLiteral("download_stop_cycle"), icon, QColor(250, 170, 60));
    ImageStore::registerPlaceholder(QStringLiteral("download_continue_cycle"), icon, QColor(90, 150, 230));
    ImageStore::registerPlaceholder(QStringLiteral("delete_section"), icon, QColor(230, 90, 80));
    ImageStore::registerPlaceholder(QStringLiteral("undownload"), icon, QColor(200, 200, 200));
    ImageStore::registerPlaceholder(QStringLiteral("icon_details_list_vip"), icon, QColor(225, 180, 60));
    ImageStore::registerPlaceholder(QStringLiteral("details_list_icon_buy"), icon, QColor(240, 110, 40));
    ImageStore::registerPlaceholder(QStringLiteral("download_selected"), icon, QColor(37, 191, 160));
    ImageStore::registerPlaceholder(QStringLiteral("download_unselected"), icon, QColor(215, 215, 215));
    ImageStore::registerPlaceholder(QStringLiteral("chapter_list_popup"), QSizeF(20, 20), QColor(37, 191, 160));
    ImageStore::registerPlaceholder(QStringLiteral("download_all"), QSizeF(16, 16), QColor(90, 90, 90));
    ImageStore::registerPlaceholder(QStringLiteral("trash_all_section"), QSizeF(16, 16), QColor(90, 90, 90));
    ImageStore::registerPlaceholder(QStringLiteral("changeArea"), QSizeF(16, 16), QColor(90, 90, 90));
    // The book information page.
    ImageStore::registerPlaceholders({
        {"book_cover_mask", 84, 112, QColor(0, 0, 0, 0)},
        {"loading_cover", 84, 112, QColor(226, 232, 230)},
        {"pulldown", 14, 8, QColor(190, 190, 190)},
        {"pullup", 14, 8, QColor(37, 191, 160)},
        {"detail_list_icon_buy", 20, 20, QColor(240, 110, 40)},
        {"into", 8, 13, QColor(200, 200, 200)},
        {"dynamic_list_share", 20, 20, QColor(120, 160, 220)},
        {"share_icon", 20, 20, QColor(120, 160, 220)},
        {"reward_icon", 20, 20, QColor(243, 156, 17)},
        {"collect_icon", 20, 20, QColor(171, 171, 171)},
        {"collect_hover_icon", 20, 20, QColor(37, 191, 160)},
        {"retroaction", 20, 20, QColor(171, 171, 171)},
        {"particulars_shield", 20, 20, QColor(230, 90, 80)},
        {"add_like", 40, 40, QColor(37, 191, 160)},
        // The programme audio list's order bar.
        {"order_sequence", 16, 16, QColor(90, 90, 90)},
        {"order_sequence_highlight", 16, 16, QColor(52, 207, 183)},
        {"order_reverse", 16, 16, QColor(90, 90, 90)},
        {"order_reverse_highlight", 16, 16, QColor(52, 207, 183)},
        {"highlight_area", 11, 12, QColor(52, 207, 183)},
    });
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
