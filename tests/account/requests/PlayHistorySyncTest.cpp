// The play history's side of the session against the local service: the upload and
// deletion texts, a run's steps and failures, the removal of exactly the rows sent, the
// daily check, the merge of the downloaded list, and a run that outlives a change of user.
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQPlayHistorySync.h"
#include "base/Date.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "data/ZQSql.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

namespace zq::test::play_history_sync_test {
namespace {

const QString kUpload = QStringLiteral("/zzharu/bookclient/ClientAddRecentListen.action");
const QString kDelete = QStringLiteral("/zzharu/bookclient/ClientDeleteRecentListen.action");
const QString kDownload = QStringLiteral("/zzharu/bookclient/ClientGetRecentListenBooks.action");
const QString kStampKey = QStringLiteral("RecordHistoryUpDateTime");
const QString kMoreKey = QString::fromLatin1(ZQPlayHistorySync::kMoreUpdateCountKey);

std::shared_ptr<ZQPlayHistory> record(qint64 entityId, qint64 type, double updateTime, qint64 historyId = 0) {
  auto h = std::make_shared<ZQPlayHistory>();
  h->entityId = entityId;
  h->entityType = type;
  h->updateTime = updateTime;
  h->historyId = historyId;
  return h;
}

// A history row as the player or the merge leaves it.
void storeRow(qint64 historyId, qint64 entityId, qint64 type, qint64 state, double updateTime, qint64 updateState = 0,
              double seconds = 0) {
  ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement(
      "insert into HistoryPlay (h_id, h_entityId, h_entityType, h_title, h_audioId, h_audioIndex, h_playProgress, "
      "h_recordState, h_updateState, h_updateTime, h_playSeconds) values (?, ?, ?, ?, ?, 1, 12.5, ?, ?, ?, ?)",
      {historyId, entityId, type, QStringLiteral("书%1").arg(entityId), entityId * 100 + 1, state, updateState,
       updateTime, seconds})));
}

// (state, update mark, seconds) of the row of a book or programme; state 99 when there is none.
struct Row {
  qint64 state = 99;
  qint64 updateState = 0;
  double seconds = 0;
  bool operator==(const Row&) const = default;
};
Row rowOf(qint64 entityId, qint64 type) {
  Row out;
  ZQDBManager::shareDBManager().dbOperation().queryValuesBySqlString(
      ZQStatement("select h_recordState, h_updateState, h_playSeconds from HistoryPlay where h_entityId = ? and "
                  "h_entityType = ?",
                  {entityId, type}),
      [&](ZQResultSet* rs) {
        if (rs && rs->next()) {
          out = {rs->longLongForColumn("h_recordState"), rs->longLongForColumn("h_updateState"),
                 rs->doubleForColumn("h_playSeconds")};
        }
      });
  return out;
}
std::ostream& operator<<(std::ostream& os, const Row& r) {
  return os << "{state " << r.state << ", mark " << r.updateState << ", seconds " << r.seconds << "}";
}

qint64 rowCount(qint64 state) {
  return dbrows::firstInt(ZQDBManager::shareDBManager().dbOperation(),
                  ZQStatement("select count(*) from HistoryPlay where h_recordState = ?", {state}))
      .value_or(-1);
}

QString param(const QJsonValue& request, const char* key) {
  return request.toObject().value(QLatin1String("query")).toObject().value(QLatin1String(key)).toString();
}

