// Paying a tip from the tipping page, against the local service and the WeChat and
// Alipay stand-ins: the order sent, the coin confirmation, the results and their texts,
// the coins, the notification, the supporter strip, and one payment at a time.
#include <QJsonDocument>
#include <QJsonObject>

#include "RewardTestSupport.h"
#include "models/ZQRewardRecord.h"
#include "pay/ui/ZQRewardUserListView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/testing/WindowDriver.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "social/ZQCommentNotifications.h"
#include "widgets/ui/dialogs/ZQConfirmActionController.h"

namespace zq::test::reward_pay_test {
namespace {

const QString kOrder = QStringLiteral("/zzharu/tradeclient/order.action");
const QString kCoin = QStringLiteral("/zzharu/tradeclient/coinPay.action");
const QString kWx = QStringLiteral("/zzharu/tradeclient/wxpayAppOrder.action");
const QString kAli = QStringLiteral("/zzharu/tradeclient/alipayAppOrder.action");
constexpr qint64 kBook = 101;
constexpr qint64 kProgramme = 201;
const QString kFailed = QStringLiteral("未成功支付,打赏失败");

class RewardPayTest : public RewardTest {
 protected:
  void SetUp() override {
    RewardTest::SetUp();
    storeStrategies({{"RewardNum", "2,5,10,50,100"}, {"RewardDefNum", "2"}});
    token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kZQRewardViewModelDidRewardEntity), nullptr,
        [this](const Notification& n) { announced << n.userInfo.value_or(QVariantMap()); });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObserver(token);
    RewardTest::TearDown();
  }
  ZQConfirmActionController* sheet(ZQRewardViewController* page) const {
    for (ui::ViewController* child : page->childViewControllers())
      if (auto* s = qobject_cast<ZQConfirmActionController*>(child)) return s;
    return nullptr;
  }
  ui::Button* sheetButton(ZQRewardViewController* page, const QString& title) const {
    ZQConfirmActionController* s = sheet(page);
    if (!s) return nullptr;
    for (ui::Button* b : s->actionButtons())
      if (b->titleForState(ui::StateNormal) == title) return b;
    return nullptr;
  }
  bool waitForOutcome(ZQRewardViewController* page) {
    return spinUntil([&] {
      driver->settle();
      return !page->isPaying();
    });
  }
  // Taps the tip button and, for coins, "确定打赏".
  void tip(ZQRewardViewController* page) {
    ASSERT_TRUE(driver->tap(page->rewardButton()));
    driver->settle();
    if (page->viewModel()->payType() == 2) {
      ui::Button* confirm = sheetButton(page, QStringLiteral("确定打赏"));
      ASSERT_TRUE(confirm);
      ASSERT_TRUE(driver->tap(confirm));
      driver->settle();
    }
  }

  void updatePayTypeTo(ZQRewardViewController* page, qint64 type) {
    page->updatePayType(type);
    page->updateRewardMoneyAmount();
  }

  ObserverToken token;
  QList<QVariantMap> announced;
};

