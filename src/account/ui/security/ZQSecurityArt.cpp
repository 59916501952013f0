#include "account/ui/security/ZQSecurityArt.h"

#include "account/ui/login/ZQLoginArt.h"
#include "platform/ui/ImageStore.h"

#include <QColor>

namespace zq {

void registerSecurityArt() {
  static const bool done = [] {
    registerLoginArt();
    ui::ImageStore::registerPlaceholders({
        {"weixin_binding", 22, 18, QColor(60, 190, 90)},
        {"weixin_unbinding", 22, 18, QColor(205, 205, 205)},
        {"qq_binding", 22, 18, QColor(70, 150, 230)},
        {"qq_unbinding", 22, 18, QColor(205, 205, 205)},
        {"weibo_binding", 22, 18, QColor(230, 80, 70)},
        {"weibo_unbinding", 22, 18, QColor(205, 205, 205)},
        {"pack_button", 16, 10, QColor(170, 170, 170)},
        {"choice_button", 296, 44, QColor(255, 255, 255)},
        {"choice_click_button", 296, 44, QColor(230, 230, 230)},
        {"resend_button", 296, 44, QColor(243, 156, 17)},
        {"resend_click_button", 296, 44, QColor(214, 133, 10)},
    });
    // Other lists may have drawn the arrow already; keep theirs.
    if (ui::ImageStore::named(QStringLiteral("into")).isNull())
      ui::ImageStore::registerPlaceholder(QStringLiteral("into"), QSizeF(8, 13), QColor(200, 200, 200));
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
