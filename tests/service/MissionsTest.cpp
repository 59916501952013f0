// The missions of the demo world and the account record they read: every mission the app
// can finish becomes claimable, or is credited, when it is done (a partner page opened, the
// profile filled in, a social account bound, a book shared) and credits its row's points
// once; a mission the app cannot finish is never listed as earned; and the account's own
// record reads the same in the login, its user information and a binding, with what the
// account edited.
#include "ServiceClient.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace zq::test;

namespace missions_world {

const QString kDemo = QStringLiteral("demo-user-token-2001");
const QString kReader = QStringLiteral("demo-user-token-2002");

class Missions : public testing::Test {
 protected:
  void SetUp() override {
    service = std::make_unique<LocalService>(QStringList{QStringLiteral("--community"), QStringLiteral(ZQ_DEMO_COMMUNITY_FILE)});
    ASSERT_TRUE(service->isRunning());
    client = std::make_unique<ServiceClient>(*service);
  }

  QJsonObject call(const QString& action, Pairs pairs, const QString& token = kDemo) {
    if (!token.isEmpty()) pairs.append({QStringLiteral("token"), token});
    const HttpReply reply = client->signedGet(action, pairs);
    EXPECT_EQ(reply.status, 200) << action.toStdString();
    return reply.json();
  }
  static int status(const QJsonObject& reply) { return reply.value("status").toInt(-1); }

  struct Row {
    qint64 state = -1;
    qint64 point = -1;
    qint64 publishType = 0;
    QString name;
    QString words;
    QString attach;
  };
  std::map<qint64, Row> missions(const QString& token = kDemo) {
    std::map<qint64, Row> rows;
    for (const QJsonValue& group : call("integral/taskList", {}, token).value("list").toArray()) {
      for (const QJsonValue& v : group.toObject().value("subList").toArray()) {
        const QJsonObject m = v.toObject();
        rows[m.value("id").toInteger()] = {m.value("state").toInteger(), m.value("point").toInteger(),
                                           m.value("publishType").toInteger(), m.value("name").toString(),
                                           m.value("showWords").toString(), m.value("attach").toString()};
      }
    }
    return rows;
  }
  qint64 points(const QString& token = kDemo) {
    return call("userclient/userExtInfo", {{"type", "0"}}, token).value("data").toObject().value("point").toInteger(-1);
  }
  // The points history, newest first, as "name+points".
  QStringList history(const QString& token = kDemo) {
    QStringList out;
    for (const QJsonValue& v : call("integral/pointRecordList", {{"type", "1"}, {"pageNum", "1"}, {"pageSize", "100"}}, token)
                                   .value("list").toArray()) {
      out << QStringLiteral("%1+%2").arg(v.toObject().value("entityName").toString()).arg(v.toObject().value("point").toInteger());
    }
    return out;
  }
  // Claims a claimable mission and checks it credits its row's points once.
  void expectClaimOnce(qint64 id, const QString& token = kDemo) {
    SCOPED_TRACE(id);
    const Row row = missions(token)[id];
    ASSERT_EQ(row.state, 1);
    EXPECT_EQ(row.words, "领取");
    const qint64 before = points(token);
    const QJsonObject claimed = call("integral/taskEvent", {{"taskId", QString::number(id)}, {"reqId", "1"}}, token);
    ASSERT_EQ(status(claimed), 0) << claimed.value("msg").toString().toStdString();
    EXPECT_EQ(claimed.value("data").toObject().value("point").toInteger(), row.point);
    EXPECT_EQ(points(token), before + row.point);
    EXPECT_EQ(missions(token)[id].state, 2);
    EXPECT_EQ(history(token).value(0), QStringLiteral("%1+%2").arg(row.name).arg(row.point));
    EXPECT_NE(status(call("integral/taskEvent", {{"taskId", QString::number(id)}, {"reqId", "2"}}, token)), 0);
    EXPECT_EQ(points(token), before + row.point);
  }
  // The page of a partner mission, as the task list opens it for the user.
  HttpReply openPartnerPage(const Row& row, const QString& user) {
    const QString attach = row.attach;
    const QString open = QJsonDocument::fromJson(attach.toUtf8()).object().value("openUrl").toString();
    QString url = open.mid(open.indexOf("/pages/"));
    url += (url.contains('?') ? "&" : "?") + QStringLiteral("tovu_uid=%1&tovu_ua=userAgentdemo").arg(user);
    return client->get(url.toUtf8());
  }

