#include "download/ui/ZQDownloadArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerDownloadArt() {
  static const bool done = [] {
    ui::ImageStore::registerPlaceholders({
        {"pitch_on", 11, 11.5, QColor(243, 156, 17)},
        {"icon_delete_toolbar_chapters", 20, 20, QColor(230, 90, 80)},
        {"icon_cancel_toolbar_chapters", 20, 20, QColor(160, 160, 160)},
        {"download_rect_pause", 60, 26, QColor(243, 156, 17)},
        {"download_rect_pause_highlight", 60, 26, QColor(214, 132, 8)},
        {"download_continue", 60, 26, QColor(37, 191, 160)},
        {"download_continue_highlight", 60, 26, QColor(28, 160, 134)},
    });
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