TEST_F(RewardPayTest, CoinTipConfirmedPaysAndShowsTheTip) {
  storePayType(2);
  setCoins(100);
  auto* page = openReward(4, kBook);
  page->leaveMsgTextField()->setText(QStringLiteral("他说\"好听\"\n下一行"));
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  driver->settle();
  ASSERT_TRUE(sheet(page));
  EXPECT_EQ(sheet(page)->actionContollerTitle(), "确定打赏后将从你的账户余额中扣除20墨鲸币");
  EXPECT_EQ(sheet(page)->actionContollerDetail(), "(人民币1元=10墨鲸币)");
  save("reward-coin-sheet-375");
  // "取消" places no order.
  ASSERT_TRUE(driver->tap(sheetButton(page, QStringLiteral("取消"))));
  driver->settle();
  EXPECT_FALSE(sheet(page));
  EXPECT_EQ(int(received(kOrder).size()), 0);

  // The order is held at the service, so the paying state is seen before the payment ends
  // (both round trips can end inside the tap's own settling).
  holdNext(kOrder);
  tip(page);
  EXPECT_TRUE(page->isPaying());
  EXPECT_EQ(ui::ProgressHud::text(), "正在支付...");
  release(kOrder);
  ASSERT_TRUE(waitForOutcome(page));
  const QVariantMap order = lastParams(kOrder);
  EXPECT_TRUE(hasParams(order, {{"type", "28"}, {"id", "101"}, {"totalFee", "200"}, {"items", ""}}));
  const QJsonDocument attach = QJsonDocument::fromJson(order.value("attach").toString().toUtf8());
  EXPECT_EQ(attach.object(), (QJsonObject{{"leaveMsg", "他说\"好听\"\n下一行"}}));
  EXPECT_EQ(received(kCoin).size(), 1);
  EXPECT_EQ(ui::ProgressHud::text(), "打赏成功!");
  EXPECT_EQ(ui::ProgressHud::kind(), ui::ProgressHud::Kind::Image);
  save("reward-success-375");
  // 2 yuan at 10 coins a yuan.
  EXPECT_DOUBLE_EQ(currentUserCoin(), 80.0);
  EXPECT_EQ(page->leaveMsgTextField()->text(), "");
  ASSERT_EQ(announced.size(), 1);
  EXPECT_EQ(announced[0], (QVariantMap{{"entityId", kBook}, {"entityType", 4}, {"rewardAmount", 200},
                                       {"leaveMsg", "他说\"好听\"\n下一行"}}));
  // The user's own tip leads the strip.
  const auto& list = page->rewardListView()->rewardRecordList();
  ASSERT_FALSE(list.isEmpty());
  EXPECT_EQ(list.first()->userId, 3001u);
  EXPECT_EQ(list.first()->rewardAmount, 200u);
  EXPECT_EQ(list.size(), page->rewardListView()->maxListCount() - 1);
  EXPECT_EQ(page->rewardListView()->collectionView()->numberOfItemsInSection(0),
            int(page->rewardListView()->maxListCount()));
}

TEST_F(RewardPayTest, CoinSheetWritesFractionsExactly) {
  ZQSessionServices services;
  services.coinRatioText = [] { return std::optional<QString>(QStringLiteral("10.25")); };
  ZQUserManager::shareUserManager().setServices(services);
  storePayType(2);
  setCoins(1000);
  auto* page = openReward(4, kBook);
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  driver->settle();
  ASSERT_TRUE(sheet(page));
  // 2 yuan at 10.25 coins a yuan: 20.5 coins.
  EXPECT_EQ(sheet(page)->actionContollerTitle(), "确定打赏后将从你的账户余额中扣除20.5墨鲸币");
  EXPECT_EQ(sheet(page)->actionContollerDetail(), "(人民币1元=10.25墨鲸币)");
}

TEST_F(RewardPayTest, TapsThatPlaceNoOrder) {
  // Coins that do not reach: the recharge page.
  storePayType(2);
  setCoins(5);
  auto* page = openReward(4, kBook);
  ASSERT_EQ(page->rewardButton()->titleForState(ui::StateNormal), "墨鲸币余额不足,先去充值");
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  EXPECT_EQ(pages->recharges, 1);
  EXPECT_FALSE(sheet(page));
  // WeChat Pay without WeChat.
  updatePayTypeTo(page, 0);
  wechat->setInstalled(false);
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  EXPECT_EQ(shownTip().first, "你尚未安装微信,请切换其他支付方式进行打赏");
  // No network.
  updatePayTypeTo(page, 1);
  network->setStatus(NetworkInfo::NotReachable);
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  EXPECT_EQ(shownTip().first, "无可用网络，请检查您的网络!");
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  // Nobody logged in, whatever the pay type.
  becomeUser(kAnonymousUserId);
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  EXPECT_EQ(pages->logins, 1);
  driver->settle();
  EXPECT_EQ(int(received(kOrder).size()), 0);
  EXPECT_TRUE(alipay->calls().empty());
}