  std::unique_ptr<LocalService> service;
  std::unique_ptr<ServiceClient> client;
};

// A partner mission is done when the user opens its page from the task list; claimed once.
TEST_F(Missions, APartnerPageOpenedByTheUserMakesItsMissionClaimable) {
  std::map<qint64, Row> rows = missions();
  for (const qint64 id : {12, 13}) {
    SCOPED_TRACE(id);
    ASSERT_EQ(rows[id].publishType, 48);
    EXPECT_EQ(rows[id].state, 0);
    EXPECT_NE(status(call("integral/taskEvent", {{"taskId", QString::number(id)}, {"reqId", "1"}})), 0)
        << "not claimable before the page is opened";
    // Someone else's visit, or one without a user, leaves the account's row as it was.
    ASSERT_EQ(openPartnerPage(rows[id], "2002").status, 200);
    ASSERT_EQ(openPartnerPage(rows[id], "").status, 200);
    EXPECT_EQ(missions()[id].state, 0);
    ASSERT_EQ(openPartnerPage(rows[id], "2001").status, 200);
    expectClaimOnce(id);
    // Opening the page again credits nothing more.
    ASSERT_EQ(openPartnerPage(rows[id], "2001").status, 200);
    EXPECT_EQ(missions()[id].state, 2);
  }
  EXPECT_EQ(missions(kReader)[12].state, 1) << "the other account's visit was its own";
}

// One account record: the login, the user's information and the record the security and
// profile screens read agree, and what the account edits stays edited everywhere.
TEST_F(Missions, TheAccountRecordIsOneAndItsEditsStay) {
  const auto login = [&](const char* account) {
    return call("usercenter/ClientLogon", {{"account", account}, {"pwd", "secret"}}, QString());
  };
  const auto info = [&](const QString& token, const char* id) {
    return call("userclient/ClientGetUserInfo", {{"userId", id}}, token);
  };
  const auto expectSame = [&](const QJsonObject& a, const QJsonObject& b, const char* step) {
    SCOPED_TRACE(step);
    for (const char* key : {"nickname", "email", "sex", "birthday", "areaIds", "description", "userState", "cover",
                            "attentionCount", "fansCount"}) {
      EXPECT_EQ(a.value(key), b.value(key)) << key;
    }
  };
  QJsonObject demo = login("demo");
  expectSame(demo, info(kDemo, "2001"), "demo at start");
  // The security screen's "verified e-mail" bits come with an address the profile shows.
  const qint64 state = demo.value("userState").toInteger();
  EXPECT_EQ((state & 2) != 0, !demo.value("email").toString().isEmpty());
  EXPECT_TRUE(demo.value("sex").toInteger() == 1 || demo.value("sex").toInteger() == 2) << "a gender both screens show";

  // The other account has not given its gender: its profile mission waits for it.
  EXPECT_EQ(missions(kReader)[21].state, 0);
  EXPECT_NE(status(call("integral/taskEvent", {{"taskId", "21"}, {"reqId", "1"}}, kReader)), 0);
  // Refused edits change nothing.
  for (const Pairs& refused : {Pairs{{"sex", "5"}}, Pairs{{"nickName", " "}}, Pairs{{"description", QString(201, 'x')}}}) {
    EXPECT_NE(status(call("userclient/ClientEditUser", refused, kReader)), 0) << refused.first().first.toStdString();
  }
  expectSame(login("reader"), info(kReader, "2002"), "reader after refused edits");
  EXPECT_EQ(info(kReader, "2002").value("sex").toInteger(), 0);
  for (const Pairs& edit : {Pairs{{"sex", "1"}}, Pairs{{"birthday", "1990-02-03"}}, Pairs{{"areaIds", "444403"}},
                            Pairs{{"description", "夜里听，白天读"}}, Pairs{{"nickName", "夜读的人"}}}) {
    ASSERT_EQ(status(call("userclient/ClientEditUser", edit, kReader)), 0) << edit.first().first.toStdString();
  }
  const QJsonObject edited = login("reader");
  expectSame(edited, info(kReader, "2002"), "reader after its edits");
  EXPECT_EQ(edited.value("sex").toInteger(), 1);
  EXPECT_EQ(edited.value("birthday").toString(), "1990-02-03");
  EXPECT_EQ(edited.value("areaIds").toString(), "444403");
  EXPECT_EQ(edited.value("description").toString(), "夜里听，白天读");
  EXPECT_EQ(edited.value("nickname").toString(), "夜读的人");
  // Another user's page keeps its own record.
  EXPECT_NE(info(kReader, "2001").value("nickname").toString(), "夜读的人");
  // Nickname, gender and signature filled: the profile mission is claimable, once.
  expectClaimOnce(21, kReader);
  // A new e-mail address is set but waits for its verification.
  ASSERT_EQ(status(call("userclient/ClientEditUser", {{"email", "night@example.com"}}, kReader)), 0);
  EXPECT_EQ(info(kReader, "2002").value("userState").toInteger() & 6, 2);
}

// A social binding the platform granted is kept on the record (the binding screen's rows and
// nicknames) and makes the binding mission claimable; unbinding takes it off again.
TEST_F(Missions, ABindingIsKeptAndCreditsItsMissionOnce) {
  EXPECT_EQ(missions()[23].state, 0);
  EXPECT_TRUE(call("userclient/userExtInfo", {{"type", "1"}}).value("data").toObject().value("thirdNick").toArray().isEmpty());
  // A bind request without the platform's token, or for a platform the service does not know, binds nothing.
  EXPECT_NE(status(call("usercenter/ThirdPartyRegister", {{"type", "1"}, {"openId", "QQ_abc"}, {"accessToken", ""}})), 0);
  EXPECT_NE(status(call("usercenter/ThirdPartyRegister", {{"type", "1"}, {"openId", "Other_abc"}, {"accessToken", "t"}})), 0);
  EXPECT_EQ(missions()[23].state, 0);

  const QJsonObject bound = call("usercenter/ThirdPartyRegister", {{"type", "1"}, {"openId", "WeiXin_o1"}, {"accessToken", "t"}});
  ASSERT_EQ(status(bound), 0);
  EXPECT_EQ(bound.value("token").toString(), kDemo) << "the session stays the account's";
  EXPECT_EQ(bound.value("userState").toInteger() & 128, 128);
  EXPECT_EQ(call("userclient/ClientGetUserInfo", {{"userId", "2001"}}).value("userState").toInteger() & 128, 128);
  const QJsonArray nicknames = call("userclient/userExtInfo", {{"type", "1"}}).value("data").toObject().value("thirdNick").toArray();
  ASSERT_EQ(nicknames.size(), 1);
  EXPECT_EQ(nicknames.at(0).toObject().value("type").toInt(), 3);
  EXPECT_FALSE(nicknames.at(0).toObject().value("nickName").toString().isEmpty());
  expectClaimOnce(23);

  ASSERT_EQ(status(call("userclient/unBund", {{"type", "3"}})), 0);
  EXPECT_EQ(call("userclient/ClientGetUserInfo", {{"userId", "2001"}}).value("userState").toInteger() & 128, 0);
  EXPECT_NE(status(call("userclient/unBund", {{"type", "3"}})), 0) << "nothing bound any more";
  EXPECT_EQ(missions()[23].state, 2) << "a mission credited stays credited";
}

// The first share of a book earns the share mission's points in the share's reply; other
// shares earn nothing.
TEST_F(Missions, TheFirstBookShareCreditsTheShareMission) {
  const Row row = missions()[8];
  ASSERT_EQ(row.state, 0);
  const qint64 before = points();
  const auto share = [&](const char* type, const char* id) {
    return call("userclient/ClientAddShare", {{"entityId", id}, {"entityType", type}, {"sonId", "0"}, {"opType", "1"},
                                              {"shareFlag", "1"}, {"reqId", "1.0"}});
  };
  const QJsonObject programme = share("2", "601");
  ASSERT_EQ(status(programme), 0);
  EXPECT_EQ(programme.value("addPoint").toInteger(), 0);
  EXPECT_EQ(points(), before);
  EXPECT_EQ(missions()[8].state, 0);
  const QJsonObject book = share("4", "105");
  ASSERT_EQ(status(book), 0);
  EXPECT_EQ(book.value("addPoint").toInteger(), row.point);
  EXPECT_EQ(points(), before + row.point);
  EXPECT_EQ(missions()[8].state, 2);
  EXPECT_EQ(history().value(0), QStringLiteral("%1+%2").arg(row.name).arg(row.point));
  EXPECT_EQ(share("20", "7101").value("addPoint").toInteger(), 0) << "once";
  EXPECT_EQ(points(), before + row.point);
}

// What the task list shows not done was never earned: no entry of the history names a
// one-time mission the list still offers, and a mission the app cannot finish says so.
TEST_F(Missions, TheHistoryListsNoMissionTheListShowsUndone) {
  const QJsonArray groups = call("integral/taskList", {}).value("list").toArray();
  const QStringList earned = history();
  for (const QJsonValue& group : groups) {
    if (group.toObject().value("typeName").toString() != "新手任务") continue;
    for (const QJsonValue& v : group.toObject().value("subList").toArray()) {
      const QJsonObject m = v.toObject();
      if (m.value("state").toInt() == 2) continue;
      for (const QString& entry : earned) {
        EXPECT_FALSE(entry.startsWith(m.value("name").toString() + "+")) << entry.toStdString();
      }
    }
  }
  // The phone binding has no screen here: its row says so and its tap opens its help page.
  const Row phone = missions()[22];
  EXPECT_EQ(phone.publishType, -1);
  EXPECT_NE(phone.words, "去绑定");
}

// A service on a state folder of the test's own, started again on it as a later run is.
class MissionsKept : public testing::Test {
 protected:
  bool start(const QStringList& extra = {}) {
    client.reset();
    service.reset();
    service = std::make_unique<LocalService>(
        QStringList{QStringLiteral("--state"), testRoot() + QStringLiteral("/state"), QStringLiteral("--community"),
                    QStringLiteral(ZQ_DEMO_COMMUNITY_FILE)} + extra,
        QList<LocalService::Listener>{}, LocalService::Errors::Kept);
    client = std::make_unique<ServiceClient>(*service);
    return service->isRunning();
  }
  QJsonObject call(const QString& action, Pairs pairs, const QString& token) {
    pairs.append({QStringLiteral("token"), token});
    return client->signedGet(action, pairs).json();
  }
  std::map<qint64, qint64> states(const QString& token) {
    std::map<qint64, qint64> out;
    for (const QJsonValue& group : call("integral/taskList", {}, token).value("list").toArray()) {
      for (const QJsonValue& m : group.toObject().value("subList").toArray()) {
        out[m.toObject().value("id").toInteger()] = m.toObject().value("state").toInteger();
      }
    }
    return out;
  }