TEST(PlayHistoryTexts, AreBuiltByHandInTheServicesOrder) {
  const double created = formatStringToSecondsWithformat(QStringLiteral("2016-05-01 10:00:00"),
                                                         QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  auto h = record(12, 4, created);
  h->audioIndex = 3;
  h->progress = 75.5;
  h->audioId = 99;
  h->playSeconds = 640.9;
  EXPECT_EQ(ZQPlayHistorySync::buildUploadText({h}),
            QStringLiteral("{\"list\":[{\"bookId\":12,\"listpos\":3,\"pagenum\":0,\"playpos\":75.500000,"
                           "\"entityType\":4,\"sonId\":99,\"createTime\":\"2016-05-01 10:00:00\","
                           "\"playSeconds\":\"640\"}]}"));
  // Two records are joined by a comma; odd numbers stay numbers the service can read.
  auto odd = record(-3, 2, created);
  odd->progress = std::nan("");
  odd->playSeconds = 1e300;
  const QString two = ZQPlayHistorySync::buildUploadText({h, odd});
  const auto parsed = QJsonDocument::fromJson(two.toUtf8());
  ASSERT_TRUE(parsed.isObject()) << two.toStdString();
  const QJsonArray list = parsed.object().value(QLatin1String("list")).toArray();
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[1].toObject().value(QLatin1String("bookId")).toInteger(), -3);
  EXPECT_EQ(list[1].toObject().value(QLatin1String("playpos")).toDouble(), 0);
  EXPECT_EQ(list[1].toObject().value(QLatin1String("playSeconds")).toString(),
            QString::number(std::numeric_limits<qint64>::max()));

  EXPECT_EQ(ZQPlayHistorySync::buildUploadText({}), QString());
  EXPECT_EQ(ZQPlayHistorySync::buildDeletionText({record(1, 4, 2, 7), record(2, 4, 1, 5)}), QStringLiteral("7,5"));
  EXPECT_EQ(ZQPlayHistorySync::buildDeletionText({}), QString());
}

class PlayHistorySyncTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQDBManager::shareDBManager().deleteAlLocallHistoryData();
    session().forgetInMemorySession();
    session().setServices({});
    becomeUser(2001, QStringLiteral("demo-user-token-2001"));
    UserDefaults::standard().removeObjectForKey(kStampKey);
    UserDefaults::standard().removeObjectForKey(kMoreKey);
    observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr, [this](const Notification&) { ++marks; });
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObserver(observer);
    drainMainQueue();
    session().setServices({});
    session().forgetInMemorySession();
    session().setToken(QString());
    ActionTest::TearDown();
  }
  static ZQUserManager& session() { return ZQUserManager::shareUserManager(); }
  static void becomeUser(qint64 id, const QString& token) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = token;
    session().setActiveUser(user);
  }
  // Runs one upload of the active user and waits for its end.
  std::optional<bool> sync() {
    std::optional<bool> result;
    ZQPlayHistorySync::syncUserPlayHistory([&](bool ok) { result = ok; });
    EXPECT_TRUE(spinUntil([&] { return result.has_value(); }));
    return result;
  }
  bool stamped() const { return UserDefaults::standard().contains(kStampKey); }
  void download() {
    const int before = int(received(kDownload).size());
    ZQPlayHistorySync::saveUserServerPlayHistoryToLocal();
    ASSERT_TRUE(spinUntil([&] { return received(kDownload).size() > before; }));
    ASSERT_TRUE(spinUntilQuiet());
  }

  int marks = 0;
  ObserverToken observer;
};

