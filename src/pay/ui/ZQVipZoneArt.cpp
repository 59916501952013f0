#include "pay/ui/ZQVipZoneArt.h"

#include "pay/ui/ZQMoneyArt.h"
#include "platform/ui/ImageStore.h"
#include "widgets/ui/ZQCommonArt.h"

#include <QPainter>
#include <QPainterPath>

namespace zq {

namespace {

// The members-only guide: an orange callout whose tip points up at the store tab's VIP
// segment, with its line of text.
void paintMembersGuide(QPainter& p, const QRectF& r) {
  p.setRenderHint(QPainter::Antialiasing);
  const double tip = r.height() * 0.18;
  const QRectF body(r.left(), r.top() + tip, r.width(), r.height() - tip);
  QPainterPath callout;
  callout.addRoundedRect(body, 8, 8);
  QPainterPath arrow;
  arrow.moveTo(r.center().x() - tip, body.top() + 1);
  arrow.lineTo(r.center().x(), r.top());
  arrow.lineTo(r.center().x() + tip, body.top() + 1);
  arrow.closeSubpath();
  p.fillPath(callout.united(arrow), art::kOrange);
  art::drawText(p, body, QStringLiteral("会员专区在这里"), std::min(15.0, body.height() * 0.34), art::kWhite, true);
}

}  // namespace

void registerVipZoneArt() {
  using ui::Backing;
  using ui::ImageStore;
  using ui::kCapsule;
  static bool done = false;
  if (done) return;
  done = true;
  registerMoneyArt();
  // The membership gold; the privilege icons are white on a gold disc on light rows, and
  // gold on their own on the quick purchase sheet's white tiles.
  const QColor gold(227, 179, 86), white = art::kWhite, orange = art::kOrange;
  ImageStore::registerIcons("pay.vip", {
      // name                    glyph                colour  w   h   em  backing
      {"vip_right_1",            "headphones",        white,  45, 45, 24, Backing::Circle, gold},  // 免费听书
      {"vip_right_2",            "local_offer",       white,  45, 45, 24, Backing::Circle, gold},  // 会员折扣
      {"vip_right_3",            "workspace_premium", white,  45, 45, 24, Backing::Circle, gold},  // 专属标识
      {"vip_right_4",            "block",             white,  45, 45, 24, Backing::Circle, gold},  // 去除广告
      {"vip_right_5",            "file_download",     white,  45, 45, 24, Backing::Circle, gold},  // 高速下载
      {"vip_right_6",            "fiber_new",         white,  45, 45, 24, Backing::Circle, gold},  // 新书试听
      {"vip_right_7",            "support_agent",     white,  45, 45, 24, Backing::Circle, gold},  // 专属客服
      {"vip_right_8",            "cake",              white,  45, 45, 24, Backing::Circle, gold},  // 生日礼包
      {"vip_right_1_dark",       "headphones",        gold,   30, 30, 28},
      {"vip_right_2_dark",       "local_offer",       gold,   30, 30, 28},
      {"vip_right_3_dark",       "workspace_premium", gold,   30, 30, 28},
      {"vip_right_4_dark",       "block",             gold,   30, 30, 28},
      {"vip_right_5_dark",       "file_download",     gold,   30, 30, 28},
      {"vip_right_6_dark",       "fiber_new",         gold,   30, 30, 28},
      {"vip_right_7_dark",       "support_agent",     gold,   30, 30, 28},
      {"vip_right_8_dark",       "cake",              gold,   30, 30, 28},
      // The VIP zone's invite row.
      {"icon_members_only_gift", "card_giftcard",     orange, 18, 21, 20},
  });
  // The package rows' buttons, stretched to their titles: gold "开通", orange "续费".
  ImageStore::registerFaces("pay.vip", {
      // name               w   h   fill                   radius    border  gradient end
      {"vip_pay_btn",       72, 28, QColor(236, 196, 112), kCapsule, {},     QColor(218, 164, 66)},
      {"vip_quickpay_btn",  72, 28, QColor(248, 172, 52),  kCapsule, {},     QColor(232, 140, 8)},
  });
  ImageStore::registerDrawing("pay.vip", QStringLiteral("img_guide_members_only"), QSizeF(150, 60), paintMembersGuide);
}

}  // namespace zq