TEST_F(RewardPayTest, WeChatAndAlipayResults) {
  UrlOpener::setOpenableSchemes({"alipay"});
  struct Case {
    const char* name;
    qint64 payType;
    std::function<void()> answer;
    QString tip;  // empty: nothing but the progress indicator going away
    bool success;
  };
  const QList<Case> cases = {
      {"wechat paid", 0, [this] { wechat->respondPay(0); }, "", true},
      {"wechat cancelled", 0, [this] { wechat->respondPay(-2); }, kFailed, false},
      {"wechat failed", 0, [this] { wechat->respondPay(-1); }, kFailed, false},
      {"wechat back without result", 0,
       [this] {
         wechat->returnWithoutResult();
         driver->advance(300);
       },
       "", false},
      {"alipay paid", 1, [this] { alipay->respond(9000); }, "", true},
      {"alipay cancelled", 1, [this] { alipay->respond(6001); }, kFailed, false},
      {"alipay unknown", 1, [this] { alipay->respond(8000); }, "等待支付确认,稍后会提醒打赏结果", false},
      {"alipay failed", 1, [this] { alipay->respond(4000); }, kFailed, false},
  };
  setCoins(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    storePayType(c.payType);
    auto* page = openReward(2, kProgramme);
    const QString before = page->rewardButton()->titleForState(ui::StateNormal);
    announced.clear();
    const size_t sentWx = wechat->requests().size();
    ASSERT_TRUE(driver->tap(page->rewardButton()));
    EXPECT_FALSE(sheet(page));
    EXPECT_EQ(ui::ProgressHud::text(), "正在支付...");
    ASSERT_TRUE(spinUntil([&] {
      driver->settle();
      return c.payType == 0 ? wechat->requests().size() == sentWx + 1 : alipay->hasPendingPayment();
    }));
    c.answer();
    ASSERT_TRUE(waitForOutcome(page));
    EXPECT_TRUE(hasParams(lastParams(kOrder), {{"type", "29"}, {"id", "201"}, {"totalFee", "200"}, {"attach", ""}}));
    if (c.success) {
      EXPECT_EQ(ui::ProgressHud::text(), "打赏成功!");
      EXPECT_EQ(announced.size(), 1);
      ASSERT_FALSE(page->rewardListView()->rewardRecordList().isEmpty());
      EXPECT_EQ(page->rewardListView()->rewardRecordList().first()->rewardAmount, 200u);
    } else {
      EXPECT_FALSE(ui::ProgressHud::isVisible());
      EXPECT_TRUE(announced.isEmpty());
      const std::pair<QString, QString> expected =
          c.tip.isEmpty() ? std::pair<QString, QString>{} : std::pair<QString, QString>{c.tip, "icon_reward_failure_tips"};
      EXPECT_EQ(shownTip(), expected);
    }
    // A tip paid in a pay app spends no coins, and the button keeps its title.
    EXPECT_DOUBLE_EQ(currentUserCoin(), 100.0);
    EXPECT_EQ(page->rewardButton()->titleForState(ui::StateNormal), before);
    ui::ProgressHud::dismiss();
    nav()->popViewController(false);
    driver->advance(5000);  // the tip goes
  }
}

TEST_F(RewardPayTest, ServiceFailuresAndTheirTexts) {
  struct Case {
    qint64 entityType, entityId;
    QString failQuery;  // a scripted failure of the order, else the fixture's own reply
    QString text;
  };
  const QList<Case> cases = {
      {4, 5970, QString(), "打赏失败,待打赏的书籍已下线"},
      {2, 5971, QString(), "打赏失败,待打赏的节目已下线"},
      {2, 5972, QString(), "打赏失败,资源暂不接受打赏"},
      {4, kBook, "status=500", "系统繁忙,打赏失败,请稍后重试"},
  };
  storePayType(2);
  setCoins(100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entityId);
    if (!c.failQuery.isEmpty()) failNext(kOrder, c.failQuery);
    auto* page = openReward(c.entityType, c.entityId);
    page->leaveMsgTextField()->setText("留言");
    tip(page);
    ASSERT_TRUE(waitForOutcome(page));
    EXPECT_FALSE(ui::ProgressHud::isVisible());
    EXPECT_EQ(shownTip(), (std::pair<QString, QString>{c.text, "icon_reward_failure_tips"}));
    // Everything stays for another try.
    EXPECT_EQ(page->leaveMsgTextField()->text(), "留言");
    EXPECT_DOUBLE_EQ(currentUserCoin(), 100.0);
    EXPECT_TRUE(announced.isEmpty());
    nav()->popViewController(false);
    driver->advance(5000);  // the tip goes
  }
  EXPECT_TRUE(received(kCoin).isEmpty());
}