TEST_F(PlayHistorySyncTest, ARunSendsDeletionsFirstAndStopsAtTheFirstFailure) {
  struct Case {
    const char* name;
    bool pending, deleted;
    const char* failing;  // the path that fails, or none
    bool ok;
    int deletes, uploads;
    qint64 pendingLeft, deletedLeft;
    bool stamp;
  };
  const Case cases[] = {
      {"nothing pending", false, false, nullptr, true, 0, 0, 0, 0, true},
      {"deletions only", false, true, nullptr, true, 1, 0, 0, 0, true},
      {"deletion fails", true, true, "delete", false, 1, 0, 1, 2, false},
      {"upload fails after the deletion", true, true, "upload", false, 1, 1, 1, 0, false},
      {"both go through", true, true, nullptr, true, 1, 1, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQDBManager::shareDBManager().deleteAlLocallHistoryData();
    UserDefaults::standard().removeObjectForKey(kStampKey);
    if (c.pending) storeRow(11, 101, 4, 0, 2000);
    if (c.deleted) {
      storeRow(7, 102, 4, -1, 1900);
      storeRow(5, 201, 2, -1, 1800);
    }
    const int deletesBefore = arrived(kDelete), uploadsBefore = arrived(kUpload);
    // A refusal by the service (an HTTP failure would move the request layer to its
    // fall-back hosts for the rest of the test).
    if (c.failing) {
      failNext(QString::fromLatin1(c.failing) == QLatin1String("delete") ? kDelete : kUpload, QStringLiteral("code=1"));
    }
    EXPECT_EQ(sync(), c.ok);
    ASSERT_TRUE(spinUntilQuiet());
    EXPECT_EQ(arrived(kDelete) - deletesBefore, c.deletes);
    EXPECT_EQ(arrived(kUpload) - uploadsBefore, c.uploads);
    EXPECT_EQ(rowCount(0), c.pendingLeft);
    EXPECT_EQ(rowCount(-1), c.deletedLeft);
    EXPECT_EQ(stamped(), c.stamp);
    if (c.deletes > 0) {
      const QJsonArray sent = received(kDelete);
      ASSERT_FALSE(sent.isEmpty());
      EXPECT_EQ(param(sent.last(), "ids"), QStringLiteral("7,5"));
      EXPECT_EQ(param(sent.last(), "token"), QStringLiteral("demo-user-token-2001"));
    }
  }
}

TEST_F(PlayHistorySyncTest, OnlyTheRowsSentAndUnchangedSinceAreRemoved) {
  storeRow(1, 101, 4, 0, 5001);
  storeRow(2, 102, 4, 0, 5002);
  storeRow(3, 201, 2, 0, 5003);
  const int before = arrived(kUpload);
  failNext(kUpload, QStringLiteral("hold=1"));
  std::optional<bool> result;
  ZQPlayHistorySync::syncUserPlayHistory([&](bool ok) { result = ok; });
  ASSERT_TRUE(spinUntil([&] { return arrived(kUpload) == before + 1; }));
  // While the upload is in flight the player saves the position of book 102 again, and
  // a new book is played.
  ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(
      ZQStatement("update HistoryPlay set h_updateTime = 9999 where h_entityId = 102")));
  storeRow(4, 103, 4, 0, 9998);
  control(*service, QStringLiteral("/_test/reset"));
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(*result);
  EXPECT_EQ(rowOf(101, 4).state, 99);
  EXPECT_EQ(rowOf(201, 2).state, 99);
  EXPECT_EQ(rowOf(102, 4).state, 0);
  EXPECT_EQ(rowOf(103, 4).state, 0);
}

TEST_F(PlayHistorySyncTest, ARunTakesTheFiftyNewestAndTheRestWait) {
  // The service's request line is too short for fifty records in one query, so the run's
  // reading and removal are checked at the data layer: the same calls the run makes.
  for (int i = 0; i < 60; ++i) storeRow(1000 + i, 300 + i, 4, 0, 5000 + i);
  auto& db = ZQDBManager::shareDBManager();
  const auto sent = db.queryUserPlayHistorysWithRecordState(0);
  ASSERT_EQ(sent.size(), 50);
  EXPECT_EQ(sent.first()->entityId, 359);
  EXPECT_EQ(sent.last()->entityId, 310);
  ASSERT_TRUE(db.deleteSentHistorys(sent, 0));
  EXPECT_EQ(rowCount(0), 10);
  EXPECT_EQ(rowOf(309, 4).state, 0);
  // The next run sends the ten that waited.
  EXPECT_EQ(db.queryUserPlayHistorysWithRecordState(0).size(), 10);
}

