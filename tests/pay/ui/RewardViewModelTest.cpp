// The tip view model: the starting pay type from the stored choice, the strategies, the
// WeChat app and the remote switch; the amounts; the order's trade type and "attach".
#include <QJsonDocument>
#include <QJsonObject>

#include "RewardTestSupport.h"

namespace zq::test::reward_view_model_test {
namespace {

class RewardViewModelTest : public RewardTest {};

TEST_F(RewardViewModelTest, StartingPayType) {
  struct Case {
    const char* name;
    std::optional<QVariant> stored;
    QString tokens;  // "RewardIOSPayType"; null: the built-in "wxpay,alipay"
    bool wechat;
    bool switchedOff;  // the 2.4.1 mask sets bit 1
    qint64 expected;
    QList<qint64> offered;
  };
  const QList<Case> cases = {
      {"built-in, WeChat", std::nullopt, QString(), true, false, 0, {0, 1, 2}},
      {"built-in, no WeChat", std::nullopt, QString(), false, false, 1, {1, 2}},
      {"wxpay alone, no WeChat", std::nullopt, "wxpay", false, false, 2, {1, 2}},
      {"alipay alone", std::nullopt, "alipay", true, false, 1, {0, 1, 2}},
      {"empty text", std::nullopt, "", true, false, 2, {0, 1, 2}},
      // The stored choice is used as it is, even without WeChat.
      {"stored WeChat, WeChat gone", QVariant(0), QString(), false, false, 0, {1, 2}},
      {"stored Alipay", QVariant(1), "wxpay", true, false, 1, {0, 1, 2}},
      // A stored value that is no pay type counts as none.
      {"stored 7", QVariant(7), QString(), true, false, 0, {0, 1, 2}},
      {"stored -1", QVariant(-1), "alipay", true, false, 1, {0, 1, 2}},
      {"stored text", QVariant("abc"), QString(), false, false, 1, {1, 2}},
      // Outside payment switched off: coins whatever was stored.
      {"switch, stored WeChat", QVariant(0), QString(), true, true, 2, {0, 1, 2}},
      {"switch, nothing stored", std::nullopt, QString(), true, true, 2, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserDefaults::standard().removeObjectForKey(QString::fromLatin1(kRewardPayTypeDefaultsKey));
    if (c.stored) storePayType(*c.stored);
    if (c.tokens.isNull()) storeStrategies({});
    else storeStrategies({{"RewardIOSPayType", c.tokens}});
    wechat->setInstalled(c.wechat);
    runVersion(c.switchedOff ? "2.4.1" : "2.5.0");
    ZQRewardViewModel vm;
    EXPECT_EQ(vm.isCloseThirdPartsPayType(), c.switchedOff);
    EXPECT_EQ(vm.payType(), c.expected);
    EXPECT_EQ(vm.availablePayTypes(), c.offered);
    ASSERT_TRUE(storedPayType());
    EXPECT_EQ(storedPayType()->toLongLong(), c.expected);
  }
  // Coins forced by the switch stay the stored choice after it lifts.
  runVersion("2.5.0");
  EXPECT_EQ(ZQRewardViewModel().payType(), 2);
}

TEST_F(RewardViewModelTest, AmountsFromTheStrategies) {
  struct Case {
    QList<std::pair<QString, QString>> strategies;
    qint64 max;
    QStringList list;
    QString def;
  };
  const QStringList builtIn = {"5", "10", "50", "100", "500"};
  const QList<Case> cases = {
      {{}, 10000, builtIn, "10"},
      {{{"RewardNum", "1,2,3,4,5"}, {"RewardMaxNum", "500"}, {"RewardDefNum", "3"}}, 500, {"1", "2", "3", "4", "5"}, "3"},
      {{{"RewardNum", "1,2,3,4"}}, 10000, builtIn, "10"},
      {{{"RewardNum", "1,2,3,4,5,6"}}, 10000, builtIn, "10"},
      // Five entries, however odd: the screen judges them.
      {{{"RewardNum", "a,b,,,"}, {"RewardMaxNum", "abc"}}, 0, {"a", "b", "", "", ""}, "10"},
      {{{"RewardMaxNum", "99999999999999999999999999999999999999"}}, std::numeric_limits<qint64>::max(), builtIn, "10"},
      {{{"RewardMaxNum", "-5"}}, -5, builtIn, "10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    storeStrategies(c.strategies);
    ZQRewardViewModel vm;
    EXPECT_EQ(vm.maxRewardMoney(), c.max);
    EXPECT_EQ(vm.rewardMoneyList(), c.list);
    EXPECT_EQ(vm.defaultMoney(), c.def);
  }
}

TEST_F(RewardViewModelTest, OrderFieldsOfATip) {
  EXPECT_EQ(ZQRewardViewModel::tradeTypeForEntityType(4), 28u);
  EXPECT_EQ(ZQRewardViewModel::tradeTypeForEntityType(2), 29u);
  EXPECT_EQ(ZQRewardViewModel::tradeTypeForEntityType(7), 29u);
  EXPECT_EQ(ZQRewardViewModel::attachForLeaveMsg(QString()), QString());
  EXPECT_EQ(ZQRewardViewModel::attachForLeaveMsg(""), QString());
  for (const QString& msg : {QStringLiteral("好"), QStringLiteral("他说\"好听\"\n第二行\t\\结束"), QString(1000, QChar(0x58F0))}) {
    const QString attach = ZQRewardViewModel::attachForLeaveMsg(msg);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(attach.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << attach.toStdString();
    EXPECT_EQ(doc.object(), (QJsonObject{{"leaveMsg", msg}}));
    EXPECT_TRUE(attach.contains('\n'));  // the indented form
  }
}

}  // namespace
}  // namespace zq::test::reward_view_model_test
