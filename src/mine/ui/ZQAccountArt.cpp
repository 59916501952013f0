#include "mine/ui/ZQAccountArt.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/ImageStore.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQCommonArt.h"

namespace zq {

namespace {

// A guide bubble: a white rounded card whose pointer, on its upper right, reaches up to
// `tip` points below the picture's top (what lies above stays clear, so the control it
// points at shows through), with the text in the card.
ui::Image::Painter accountGuideBubble(const QString& text, double tip, double designWidth) {
  return [text, tip, designWidth](QPainter& p, const QRectF& r) {
    p.setRenderHint(QPainter::Antialiasing);
    const double unit = r.width() / designWidth;  // points to the drawing's pixels
    const double tipY = r.top() + tip * unit, cardTop = tipY + 12 * unit;
    const QRectF card(r.left(), cardTop, r.width(), r.bottom() - cardTop);
    QPainterPath path;
    path.addRoundedRect(card, 8 * unit, 8 * unit);
    QPainterPath pointer;
    pointer.moveTo(r.right() - 40 * unit, cardTop);
    pointer.lineTo(r.right() - 30 * unit, tipY);
    pointer.lineTo(r.right() - 20 * unit, cardTop);
    pointer.closeSubpath();
    p.fillPath(path.united(pointer), art::kWhite);
    art::drawText(p, card, text, 14 * unit, art::kOrange, true);
  };
}

}  // namespace

void registerAccountArt() {
  using ui::ImageStore;
  static bool done = false;
  if (done) return;
  done = true;
  registerCommonArt();
  registerListenCollectionArt();
  const QColor green = art::kGreen, orange = art::kOrange, blue(90, 150, 230), red(240, 90, 80);
  ImageStore::registerIcons("account", {
      // name                              glyph                     colour   w   h
      {"icon_account_member",             "card_membership",        orange,  22, 22},
      {"icon_account_wallet",             "account_balance_wallet", orange,  22, 22},
      {"icon_account_ticket",             "confirmation_number",    red,     22, 22},
      {"icon_account_integral",           "stars",                  orange,  22, 22},
      {"icon_account_flow",               "data_usage",             blue,    22, 22},
      {"icon_account_reward",             "card_giftcard",          red,     22, 22},
      {"icon_account_version",            "new_releases",           green,   22, 22},
      {"icon_account_feedback",           "feedback",               blue,    22, 22},
      {"icon_account_favorable_comment",  "thumb_up",               orange,  22, 22},
      {"icon_account_about",              "info",                   green,   22, 22},
      {"icon_account_fsettings",          "settings",               QColor(120, 120, 120), 22, 22},
      // The header's four counters.
      {"icon_account_dynamic",            "list_alt",               art::kWhite, 24, 24},
      {"icon_account_attention",          "person_add",             art::kWhite, 24, 24},
      {"icon_account_fans",               "people",                 art::kWhite, 24, 24},
      {"icon_account_message",            "mail",                   art::kWhite, 24, 24},
  });
  // The first-use guide: one bubble under the sign-in button, one under the points row.
  ImageStore::registerDrawing("account", QStringLiteral("img_guide_account_number_check_in"), QSizeF(170, 100),
                              accountGuideBubble(QStringLiteral("每日签到领积分"), 50, 170));
  ImageStore::registerDrawing("account", QStringLiteral("img_guide_account_number_integral"), QSizeF(200, 150),
                              accountGuideBubble(QStringLiteral("做任务赚积分，兑换会员"), 94, 200));
}

}  // namespace zq