TEST_F(RewardPayTest, NoNetworkWhenTheFailureArrives) {
  storePayType(1);
  auto* page = openReward(4, 5970);
  holdNext(kOrder);  // the refusal comes back only once the network is gone
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  network->setStatus(NetworkInfo::NotReachable);
  release(kOrder);
  ASSERT_TRUE(waitForOutcome(page));
  EXPECT_EQ(shownTip().first, "无可用网络，请检查您的网络!");
}

// The device still has its network, but the service cannot be reached (stopped, or the
// port refuses): for the user that is a lost network, not a busy service.
TEST_F(RewardPayTest, AServiceThatCannotBeReachedReadsAsNoNetwork) {
  storePayType(2);
  setCoins(100);
  auto* page = openReward(4, kBook);
  page->leaveMsgTextField()->setText("留言");
  const QString dead = QStringLiteral("127.0.0.1:%1").arg(closedPort());
  startRoles(dead, dead, dead);
  tip(page);
  ASSERT_TRUE(waitForOutcome(page));
  EXPECT_FALSE(ui::ProgressHud::isVisible());
  EXPECT_EQ(shownTip(), (std::pair<QString, QString>{"无可用网络，请检查您的网络!", "wifi_home"}));
  EXPECT_EQ(page->leaveMsgTextField()->text(), "留言");
  EXPECT_DOUBLE_EQ(currentUserCoin(), 100.0);
  EXPECT_TRUE(announced.isEmpty());
}

// Double-clicked at the desktop, the tip button opens its coin sheet once: the second
// click meets the sheet while it slides in and neither closes it nor chooses for the user.
TEST_F(RewardPayTest, ADoubleClickOpensTheCoinSheetOnce) {
  ui::Animator::setMode(ui::Animator::Mode::Timed);
  struct InstantAgain {
    ~InstantAgain() { ui::Animator::setMode(ui::Animator::Mode::Instant); }
  } instantAgain;
  storePayType(2);
  setCoins(100);
  auto* page = openReward(4, kBook);
  ui::WindowDriver win(*driver);
  ASSERT_TRUE(win.doubleTap(page->rewardButton())) << win.lastFailure().toStdString();
  driver->advance(1000);
  ASSERT_TRUE(sheet(page)) << "the second click closed the sheet";
  EXPECT_FALSE(sheet(page)->isAppearing());
  int sheets = 0;
  for (ui::ViewController* child : page->childViewControllers())
    sheets += qobject_cast<ZQConfirmActionController*>(child) ? 1 : 0;
  EXPECT_EQ(sheets, 1);
  EXPECT_EQ(int(received(kOrder).size()), 0);
  // Once it stands, its buttons and the dark area work as before.
  ASSERT_TRUE(win.tap(sheetButton(page, QStringLiteral("取消")))) << win.lastFailure().toStdString();
  driver->advance(1000);
  EXPECT_FALSE(sheet(page));
  EXPECT_EQ(int(received(kOrder).size()), 0);
}

TEST_F(RewardPayTest, ASecondTapWhilePayingIsRefused) {
  storePayType(0);
  auto* page = openReward(2, kProgramme);
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return wechat->requests().size() == 1;
  }));
  ASSERT_TRUE(page->isPaying());
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  driver->settle();
  EXPECT_EQ(int(received(kOrder).size()), 1);
  EXPECT_EQ(wechat->requests().size(), 1u);
  wechat->respondPay(0);
  ASSERT_TRUE(waitForOutcome(page));
  EXPECT_EQ(announced.size(), 1);
  // The outcome frees the button: the next tap pays again.
  ASSERT_TRUE(driver->tap(page->rewardButton()));
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return wechat->requests().size() == 2;
  }));
  wechat->returnWithoutResult();
  driver->advance(300);
  ASSERT_TRUE(waitForOutcome(page));
  EXPECT_EQ(int(received(kOrder).size()), 2);
}

}  // namespace
}  // namespace zq::test::reward_pay_test
