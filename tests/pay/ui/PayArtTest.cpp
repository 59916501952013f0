// The pay area's art tables: every icon's glyph is one the icon font has (a misspelt
// glyph draws nothing), the privilege list's icons and the names the screens ask for are
// drawn by these tables at the sizes the screens lay out, and stretched button
// backgrounds are faces.
#include <gtest/gtest.h>

#include <map>

#include "pay/ui/ZQMissionsArt.h"
#include "pay/ui/ZQRewardArt.h"
#include "pay/ui/ZQVipRights.h"
#include "support/ArtTestSupport.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/ImageStore.h"

namespace zq::test {
namespace {

using ui::ImageStore;
using Kind = ImageStore::ArtKind;

std::map<QString, ImageStore::ArtEntry> payArt() {
  std::map<QString, ImageStore::ArtEntry> out;
  for (const auto& e : ImageStore::registeredArt())
    if (e.table == QLatin1String("pay") || e.table == QLatin1String("pay.vip")) out.emplace(e.name, e);
  return out;
}

TEST(PayArt, EveryIconHasItsGlyphAndTheScreensNamesAreDrawnHere) {
  registerVipZoneArt();  // the money screens' table comes with it
  const auto art = payArt();
  ASSERT_FALSE(art.empty());
  for (const auto& [name, e] : art) {
    if (e.kind != Kind::Icon) continue;
    SCOPED_TRACE(name.toStdString());
    EXPECT_FALSE(ui::IconFont::outline(e.glyph, 24).isEmpty()) << e.glyph.toStdString();
  }

  struct Case {
    const char* name;
    Kind kind;
    QSizeF size;
  };
  for (const Case& c : {Case{"vip_pay_btn", Kind::Face, {72, 28}},
                        Case{"vip_quickpay_btn", Kind::Face, {72, 28}},
                        Case{"tool_bar_icon_into", Kind::Icon, {8, 13}},
                        Case{"icon_coupons_exchange", Kind::Icon, {18, 18}},
                        Case{"icon_redeem_ticket", Kind::Drawing, {61, 34}},
                        Case{"autobuy-selected-day", Kind::Icon, {20, 20}},
                        Case{"autobuy-normal-day", Kind::Icon, {20, 20}},
                        Case{"icon_members_only_gift", Kind::Icon, {18, 21}},
                        Case{"img_guide_members_only", Kind::Drawing, {150, 60}}}) {
    SCOPED_TRACE(c.name);
    const auto it = art.find(QString::fromLatin1(c.name));
    ASSERT_NE(it, art.end());
    EXPECT_EQ(it->second.kind, c.kind);
    EXPECT_EQ(it->second.size, c.size);
    EXPECT_FALSE(ImageStore::named(QString::fromLatin1(c.name)).isNull());
  }
  // The check box's two states are different pictures.
  EXPECT_NE(art.at(QStringLiteral("autobuy-selected-day")).glyph, art.at(QStringLiteral("autobuy-normal-day")).glyph);

  // Each privilege's icons: the light rows' one and the quick purchase sheet's one.
  const QList<ZQVipRight> rights = loadVipRights();
  ASSERT_EQ(rights.size(), 8);
  for (const ZQVipRight& right : rights) {
    SCOPED_TRACE(right.name.toStdString());
    ASSERT_EQ(right.icons.size(), 2);
    for (const QString& icon : right.icons) {
      const auto it = art.find(icon);
      ASSERT_NE(it, art.end()) << icon.toStdString();
      EXPECT_EQ(it->second.size, icon.endsWith(QLatin1String("_dark")) ? QSizeF(30, 30) : QSizeF(45, 45));
    }
  }
  for (const QString& line : ImageStore::conflicts())
    EXPECT_FALSE(line.contains(QLatin1String(" pay"))) << line.toStdString();
}

}  // namespace
}  // namespace zq::test

namespace zq::test {
namespace {

// The tipping screens' table: every picture shows, none is drawn by another table.
TEST(PayArt, TippingTableDrawsEveryName) {
  registerRewardArt();
  expectArtTableDrawn(QStringLiteral("reward"));
  for (const char* name : {"pic_reward_encourage_bg", "icon_edit_white_reward_encourage", "icon_reward_succeed_popup",
                           "icon_reward_failure_tips", "view_money_reward_encourage", "icon_more_list_reward_encourage",
                           "avatar-default", "pic_popup_bg_reward_encourage", "icon_close_popup_reward_encourage",
                           "userphoto_dv_icon", "new_member_icon", "default_head"}) {
    EXPECT_FALSE(ImageStore::named(QString::fromLatin1(name)).isNull()) << name;
  }
}

// The points page's table, and the pictures it takes from the other tables.
TEST(PayArt, MissionsTableDrawsEveryName) {
  registerMissionsArt();
  expectArtTableDrawn(QStringLiteral("missions"));
  for (const char* name : {"more-dot-day", "icon_more_points_record", "icon_redeem_redeem_u", "icon_more_integral_rules",
                           "icon_redeem_task_list_u", "icon_redeem_task_list_p", "icon_redeem_redeem_p",
                           "icon_redeem_ticket", "pic_popup_bg_reward_encourage", "icon_close_popup_reward_encourage"}) {
    EXPECT_FALSE(ImageStore::named(QString::fromLatin1(name)).isNull()) << name;
  }
}

}  // namespace
}  // namespace zq::test
