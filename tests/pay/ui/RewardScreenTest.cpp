// The tipping page: the amounts from the strategies, a custom amount through the pop-up,
// the tip button's title and colour from the pay type and the coins, the pay-type list,
// the message panel and the header lifted over the keyboard on the smallest phones.
#include "RewardTestSupport.h"
#include "pay/ui/ZQRewardUserListCell.h"
#include "pay/ui/ZQRewardUserListView.h"
#include "support/PicturesArrived.h"
#include "pay/ui/ZQTextInputAlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Render.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "social/ui/comments/ZQWriteCommentView.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQItemSelectAlertController.h"

namespace zq::test::reward_screen_test {
namespace {

constexpr qint64 kBook = 101;

class RewardScreenTest : public RewardTest {
 protected:
  static QStringList titles(ZQRewardViewController* page) {
    QStringList out;
    for (ui::Button* b : page->moneyButtons()) out << b->titleForState(ui::StateNormal);
    return out;
  }
  static int selected(ZQRewardViewController* page) {
    for (int i = 0; i < page->moneyButtons().size(); ++i)
      if (page->moneyButtons().at(i)->isSelected()) return i;
    return -1;
  }
  static QString tip(ZQRewardViewController* page) { return page->rewardButton()->titleForState(ui::StateNormal); }
  static QColor tipColor(ZQRewardViewController* page) { return page->rewardButton()->backgroundColor(); }
  ZQTextInputAlertController* popup(ZQRewardViewController* page) const {
    for (ui::ViewController* child : page->childViewControllers())
      if (auto* p = qobject_cast<ZQTextInputAlertController*>(child)) return p;
    return nullptr;
  }
  // Opens the custom amount pop-up, types `text` and confirms; the top tips shown on the way.
  void typeCustom(ZQRewardViewController* page, const QString& text) {
    ASSERT_TRUE(driver->tap(page->moneyButtons().at(5)));
    driver->settle();
    ZQTextInputAlertController* p = popup(page);
    ASSERT_TRUE(p);
    ASSERT_EQ(driver->focusedField(), p->textFeild());
    driver->clear();
    driver->type(text);
    ASSERT_TRUE(driver->tap(p->confirmButton()));
    driver->settle();
    EXPECT_FALSE(popup(page));
  }
};

TEST_F(RewardScreenTest, AmountButtonsFollowTheStrategies) {
  struct Case {
    const char* name;
    QString list, def;
    QStringList titles;
    int selected;
  };
  const QString custom = QStringLiteral("自定义");
  const QList<Case> cases = {
      {"five, default third", "1,5,10,20,50", "10", {"1元", "5元", "10元", "20元", "50元", custom}, 2},
      {"default not listed", "1,5,10,20,50", "3", {"1元", "5元", "10元", "20元", "50元", custom}, 0},
      // The server's list must hold five: otherwise the built-in one replaces it.
      {"four", "1,2,3,4", "10", {"5元", "10元", "50元", "100元", "500元", custom}, 1},
      {"six", "1,2,3,4,5,6", "10", {"5元", "10元", "50元", "100元", "500元", custom}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storeStrategies({{"RewardNum", c.list}, {"RewardDefNum", c.def}});
    auto* page = openReward(4, kBook);
    EXPECT_EQ(titles(page), c.titles);
    EXPECT_EQ(selected(page), c.selected);
    EXPECT_EQ(tip(page), QStringLiteral("打赏%1").arg(c.titles.at(c.selected)));
    nav()->popViewController(false);
    driver->settle();
  }
  // The built-in list as it stands: 5, 10, 50, 100, 500 with 10 chosen.
  storeStrategies({});
  auto* page = openReward(4, kBook);
  EXPECT_EQ(selected(page), 1);
  EXPECT_EQ(tip(page), "打赏10元");
  ASSERT_TRUE(driver->tap(page->moneyButtons().at(3)));
  EXPECT_EQ(selected(page), 3);
  EXPECT_EQ(tip(page), "打赏100元");
}

TEST_F(RewardScreenTest, CustomAmountIsCheckedWhileTypedAndOnConfirm) {
  storeStrategies({{"RewardMaxNum", "500"}});
  storePayType(1);
  auto* page = openReward(4, kBook);
  ASSERT_EQ(selected(page), 1);
  struct Case {
    QString typed;
    QString topTip;  // shown while typing, empty for none
    bool accepted;
  };
  const QList<Case> cases = {
      {"600", "单次打赏不能超过 500 哦", false},
      {"0", "金额数值有误", false},
      {"05", "金额数值有误", false},
      // Beyond the 64-bit range: too much, never a tip of 0.
      {"1234567890123456789012345678901234567890", "单次打赏不能超过 500 哦", false},
      {"", "", false},
      {"300", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    typeCustom(page, c.typed);
    if (HasFatalFailure()) return;
    if (!c.topTip.isEmpty()) {
      EXPECT_TRUE(driver->findByText(c.topTip)) << c.topTip.toStdString();
    }
    EXPECT_EQ(selected(page), c.accepted ? 5 : 1);
    EXPECT_EQ(tip(page), c.accepted ? "打赏300元" : "打赏10元");
  }
  EXPECT_EQ(page->moneyButtons().at(5)->titleForState(ui::StateNormal), "300元");
  // Opening the pop-up again starts with the amount chosen before.
  ASSERT_TRUE(driver->tap(page->moneyButtons().at(5)));
  driver->settle();
  ASSERT_TRUE(popup(page));
  EXPECT_EQ(popup(page)->textFeild()->text(), "300");
  EXPECT_EQ(popup(page)->textFeild()->keyboardType(), ui::TextField::KeyboardType::NumberPad);
  // The tips of the refused amounts go after their time.
  driver->advance(5000);
  EXPECT_FALSE(driver->findByText(QStringLiteral("单次打赏不能超过 500 哦")));
  save("reward-custom-popup-375");
}

TEST_F(RewardScreenTest, WithoutAMaximumNoCustomAmountIsValid) {
  storeStrategies({{"RewardMaxNum", "0"}});
  auto* page = openReward(4, kBook);
  typeCustom(page, "abc");
  typeCustom(page, "20");
  EXPECT_FALSE(driver->findByText(QStringLiteral("金额数值有误")));
  EXPECT_EQ(selected(page), 1);
  // "abc" as a maximum reads as 0 as well.
  nav()->popViewController(false);
  storeStrategies({{"RewardMaxNum", "abc"}});
  page = openReward(4, kBook);
  EXPECT_EQ(page->viewModel()->maxRewardMoney(), 0);
  EXPECT_FALSE(page->isInputMoneyAmountStrValid("1"));
}

TEST_F(RewardScreenTest, UnreadableAmountsPayNothing) {
  storeStrategies({{"RewardNum", "a,b,,,"}, {"RewardDefNum", "b"}, {"RewardMaxNum", "abc"}});
  storePayType(1);
  auto* page = openReward(4, kBook);
  EXPECT_EQ(titles(page), (QStringList{"a元", "b元", "元", "元", "元", "自定义"}));
  EXPECT_EQ(selected(page), 1);
  EXPECT_EQ(tip(page), "打赏0元");
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  settleRequests();
  EXPECT_FALSE(page->isPaying());
  EXPECT_TRUE(received(QStringLiteral("/zzharu/tradeclient/order.action")).isEmpty());
  // A 40-digit preset holds at the largest amount instead of wrapping round.
  nav()->popViewController(false);
  storeStrategies({{"RewardNum", "1234567890123456789012345678901234567890,2,3,4,5"}, {"RewardDefNum", "2"}});
  page = openReward(4, kBook);
  ASSERT_TRUE(driver->tap(page->moneyButtons().at(0)));
  EXPECT_EQ(tip(page), QStringLiteral("打赏%1元").arg(std::numeric_limits<qint64>::max()));
  EXPECT_EQ(page->getRewardPrice(), std::numeric_limits<qint64>::max());
}

TEST_F(RewardScreenTest, CoinsTurnTheButtonRedWhenTheyDoNotReach) {
  storeStrategies({{"RewardNum", "2,5,10,50,100"}, {"RewardDefNum", "5"}});
  storePayType(2);
  setCoins(30);  // 10 coins a yuan
  auto* page = openReward(4, kBook);
  EXPECT_EQ(tip(page), "墨鲸币余额不足,先去充值");
  EXPECT_EQ(tipColor(page), QColor(244, 53, 48));
  EXPECT_EQ(page->getRewardPrice(), 0);
  save("reward-coins-red-375");
  ASSERT_TRUE(driver->tap(page->moneyButtons().at(0)));
  EXPECT_EQ(tip(page), "打赏2元");
  EXPECT_EQ(tipColor(page), QColor(243, 156, 17));
  EXPECT_EQ(page->getRewardPrice(), 2);
  // Exactly enough is enough: 20 coins for 2 yuan.
  setCoins(20);
  page->updateRewardMoneyAmount();
  EXPECT_EQ(tip(page), "打赏2元");
  setCoins(19.9);
  page->updateRewardMoneyAmount();
  EXPECT_EQ(tip(page), "墨鲸币余额不足,先去充值");
  // A recharge seen on return.
  setCoins(1000);
  ASSERT_TRUE(driver->tap(page->moneyButtons().at(4)));
  EXPECT_EQ(tip(page), "打赏100元");
  // Nobody logged in: the balance plays no part.
  setCoins(0);
  becomeUser(kAnonymousUserId);
  page->updateRewardMoneyAmount();
  EXPECT_EQ(tip(page), "打赏100元");
}

TEST_F(RewardScreenTest, PayTypeLineAndList) {
  wechat->setInstalled(true);
  storePayType(0);
  auto* page = openReward(2, 201);
  EXPECT_EQ(page->rewardTypeLabel()->text(), "使用微信支付打赏，");
  ASSERT_TRUE(driver->tap(page->switchRewardTypeBtn()));
  driver->settle();
  ZQItemSelectAlertController* picker = nullptr;
  for (ui::ViewController* child : page->childViewControllers())
    if (auto* p = qobject_cast<ZQItemSelectAlertController*>(child)) picker = p;
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->textOptions(), (QStringList{"微信支付", "支付宝支付", "墨鲸币余额"}));
  EXPECT_EQ(picker->selectedIndex(), 0);
  save("reward-paytype-list-375");
  ASSERT_TRUE(driver->tapText(QStringLiteral("墨鲸币余额")));
  ASSERT_TRUE(driver->tap(picker->confirmButton()));
  driver->settle();
  EXPECT_EQ(page->rewardTypeLabel()->text(), "使用墨鲸币支付打赏，");
  EXPECT_EQ(storedPayType()->toLongLong(), 2);

  // WeChat Pay stored, WeChat since removed: the line keeps it, the list offers the rest
  // with nothing marked, and confirming with nothing marked changes nothing.
  nav()->popViewController(false);
  storePayType(0);
  wechat->setInstalled(false);
  page = openReward(2, 201);
  EXPECT_EQ(page->rewardTypeLabel()->text(), "使用微信支付打赏，");
  ASSERT_TRUE(driver->tap(page->switchRewardTypeBtn()));
  driver->settle();
  picker = nullptr;
  for (ui::ViewController* child : page->childViewControllers())
    if (auto* p = qobject_cast<ZQItemSelectAlertController*>(child)) picker = p;
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->textOptions(), (QStringList{"支付宝支付", "墨鲸币余额"}));
  EXPECT_EQ(picker->selectedIndex(), -1);
  ASSERT_TRUE(driver->tap(picker->confirmButton()));
  driver->settle();
  EXPECT_EQ(page->viewModel()->payType(), 0);
  EXPECT_EQ(page->rewardTypeLabel()->text(), "使用微信支付打赏，");

  // Outside payment switched off: the line is hidden and coins are forced.
  nav()->popViewController(false);
  runVersion("2.4.1");
  page = openReward(2, 201);
  EXPECT_TRUE(page->rewardTypeHolder()->isHidden());
  EXPECT_EQ(page->viewModel()->payType(), 2);
}

TEST_F(RewardScreenTest, MessagePanel) {
  auto* page = openReward(4, kBook);
  auto panelOpen = [&]() -> ZQWriteCommentView* {
    EXPECT_TRUE(driver->tap(page->leaveMsgTextField()));
    driver->settle();
    return page->writeCommentView();
  };
  // Typed as the user types it: the panel keeps the text within its limit as it changes.
  auto send = [&](ZQWriteCommentView* panel, const QString& text) {
    ASSERT_EQ(driver->focusedTextView(), panel->commentTextView());
    panel->commentTextView()->setText(QString());
    if (!text.isEmpty()) driver->paste(text);
    driver->pressReturn();
    driver->settle();
  };
  ZQWriteCommentView* panel = panelOpen();
  ASSERT_TRUE(panel);
  EXPECT_FALSE(page->leaveMsgTextField()->isFirstResponder());
  EXPECT_EQ(panel->maxCharaterLimit(), 50);
  EXPECT_EQ(panel->minCharaterLimit(), 0);
  EXPECT_EQ(panel->placeHolder(), "留言鼓励");
  save("reward-message-panel-375");

  struct Case {
    QString text;
    QString alert;  // empty: accepted
    QString button;
    QString picture;  // saved once the field shows the message
  };
  const QList<Case> cases = {
      {QStringLiteral("加油\U0001F600"), "目前暂不支持表情字符，请重新输入", "知道了", ""},
      {QString(51, QLatin1Char('a')), "", "", ""},  // the panel itself cuts it back to 50
      // Two lines: the one-line field keeps the break and draws it as a space.
      {QStringLiteral("声音好听\n期待更新"), "", "", "reward-message-two-lines-375"},
      {QStringLiteral("声音好听"), "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    if (!page->writeCommentView()) panel = panelOpen();
    ASSERT_TRUE(panel);
    const QString before = page->leaveMsgTextField()->text();
    send(panel, c.text);
    if (!c.alert.isEmpty()) {
      ASSERT_TRUE(driver->findByText(c.alert));
      EXPECT_TRUE(page->writeCommentView());
      EXPECT_EQ(page->leaveMsgTextField()->text(), before);
      ASSERT_TRUE(driver->tapText(c.button));
      driver->settle();
    } else {
      EXPECT_FALSE(page->writeCommentView());
      EXPECT_EQ(page->leaveMsgTextField()->text(), c.text.left(50));
    }
    if (!c.picture.isEmpty()) {
      driver->advance(5000);  // the earlier case's tip fades
      save(c.picture);
    }
  }
  // The panel opens with the message; an empty text is accepted and empties it.
  panel = panelOpen();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->commentTextView()->text(), "声音好听");
  send(panel, QString());
  EXPECT_FALSE(page->writeCommentView());
  EXPECT_EQ(page->leaveMsgTextField()->text(), "");
  // The clear button empties the field.
  page->leaveMsgTextField()->setText("x");
  EXPECT_FALSE(page->textFieldShouldClear(page->leaveMsgTextField()));
  EXPECT_EQ(page->leaveMsgTextField()->text(), "");
}

// Notes whether it was drawn inside a clip by a path.
class ClipProbe : public ui::View {
 public:
  using View::View;
  void drawRect(QPainter&, const QRectF&) override { insidePathClip = ui::drawingInsidePathClip(); }
  bool insidePathClip = false;
};

// The message field's rounded holder only strokes its outline: the field keeps its
// placeholder, pencil, a long message (cut with "…") and its clear button clear of the
// corners, so the page looks pixel for pixel as with the holder clipping to its outline,
// on every phone, and the field is not drawn through that outline.
TEST_F(RewardScreenTest, MessageFieldLooksTheSameWithoutItsHolderClipping) {
  const QList<std::pair<QString, DeviceProfile>> phones = {{"320x480", DeviceProfile::phone320x480()},
                                                           {"375x667", DeviceProfile::phone375x667()},
                                                           {"414x736", DeviceProfile::phone414x736()}};
  for (const auto& [name, profile] : phones) {
    SCOPED_TRACE(name.toStdString());
    useProfile(profile);
    auto* page = openReward(4, kBook);
    ui::TextField* field = page->leaveMsgTextField();
    ui::View* holder = field->superview();
    auto* probe = new ClipProbe(QRectF(field->bounds().center(), QSizeF(1, 1)));
    field->addSubview(probe);
    for (const QString& message : {QString(), QStringLiteral("加油！").repeated(20)}) {
      field->setText(message);
      const QImage shown = ui::renderView(page->view(), 2, true);
      EXPECT_FALSE(probe->insidePathClip) << "message " << message.size();
      holder->setClipsToBounds(true);
      const QImage clipped = ui::renderView(page->view(), 2, true);
      holder->setClipsToBounds(false);
      EXPECT_TRUE(probe->insidePathClip);
      EXPECT_EQ(shown, clipped) << "message " << message.size();
    }
    nav()->popViewController(false);
    driver->settle();
  }
}

TEST_F(RewardScreenTest, HeaderRisesOverTheKeyboardOnlyOnTheSmallestPhones) {
  for (const auto& [name, profile, lifts] : {std::tuple{"320x480", DeviceProfile::phone320x480(), true},
                                             std::tuple{"320x568", DeviceProfile::phone320x568(), false}}) {
    SCOPED_TRACE(name);
    useProfile(profile);
    auto* page = openReward(4, kBook);
    const double headerY = page->greenBackgroundView()->frame().y();
    ASSERT_TRUE(driver->tap(page->moneyButtons().at(5)));
    driver->settle();
    ASSERT_TRUE(ui::Keyboard::shared().isVisible());
    EXPECT_EQ(page->headerTopOffset(), lifts ? -90 : 0);
    EXPECT_EQ(page->greenBackgroundView()->frame().y(), headerY - (lifts ? 90 : 0));
    save(QStringLiteral("reward-keyboard-%1").arg(QLatin1String(name)));
    if (auto* w = page->view()->window()) w->endEditing(true);
    driver->settle();
    EXPECT_EQ(page->headerTopOffset(), 0);
  }
}

// The supporters of a book are people of the demo world: each shows under the avatar the
// build draws for them, none under the placeholder.
TEST_F(RewardScreenTest, TheSupportersShowTheirOwnAvatars) {
  auto* page = openReward(4, kBook);
  ZQRewardUserListView* strip = page->rewardListView();
  ASSERT_TRUE(driver->runUntil([&] { return !strip->rewardRecordList().isEmpty(); }));
  ASSERT_TRUE(picturesArrived(*driver));
  driver->advance(1000);  // the avatars' fade
  driver->settle();
  int shown = 0;
  for (auto* cell : driver->findAll<ZQRewardUserListCell>(strip)) {
    if (cell->enableMoreType() || !driver->isVisibleOnScreen(cell)) continue;
    const auto record = std::dynamic_pointer_cast<ZQRewardRecord>(cell->dataSource());
    ASSERT_TRUE(record);
    SCOPED_TRACE(record->userNick.toStdString());
    EXPECT_TRUE(record->userCover.endsWith(QStringLiteral("/files/images/people/%1.png").arg(record->userId)));
    const ui::Image avatar = cell->portraitImageView()->image();
    EXPECT_FALSE(avatar.isNull());
    EXPECT_NE(avatar.name(), QStringLiteral("avatar-default"));
    ++shown;
  }
  EXPECT_GE(shown, 5);
  save("reward-supporters-375");
}

TEST_F(RewardScreenTest, PagePngsOnEveryPhone) {
  const QList<std::pair<QString, DeviceProfile>> phones = {{"320x480", DeviceProfile::phone320x480()},
                                                           {"320x568", DeviceProfile::phone320x568()},
                                                           {"375x667", DeviceProfile::phone375x667()},
                                                           {"414x736", DeviceProfile::phone414x736()}};
  for (const auto& [name, profile] : phones) {
    SCOPED_TRACE(name.toStdString());
    useProfile(profile);
    for (qint64 type : {0, 1, 2}) {
      storePayType(type);
      auto* page = openReward(4, kBook);
      EXPECT_FALSE(page->rewardListView()->isHidden());
      // The layout stays inside the screen: the strip under the tip button.
      const QRectF tipFrame = page->rewardButton()->frame();
      const QRectF strip = page->rewardListView()->superview()->frame();
      EXPECT_LE(tipFrame.bottom(), strip.top()) << name.toStdString();
      EXPECT_LE(strip.bottom(), profile.height);
      save(QStringLiteral("reward-page-%1-paytype%2").arg(name).arg(type));
      nav()->popViewController(false);
      driver->settle();
    }
  }
}

}  // namespace
}  // namespace zq::test::reward_screen_test