TEST_F(PlayHistorySyncTest, TheDailyRunIsDueAfterADay) {
  ScopedVirtualClock clock;
  const double now = Clock::current()->nowSeconds();
  auto& defaults = UserDefaults::standard();
  EXPECT_TRUE(session().checkHistoryRecordNeedSync());  // never stamped
  defaults.setDouble(now - 86400, kStampKey);
  EXPECT_FALSE(session().checkHistoryRecordNeedSync());
  clock->advance(1000);
  EXPECT_TRUE(session().checkHistoryRecordNeedSync());
  session().setToken(QString());
  EXPECT_FALSE(session().checkHistoryRecordNeedSync());
  becomeUser(kAnonymousUserId, QStringLiteral("device-token"));
  EXPECT_FALSE(session().checkHistoryRecordNeedSync());
}

TEST_F(PlayHistorySyncTest, TheDownloadedListIsMergedWithWhatIsPending) {
  // Pending rows survive unless the list holds the same book; a received row of a book the
  // user had marked keeps the mark and the seconds listened.
  storeRow(1, 101, 4, 0, 100, 0, 33);   // replaced by the received row
  storeRow(2, 555, 4, 0, 100, 0, 10);   // kept
  storeRow(3, 103, 4, 1, 100, 1, 77);   // marked, received again unmarked
  storeRow(4, 777, 4, 1, 100, 0, 0);    // synced, not in the list: goes
  storeRow(5, 888, 2, -1, 100, 0, 0);   // deletion not sent: goes with the replacement
  ASSERT_NO_FATAL_FAILURE(download());
  EXPECT_EQ(rowOf(101, 4), (Row{1, 0, 0}));
  EXPECT_EQ(rowOf(555, 4), (Row{0, 0, 10}));
  EXPECT_EQ(rowOf(103, 4), (Row{1, 1, 77}));
  EXPECT_EQ(rowOf(201, 2).state, 1);
  EXPECT_EQ(rowOf(777, 4).state, 99);
  EXPECT_EQ(rowOf(888, 2).state, 99);
  EXPECT_EQ(marks, 1);
  // Three records leave the count beyond the shown three alone.
  EXPECT_FALSE(UserDefaults::standard().contains(kMoreKey));
}

