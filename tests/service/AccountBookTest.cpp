// The run's account book as the app meets it: a recharge, purchases of audiobook and reader
// chapters (tickets first, coins the rest), a tip, the daily sign-in and a comment's points
// change the balance that every reply gives (login, user information, extra information,
// the payment replies), and each is listed where the app looks for it (the recharge and
// consumption records, the tickets, the points history, the task list). A chapter of the
// reader's 灯下读 bought during the run reads from then on.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace zq::test;

namespace account_book {

const QString kDemo = QStringLiteral("demo-user-token-2001");
const QString kOther = QStringLiteral("demo-user-token-2002");

class AccountBook : public testing::Test {
 protected:
  // Each test starts from the world of the files: what another spent or earned is not in it.
  void SetUp() override {
    service = std::make_unique<LocalService>();
    ASSERT_TRUE(service->isRunning());
    client = std::make_unique<ServiceClient>(*service);
  }

  QJsonObject call(const QString& action, Pairs pairs, const QString& token = kDemo) {
    pairs.append({QStringLiteral("token"), token});
    const HttpReply reply = client->signedGet(action, pairs);
    EXPECT_EQ(reply.status, 200) << action.toStdString();
    return reply.json();
  }
  static QJsonArray list(const QJsonObject& reply) { return reply.value(QStringLiteral("list")).toArray(); }

  struct Figures {
    double coins = -1;
    qint64 tickets = -1;
    qint64 points = -1;
  };
  // What the login reply, the user's own information and the extra information say.
  Figures login() {
    const QJsonObject user = call("usercenter/ClientLogon", {{"account", "demo"}, {"pwd", "secret"}}, QString());
    return {user.value("fcoin").toDouble(-1), user.value("ticketBalance").toInteger(-1), user.value("point").toInteger(-1)};
  }
  Figures userInfo() {
    const QJsonObject user = call("userclient/ClientGetUserInfo", {{"userId", "2001"}});
    return {user.value("fcoin").toDouble(-1), user.value("ticketBalance").toInteger(-1), user.value("point").toInteger(-1)};
  }
  qint64 extraPoints() { return call("userclient/userExtInfo", {{"type", "0"}}).value("data").toObject().value("point").toInteger(-1); }
  qint64 signState() { return call("userclient/userExtInfo", {{"type", "0"}}).value("data").toObject().value("sign").toInteger(-1); }
  // The usable tickets' balances, summed as the tickets screen sums them.
  qint64 ticketSum() {
    qint64 sum = 0;
    for (const QJsonValue& t : list(call("tradeclient/ticketList", {{"t", "1"}, {"pageNum", "1"}, {"pageSize", "100"}}))) {
      const int status = t.toObject().value("status").toInt();
      if (status == 1 || status == 2) sum += t.toObject().value("balance").toInteger();
    }
    return sum;
  }
  QJsonArray records(int type) {
    return list(call("tradeclient/getOrderList", {{"type", QString::number(type)}, {"pageNum", "1"}, {"pageSize", "20"}}));
  }
  void expectEverywhere(double coins, qint64 tickets, qint64 points, const char* step) {
    SCOPED_TRACE(step);
    const Figures a = login();
    const Figures b = userInfo();
    EXPECT_DOUBLE_EQ(a.coins, coins);
    EXPECT_DOUBLE_EQ(b.coins, coins);
    EXPECT_EQ(a.tickets, tickets);
    EXPECT_EQ(b.tickets, tickets);
    EXPECT_EQ(ticketSum(), tickets) << "the ticket list agrees with the balance";
    EXPECT_EQ(a.points, points);
    EXPECT_EQ(b.points, points);
    EXPECT_EQ(extraPoints(), points);
  }
  // A recharge as the app makes it: the order, then the store's receipt.
  QJsonObject recharge(int coins) {
    const QJsonObject order = call("tradeclient/order", {{"outOrderNo", "R-" + QString::number(coins)}, {"type", "5"},
                                                         {"num", QString::number(coins)}, {"totalFee", QString::number(coins * 10)}});
    EXPECT_EQ(order.value("status").toInt(-1), 0);
    return call("tradeclient/ClientNotifyAppstore", {{"resultType", "0"},
                                                     {"orderNo", order.value("data").toObject().value("orderNo").toString()},
                                                     {"appParams", "cmVjZWlwdA=="}});
  }

