// The login gate, the user shortcuts and the extra user information record.
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <gtest/gtest.h>

#include "account/CheckAccountLogin.h"
#include "models/ZQUserExtralInfo.h"
#include "account/ZQUserManager.h"
#include "models/ZQUser.h"

namespace zq {
namespace {

// Checks that actions needing an account wait for a login, using fakes in place of the login
// screen and the pages. For an anonymous user the gate hands its callback to the login presenter,
// which stores it until the test plays the outcome by calling pending. A successful login is
// played in two steps: becomeUser switches the active user, then pending(true) reports it. The
// last test stands apart and parses the extra user information reply.
class FakePresenter : public ZQLoginPresenter {
 public:
  void presentLoginFrom(QObject* screen, std::function<void(bool)> dismissed) override {
    presentedFrom = screen;
    // Stored and not run, so a test can change the user or destroy the screen before the login
    // ends. A later presentation replaces it.
    pending = std::move(dismissed);
  }
  QObject* presentedFrom = nullptr;
  std::function<void(bool)> pending;
};

// Records which page was opened from which screen.
class FakePages : public ZQRewardPresenter, public ZQCoinPurchasePresenter, public ZQVIPPurchasePresenter {
 public:
  void pushRewardFrom(QObject* screen, qint64 entityType, qint64 entityId) override {
    opened.push_back({screen, QStringLiteral("reward %1 %2").arg(entityType).arg(entityId)});
  }
  void pushCoinPurchaseFrom(QObject* screen) override { opened.push_back({screen, QStringLiteral("coins")}); }
  void pushVIPPurchaseFrom(QObject* screen) override { opened.push_back({screen, QStringLiteral("vip")}); }
  // Kept in order of opening; the screen pointers are compared by identity.
  std::vector<std::pair<QObject*, QString>> opened;
};

// Carries the flag that the gate and the page jumps set on screens implementing this interface; a
// plain QObject has none.
class DetailScreen : public QObject, public ZQDidPresentAware {
 public:
  void setDidPresentVC(bool value) override { didPresent = value; }
  bool didPresent = false;
};

class LoginGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    presenter = std::make_shared<FakePresenter>();
    setLoginPresenter(presenter);
    // One object stands behind three presenters, so a single list shows the order across the
    // different pages.
    pages = std::make_shared<FakePages>();
    setRewardPresenter(pages);
    setCoinPurchasePresenter(pages);
    setVIPPurchasePresenter(pages);
    // The user manager is shared by the whole process, so a user left by an earlier test would
    // otherwise decide the first check.
    ZQUserManager::shareUserManager().forgetInMemorySession();
  }
  void TearDown() override {
    setLoginPresenter(nullptr);
    setRewardPresenter(nullptr);
    setCoinPurchasePresenter(nullptr);
    setVIPPurchasePresenter(nullptr);
    ZQUserManager::shareUserManager().forgetInMemorySession();
  }
  static void becomeUser(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    // Read back by the fee type check for a logged-in user.
    user->feeType = 3;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  std::shared_ptr<FakePresenter> presenter;
  std::shared_ptr<FakePages> pages;
};

TEST_F(LoginGateTest, AnonymousUserIsAskedToLogInAndTheActionContinuesAfterIt) {
  becomeUser(kAnonymousUserId);
  DetailScreen screen;
  std::vector<bool> outcomes;
  // False here means the action is postponed: the callback has not run yet and waits for the login
  // screen's result.
  EXPECT_FALSE(checkloginWithVC(&screen, [&](bool ok) { outcomes.push_back(ok); }));
  EXPECT_EQ(presenter->presentedFrom, &screen);
  EXPECT_TRUE(screen.didPresent);
  EXPECT_TRUE(outcomes.empty());
  becomeUser(2001);
  presenter->pending(true);
  EXPECT_EQ(outcomes, std::vector<bool>{true});

  // Backing out of the login screen gives NO, once.
  becomeUser(kAnonymousUserId);
  // Emptied so that comparing with a single false also proves the callback ran just once.
  outcomes.clear();
  EXPECT_FALSE(checkloginWithVC(&screen, [&](bool ok) { outcomes.push_back(ok); }));
  presenter->pending(false);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
  // An anonymous user has an id but no login id, so the two shortcuts differ.
  EXPECT_EQ(currentLoginUserId(), std::nullopt);
  EXPECT_EQ(currentUserId(), kAnonymousUserId);
}

TEST_F(LoginGateTest, LoggedInUserPassesAtOnce) {
  becomeUser(2001);
  QObject plain;  // a screen without the flag is left alone
  std::vector<bool> outcomes;
  EXPECT_TRUE(checkloginWithVC(&plain, [&](bool ok) { outcomes.push_back(ok); }));
  EXPECT_EQ(outcomes, std::vector<bool>{true});
  EXPECT_EQ(presenter->presentedFrom, nullptr);
  EXPECT_EQ(currentLoginUserId(), 2001);
  EXPECT_EQ(currentUserFeeType(), 3);
}

TEST_F(LoginGateTest, TippingOpensOnlyAfterALogin) {
  using Opened = std::vector<std::pair<QObject*, QString>>;
  becomeUser(kAnonymousUserId);
  DetailScreen screen;
  jumpToRewardVCWithVC(&screen, 4, 101);
  EXPECT_EQ(presenter->presentedFrom, &screen);
  EXPECT_TRUE(pages->opened.empty());
  becomeUser(2001);
  presenter->pending(true);
  EXPECT_EQ(pages->opened, (Opened{{&screen, "reward 4 101"}}));
  EXPECT_TRUE(screen.didPresent);

  // Logged in: at once, without the login screen.
  presenter->presentedFrom = nullptr;
  jumpToRewardVCWithVC(&screen, 2, 7);
  EXPECT_EQ(presenter->presentedFrom, nullptr);
  EXPECT_EQ(pages->opened.back(), (std::pair<QObject*, QString>{&screen, "reward 2 7"}));

  // An abandoned login, or a screen closed while the login screen was up: nothing opens.
  pages->opened.clear();
  becomeUser(kAnonymousUserId);
  jumpToRewardVCWithVC(&screen, 4, 101);
  presenter->pending(false);
  // Held by pointer so that it can be destroyed while the login is pending. The login then
  // succeeds, which leaves the vanished screen as the reason nothing opens; the callback must not
  // use the old pointer.
  auto closed = std::make_unique<DetailScreen>();
  jumpToRewardVCWithVC(closed.get(), 4, 101);
  closed.reset();
  becomeUser(2001);
  presenter->pending(true);
  EXPECT_TRUE(pages->opened.empty());
}

TEST_F(LoginGateTest, RechargeAndVipPagesOpenWithoutTheGate) {
  using Opened = std::vector<std::pair<QObject*, QString>>;
  for (const qint64 user : {qint64(kAnonymousUserId), qint64(2001)}) {
    SCOPED_TRACE(user);
    becomeUser(user);
    pages->opened.clear();
    presenter->presentedFrom = nullptr;
    DetailScreen screen;
    jumpToCoinPurchaseVCWithVC(&screen);
    EXPECT_TRUE(screen.didPresent);
    // Reset so that the next check can be met by the VIP jump alone.
    screen.didPresent = false;
    jumpToVIPPurchaseVCWithVC(&screen);
    EXPECT_TRUE(screen.didPresent);
    EXPECT_EQ(pages->opened, (Opened{{&screen, "coins"}, {&screen, "vip"}}));
    EXPECT_EQ(presenter->presentedFrom, nullptr);
  }
}

TEST_F(LoginGateTest, CoinsFromServerCurrencyAreExact) {
  becomeUser(2001);
  // No "MoneyExchangeCoin" strategy: ratio 10.
  EXPECT_FLOAT_EQ(currentConvertRatio(), 10.0f);
  // 57 divided by 10 must give 5.7 to double precision, although the ratio itself is a float.
  EXPECT_DOUBLE_EQ(coinConvertFromServerCurrency(57), 5.7);
  EXPECT_DOUBLE_EQ(coinConvertFromServerCurrency(2000), 200);
  EXPECT_DOUBLE_EQ(coinConvertFromServerCurrency(25), 2.5);
  // Takes server currency and adds to the balance instead of replacing it: 57 twice is 5.7 + 5.7 =
  // 11.4 coins.
  modifyCurrentUserCoin(57);
  modifyCurrentUserCoin(57);
  EXPECT_DOUBLE_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 11.4);
}