TEST_F(PlayHistorySyncTest, MarkedBooksBeyondTheThirdRaiseTheMoreCount) {
  QJsonArray list;
  for (int i = 0; i < 5; ++i) {
    // Books 1–5, newest first; the fourth and fifth are marked, and so is the first (not counted).
    list.append(QJsonObject{{"id", 500 + i}, {"bookId", 600 + i}, {"entityType", 4}, {"name", "书"},
                            {"updateState", i == 0 || i >= 3 ? 1 : 0}, {"sonId", 1}, {"listpos", 1},
                            {"playpos", 12}, {"date", "2026-12-01 10:00:00.5"}});
  }
  UserDefaults::standard().setInteger(1, kMoreKey);
  replaceNextBody(*service, kDownload,
                  QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson()));
  ASSERT_NO_FATAL_FAILURE(download());
  EXPECT_EQ(UserDefaults::standard().integerForKey(kMoreKey), 3);
  EXPECT_EQ(marks, 1);
  const auto newest = ZQDBManager::shareDBManager().queryPlayHistoryDataWithEntityId(600, 4);
  ASSERT_TRUE(newest);
  // The fraction after the seconds is cut before the date is read.
  EXPECT_EQ(newest->updateTime, formatStringToSecondsWithformat(QStringLiteral("2026-12-01 10:00:00"),
                                                                QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

TEST_F(PlayHistorySyncTest, OddListsChangeNothingOrOnlyWhatTheyHold) {
  struct Case {
    const char* name;
    QString body;
    qint64 syncedLeft;  // of the two synced rows stored before
    int notices;
  };
  QJsonArray many;
  for (int i = 0; i < 10000; ++i) {
    many.append(QJsonObject{{"id", i + 1}, {"bookId", -i}, {"entityType", i % 2 ? 2 : 4}, {"name", 7},
                            {"date", i % 3 ? QJsonValue("not a date") : QJsonValue(12)}, {"playpos", "x"}});
  }
  const Case cases[] = {
      {"an empty list", R"({"status":0,"list":[]})", 0, 0},
      {"no list", R"({"status":0})", 2, 0},
      {"a list of the wrong kind", R"({"status":0,"list":{"id":1}})", 2, 0},
      {"elements of the wrong kind", R"({"status":0,"list":[1,"a",null,[2]]})", 0, 0},
      {"not an object", R"([1,2,3])", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQDBManager::shareDBManager().deleteAlLocallHistoryData();
    marks = 0;
    storeRow(1, 901, 4, 1, 100);
    storeRow(2, 902, 4, 1, 100);
    storeRow(3, 903, 4, 0, 100);
    replaceNextBody(*service, kDownload, c.body);
    ASSERT_NO_FATAL_FAILURE(download());
    EXPECT_EQ((rowOf(901, 4).state == 1) + (rowOf(902, 4).state == 1), c.syncedLeft);
    EXPECT_EQ(rowOf(903, 4).state, 0);
    EXPECT_EQ(marks, c.notices);
  }
  // Ten thousand records with values of the wrong types, too many for a scripted reply:
  // the reply's second half, the merge, is given them directly.
  ZQDBManager::shareDBManager().deleteAlLocallHistoryData();
  marks = 0;
  storeRow(3, 903, 4, 0, 100);
  EXPECT_TRUE(ZQPlayHistorySync::storeDownloadedList(QJsonObject{{"status", 0}, {"list", many}}));
  EXPECT_EQ(ZQDBManager::shareDBManager().queryUserPlayHistorysWithRecordCount(20000).size(), 10001);
  // Received id 3 is the pending row's own id: the pending row stays, under another id.
  EXPECT_EQ(rowOf(903, 4).state, 0);
  EXPECT_EQ(marks, 1);
  EXPECT_FALSE(ZQPlayHistorySync::storeDownloadedList(QJsonValue(QStringLiteral("list"))));
}

TEST_F(PlayHistorySyncTest, ARunOfTheOldUserKeepsItsTokenAndLeavesTheNewUsersRows) {
  ZQPlayHistorySync::installSessionServices();
  storeRow(11, 101, 4, 0, 2000);
  // The old user's run: its upload is answered only after the switch.
  const int before = arrived(kUpload);
  failNext(kUpload, QStringLiteral("hold=1"));
  std::optional<bool> result;
  ZQPlayHistorySync::syncUserPlayHistory([&](bool ok) { result = ok; });
  ASSERT_TRUE(spinUntil([&] { return arrived(kUpload) == before + 1; }));

  // The switch: the old user's second run is signed with its own token, the local rows are
  // emptied and the new user's list arrives; then the new user plays book 101 again, its
  // row carrying by chance the very time the old run read.
  becomeUser(2002, QStringLiteral("demo-user-token-2002"));
  ASSERT_TRUE(spinUntil([&] { return rowOf(101, 4).state == 1; }));
  ASSERT_TRUE(spinUntil([&] { return received(kUpload).size() == 1; }));
  ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement(
      "update HistoryPlay set h_recordState = 0, h_updateTime = 2000 where h_entityId = 101 and h_entityType = 4")));
  control(*service, QStringLiteral("/_test/reset"));
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }));
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_TRUE(*result);
  for (const auto& request : received(kUpload)) {
    EXPECT_EQ(param(request, "token"), QStringLiteral("demo-user-token-2001"));
  }
  EXPECT_EQ(rowOf(101, 4).state, 0);
  EXPECT_EQ(session().token(), QStringLiteral("demo-user-token-2002"));
}

}  // namespace
}  // namespace zq::test::play_history_sync_test
