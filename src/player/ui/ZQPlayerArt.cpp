#include "player/ui/ZQPlayerArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerPlayerArt() {
  static bool done = false;
  if (done) return;
  done = true;
  const auto art = [](const char* name, double w, double h, const QColor& color) {
    ui::ImageStore::registerPlaceholder(QString::fromLatin1(name), QSizeF(w, h), color);
  };
  art("player_loading_photo", 300, 300, QColor(226, 226, 226));
  art("player_popup_mode_cycle", 30, 30, QColor(37, 191, 160));
  art("player_popup_mode_one", 30, 30, QColor(243, 156, 17));
  art("player_popup_announcer", 30, 30, QColor(120, 160, 220));
  art("player_popup_correct_error", 30, 30, QColor(220, 120, 120));
  art("player_popup_detail", 30, 30, QColor(150, 150, 150));
  art("player_popup_volumeup", 20, 20, QColor(110, 110, 110));
  art("player_popup_volumedown", 20, 20, QColor(170, 170, 170));
  art("volume_slider_thumb", 18, 18, QColor(37, 191, 160));
  art("player_sliding_down", 22, 22, QColor(255, 255, 255));
  art("top_more", 22, 22, QColor(255, 255, 255));
  art("top_more_lose", 22, 22, QColor(255, 255, 255, 90));
  art("player_share", 22, 22, QColor(255, 255, 255));
  art("player_share_disable", 22, 22, QColor(255, 255, 255, 90));
  art("rectangle", 50, 50, QColor(242, 242, 242));
  art("rectanglegreen", 50, 50, QColor(37, 191, 160));
  art("into", 8, 14, QColor(200, 200, 200));
}

}  // namespace zq
