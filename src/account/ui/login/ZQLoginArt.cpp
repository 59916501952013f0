#include "account/ui/login/ZQLoginArt.h"

#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerLoginArt() {
  static const bool done = [] {
    using ui::Backing;
    using ui::ImageStore;
    registerCommonArt();
    const QColor green = art::kGreen, white = art::kWhite;
    const QColor weibo = partner::kWeiboTint, qq = partner::kQQTint, weixin = partner::kWeixinTint;
    // The forms' full-width buttons, stretched to the form: green for the main action, blue
    // for the binding screen's "skip".
    ImageStore::registerFaces("account.login", {
        // name                    w    h   fill                 radius
        {"ensure_button",          296, 44, green,               4},
        {"ensure_click_button",    296, 44, art::pressed(green), 4},
        {"qq_login_button",        296, 44, qq,                  4},
        {"qq_login_click_button",  296, 44, art::pressed(qq),    4},
    });
    // The partner-login row: a white glyph on a tinted disc, the title below it.
    ImageStore::registerIcons("account.login", {
        // name      glyph                  colour w   h   em  backing
        {"xl_login", partner::kWeiboGlyph,  white, 45, 45, 26, Backing::Circle, weibo},
        {"tx_login", partner::kQQGlyph,     white, 45, 45, 26, Backing::Circle, qq},
        {"wx_login", partner::kWeixinGlyph, white, 45, 45, 26, Backing::Circle, weixin},
    });
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