TEST(UserExtralInfoTest, ReadsTheReply) {
  const auto parse = [](const char* json) {
    return ZQUserExtralInfo::parseObjectFromJSON(QJsonDocument::fromJson(json).object());
  };
  // Fields absent from the reply read as 0, and the platform list is empty.
  auto info = parse(R"({"status":0,"data":{"point":120}})");
  EXPECT_EQ(info->point, 120);
  EXPECT_EQ(info->sign + info->receivedCouponCount + info->expiredCouponCount + info->pointDisplayBehavior, 0);
  EXPECT_TRUE(info->platforms.isEmpty());

  // Mixed types are tolerated: the strings "7" and "2" become numbers, an object for sign gives 0,
  // and the bare 3 in the list is dropped, leaving two platforms.
  info = parse(R"({"data":{"point":"7","ticketReceiveCount":5,"ticketExpireCount":2,"sign":{},"pointShow":1,
                  "thirdNick":[{"type":1,"nickName":"企鹅"},{"type":"2","nickName":"微"},3]}})");
  EXPECT_EQ(info->point, 7);
  EXPECT_EQ(info->sign, 0);
  ASSERT_EQ(info->platforms.size(), 2);
  EXPECT_EQ(info->platforms[0]->nickName, "企鹅");
  EXPECT_EQ(info->platforms[1]->type, 2);
  // Expiring tickets take precedence over receivable ones: 2 is shown, not 5, until the expiring
  // count is 0.
  EXPECT_EQ(info->ticketText(), "2张即将过期");
  info->expiredCouponCount = 0;
  EXPECT_EQ(info->ticketText(), "5张可领取");

  // An array has no top-level object, so the parser gets an empty one and still returns a record,
  // with zero points.
  info = parse(R"([1,2])");
  EXPECT_EQ(info->point, 0);
}

}  // namespace
}  // namespace zq