  std::unique_ptr<LocalService> service;
  std::unique_ptr<ServiceClient> client;
};

// What the account did for its missions and its record stays when the service starts again
// on its state folder.
TEST_F(MissionsKept, TheRecordAndTheMissionsStayAcrossARestart) {
  const auto call = [&](const QString& action, const Pairs& pairs) { return MissionsKept::call(action, pairs, kReader); };
  const auto states = [&] { return MissionsKept::states(kReader); };
  ASSERT_TRUE(start());
  ASSERT_EQ(call("userclient/ClientEditUser", {{"sex", "1"}}).value("status").toInt(-1), 0);
  ASSERT_EQ(call("usercenter/ThirdPartyRegister", {{"type", "1"}, {"openId", "QQ_o1"}, {"accessToken", "t"}, {"nickname", "夜读QQ"}})
                .value("status").toInt(-1), 0);
  ASSERT_EQ(client->get("/pages/partner.html?task=12&tovu_uid=2002&tovu_ua=userAgentx").status, 200);
  ASSERT_EQ(call("userclient/ClientAddShare", {{"entityId", "105"}, {"entityType", "4"}, {"sonId", "0"}, {"opType", "1"},
                                               {"shareFlag", "1"}, {"reqId", "1.0"}})
                .value("addPoint").toInteger(), 3);
  ASSERT_EQ(call("integral/taskEvent", {{"taskId", "23"}, {"reqId", "1"}}).value("status").toInt(-1), 0);
  const auto before = states();
  const qint64 points = call("userclient/userExtInfo", {{"type", "0"}}).value("data").toObject().value("point").toInteger();
  EXPECT_EQ(before.at(12), 1);
  EXPECT_EQ(before.at(8), 2);
  EXPECT_EQ(before.at(23), 2);

  ASSERT_TRUE(start()) << "again on the same folder";
  EXPECT_EQ(states(), before);
  EXPECT_EQ(call("userclient/userExtInfo", {{"type", "0"}}).value("data").toObject().value("point").toInteger(), points);
  const QJsonObject record = call("userclient/ClientGetUserInfo", {{"userId", "2002"}});
  EXPECT_EQ(record.value("sex").toInteger(), 1);
  EXPECT_EQ(record.value("userState").toInteger() & 32, 32);
  EXPECT_EQ(call("userclient/userExtInfo", {{"type", "1"}}).value("data").toObject().value("thirdNick").toArray().size(), 1);
  EXPECT_TRUE(service->errorOutput().isEmpty()) << service->errorOutput().toStdString() << "every write answered as the first time";
}

// A daily mission is done for its day: the next day it is to do again, while a one-time
// mission stays finished.
TEST_F(MissionsKept, ADailyMissionComesBackTheNextDay) {
  const auto call = [&](const QString& action, const Pairs& pairs) { return MissionsKept::call(action, pairs, kDemo); };
  const auto state = [&](qint64 id) { return states(kDemo)[id]; };
  const auto startAt = [&](const QDateTime& now) { return start({QStringLiteral("--now"), now.toString(Qt::ISODate)}); };
  const auto comment = [&] {
    return call("interactclient/AddComment", {{"srcEntityId", "105"}, {"entityType", "4"}, {"commentContent", "好听"}})
        .value("addPoint").toInteger(-1);
  };
  const QDateTime morning(QDate(2027, 3, 1), QTime(1, 0), Qt::UTC);  // 09:00 in China
  ASSERT_TRUE(startAt(morning));
  const qint64 commentPoints = comment();
  EXPECT_GT(commentPoints, 0);
  EXPECT_EQ(comment(), 0) << "once a day";
  ASSERT_EQ(client->get("/pages/partner.html?task=12&tovu_uid=2001&tovu_ua=userAgentx").status, 200);
  ASSERT_EQ(call("integral/taskEvent", {{"taskId", "12"}, {"reqId", "1"}}).value("status").toInt(-1), 0);
  ASSERT_EQ(call("integral/taskEvent", {{"taskId", "21"}, {"reqId", "2"}}).value("status").toInt(-1), 0);
  for (const qint64 id : {7, 12, 21}) EXPECT_EQ(state(id), 2) << id;

  ASSERT_TRUE(startAt(morning.addSecs(3600))) << "later the same day";
  for (const qint64 id : {7, 12, 21}) EXPECT_EQ(state(id), 2) << id;
  ASSERT_TRUE(startAt(morning.addDays(1))) << "the next day";
  EXPECT_EQ(state(7), 0);
  EXPECT_EQ(state(12), 0);
  EXPECT_EQ(state(21), 2) << "a one-time mission stays done";
  EXPECT_EQ(comment(), commentPoints);
  EXPECT_TRUE(service->errorOutput().isEmpty()) << service->errorOutput().toStdString();
}

}  // namespace missions_world
