#include "account/ui/login/ZQLoginArt.h"

#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerLoginArt() {
  static const bool done = [] {
    ui::ImageStore::registerPlaceholders({
        {"ensure_button", 296, 44, QColor(37, 191, 160)},
        {"ensure_click_button", 296, 44, QColor(28, 150, 126)},
        {"qq_login_button", 296, 44, QColor(90, 160, 230)},
        {"qq_login_click_button", 296, 44, QColor(64, 128, 196)},
        {"xl_login", 45, 45, QColor(230, 80, 70)},
        {"tx_login", 45, 45, QColor(70, 150, 230)},
        {"wx_login", 45, 45, QColor(60, 190, 90)},
    });
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