  struct Row {
    qint64 state = -1;
    qint64 point = -1;
    QString words;
  };
  // Each mission's row of the task list, by id.
  std::map<qint64, Row> missions(const QString& token) {
    std::map<qint64, Row> rows;
    for (const QJsonValue& group : list(call("integral/taskList", {}, token))) {
      for (const QJsonValue& v : group.toObject().value("subList").toArray()) {
        const QJsonObject m = v.toObject();
        rows[m.value("id").toInteger()] = {m.value("state").toInteger(), m.value("point").toInteger(), m.value("showWords").toString()};
      }
    }
    return rows;
  }
  QJsonObject taskEvent(qint64 id, const QString& token) {
    return call("integral/taskEvent", {{"taskId", QString::number(id)}, {"reqId", "1"}}, token);
  }
  qint64 extraPointsOf(const QString& token) {
    return call("userclient/userExtInfo", {{"type", "0"}}, token).value("data").toObject().value("point").toInteger(-1);
  }

  std::unique_ptr<LocalService> service;
  std::unique_ptr<ServiceClient> client;
};

TEST_F(AccountBook, EveryChangeOfTheRunIsTheBalanceOfEveryReplyAndIsListed) {
  expectEverywhere(88, 500, 460, "at the start");
  EXPECT_EQ(signState(), 0) << "nobody signed in yet today";
  EXPECT_TRUE(records(1).isEmpty());
  EXPECT_TRUE(records(2).isEmpty());

  // A recharge of 60 coins: the balance, and a record that it succeeded.
  const QJsonObject credited = recharge(60);
  ASSERT_EQ(credited.value("status").toInt(-1), 0);
  EXPECT_DOUBLE_EQ(credited.value("data").toObject().value("coin").toDouble(), 148);
  expectEverywhere(148, 500, 460, "after the recharge");
  ASSERT_EQ(records(1).size(), 1);
  EXPECT_EQ(records(1)[0].toObject().value("status").toInt(), 1);
  EXPECT_EQ(records(1)[0].toObject().value("totalFee").toInteger(), 600);
  EXPECT_EQ(records(1)[0].toObject().value("remark").toString(), "充值60墨鲸币");
  // The same receipt again credits nothing more.
  const QString number = records(1)[0].toObject().value("orderNo").toString();
  EXPECT_NE(call("tradeclient/ClientNotifyAppstore", {{"resultType", "0"}, {"orderNo", number}, {"appParams", "x"}}).value("status").toInt(), 0);
  expectEverywhere(148, 500, 460, "after the receipt sent twice");

  // A chapter of an audiobook: the tickets pay it.
  QString section;
  for (const QJsonValue& c : list(call("bookclient/ClientGetBookResource", {{"bookId", "105"}, {"pageNum", "1"}, {"pageSize", "50"}}))) {
    if (section.isEmpty() && c.toObject().value("payType").toInt() != 0) section = QString::number(c.toObject().value("section").toInt());
  }
  ASSERT_FALSE(section.isEmpty());
  const qint64 fee = call("tradeclient/entityPrice", {{"entityType", "1"}, {"entityId", "105"}}).value("price").toInteger();
  ASSERT_GT(fee, 0);
  const QJsonObject order = call("tradeclient/order", {{"outOrderNo", "O-1"}, {"type", "27"}, {"id", "105"}, {"opType", "3"},
                                                       {"items", section}, {"num", "0"}, {"totalFee", QString::number(fee)}, {"attach", ""}});
  ASSERT_EQ(order.value("status").toInt(-1), 0) << order.value("msg").toString().toStdString();
  const QJsonObject paid = call("tradeclient/coinPay", {{"outOrderNo", "O-1"}, {"orderNo", ""}, {"totalFee", "0"}});
  ASSERT_EQ(paid.value("status").toInt(-1), 0);
  EXPECT_EQ(paid.value("data").toObject().value("ticketBalance").toInteger(), 500 - fee);
  EXPECT_DOUBLE_EQ(paid.value("data").toObject().value("coin").toDouble(), 148);
  expectEverywhere(148, 500 - fee, 460, "after a chapter paid by tickets");
  ASSERT_EQ(records(2).size(), 1);
  EXPECT_EQ(records(2)[0].toObject().value("discountTotalFee").toInteger(), fee);
  EXPECT_EQ(records(2)[0].toObject().value("totalFee").toInteger(), 0) << "nothing of it in coins";

  // A tip of 50 coins (500 fen) is paid in coins only.
  const QJsonObject tip = call("tradeclient/order", {{"outOrderNo", "T-1"}, {"type", "29"}, {"id", "201"}, {"totalFee", "500"}});
  ASSERT_EQ(tip.value("status").toInt(-1), 0);
  const QJsonObject tipPaid = call("tradeclient/coinPay", {{"outOrderNo", "T-1"}, {"orderNo", ""}, {"totalFee", "500"}});
  ASSERT_EQ(tipPaid.value("status").toInt(-1), 0);
  EXPECT_DOUBLE_EQ(tipPaid.value("data").toObject().value("coin").toDouble(), 98);
  expectEverywhere(98, 500 - fee, 460, "after the tip");
  EXPECT_EQ(records(2).size(), 2);
  EXPECT_EQ(records(2)[0].toObject().value("discountTotalFee").toInteger(), 500) << "newest first";
  EXPECT_EQ(records(2)[0].toObject().value("remark").toString(), "打赏《夜读时间》50墨鲸币") << "whom it went to";

  // 51 reader chapters of 墨海拾遗 (757 fen): the tickets first, the coins the rest.
  const qint64 fromCoins = 757 - (500 - fee);
  const QJsonObject readerOrder = call("tradeclient/order", {{"outOrderNo", "RO-1"}, {"type", "25"}, {"id", "503"},
                                                             {"items", "6-7,9-57"}, {"num", "51"}, {"totalFee", "757"}});
  ASSERT_EQ(readerOrder.value("status").toInt(-1), 0) << readerOrder.value("msg").toString().toStdString();
  const QJsonObject readerPaid = call("tradeclient/coinPay", {{"outOrderNo", "RO-1"}, {"orderNo", ""}, {"totalFee", QString::number(fromCoins)}});
  ASSERT_EQ(readerPaid.value("status").toInt(-1), 0) << readerPaid.value("msg").toString().toStdString();
  const double coinsLeft = double(980 - fromCoins) / 10.0;
  expectEverywhere(coinsLeft, 0, 460, "after reader chapters paid partly by tickets");
  EXPECT_EQ(list(call("tradeclient/ticketList", {{"t", "3"}, {"pageNum", "1"}})).size(), 1) << "the spent ticket";
  EXPECT_EQ(records(2)[0].toObject().value("totalFee").toInteger(), fromCoins);
  EXPECT_EQ(records(2)[0].toObject().value("discountTotalFee").toInteger(), 757);

  // The daily sign-in: once a day, five points, today ticked in the week.
  const QJsonObject signedIn = call("integral/taskEvent", {{"taskId", "6"}, {"reqId", "1"}});
  ASSERT_EQ(signedIn.value("status").toInt(-1), 0);
  const QString attach = signedIn.value("data").toObject().value("attach").toString();
  const int today = QDateTime::currentDateTimeUtc().toOffsetFromUtc(8 * 3600).date().dayOfWeek();  // China time
  EXPECT_TRUE(attach.contains(QStringLiteral("week=%1;").arg(today))) << attach.toStdString();
  EXPECT_TRUE(attach.endsWith(QStringLiteral("weekNum=%1").arg(today))) << attach.toStdString();
  EXPECT_EQ(signState(), 1);
  expectEverywhere(coinsLeft, 0, 465, "after the sign-in");
  EXPECT_NE(call("integral/taskEvent", {{"taskId", "6"}, {"reqId", "2"}}).value("status").toInt(), 0) << "not twice a day";
  expectEverywhere(coinsLeft, 0, 465, "after a second sign-in");
  bool signMissionDone = false;
  for (const QJsonValue& group : list(call("integral/taskList", {}))) {
    for (const QJsonValue& m : group.toObject().value("subList").toArray()) {
      if (m.toObject().value("publishType").toInt() == 47) signMissionDone = m.toObject().value("state").toInt() == 2;
    }
  }
  EXPECT_TRUE(signMissionDone) << "the task list's sign-in is done";

  // A comment's points.
  const QJsonObject comment = call("interactclient/AddComment", {{"entityType", "4"}, {"entityId", "105"}, {"content", "好听"}});
  ASSERT_EQ(comment.value("status").toInt(-1), 0);
  const qint64 award = comment.value("addPoint").toInteger();
  expectEverywhere(coinsLeft, 0, 465 + award, "after a comment");
  const QJsonArray earned = list(call("integral/pointRecordList", {{"type", "1"}, {"pageNum", "1"}, {"pageSize", "20"}}));
  ASSERT_EQ(earned.size(), award > 0 ? 2 : 1);
  EXPECT_EQ(earned.last().toObject().value("entityName").toString(), "每日签到");
  EXPECT_EQ(earned.last().toObject().value("point").toInteger(), 5);

  // Another account's figures are its own.
  EXPECT_EQ(call("userclient/userExtInfo", {{"type", "0"}}, kOther).value("data").toObject().value("point").toInteger(), 40);
}

// Every mission credits the points its row gives, once, and only when it is done; its row,
// the balance and the points history agree after each step.
TEST_F(AccountBook, EachMissionCreditsWhatItsRowSaysOnceWhenDone) {
  const QString token = kOther;  // the first test walks the other demo account
  qint64 points = extraPointsOf(token);
  std::map<qint64, Row> rows = missions(token);
  ASSERT_TRUE(rows.count(7) && rows.count(9) && rows.count(11) && rows.count(21) && rows.count(24));
  EXPECT_EQ(rows[7].state, 0) << "no comment yet";
  EXPECT_EQ(rows[7].words, "未完成");
  QStringList earned;  // what the points history must list, oldest first

  // A claim (state 1), a timed page and an opened ad: the row's points, then finished.
  for (const qint64 id : {9, 11}) {
    SCOPED_TRACE(id);
    const Row row = missions(token)[id];
    const QJsonObject done = taskEvent(id, token);
    ASSERT_EQ(done.value("status").toInt(-1), 0) << done.value("msg").toString().toStdString();
    EXPECT_EQ(done.value("data").toObject().value("point").toInteger(), row.point);
    points += row.point;
    earned << QStringLiteral("%1+%2").arg(id == 9 ? "点击广告" : "浏览活动页").arg(row.point);
    EXPECT_EQ(extraPointsOf(token), points);
    EXPECT_EQ(missions(token)[id].state, 2);
    EXPECT_EQ(missions(token)[id].words, "已完成");
    // Once only.
    EXPECT_NE(taskEvent(id, token).value("status").toInt(), 0);
    EXPECT_EQ(extraPointsOf(token), points);
  }

  // A mission done elsewhere is not credited by its event alone; an unknown one not at all.
  EXPECT_NE(taskEvent(21, token).value("status").toInt(), 0);
  EXPECT_NE(taskEvent(99999, token).value("status").toInt(), 0);
  EXPECT_EQ(missions(token)[21].state, 0);
  EXPECT_EQ(extraPointsOf(token), points);

  // The first recharge makes its mission claimable.
  EXPECT_EQ(missions(token)[24].state, 0);
  EXPECT_NE(taskEvent(24, token).value("status").toInt(), 0) << "nothing recharged yet";
  const QJsonObject order = call("tradeclient/order", {{"outOrderNo", "M-1"}, {"type", "5"}, {"num", "6"}, {"totalFee", "60"}}, token);
  ASSERT_EQ(call("tradeclient/ClientNotifyAppstore", {{"resultType", "0"},
                                                      {"orderNo", order.value("data").toObject().value("orderNo").toString()},
                                                      {"appParams", "cmVjZWlwdA=="}}, token).value("status").toInt(-1), 0);
  EXPECT_EQ(missions(token)[24].state, 1);
  EXPECT_EQ(missions(token)[24].words, "领取");
  const qint64 recharge = missions(token)[24].point;
  EXPECT_EQ(taskEvent(24, token).value("data").toObject().value("point").toInteger(), recharge);
  points += recharge;
  earned << QStringLiteral("首次充值+%1").arg(recharge);
  EXPECT_EQ(missions(token)[24].state, 2);

  // The first comment earns the comment mission's points; later ones nothing.
  const qint64 commentPoints = missions(token)[7].point;
  const QJsonObject first = call("interactclient/AddComment", {{"entityType", "4"}, {"entityId", "105"}, {"content", "好听"}}, token);
  ASSERT_EQ(first.value("status").toInt(-1), 0);
  EXPECT_EQ(first.value("addPoint").toInteger(), commentPoints);
  points += commentPoints;
  earned << QStringLiteral("发表评论+%1").arg(commentPoints);
  EXPECT_EQ(missions(token)[7].state, 2);
  const QJsonObject second = call("interactclient/AddComment", {{"entityType", "4"}, {"entityId", "105"}, {"content", "再听"}}, token);
  EXPECT_EQ(second.value("addPoint").toInteger(), 0);
  EXPECT_EQ(extraPointsOf(token), points);

  QStringList listed;
  for (const QJsonValue& v : list(call("integral/pointRecordList", {{"type", "1"}, {"pageNum", "1"}, {"pageSize", "20"}}, token))) {
    listed.prepend(QStringLiteral("%1+%2").arg(v.toObject().value("entityName").toString()).arg(v.toObject().value("point").toInteger()));
  }
  EXPECT_EQ(listed, earned);
}

// The points history of the demo world's account: what it earned before the run, then what
// the run adds, newest first.
TEST(AccountBookWorld, ThePointsHistoryListsThePastAndTheRun) {
  LocalService service({QStringLiteral("--community"), QStringLiteral(ZQ_DEMO_COMMUNITY_FILE)});
  ASSERT_TRUE(service.isRunning());
  ServiceClient client(service);
  const auto history = [&](int page, int size) {
    return client.signedGet("integral/pointRecordList", {{"type", "1"}, {"pageNum", QString::number(page)},
                                                          {"pageSize", QString::number(size)}, {"token", kDemo}})
        .json().value("list").toArray();
  };
  const QJsonArray before = history(1, 20);
  ASSERT_EQ(before.size(), 5) << "the world's five past entries";
  EXPECT_EQ(before.first().toObject().value("id").toInteger(), 7106);
  EXPECT_EQ(before.last().toObject().value("id").toInteger(), 7101);
  ASSERT_EQ(client.signedGet("integral/taskEvent", {{"taskId", "6"}, {"reqId", "1"}, {"token", kDemo}}).json().value("status").toInt(-1), 0);
  const QJsonArray after = history(1, 20);
  ASSERT_EQ(after.size(), 6);
  EXPECT_EQ(after.first().toObject().value("entityName").toString(), "每日签到");
  EXPECT_EQ(after.at(1).toObject().value("id").toInteger(), 7106);
  // Pages run on across both.
  EXPECT_EQ(history(2, 4).size(), 2);
  EXPECT_EQ(history(2, 4).last().toObject().value("id").toInteger(), 7101);
}

// The world's day turns at midnight China time, the phone's zone, not at the machine's: at
// 16:05 UTC on a Thursday it is already Friday, and the sign-in ticks Friday.
TEST(AccountBookWorld, TheSignInTicksTheDayOfChinaTime) {
  const QDateTime start = QDateTime(QDate(2026, 12, 31), QTime(16, 5), Qt::UTC);  // a Thursday in UTC
  LocalService service({QStringLiteral("--now"), start.toString(Qt::ISODate)});
  ASSERT_TRUE(service.isRunning());
  ServiceClient client(service);
  const auto call = [&](const QString& action, Pairs pairs) {
    pairs.append({QStringLiteral("token"), kDemo});
    return client.signedGet(action, pairs).json();
  };
  const QJsonObject signedIn = call("integral/taskEvent", {{"taskId", "6"}, {"reqId", "1"}});
  ASSERT_EQ(signedIn.value("status").toInt(-1), 0);
  const QString attach = signedIn.value("data").toObject().value("attach").toString();
  EXPECT_TRUE(attach.contains(QStringLiteral("week=5;"))) << attach.toStdString();
  EXPECT_TRUE(attach.endsWith(QStringLiteral("weekNum=5"))) << attach.toStdString();
  EXPECT_EQ(call("userclient/userExtInfo", {{"type", "0"}}).value("data").toObject().value("sign").toInteger(-1), 1);
  // The record of the sign-in is dated by the same clock.
  const QJsonArray earned = call("integral/pointRecordList", {{"type", "1"}, {"pageNum", "1"}, {"pageSize", "20"}})
                                .value("list").toArray();
  ASSERT_FALSE(earned.isEmpty());
  const qint64 at = earned.first().toObject().value("createTime").toInteger();
  EXPECT_GE(at, start.toMSecsSinceEpoch());
  EXPECT_LT(at, start.addSecs(3600).toMSecsSinceEpoch());
}

// Each store order is paid at most once; one whose payment the store reported failed stays
// closed, and a receipt sent for it later is refused. The recharges are listed newest first
// by when each was made or paid.
TEST_F(AccountBook, AStoreOrderIsPaidOnceAndAFailedOneStaysClosed) {
  const auto order = [&](const QString& out) {
    return call("tradeclient/order", {{"outOrderNo", out}, {"type", "5"}, {"num", "60"}, {"totalFee", "600"}})
        .value("data").toObject().value("orderNo").toString();
  };
  const auto report = [&](const QString& number, int resultType) {
    return call("tradeclient/ClientNotifyAppstore", {{"resultType", QString::number(resultType)}, {"orderNo", number},
                                                     {"appParams", resultType == 0 ? "cmVjZWlwdA==" : "uploadError"}})
        .value("status").toInt(-1);
  };
  const auto state = [&](const QString& number) {
    return call("tradeclient/payCallback", {{"orderNo", number}, {"payType", "4"}}).value("data").toObject().value("orderState").toInt(-1);
  };
  const QString failed = order("F-1");
  EXPECT_EQ(state(failed), 0) << "waiting for its payment";
  ASSERT_EQ(report(failed, 3003), 0);
  EXPECT_EQ(state(failed), 2);
  EXPECT_NE(report(failed, 0), 0) << "a closed order is not paid later";
  expectEverywhere(88, 500, 460, "after a failed payment and a late receipt for it");
  const QString paid = order("F-2");
  ASSERT_EQ(report(paid, 0), 0);
  EXPECT_NE(report(paid, 0), 0);
  EXPECT_EQ(report(paid, 3003), 0) << "a failure told after the payment changes nothing";
  EXPECT_EQ(state(paid), 1);
  expectEverywhere(148, 500, 460, "after one payment");

  // Paid in another order than made: the one paid last is listed first.
  const QString early = order("F-3");
  const QString late = order("F-4");
  ASSERT_EQ(report(late, 0), 0);
  ASSERT_EQ(report(early, 0), 0);
  QStringList listed;
  for (const QJsonValue& r : records(1)) listed << r.toObject().value("orderNo").toString() + ":" + QString::number(r.toObject().value("status").toInt());
  EXPECT_EQ(listed, (QStringList{early + ":1", late + ":1", paid + ":1", failed + ":2"}));
}

// A membership paid at the store makes the account a member for the days bought, at once
// in every reply that tells it, and its VIP chapters play; a further one runs on from the
// end of the first. A failed one makes nobody a member.
TEST_F(AccountBook, ABoughtMembershipMakesTheAccountAMemberForItsDays) {
  const auto buy = [&](const QString& out, int days, int fen, int resultType) {
    const QString number = call("tradeclient/order", {{"outOrderNo", out}, {"type", "23"}, {"num", QString::number(days)},
                                                      {"totalFee", QString::number(fen)}})
                               .value("data").toObject().value("orderNo").toString();
    return call("tradeclient/ClientNotifyAppstore", {{"resultType", QString::number(resultType)}, {"orderNo", number},
                                                     {"appParams", "cmVjZWlwdA=="}}).value("status").toInt(-1);
  };
  // What the user records say of the membership: "feeType/timeRemaining" of each.
  const auto membership = [&] {
    QStringList seen;
    for (const QJsonObject& user : {call("usercenter/ClientLogon", {{"account", "demo"}, {"pwd", "secret"}}, QString()),
                                    call("userclient/ClientGetUserInfo", {{"userId", "2001"}})})
      seen << QStringLiteral("%1/%2").arg(user.value("feeType").toInt()).arg(user.value("timeRemaining").toInt());
    return seen;
  };
  const auto vipChapter = [&] {
    return call("gateway/entityPath", {{"entityType", "3"}, {"entityId", "106"}, {"opType", "0"}, {"sections", "[10603]"}})
        .value("status").toInt(-1);
  };
  EXPECT_EQ(membership(), (QStringList{"0/0", "0/0"}));
  EXPECT_EQ(vipChapter(), 6) << "members only";

  ASSERT_EQ(buy("V-1", 30, 1200, 3003), 0);
  EXPECT_EQ(membership(), (QStringList{"0/0", "0/0"})) << "a failed payment makes nobody a member";

  ASSERT_EQ(buy("V-2", 30, 1200, 0), 0);
  EXPECT_EQ(membership(), (QStringList{"3/30", "3/30"}));
  EXPECT_EQ(vipChapter(), 0);
  ASSERT_FALSE(records(2).isEmpty());
  const QJsonObject record = records(2)[0].toObject();
  EXPECT_EQ(record.value("remark").toString(), "开通VIP会员1个月");
  EXPECT_EQ(record.value("discountTotalFee").toInteger(), 1200);
  EXPECT_EQ(record.value("totalFee").toInteger(), 1200) << "none of it from tickets";
  expectEverywhere(88, 500, 460, "the coins and tickets are not what paid");

  ASSERT_EQ(buy("V-3", 90, 3000, 0), 0);
  EXPECT_EQ(membership(), (QStringList{"3/120", "3/120"}));
  EXPECT_EQ(records(2).size(), 2);
  EXPECT_EQ(call("userclient/ClientGetUserInfo", {{"userId", "2002"}}).value("feeType").toInt(), 0) << "another account's own";
}

TEST_F(AccountBook, ACoinPaymentTheCoinsCannotCoverTakesNothing) {
  const QJsonObject tip = call("tradeclient/order", {{"outOrderNo", "T-2"}, {"type", "28"}, {"id", "105"}, {"totalFee", "5000"}});
  ASSERT_EQ(tip.value("status").toInt(-1), 0);
  const QJsonObject refused = call("tradeclient/coinPay", {{"outOrderNo", "T-2"}, {"orderNo", ""}, {"totalFee", "5000"}});
  EXPECT_EQ(refused.value("status").toInt(), 5);
  expectEverywhere(88, 500, 460, "after a refused tip");
  EXPECT_TRUE(records(2).isEmpty());
  // Hostile amounts are refused before anything is kept.
  EXPECT_NE(call("tradeclient/order", {{"outOrderNo", "T-3"}, {"type", "28"}, {"id", "105"}, {"totalFee", "-5"}}).value("status").toInt(), 0);
  EXPECT_NE(call("tradeclient/order", {{"outOrderNo", "R-3"}, {"type", "5"}, {"num", "x"}, {"totalFee", "600"}}).value("status").toInt(), 0);
}

// Of several tickets a payment spends the one that ends first first, and only what is left
// to pay from the next.
TEST_F(AccountBook, APaymentSpendsTheTicketThatEndsFirstFirst) {
  // 30 fen valid to the end of next year, 20 fen for 30 more days, 15 fen for 7.
  const QString token = QStringLiteral("tok-rpay-0-30-20d30-15d7");
  // The face value and balance of each ticket of list `t`, soonest end first.
  const auto tickets = [&](int t) {
    QList<QPair<qint64, QString>> byEnd;
    for (const QJsonValue& v : list(call("tradeclient/ticketList", {{"t", QString::number(t)}, {"pageNum", "1"}}, token))) {
      const QJsonObject ticket = v.toObject();
      byEnd.append({ticket.value("deadlineTime").toInteger(),
                    QStringLiteral("%1:%2").arg(ticket.value("faceValue").toInteger()).arg(ticket.value("balance").toInteger())});
    }
    std::sort(byEnd.begin(), byEnd.end());
    QStringList out;
    for (const auto& [end, text] : byEnd) out << text;
    return out;
  };
  const auto buyChapter = [&](int section) {
    const QString number = QStringLiteral("E-%1").arg(section);
    const QJsonObject order = call("tradeclient/order", {{"outOrderNo", number}, {"type", "25"}, {"id", "501"},
                                                         {"items", QString::number(section)}, {"num", "1"}, {"totalFee", "12"}}, token);
    ASSERT_EQ(order.value("status").toInt(-1), 0) << order.value("msg").toString().toStdString();
    const QJsonObject paid = call("tradeclient/coinPay", {{"outOrderNo", number}, {"orderNo", ""}, {"totalFee", "0"}}, token);
    ASSERT_EQ(paid.value("status").toInt(-1), 0) << paid.value("msg").toString().toStdString();
  };
  ASSERT_EQ(tickets(1), (QStringList{"15:15", "20:20", "30:30"}));
  buyChapter(7);
  EXPECT_EQ(tickets(1), (QStringList{"15:3", "20:20", "30:30"}));
  buyChapter(8);
  EXPECT_EQ(tickets(1), (QStringList{"20:11", "30:30"})) << "the rest of the price from the next to end";
  EXPECT_EQ(tickets(3), QStringList{"15:0"});
}

TEST_F(AccountBook, AChapterOfTheLampBookBoughtDuringTheRunReads) {
  const auto path = [&](int section) {
    const QJsonObject reply = call("gateway/entityPath", {{"entityType", "3"}, {"entityId", "501"}, {"version", "1"},
                                                          {"type", "1"}, {"sections", QStringLiteral("[%1]").arg(section)}});
    return list(reply).at(0).toObject();
  };
  EXPECT_EQ(path(7).value("type").toInt(), 0) << "not bought: the preview";
  EXPECT_EQ(path(5).value("type").toInt(), 1) << "owned from the start";
  // Owned chapters are not sold again; an unowned one is.
  EXPECT_EQ(call("tradeclient/order", {{"outOrderNo", "L-0"}, {"type", "25"}, {"id", "501"}, {"items", "5"}, {"num", "1"},
                                       {"totalFee", "12"}}).value("status").toInt(), 6);
  ASSERT_EQ(call("tradeclient/order", {{"outOrderNo", "L-1"}, {"type", "25"}, {"id", "501"}, {"items", "7"}, {"num", "1"},
                                       {"totalFee", "12"}}).value("status").toInt(-1), 0);
  ASSERT_EQ(call("tradeclient/coinPay", {{"outOrderNo", "L-1"}, {"orderNo", ""}, {"totalFee", "0"}}).value("status").toInt(-1), 0);
  EXPECT_EQ(path(7).value("type").toInt(), 1) << "bought: its text";
  EXPECT_FALSE(path(7).value("path").toString().isEmpty());
  bool listedBought = false;
  for (const QJsonValue& c : list(call("read/bookResources", {{"bookId", "501"}}))) {
    if (c.toObject().value("section").toInt() == 7) listedBought = c.toObject().value("isBuy").toInt() == 1;
  }
  EXPECT_TRUE(listedBought);
  EXPECT_EQ(path(7).value("type").toInt(), 1);
  EXPECT_EQ(userInfo().tickets, 488) << "the tickets paid it";
  // Another account has still not bought it.
  EXPECT_EQ(list(call("gateway/entityPath", {{"entityType", "3"}, {"entityId", "501"}, {"version", "1"}, {"type", "1"},
                                              {"sections", "[7]"}}, kOther)).at(0).toObject().value("type").toInt(), 0);
}

}  // namespace account_book
