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
  // The pager's background before (or without) a cover, and the comments' loading frames.
  art("player_default_background", 375, 667, QColor(58, 66, 84));
  for (int i = 1; i <= 14; ++i)
    ui::ImageStore::registerPlaceholder(QStringLiteral("player_commend_loading_%1").arg(i), QSizeF(30, 30),
                                        QColor::fromHsv((i * 20) % 360, 90, 235));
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
  // The control bar of the main page.
  art("player_play", 66, 66, QColor(243, 156, 17));
  art("player_play_high", 66, 66, QColor(214, 134, 10));
  art("player_pause", 66, 66, QColor(255, 255, 255));
  art("player_pause_high", 66, 66, QColor(200, 200, 200));
  art("slider_thumb", 14, 14, QColor(255, 255, 255));
  art("slider_thumb-disable", 14, 14, QColor(232, 232, 232, 31));
  art("player_previous_icon", 40, 40, QColor(235, 235, 235));
  art("player_previous_click_icon", 40, 40, QColor(180, 180, 180));
  art("player_previous_lose_icon", 40, 40, QColor(232, 232, 232, 31));
  art("player_next_icon", 40, 40, QColor(235, 235, 235));
  art("player_next_click_icon", 40, 40, QColor(180, 180, 180));
  art("player_next_lose_icon", 40, 40, QColor(232, 232, 232, 31));
  art("player_seek_backward", 30, 30, QColor(160, 200, 235));
  art("player_seek_backward_disable", 30, 30, QColor(232, 232, 232, 31));
  art("player_seek_forward", 30, 30, QColor(160, 200, 235));
  art("player_seek_forward_disable", 30, 30, QColor(232, 232, 232, 31));
  // The main page's row of four buttons.
  art("icon_reward_player", 24, 24, QColor(243, 156, 17));
  art("icon_reward_lose_player", 24, 24, QColor(232, 232, 232, 31));
  art("player_collect", 24, 24, QColor(235, 235, 235));
  art("player_collect_click", 24, 24, QColor(230, 80, 80));
  art("icon_collect_player_disable", 24, 24, QColor(232, 232, 232, 31));
  art("player_clocking", 24, 24, QColor(235, 235, 235));
  art("player_clocking_affirm", 24, 24, QColor(37, 191, 160));
  art("player_clocking_disable", 24, 24, QColor(232, 232, 232, 31));
  art("player_list_icon", 24, 24, QColor(235, 235, 235));
  art("player_list_icon_disable", 24, 24, QColor(232, 232, 232, 31));
}

}  // namespace zq
