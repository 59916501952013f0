// The active user's balances are written in one place: every change of coins, tickets,
// points and membership sets the figure, keeps the user's row and is announced once; a
// write that changes nothing announces nothing; a fresh record of the same user that
// brings other figures is announced too.
#include <gtest/gtest.h>

#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/TestSupport.h"

#include <QObject>
#include <limits>
#include <memory>

namespace zq {
namespace {

class BalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    auto user = std::make_shared<ZQUser>();
    user->userId = 2001;
    user->token = QStringLiteral("tok-2001");
    user->coin = 88;
    user->ticketBalance = 500;
    user->newPoint = 460;
    users().setActiveUser(user);
    NotificationCenter::defaultCenter().addObserver(&owner, QString::fromLatin1(kUserBalanceChangeNotice), nullptr,
                                                    [this](const Notification&) { ++announced; });
  }
  void TearDown() override { users().forgetInMemorySession(); }
  static ZQUserManager& users() { return ZQUserManager::shareUserManager(); }
  static std::shared_ptr<ZQUser> user() { return ZQUserManager::shareUserManager().activeUser(); }

  QObject owner;
  int announced = 0;
};

TEST_F(BalanceTest, EachChangeIsKeptAndAnnouncedOnce) {
  users().updateUserBalance(ZQBalanceChange().withCoin(38.5).withTickets(490));
  EXPECT_EQ(announced, 1) << "one change, one announcement";
  EXPECT_DOUBLE_EQ(user()->coin, 38.5);
  EXPECT_EQ(user()->ticketBalance, 490u);
  const auto stored = ZQDBManager::shareDBManager().queryUserWithUserId(2001);
  ASSERT_TRUE(stored);
  EXPECT_DOUBLE_EQ(stored->coin, 38.5);
  EXPECT_EQ(stored->ticketBalance, 490u);

  users().updateUserCoin(38.5);
  users().updateUserTickets(490);
  EXPECT_EQ(announced, 1) << "nothing changed";

  users().addUserPoints(5);
  EXPECT_EQ(user()->newPoint, 465);
  EXPECT_EQ(user()->point, 465);
  EXPECT_EQ(announced, 2);
  users().updateUserBalance(ZQBalanceChange().withFeeType(ZQUser::kFeeTypeVip));
  EXPECT_TRUE(user()->isVipMember());
  EXPECT_EQ(announced, 3);

  // Figures below zero, or not numbers, are not kept as such.
  users().updateUserBalance(
      ZQBalanceChange().withCoin(std::numeric_limits<double>::quiet_NaN()).withTickets(-7).withPoints(-1));
  EXPECT_DOUBLE_EQ(user()->coin, 38.5);
  EXPECT_EQ(user()->ticketBalance, 0u);
  EXPECT_EQ(user()->newPoint, 0);
}

TEST_F(BalanceTest, AFreshRecordOfTheUserWithOtherFiguresIsAnnounced) {
  auto fresh = std::make_shared<ZQUser>(*user());
  users().setActiveUser(fresh);
  EXPECT_EQ(announced, 0) << "the same figures";
  auto richer = std::make_shared<ZQUser>(*user());
  richer->coin = 148;
  richer->newPoint = 0;  // the user replies carry no points figure of the points page
  users().setActiveUser(richer);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(user()->newPoint, 460) << "kept until a reply says otherwise";
}

}  // namespace
}  // namespace zq
