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

class FakePresenter : public ZQLoginPresenter {
 public:
  void presentLoginFrom(QObject* screen, std::function<void(bool)> dismissed) override {
    presentedFrom = screen;
    pending = std::move(dismissed);
  }
  QObject* presentedFrom = nullptr;
  std::function<void(bool)> pending;
};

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
    ZQUserManager::shareUserManager().forgetInMemorySession();
  }
  void TearDown() override {
    setLoginPresenter(nullptr);
    ZQUserManager::shareUserManager().forgetInMemorySession();
  }
  static void becomeUser(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->feeType = 3;
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
  std::shared_ptr<FakePresenter> presenter;
};

TEST_F(LoginGateTest, AnonymousUserIsAskedToLogInAndTheActionContinuesAfterIt) {
  becomeUser(kAnonymousUserId);
  DetailScreen screen;
  std::vector<bool> outcomes;
  EXPECT_FALSE(checkloginWithVC(&screen, [&](bool ok) { outcomes.push_back(ok); }));
  EXPECT_EQ(presenter->presentedFrom, &screen);
  EXPECT_TRUE(screen.didPresent);
  EXPECT_TRUE(outcomes.empty());
  becomeUser(2001);
  presenter->pending(true);
  EXPECT_EQ(outcomes, std::vector<bool>{true});

  // Backing out of the login screen gives NO, once.
  becomeUser(kAnonymousUserId);
  outcomes.clear();
  EXPECT_FALSE(checkloginWithVC(&screen, [&](bool ok) { outcomes.push_back(ok); }));
  presenter->pending(false);
  EXPECT_EQ(outcomes, std::vector<bool>{false});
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

TEST_F(LoginGateTest, CoinsFromServerCurrencyAreExact) {
  becomeUser(2001);
  // No "MoneyExchangeCoin" strategy: ratio 10.
  EXPECT_FLOAT_EQ(currentConvertRatio(), 10.0f);
  EXPECT_DOUBLE_EQ(coinConvertFromServerCurrency(57), 5.7);
  EXPECT_DOUBLE_EQ(coinConvertFromServerCurrency(2000), 200);
  EXPECT_DOUBLE_EQ(coinConvertFromServerCurrency(25), 2.5);
  modifyCurrentUserCoin(57);
  modifyCurrentUserCoin(57);
  EXPECT_DOUBLE_EQ(ZQUserManager::shareUserManager().activeUser()->coin, 11.4);
}

TEST(UserExtralInfoTest, ReadsTheReply) {
  const auto parse = [](const char* json) {
    return ZQUserExtralInfo::parseObjectFromJSON(QJsonDocument::fromJson(json).object());
  };
  auto info = parse(R"({"status":0,"data":{"point":120}})");
  EXPECT_EQ(info->point, 120);
  EXPECT_EQ(info->sign + info->receivedCouponCount + info->expiredCouponCount + info->pointDisplayBehavior, 0);
  EXPECT_TRUE(info->platforms.isEmpty());

  info = parse(R"({"data":{"point":"7","ticketReceiveCount":5,"ticketExpireCount":2,"sign":{},"pointShow":1,
                  "thirdNick":[{"type":1,"nickName":"企鹅"},{"type":"2","nickName":"微"},3]}})");
  EXPECT_EQ(info->point, 7);
  EXPECT_EQ(info->sign, 0);
  ASSERT_EQ(info->platforms.size(), 2);
  EXPECT_EQ(info->platforms[0]->nickName, "企鹅");
  EXPECT_EQ(info->platforms[1]->type, 2);
  EXPECT_EQ(info->ticketText(), "2张即将过期");
  info->expiredCouponCount = 0;
  EXPECT_EQ(info->ticketText(), "5张可领取");

  info = parse(R"([1,2])");
  EXPECT_EQ(info->point, 0);
}

}  // namespace
}  // namespace zq
