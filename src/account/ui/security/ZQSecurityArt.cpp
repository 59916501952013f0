#include "account/ui/security/ZQSecurityArt.h"

#include "account/ui/login/ZQLoginArt.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

void registerSecurityArt() {
  static const bool done = [] {
    using ui::ImageStore;
    using namespace partner;
    registerLoginArt();
    const QColor orange = art::kOrange, white = art::kWhite;
    // A platform in its tint while bound, grey while not.
    const QColor off(205, 205, 205);
    ImageStore::registerIcons("account.security", {
        // name               glyph                  colour                 w   h   em
        {"weixin_binding",    kWeixinGlyph,          kWeixinTint,           22, 18, 20},
        {"weixin_unbinding",  kWeixinGlyph,          off,                   22, 18, 20},
        {"qq_binding",        kQQGlyph,              kQQTint,               22, 18, 20},
        {"qq_unbinding",      kQQGlyph,              off,                   22, 18, 20},
        {"weibo_binding",     kWeiboGlyph,           kWeiboTint,            22, 18, 20},
        {"weibo_unbinding",   kWeiboGlyph,           off,                   22, 18, 20},
        // The security questions' row button that opens the list of questions.
        {"pack_button",       "keyboard_arrow_down", QColor(170, 170, 170), 16, 10, 24},
    });
    // The recovery screens' buttons: a white choice with a grey edge, the orange "重新发送".
    ImageStore::registerFaces("account.security", {
        // name                  w    h   fill                   radius  border
        {"choice_button",        296, 44, white,                 4,      QColor(215, 215, 215)},
        {"choice_click_button",  296, 44, QColor(234, 234, 234), 4,      QColor(200, 200, 200)},
        {"resend_button",        296, 44, orange,                4},
        {"resend_click_button",  296, 44, art::pressed(orange),  4},
    });
    return true;
  }();
  Q_UNUSED(done);
}

}  // namespace zq
