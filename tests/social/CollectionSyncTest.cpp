// The collection side of the session against the local service: the change list text,
// the daily check, an upload run that outlives a change of user, the anonymous
// account's collections at a login, and the session's start-up.
#include <QDateTime>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "account/requests/ZQAccountOperations.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBRows.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "models/ZQCollection.h"
#include "models/ZQUser.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "models/ZQListenCollection.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ZQUserCollectionSync.h"
#include "platform/foundation/Device.h"

namespace zq::test::collection_sync_test {
namespace {

const QString kUpload = QStringLiteral("/zzharu/bookclient/ClientAddConllection.action");
const QString kItems = QStringLiteral("/zzharu/bookclient/ClientGetConllectionBooks.action");
const QString kAutoRegister = QStringLiteral("/zzharu/usercenter/AutoRegister.action");
const QString kDemoToken = QStringLiteral("demo-user-token-2001");
const QString kReaderToken = QStringLiteral("demo-user-token-2002");

std::shared_ptr<ZQCollection> item(qint64 entityId, qint64 entityType, qint64 folderId, qint64 stateType = 0,
                                   double updateTime = 0) {
  auto c = std::make_shared<ZQCollection>();
  c->entityId = entityId;
  c->entityType = entityType;
  c->belongListenCollectionId = folderId;
  c->stateType = stateType;
  c->updateTime = updateTime;
  c->setTitle(ZQCollection::unionTitleWithEntityTitle(QStringLiteral("书%1").arg(entityId), QString()));
  return c;
}

// The record state of a row, or nothing when there is no row.
std::optional<qint64> rowState(qint64 entityId, qint64 entityType) {
  const auto row = ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(entityId, entityType);
  if (!row) return std::nullopt;
  return row->stateType;
}

qint64 rowFolder(qint64 entityId, qint64 entityType) {
  const auto row = ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(entityId, entityType);
  return row ? row->belongListenCollectionId : -1;
}

QString param(const QJsonValue& request, const char* key) {
  return request.toObject().value(QLatin1String("query")).toObject().value(QLatin1String(key)).toString();
}

TEST(CollectionListText, IsBuiltByHand) {
  const double t = 1'700'000'000;
  const QString time =
      QDateTime::fromSecsSinceEpoch(qint64(t), zq::Device::timeZone()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  struct Case {
    const char* name;
    ZQList<ZQCollection> items;
    QString text;
  };
  const Case cases[] = {
      {"nothing", {}, QString()},
      {"book add", {item(101, 4, 601, 0, t)},
       QStringLiteral("{\"list\":[{\"srcType\":3,\"srcEntityId\":101,\"createTime\":\"%1\",\"opType\":0,"
                      "\"folderId\":601}]}")
           .arg(time)},
      {"programme delete and an unknown operation",
       {item(7, 2, 601, -1, t), item(8, 2, 0, 5, t)},
       QStringLiteral("{\"list\":[{\"srcType\":2,\"srcEntityId\":7,\"opType\":1},"
                      "{\"srcType\":2,\"srcEntityId\":8,\"opType\":5}]}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ZQUserCollectionSync::buildCollectionToServerJsonParamWithArray(c.items), c.text);
  }
}

TEST(CollectionListText, CreateTimeInTheDevicesZone) {
  // The machine's own zone is not the phone's.
  const QByteArray oldTz = qgetenv("TZ");
  qputenv("TZ", "UTC");
  tzset();
  EXPECT_EQ(ZQUserCollectionSync::buildCollectionToServerJsonParamWithArray(
                {item(12, 4, 5, 0, 1425168000), item(7, 2, 5, -1, 1425168000)}),
            QStringLiteral("{\"list\":[{\"srcType\":3,\"srcEntityId\":12,\"createTime\":\"2015-03-01 08:00:00\","
                           "\"opType\":0,\"folderId\":5},{\"srcType\":2,\"srcEntityId\":7,\"opType\":1}]}"));
  if (oldTz.isNull()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", oldTz);
  }
  tzset();
}

class CollectionSyncTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    session().forgetInMemorySession();
    session().setServices({});
    session().setToken(QString());
    // The start-up of the session, as the app runs it.
    ZQAccountOperations::installSessionServices();
    ZQUserCollectionSync::installSessionServices();
    ZQSessionServices services = session().services();
    services.checkStrategyVersion = nullptr;
    session().setServices(services);
    observer = NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("SuccessGetCollection"), nullptr, [this](const Notification&) { ++downloads; });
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

  void launchRegistered() {
    session().initActiveUser();
    ASSERT_TRUE(spinUntil([] { return session().token() == "demo-device-token"; }));
  }
  // Logs in and waits for the new user's collections to arrive.
  void login(const QString& account, qint64 expectedId) {
    const int before = downloads;
    // Held by the callbacks, so an answer after the wait gave up finds it alive.
    const auto done = std::make_shared<bool>(false);
    ZQAccountOperations::shareDataManger().manualLoginWithAccount(
        account, QStringLiteral("123456"), [done](const std::shared_ptr<ZQUser>&) { *done = true; },
        [done](const ZQErrorPtr&) { *done = true; });
    ASSERT_TRUE(spinUntil([&] { return *done; }));
    ASSERT_EQ(session().activeUserId(), expectedId);
    ASSERT_TRUE(spinUntil([&] { return downloads > before; }));
  }

  int downloads = 0;
  ObserverToken observer;
};

TEST_F(CollectionSyncTest, ARunOfTheOldUserNeverUsesTheNewUsersTokenOrRows) {
  launchRegistered();
  ASSERT_NO_FATAL_FAILURE(login(QStringLiteral("demo"), 2001));
  auto& db = ZQDBManager::shareDBManager();
  // The demo user's download stored book 101 as synced; the user removes it and files 102.
  ASSERT_EQ(rowState(101, 4), 1);
  ASSERT_TRUE(db.deleteCollectWithEntityId(101, 4));
  ASSERT_TRUE(db.saveCollection(*item(102, 4, 601)));

  // A daily run of the demo user whose first upload is answered only after the switch.
  failNext(kUpload, QStringLiteral("hold=1"));
  std::optional<std::pair<bool, qint64>> finished;
  const int sent = arrived(kUpload);
  ZQUserCollectionSync::syncUserCollection([&](bool ok, qint64 userId) { finished = {ok, userId}; });
  // Held at the service before the switch, so the switch's run is never the one held.
  ASSERT_TRUE(spinUntil([&] { return arrived(kUpload) == sent + 1; }));

  // The switch starts a second run for the demo user, then the reader's download stores
  // book 101 again, now as the reader's.
  ASSERT_NO_FATAL_FAILURE(login(QStringLiteral("reader"), 2002));
  ASSERT_TRUE(spinUntil([&] { return received(kUpload).size() == 2; }));
  ASSERT_TRUE(spinUntil([] { return rowState(101, 4) == 1; }));
  const QJsonArray switchRun = received(kUpload);
  EXPECT_FALSE(finished);

  // Release the held reply: the first run goes on after the switch. (The service may
  // record the released request before or after it forgets what it received so far.)
  control(*service, QStringLiteral("/_test/reset"));
  ASSERT_TRUE(spinUntil([&] { return finished.has_value(); }));
  EXPECT_EQ(*finished, std::make_pair(true, qint64(2001)));
  const QJsonArray released = received(kUpload);
  const auto lists = [](const QJsonArray& requests) {
    QStringList out;
    for (const auto& request : requests) {
      EXPECT_EQ(param(request, "token"), kDemoToken) << param(request, "list").toStdString();
      out << param(request, "list");
    }
    return out;
  };
  // The switch's run sent the removal, then the filing; the first run's filing went out
  // after the switch, still as the demo user's.
  const QStringList before = lists(switchRun);
  ASSERT_EQ(before.size(), 2);
  EXPECT_TRUE(before[0].contains(QStringLiteral("\"srcEntityId\":101,\"opType\":1")));
  EXPECT_TRUE(before[1].contains(QStringLiteral("\"srcEntityId\":102,")));
  EXPECT_EQ(lists(released).filter(QStringLiteral("\"srcEntityId\":102,")).size(), 1);
  // The reader's rows are untouched; nothing of the demo user is left in them.
  EXPECT_EQ(rowState(101, 4), 1);
  EXPECT_EQ(rowFolder(101, 4), 702);
  EXPECT_EQ(rowState(102, 4), std::nullopt);
  EXPECT_EQ(session().token(), kReaderToken);
}

TEST_F(CollectionSyncTest, TheAnonymousAccountsCollectionsStayWhenItLogsIn) {
  // The demo user's server has no default collection: the items wait in the local default
  // collection 0; the reader's has one (701), and they move into it.
  const struct {
    const char* account;
    qint64 id;
    const char* token;
    qint64 folder;
  } cases[] = {{"demo", 2001, "demo-user-token-2001", 0}, {"reader", 2002, "demo-user-token-2002", 701}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.account);
    // A device that nobody has logged in on.
    control(*service, QStringLiteral("/_test/reset"));
    ZQListenCollectionManager::cleanCollectioinsTable();
    ZQListenCollectionManager::cleanListenCollectionTable();
    UserDefaults::standard().removeObjectForKey(QStringLiteral("userId"));
    session().forgetInMemorySession();
    launchRegistered();
    auto& db = ZQDBManager::shareDBManager();
    // Filed while nobody was logged in: two pending items, one pending removal.
    ASSERT_TRUE(db.saveCollection(*item(103, 4, 0)));
    ASSERT_TRUE(db.saveCollection(*item(9, 2, 0)));
    ASSERT_TRUE(db.saveCollections({item(104, 4, 0)}));
    ASSERT_TRUE(db.deleteCollectWithEntityId(104, 4));

    ASSERT_NO_FATAL_FAILURE(login(QString::fromLatin1(c.account), c.id));
    EXPECT_EQ(rowState(103, 4), 0);
    EXPECT_EQ(rowState(9, 2), 0);
    EXPECT_EQ(rowFolder(103, 4), c.folder);
    EXPECT_EQ(rowFolder(9, 2), c.folder);
    EXPECT_EQ(rowState(104, 4), std::nullopt);
    // The user's own collections from the server are stored.
    const auto own = ZQListenCollectionManager::getAllListenCollectionsWithState(0);
    QList<qint64> ids;
    for (const auto& f : own) ids << f->folderId;
    EXPECT_TRUE(ids.contains(c.id == 2001 ? 601 : 702)) << ids.size();

    // The next upload carries them for the new user.
    std::optional<bool> ok;
    ZQUserCollectionSync::syncUserCollection([&](bool succeeded, qint64) { ok = succeeded; });
    ASSERT_TRUE(spinUntil([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    const QJsonValue upload = received(kUpload).last();
    EXPECT_EQ(param(upload, "token"), QString::fromLatin1(c.token));
    EXPECT_TRUE(param(upload, "list").contains(QStringLiteral("\"srcEntityId\":103,")));
    EXPECT_TRUE(param(upload, "list").contains(QStringLiteral("\"folderId\":%1}").arg(c.folder)));
  }
}

TEST_F(CollectionSyncTest, StartUpRestoresTheUserAndRunsItsDailyUpload) {
  launchRegistered();
  ASSERT_NO_FATAL_FAILURE(login(QStringLiteral("demo"), 2001));
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveCollection(*item(105, 4, 601)));
  const qsizetype registrations = received(kAutoRegister).size();
  const qsizetype fetches = received(kItems).size();

  // A new process: nothing in memory, the services installed again, the session restored.
  session().forgetInMemorySession();
  session().setServices({});
  ZQAccountOperations::installSessionServices();
  ZQUserCollectionSync::installSessionServices();
  ZQSessionServices services = session().services();
  services.checkStrategyVersion = nullptr;
  session().setServices(services);
  session().initActiveUser();
  ASSERT_NE(session().activeUser(), nullptr);
  EXPECT_EQ(session().activeUserId(), 2001);
  EXPECT_EQ(session().activeUser()->token, kDemoToken);
  EXPECT_EQ(ZQDBManager::shareDBManager().activeUserId(), 2001);

  // Not due within a day of the last upload; due after it, on becoming active.
  auto& defaults = UserDefaults::standard();
  const auto becomeActive = [] {
    NotificationCenter::defaultCenter().post(QString::fromLatin1(kApplicationDidBecomeActiveNotice));
    drainMainQueue();
  };
  defaults.setDouble(dbrows::nowSeconds() - 3600, QStringLiteral("RecordCollectUpDateTime"));
  becomeActive();
  EXPECT_TRUE(received(kUpload).isEmpty());
  defaults.setDouble(dbrows::nowSeconds() - 86400 - 60, QStringLiteral("RecordCollectUpDateTime"));
  becomeActive();
  ASSERT_TRUE(spinUntil([&] { return !received(kUpload).isEmpty(); }));
  EXPECT_EQ(param(received(kUpload).first(), "token"), kDemoToken);
  // After the upload the user's items are fetched again, the filed book is kept synced, and
  // the stamp moved on.
  ASSERT_TRUE(spinUntil([&] { return received(kItems).size() > fetches && rowState(105, 4) == 1; }));
  EXPECT_GT(defaults.doubleForKey(QStringLiteral("RecordCollectUpDateTime")), dbrows::nowSeconds() - 60);
  EXPECT_EQ(received(kAutoRegister).size(), registrations);
}

TEST_F(CollectionSyncTest, DailyCheck) {
  auto& defaults = UserDefaults::standard();
  std::optional<ScopedVirtualClock> clock;
  const auto due = [&](double ago) {
    defaults.setDouble(dbrows::nowSeconds() - ago, QStringLiteral("RecordCollectUpDateTime"));
    return ZQUserCollectionSync::checkCollectRecordNeedSync();
  };
  // The anonymous user, even with a token.
  session().setToken(QStringLiteral("some-token"));
  EXPECT_FALSE(due(86401));
  launchRegistered();
  ASSERT_NO_FATAL_FAILURE(login(QStringLiteral("demo"), 2001));
  clock.emplace();  // time stands still from here on
  EXPECT_FALSE(due(86400));
  EXPECT_TRUE(due(86401));
  defaults.removeObjectForKey(QStringLiteral("RecordCollectUpDateTime"));
  EXPECT_TRUE(ZQUserCollectionSync::checkCollectRecordNeedSync());
  session().setToken(QString());
  EXPECT_FALSE(due(86401));
}

TEST_F(CollectionSyncTest, AddsStaySyncedAndPendingRowsWinOverTheDownload) {
  launchRegistered();
  ASSERT_NO_FATAL_FAILURE(login(QStringLiteral("demo"), 2001));
  auto& db = ZQDBManager::shareDBManager();
  auto& defaults = UserDefaults::standard();
  // Nothing pending: no request, the stamp moves, YES.
  defaults.removeObjectForKey(QStringLiteral("RecordCollectUpDateTime"));
  db.dbOperation().modifyRecordBySqlString(ZQStatement("delete from Collection"));
  const qsizetype uploads = received(kUpload).size();
  std::optional<bool> ok;
  ZQUserCollectionSync::syncUserCollection([&](bool succeeded, qint64) { ok = succeeded; });
  ASSERT_TRUE(ok.has_value());
  EXPECT_TRUE(*ok);
  EXPECT_EQ(received(kUpload).size(), uploads);
  EXPECT_GT(defaults.doubleForKey(QStringLiteral("RecordCollectUpDateTime")), 0);

  // A failed run leaves the stamp; an add that went through stays, synced, even when the
  // download then fails.
  defaults.removeObjectForKey(QStringLiteral("RecordCollectUpDateTime"));
  ASSERT_TRUE(db.saveCollection(*item(102, 4, 601)));
  failNext(kUpload, QStringLiteral("code=1"));
  ok.reset();
  ZQUserCollectionSync::syncUserCollection([&](bool succeeded, qint64) { ok = succeeded; });
  ASSERT_TRUE(spinUntil([&] { return ok.has_value(); }));
  EXPECT_FALSE(*ok);
  EXPECT_EQ(defaults.doubleForKey(QStringLiteral("RecordCollectUpDateTime")), 0);
  EXPECT_EQ(rowState(102, 4), 0);
  ok.reset();
  ZQUserCollectionSync::syncUserCollection([&](bool succeeded, qint64) { ok = succeeded; });
  ASSERT_TRUE(spinUntil([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  EXPECT_EQ(rowState(102, 4), 1);

  // The download brings book 101 as synced, but a pending removal of it is kept.
  ASSERT_TRUE(db.saveCollections({item(101, 4, 601)}));
  ASSERT_TRUE(db.deleteCollectWithEntityId(101, 4));
  const int before = downloads;
  ZQUserCollectionSync::saveUserServerCollectionToLocal(2001);
  ASSERT_TRUE(spinUntil([&] { return downloads > before; }));
  EXPECT_EQ(rowState(101, 4), -1);
  EXPECT_EQ(param(received(kItems).last(), "ids"), QString::number(db.queryCollectionDataWithEntityId(102, 4)->collectId));
}

}  // namespace
}  // namespace zq::test::collection_sync_test
