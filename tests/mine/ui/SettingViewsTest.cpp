// The settings family's head view (logged out and in, the account line's three sources,
// the buttons reaching the delegate) and the switch-or-arrow row (layout, the switch's
// change reaching the delegate, show calls that only ever un-hide).
#include <gtest/gtest.h>

#include "MineUiSupport.h"
#include "mine/ui/settings/ZQSettingHeadView.h"
#include "mine/ui/settings/ZQSettingItemCell.h"
#include "mine/ui/settings/ZQSettingsArt.h"
#include "models/ZQUser.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"
#include "screen/ui/ZQBaseVC.h"
#include "support/ArtTestSupport.h"

namespace zq::test::setting_views_test {
namespace {

// Notes the calls in the order they come, so one comparison covers which button was tapped, how
// often and in what order.
struct HeadRecorder : ZQSettingHeadViewDelegate {
  QStringList calls;
  void settingHeadViewWillLogin(ZQSettingHeadView*) override { calls << QStringLiteral("login"); }
  void settingHeadViewWillRegister(ZQSettingHeadView*) override { calls << QStringLiteral("register"); }
};

struct SwitchRecorder : ZQSettingItemCellDelegate {
  QList<bool> values;
  void switcherValueChanged(ui::Switch* s) override { values << s->isOn(); }
};

class SettingViewsTest : public MineUiTest {
 protected:
  // Gives the tests a plain view that is on screen; a view placed in it can be laid out and tapped
  // like any other.
  ui::View* host() {
    auto* root = new ZQBaseVC;
    showRoot(root);
    return root->view();
  }
};

TEST(SettingHeadAccount, TheAccountLineComesFromAnEmailAccountTheEmailOrSaysNone) {
  struct Case {
    const char* account;
    const char* email;
    const char* shown;
  };
  const Case cases[] = {
      {"reader.one+tag@mail-box.cn", "other@x.com", "reader.one+tag@mail-box.cn"},
      {"demo", "safe@example.com", "safe@example.com"},
      {"name@host", "", "尚未设置安全邮箱"},  // no dot and ending: not an address
      {"a@b.toolong", "", "尚未设置安全邮箱"},
      {"demo", "", "尚未设置安全邮箱"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    ZQUser user;
    user.account = QString::fromUtf8(c.account);
    user.email = QString::fromUtf8(c.email);
    EXPECT_EQ(ZQSettingHeadView::accountTextOf(user), QString::fromUtf8(c.shown));
  }
}

TEST_F(SettingViewsTest, HeadViewFollowsTheLoginStateAndItsButtonsReachTheDelegate) {
  ui::View* root = host();
  auto* head = new ZQSettingHeadView(QRectF(0, 100, 375, ZQSettingHeadView::kHeight));
  // The head view is given the address of this local, so the recorder must live as long as taps
  // can reach it.
  HeadRecorder recorder;
  head->setDelegate(&recorder);
  root->addSubview(head);
  driver->settle();
  // No state has been set yet: a new head view starts logged out, with login and register showing
  // and the user's parts hidden.
  EXPECT_FALSE(head->noLoginLabel()->isHidden());
  EXPECT_FALSE(head->loginButton()->isHidden());
  EXPECT_FALSE(head->registerButton()->isHidden());
  EXPECT_TRUE(head->switchButton()->isHidden());
  EXPECT_TRUE(head->nickNameLabel()->isHidden());
  EXPECT_EQ(head->picture()->frame(), QRectF(12, 12, 60, 60));
  saveMine(QStringLiteral("setting-head-logged-out.png"));
  ASSERT_TRUE(driver->tap(head->loginButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->tap(head->registerButton())) << driver->lastFailure().toStdString();

  auto user = std::make_shared<ZQUser>();
  // Only the account is filled in, so the name line has to fall back on it and both labels show
  // the same text.
  user->account = QStringLiteral("reader@dunecast.com");
  head->showContentInLogin(true, user);
  driver->settle();
  // No nickname: the account stands in for it.
  EXPECT_EQ(head->nickNameLabel()->text(), QStringLiteral("reader@dunecast.com"));
  EXPECT_EQ(head->accountLabel()->text(), QStringLiteral("reader@dunecast.com"));
  EXPECT_TRUE(head->loginButton()->isHidden());
  EXPECT_TRUE(head->noLoginLabel()->isHidden());
  EXPECT_FALSE(head->switchButton()->isHidden());
  EXPECT_EQ(head->switchButton()->frame().size(), QSizeF(74, 28));
  ASSERT_TRUE(driver->tap(head->switchButton())) << driver->lastFailure().toStdString();
  // The switch button has no call of its own; it reports a login just as the login button does,
  // hence the second login at the end.
  EXPECT_EQ(recorder.calls, (QStringList{"login", "register", "login"}));
  user->nickname = QStringLiteral("小鲸鱼");
  // Refreshes the texts of a user already shown; a nickname, once there, takes the place of the
  // account.
  head->showLoginUser(user);
  EXPECT_EQ(head->nickNameLabel()->text(), QStringLiteral("小鲸鱼"));
  saveMine(QStringLiteral("setting-head-logged-in.png"));
  // Going back to logged out needs no user, so null is passed here.
  head->showContentInLogin(false, nullptr);
  EXPECT_FALSE(head->loginButton()->isHidden());
  EXPECT_TRUE(head->accountLabel()->isHidden());
}

TEST_F(SettingViewsTest, ItemRowPlacesItsPartsAndReportsTheSwitch) {
  ui::View* root = host();
  auto* row = new ZQSettingItemCell(ui::TableViewCell::Style::Default, QStringLiteral("item"));
  row->setFrame(QRectF(0, 100, 375, 60));
  SwitchRecorder recorder;
  row->setDelegate(&recorder);
  root->addSubview(row);
  row->settingLabel()->setText(QStringLiteral("夜间模式"));
  row->summaryLabel()->setText(QStringLiteral("降低屏幕亮度"));
  row->layoutIfNeeded();
  EXPECT_EQ(row->settingLabel()->frame(), QRectF(16, 10, 230, 17));
  EXPECT_EQ(row->summaryLabel()->frame(), QRectF(16, 36, 230, 12));
  // The switch keeps 16 from the right edge, so it starts at 375 - 16 - 46 = 313, and is centred:
  // (60 - 24) / 2 = 18.
  EXPECT_EQ(row->switcher()->frame(), QRectF(375 - 16 - 46, 18, 46, 24));
  // The arrow has the same right margin and starts at 350, within the 313 to 359 of the switch, so
  // showing both would draw one over the other.
  EXPECT_EQ(row->moreImageView()->frame(), QRectF(375 - 16 - 9, 22.5, 9, 15));
  EXPECT_EQ(row->bottomLine2()->frame().bottom(), 60);
  // Both start hidden; false never hides what true showed.
  EXPECT_TRUE(row->switcher()->isHidden());
  EXPECT_TRUE(row->moreImageView()->isHidden());
  row->showMoreImage(false);
  EXPECT_TRUE(row->moreImageView()->isHidden());
  row->showSwitcher(true);
  row->showSwitcher(false);
  // A reused row therefore keeps its switch after showSwitcher(false); hiding it has to be done on
  // the switch itself.
  EXPECT_FALSE(row->switcher()->isHidden());
  driver->settle();
  ASSERT_TRUE(driver->tap(row->switcher())) << driver->lastFailure().toStdString();
  driver->settle();
  // The switch starts off, so one tap turns it on, and the delegate hears of it exactly once. The
  // showSwitcher calls before it report nothing.
  EXPECT_EQ(recorder.values, QList<bool>{true});
  saveMine(QStringLiteral("setting-item-row.png"));
}

TEST(SettingsArt, EveryNameOfTheTableIsDrawn) {
  // The table has to be registered before it can be looked up by its name in the next step.
  registerSettingsArt();
  expectArtTableDrawn(QStringLiteral("settings"));
}

}  // namespace
}  // namespace zq::test::setting_views_test
