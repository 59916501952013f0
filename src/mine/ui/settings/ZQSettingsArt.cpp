/*
 * Fills the ImageStore with the pictures that the settings screens look up by name. The tables of
 * other areas are registered first, then this one adds its button faces, an arrow icon and a drawn
 * app mark. All of it happens inside the initializer of a local static, so the first call does the
 * work and later calls return at once.
 */
#include "mine/ui/settings/ZQSettingsArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "account/ui/login/ZQLoginArt.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"
#include "social/ui/messages/ZQMessagesArt.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/rows/ZQRowArt.h"

namespace zq {

void registerSettingsArt() {
  // C++ runs this initializer a single time, even when several threads arrive together; the others
  // wait until it is done.
  static const bool done = [] {
    using ui::ImageStore;
    using namespace art;
    registerCommonArt();
    registerRowArt();       // "check", "choose", "pitchon"
    registerLoginArt();     // "ensure_button", "ensure_click_button"
    registerGroupsArt();    // "ensure_disable_button"
    registerMessagesArt();  // "chatbubbleleft", "chatbubbleright"
    const QColor orange = kOrange;
    // Each face has a second entry in the pressed shade of the same colour, with the same size and
    // radius, so a button does not change shape under the finger.
    ImageStore::registerFaces("settings", {
        // name                     w    h   fill              radius  border
        {"purchase_button",         80,  30, orange,           4},
        {"purchase_click_button",   80,  30, pressed(orange),  4},
        {"switch_account",          74,  28, kGreen,           ui::kCapsule},
        {"switch_account_click",    74,  28, pressed(kGreen),  ui::kCapsule},
    });
    ImageStore::registerIcons("settings", {
        // name    glyph            colour  w  h   em
        {"more",   "chevron_right", kGrey,  5, 47, 12},
    });
    // The about page's icon: the app's mark, white headphones on a green rounded square.
    ImageStore::registerDrawing("settings", QStringLiteral("aboutUs_icon"), QSizeF(84, 84),
                                [](QPainter& p, const QRectF& r) {
                                  p.setRenderHint(QPainter::Antialiasing);
                                  QLinearGradient fill(r.topLeft(), r.bottomLeft());
                                  fill.setColorAt(0, QColor(60, 205, 175));
                                  fill.setColorAt(1, kGreen.darker(115));
                                  QPainterPath square;
                                  // Corner and glyph scale with the target rectangle: at 84 by 84
                                  // the radius is 18.48 and the headphones are drawn at 50.4.
                                  square.addRoundedRect(r, r.width() * 0.22, r.height() * 0.22);
                                  p.fillPath(square, fill);
                                  ui::IconFont::draw(p, QStringLiteral("headphones"), r, r.width() * 0.6, kWhite);
                                });
    return true;
  }();
  // The value is never read; the variable exists for its initializer, and this line keeps
  // compilers from warning about it.
  Q_UNUSED(done);
}

}  // namespace zq
