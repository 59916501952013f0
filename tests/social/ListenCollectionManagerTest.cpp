// The listen collection store on a real database file, its uploads and server calls against
// the local service, and requests that outlive their user.
#include <QJsonObject>
#include <QSet>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ApiTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "data/ZQResultSet.h"
#include "data/ZQSql.h"
#include "models/ZQCollection.h"
#include "models/ZQListenCollection.h"
#include "models/ZQListenCollectionDetail.h"
#include "models/ZQUser.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Clock.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ZQUserCollectionSync.h"
#include "platform/foundation/Device.h"

namespace zq::test::listen_collection_manager_test {
namespace {

using M = ZQListenCollectionManager;

const QString kUpload = QStringLiteral("/zzharu/bookclient/ClientAddConllection.action");
const QString kDeleteFolder = QStringLiteral("/zzharu/collection/deleteFolder.action");
const QString kFolders = QStringLiteral("/zzharu/collection/getFolders.action");
const QString kCollected = QStringLiteral("/zzharu/collection/getCollectionFolders.action");
const QString kEntities = QStringLiteral("/zzharu/collection/getFolderEntities.action");
const QString kAddFolder = QStringLiteral("/zzharu/collection/addFolder.action");

ZQDBOperation& db() { return ZQDBManager::shareDBManager().dbOperation(); }

// Writes a row straight into the table, past the manager, so no upload starts and states can be
// set freely. Record state 1 is synced, 0 a pending add and -1 a pending deletion. A null cover is
// turned into an empty string. A failed ASSERT leaves only this helper, not the calling test.
void insertItem(qint64 id, qint64 entityId, qint64 type, qint64 folder, qint64 recordState, qint64 updateState = 0,
                const QString& cover = QString(), double updateTime = 1000) {
  ASSERT_TRUE(db().modifyRecordBySqlString(ZQStatement(
      "insert into Collection (c_id, c_entityId, c_entityType, c_listenCollect_id, c_recordState, c_updateState, "
      "c_cover, c_updateTime, c_title) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {id, entityId, type, folder, recordState, updateState, cover.isNull() ? QString("") : cover, updateTime,
       ZQCollection::unionTitleWithEntityTitle(QStringLiteral("书%1").arg(entityId), QString())})));
}

// Builds a collection in memory; nothing is stored until it is passed on. Type 1 is an own
// collection and 2 a collected one, state -1 marks it for deletion, and backFolderType 1 makes an
// own one the default collection.
std::shared_ptr<ZQListenCollection> folder(qint64 id, qint64 type, qint64 state = 0, qint64 backFolderType = 0) {
  auto f = std::make_shared<ZQListenCollection>();
  f->folderId = id;
  f->colectionType = type;
  f->lc_state = state;
  f->backFolderType = backFolderType;
  f->collectionName = QStringLiteral("听单%1").arg(id);
  return f;
}

// entity id → record state, of every row of the table.
QMap<qint64, qint64> states() {
  QMap<qint64, qint64> out;
  // The map is sorted by entity id, so comparisons don't depend on row order. Two rows with the
  // same entity id would show up as one, with the state read last.
  db().queryValuesBySqlString(ZQStatement("select c_entityId, c_recordState from Collection"), [&](ZQResultSet* rs) {
    while (rs && rs->next()) out.insert(rs->longLongForColumn(0), rs->longLongForColumn(1));
  });
  return out;
}

// Keeps the order of the list, since many tests check the sorting as well as the content.
QList<qint64> folderIdsOf(const ZQList<ZQListenCollection>& list) {
  QList<qint64> out;
  for (const auto& f : list) out << f->folderId;
  return out;
}

QList<qint64> entityIds(const ZQList<ZQCollection>& list) {
  QList<qint64> out;
  for (const auto& c : list) out << c->entityId;
  return out;
}

// An item as a caller would hand it in: no record id and no collection yet. Its title is built the
// same way as in insertItem.
std::shared_ptr<ZQCollection> item(qint64 entityId, qint64 type) {
  auto c = std::make_shared<ZQCollection>();
  c->entityId = entityId;
  c->entityType = type;
  c->setTitle(ZQCollection::unionTitleWithEntityTitle(QStringLiteral("书%1").arg(entityId), QString()));
  return c;
}

// Reads one parameter of a recorded request. A missing parameter and an empty one both give an
// empty string, so an expected "" does not tell them apart.
QString param(const QJsonValue& request, const char* key) {
  return request.toObject().value(QLatin1String("query")).toObject().value(QLatin1String(key)).toString();
}

// Each test starts as user 3001 with empty Collection and listen collection tables. Requests go to
// the local service, and their replies are handled while a test spins the loop, so what is read
// right after a call shows the state before the reply.
class ListenCollectionTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    session().forgetInMemorySession();
    session().setServices({});
    ASSERT_TRUE(db().createOrUpdateDatabase());
    becomeUser(3001);
    // Has to follow createOrUpdateDatabase, since the tables must exist. Many tests compare whole
    // tables, so one row left by an earlier test would fail them.
    M::cleanCollectioinsTable();
    M::cleanListenCollectionTable();
  }
  void TearDown() override {
    // Runs blocks that are still queued while the user and the service are in place, instead of
    // letting them reach the next test.
    drainMainQueue();
    session().forgetInMemorySession();
    session().setToken(QString());
    ActionTest::TearDown();
  }
  static ZQUserManager& session() { return ZQUserManager::shareUserManager(); }
  // The token is made from the id, such as "tok-3001", so a recorded request shows whose session
  // sent it.
  static void becomeUser(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = QStringLiteral("tok-%1").arg(id);
    session().setActiveUser(user);
    session().setActiveUserChange(true);
  }
  // Waits until `count` requests of `path` arrived.
  void waitFor(const QString& path, qsizetype count) {
    // Uses >= because further requests may arrive during the wait. Arrival says nothing about the
    // reply; settle() is for that.
    ASSERT_TRUE(spinUntil([&] { return received(path).size() >= count; }));
  }
  // Waits until every request sent so far has been answered and its reply handled.
  void settle() {
    // An answered request may have left work on the main queue, so the queue is drained as a
    // second step.
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    drainMainQueue();
  }
};

// ---- The store ----

TEST_F(ListenCollectionTest, OwnAndCollectedReadsOrderAndCount) {
  // Nothing stored: the unsaved default collection, with the capped count and cover of 0.
  for (int i = 0; i < 150; ++i) insertItem(i + 1, 1000 + i, 4, 0, 1, 0, QStringLiteral("c%1").arg(i));
  // A pending deletion, which must be missing from both the capped count of 100 and the full count
  // of 150.
  insertItem(500, 5000, 4, 0, -1, 0, "gone");
  auto own = M::getAllListenCollectionsFromLocalWithType(1);
  ASSERT_EQ(own.size(), 1);
  EXPECT_EQ(own[0]->folderId, 0);
  EXPECT_EQ(own[0]->collectionName, "我喜欢的书籍（默认收藏）");
  EXPECT_EQ(own[0]->backFolderType, 1);
  EXPECT_EQ(own[0]->authorId, 3001);
  // 150 synced rows are reported as 100 here; getAllItemsCountFromLocalInListenCollection below is
  // not capped and gives 150.
  EXPECT_EQ(own[0]->itemsCount, 100);
  EXPECT_EQ(own[0]->collectionCover, "c0");
  EXPECT_EQ(M::getAllItemsCountFromLocalInListenCollection(*own[0]), 150);

  // The default collection comes first whatever its id; only the first is recounted.
  auto def = folder(5, 1, 0, 1);
  // The stored 77 is wrong on purpose. The read must replace it with the 2 rows filed under id 5,
  // while collection 9 keeps its stored 42 although it has no rows.
  def->updateCount = 3;
  def->itemsCount = 77;
  auto other = folder(9, 1);
  other->itemsCount = 42;
  other->collectionCover = "stored";
  other->updateCount = 3;
  // Of these five, the own list shows 5, 9 and 7: collection 8 is marked for deletion and 20 is a
  // collected one. After the default, higher ids come first.
  for (const auto& f : {def, other, folder(7, 1), folder(8, 1, -1), folder(20, 2)}) M::addOneListenCollectionToLocal(*f);
  insertItem(600, 6000, 2, 5, 0, 0, "pending-late", 2000);
  // The cover goes by update time and not by record id: 601 wins with 1500 over 600 with 2000.
  insertItem(601, 6001, 2, 5, 0, 0, "pending-early", 1500);
  own = M::getAllListenCollectionsFromLocalWithType(1);
  EXPECT_EQ(folderIdsOf(own), (QList<qint64>{5, 9, 7}));
  EXPECT_EQ(own[0]->itemsCount, 2);
  EXPECT_EQ(own[0]->collectionCover, "pending-early");
  EXPECT_EQ(own[1]->itemsCount, 42);
  EXPECT_EQ(own[1]->collectionCover, "stored");
  // The list read reports an update count of 0, but only in the returned objects: the row of 9
  // still holds 3.
  for (const auto& f : own) EXPECT_EQ(f->updateCount, 0);
  EXPECT_EQ(M::getFolderWithId(9)->updateCount, 3);
  // Looking up by id hides a collection marked for deletion; asking for state -1 still finds it.
  EXPECT_EQ(M::getFolderWithId(8), nullptr);
  EXPECT_EQ(folderIdsOf(M::getAllListenCollectionsWithState(-1)), QList<qint64>{8});

  // Collected: no collect record first, newest collect first; then by collect record id.
  M::cleanListenCollectionTable();
  // 32, 35 and 31 have no collect record and sort by time: 30, 20, 10. Then 34 comes before 33
  // because record 8 is above 5, although 33 has the far later time of 99. Collection 33 also
  // carries the default flag, which does not move it to the front here.
  const struct {
    qint64 id;
    qint64 collectFolderId;
    double time;
  } collected[] = {{31, 0, 10}, {32, 0, 30}, {33, 5, 99}, {34, 8, 1}, {35, 0, 20}};
  for (const auto& c : collected) {
    auto f = folder(c.id, 2, 0, c.id == 33 ? 1 : 0);
    f->collectFolderId = c.collectFolderId;
    f->collectFolderTime = c.time;
    M::addOneListenCollectionToLocal(*f);
  }
  EXPECT_EQ(folderIdsOf(M::getAllListenCollectionsFromLocalWithType(2)), (QList<qint64>{32, 35, 31, 34, 33}));
  bool called = false;
  M::getListenCollectionsFromLocalWithType(2, [&](const ZQList<ZQListenCollection>& list) {
    called = true;
    EXPECT_EQ(list.size(), 5);
  });
  // Checked without spinning the loop: the local read calls its block before it returns.
  EXPECT_TRUE(called);
}

TEST_F(ListenCollectionTest, CountsCoversAndItemsByRecordState) {
  // Collection 5: synced 1 (c_id 10, 12), pending add 0 (c_id 11), pending delete -1 (c_id 13),
  // one hidden by its update state (c_id 9).
  insertItem(12, 112, 4, 5, 1, 1, "s12");
  insertItem(10, 110, 4, 5, 1, 0, "s10");
  insertItem(11, 111, 2, 5, 0, 1, "p11");
  insertItem(13, 113, 4, 5, -1, 1, "d13");
  insertItem(9, 109, 4, 5, 1, 2, "hidden");
  // States 2 and 7 give the same list, synced rows and pending adds without the pending deletion.
  // Pending adds come first, then higher record ids: 111 (record 11, pending), 112 (record 12),
  // 110 (record 10). Item 109 is in none of the lists because of its update state 2.
  const struct {
    qint64 state;
    QList<qint64> entities;
  } cases[] = {{1, {112, 110}}, {0, {111}}, {-1, {113}}, {2, {111, 112, 110}}, {7, {111, 112, 110}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    EXPECT_EQ(entityIds(M::getAllItemsInListenCollection(5, c.state)), c.entities);
  }
  const auto items = M::getAllItemsInListenCollection(*folder(5, 1));
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->entityTitle, "书111");
  EXPECT_EQ(items[0]->belongListenCollectionId, 5);
  // Record 9 has the lowest id but is hidden, so the cover comes from synced record 10.
  EXPECT_EQ(M::getListenCollectionCoverWithId(5), "s10");
  // Rows 111 and 112 have update state 1. Row 113 has it too but is pending deletion, so the count
  // is 2.
  EXPECT_EQ(M::getUpdateCountInListenCollection(5), 2);
  EXPECT_EQ(M::getItemsCountInListenCollection(5), 3);

  // Only pending deletions: no cover.
  insertItem(20, 120, 4, 6, -1, 0, "d20");
  EXPECT_EQ(M::getListenCollectionCoverWithId(6), "");
  M::addOneListenCollectionToLocal(*folder(6, 1));
  M::addOneListenCollectionToLocal(*folder(5, 1));
  // Copies the cover found among the items into the collection's own row, which was stored without
  // one.
  ASSERT_TRUE(M::updateListenCollectionCoverWithId(5));
  EXPECT_EQ(M::getFolderWithId(5)->collectionCover, "s10");

  // 120 updated items count as 100.
  for (int i = 0; i < 120; ++i) insertItem(100 + i, 2000 + i, 4, 7, 1, 1);
  EXPECT_EQ(M::getUpdateCountInListenCollection(7), 100);
}

TEST_F(ListenCollectionTest, FreshnessOfAnItemList) {
  // Time stands still unless the test moves it, so the boundary of one second below is exact, and
  // a whole day passes without waiting.
  ScopedVirtualClock clock;
  const double now = Clock::current()->nowSeconds();
  // An item list stays fresh for exactly a day: at 86400 seconds of age no fetch is needed, at
  // 86401 it is. A time of 0 counts as stale.
  EXPECT_FALSE(M::isNeedGetListenCollectionsEntityListForServer(now - 86400));
  EXPECT_TRUE(M::isNeedGetListenCollectionsEntityListForServer(now - 86401));
  EXPECT_TRUE(M::isNeedGetListenCollectionsEntityListForServer(0));
  M::addOneListenCollectionToLocal(*folder(5, 1));
  ASSERT_TRUE(M::updateListenCollectionEntityUpdateTimeWithId(5));
  // advance() takes milliseconds, so this is one day, the last moment at which the list is still
  // fresh.
  clock.clock().advance(86400 * 1000);
  EXPECT_FALSE(M::isNeedGetListenCollectionsEntityListForServer(M::getFolderWithId(5)->entityUpdateTime));
  clock.clock().advance(1000);
  EXPECT_TRUE(M::isNeedGetListenCollectionsEntityListForServer(M::getFolderWithId(5)->entityUpdateTime));
}

TEST_F(ListenCollectionTest, StoringServerLists) {
  auto counted = folder(5, 1);
  counted->updateCount = 3;
  // One row for each case: 5 is listed by the server, 6 is not, 7 is marked for deletion, 0 is the
  // default collection under a local id, and 20 and 21 are collected, so an own list must leave
  // them alone.
  for (const auto& f : {counted, folder(6, 1), folder(7, 1, -1), folder(0, 1, 0, 1), folder(20, 2), folder(21, 2, -1)}) {
    M::addOneListenCollectionToLocal(*f);
  }
  insertItem(1, 101, 4, 6, 1);
  insertItem(2, 102, 4, 0, 0);
  insertItem(3, 103, 4, 5, 1);
  insertItem(4, 104, 4, 7, -1);
  // The own list lacks 6: it goes with its items; 7 stays marked although listed; 5 adds its
  // local count of unseen updates to the server's.
  auto server5 = folder(5, 1);
  server5->updateCount = 2;
  ASSERT_TRUE(M::saveListenCollectionList({server5, folder(7, 1), folder(8, 1)}));
  // The default row with id 0 is gone as well, since the reply does not list it, and 8 is new. Row
  // 20 shows that saving an own list does not prune collected rows.
  EXPECT_EQ(folderIdsOf(M::getAllListenCollectionsWithState(0)), (QList<qint64>{5, 8, 20}));
  EXPECT_EQ(folderIdsOf(M::getAllListenCollectionsWithState(-1)), (QList<qint64>{7, 21}));
  // 3 stored locally plus 2 from the server.
  EXPECT_EQ(M::getFolderWithId(5)->updateCount, 5);
  // Item 101 went with collection 6. The pending item 102 stays although the row of its collection
  // 0 is gone, and 104 stays with the marked collection 7.
  EXPECT_EQ(states(), (QMap<qint64, qint64>{{102, 0}, {103, 1}, {104, -1}}));
  // A collected list: keeps own rows and replaces a marked collected row it lists.
  auto server20 = folder(20, 2);
  server20->updateCount = 4;
  ASSERT_TRUE(M::saveListenCollectionList({server20, folder(21, 2)}));
  // Unlike own collection 7, which stayed marked when the server listed it, collected row 21 is
  // back in state 0.
  EXPECT_EQ(folderIdsOf(M::getAllListenCollectionsWithState(0)), (QList<qint64>{5, 8, 20, 21}));
  EXPECT_EQ(M::getFolderWithId(20)->updateCount, 4);
  // An empty list reports success and removes nothing. The four rows are 5, 8, 20 and 21; the
  // marked 7 is not counted.
  EXPECT_TRUE(M::saveListenCollectionList({}));
  EXPECT_EQ(M::getAllListenCollections().size(), 4);

  // Hostile names are stored and read back exactly.
  const QString names[] = {QStringLiteral("it's \"quoted\""), QStringLiteral("x'); drop table Collection; --"),
                           QString(10000, QChar(u'长')), QStringLiteral("a\x01\tb\nc\x7f")};
  qint64 id = 100;
  for (const QString& name : names) {
    auto f = folder(id, 1);
    f->collectionName = name;
    f->nickName = name;
    ASSERT_TRUE(M::addOneListenCollectionToLocal(*f));
    EXPECT_EQ(M::getFolderWithId(id)->collectionName, name);
    EXPECT_EQ(M::getFolderWithId(id)->nickName, name);
    ++id;
  }
  // Still the three items from before: the SQL text in the second name was stored as a name and
  // not run.
  EXPECT_EQ(states().size(), 3);
}

TEST_F(ListenCollectionTest, AccountChangeTables) {
  M::addOneListenCollectionToLocal(*folder(0, 1, 0, 1));
  M::addOneListenCollectionToLocal(*folder(5, 1));
  insertItem(1, 101, 4, 5, 1);
  insertItem(2, 102, 4, 5, 0);
  insertItem(3, 103, 4, 5, -1);
  insertItem(4, 104, 2, 0, 1);
  // Removes the collection rows and the pending deletion 103, and keeps the other items with their
  // record states.
  ASSERT_TRUE(M::batchUpdateListenCollectionToDefault());
  EXPECT_EQ(states(), (QMap<qint64, qint64>{{101, 1}, {102, 0}, {104, 1}}));
  EXPECT_TRUE(M::getAllListenCollections().isEmpty());
  // Gives the items of the default collection to id 9. The pending item 102, first filed under 5,
  // ends up there with 104, while the synced 101 stays under 5.
  ASSERT_TRUE(M::updateDefaultCollectionsWithId(9));
  const auto inNine = M::getAllItemsInListenCollection(9, 2);
  EXPECT_EQ(entityIds(inNine), (QList<qint64>{102, 104}));
  EXPECT_EQ(entityIds(M::getAllItemsInListenCollection(5, 2)), QList<qint64>{101});
  ASSERT_TRUE(M::cleanListenCollectionTable());
  ASSERT_TRUE(M::cleanCollectioinsTable());
  EXPECT_TRUE(states().isEmpty());
}

// ---- Uploads ----

TEST_F(ListenCollectionTest, CollectAndUncollect) {
  // With the clock held, the collect time set inside the call can be compared with the current
  // time.
  ScopedVirtualClock clock;
  auto target = folder(812, 0);
  target->authorId = 77;
  bool done = false;
  M::collectOneListenCollecion(target, true, [&] { done = true; }, [](const ZQErrorPtr&) { FAIL(); });
  // Read before the loop spins: type and collect time are set on the caller's own object at once,
  // and not only after the reply.
  EXPECT_EQ(target->colectionType, 2);
  EXPECT_DOUBLE_EQ(target->collectFolderTime, Clock::current()->nowSeconds());
  ASSERT_TRUE(spinUntil([&] { return done; }));
  const QString time = QDateTime::fromMSecsSinceEpoch(qint64(target->collectFolderTime * 1000), Device::timeZone())
                           .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // The list is compared as whole text, so the order of the keys and the space inside the
  // "srcUserId " key matter. The time is text in the device's time zone, cut to seconds.
  EXPECT_EQ(param(received(kUpload).last(), "list"),
            QStringLiteral("{\"list\":[{\"srcType\":4,\"srcEntityId\":812,\"opType\":0,\"srcUserId \":77,"
                           "\"createTime\":\"%1\"}]}")
                .arg(time));
  EXPECT_TRUE(M::isCollectedListenCollection(*target));
  EXPECT_EQ(M::getFolderWithId(812)->colectionType, 2);

  // An item of the collected collection, there to show that uncollecting removes the items along
  // with the row.
  insertItem(1, 101, 4, 812, 1);
  done = false;
  M::collectOneListenCollecion(target, false, [&] { done = true; }, nullptr);
  ASSERT_TRUE(spinUntil([&] { return done; }));
  // Taking a collect back sends opType 1 and leaves out the author and the time.
  EXPECT_EQ(param(received(kUpload).last(), "list"),
            QStringLiteral("{\"list\":[{\"srcType\":4,\"srcEntityId\":812,\"opType\":1}]}"));
  EXPECT_FALSE(M::isCollectedListenCollection(*target));
  EXPECT_TRUE(states().isEmpty());

  // A refused collect stores nothing but leaves its marks on the record.
  failNext(kUpload, QStringLiteral("code=3"));
  auto other = folder(813, 0);
  ZQErrorPtr error;
  M::collectOneListenCollecion(other, true, [] { FAIL(); }, [&](const ZQErrorPtr& e) { error = e; });
  ASSERT_TRUE(spinUntil([&] { return error != nullptr; }));
  EXPECT_EQ(other->colectionType, 2);
  EXPECT_FALSE(M::isCollectedListenCollection(*other));
}

TEST_F(ListenCollectionTest, DeletingCollections) {
  // 56 is never deleted; its item 103 must keep state 1 through the refusal and the retry.
  for (qint64 id : {12, 34, 56}) M::addOneListenCollectionToLocal(*folder(id, 1));
  insertItem(1, 101, 4, 12, 1);
  insertItem(2, 102, 4, 34, 0);
  insertItem(3, 103, 4, 56, 1);
  failNext(kDeleteFolder, QStringLiteral("code=1"));
  int failures = 0;
  M::batchDeleteListenCollections({folder(12, 1), folder(34, 1)}, [] { FAIL(); },
                                  [&](const ZQErrorPtr&) { ++failures; });
  // Marked before the reply, still marked after a failure.
  EXPECT_EQ(states(), (QMap<qint64, qint64>{{101, -1}, {102, -1}, {103, 1}}));
  ASSERT_TRUE(spinUntil([&] { return failures == 1; }));
  // One request carries both collections, with the ids joined by a comma.
  EXPECT_EQ(param(received(kDeleteFolder).last(), "folderIds"), "12,34");
  EXPECT_EQ(folderIdsOf(M::getAllListenCollectionsWithState(-1)), (QList<qint64>{12, 34}));

  // Without blocks it still runs to the end.
  M::batchDeleteListenCollections(M::getAllListenCollectionsWithState(-1));
  ASSERT_TRUE(spinUntil([] { return M::getAllListenCollectionsWithState(-1).isEmpty(); }));
  EXPECT_EQ(states(), (QMap<qint64, qint64>{{103, 1}}));

  // Nothing to delete: nothing is marked and the ids are empty.
  M::batchDeleteListenCollections({});
  // The third request in this test, after the refused one and the retry.
  waitFor(kDeleteFolder, 3);
  EXPECT_EQ(param(received(kDeleteFolder).last(), "folderIds"), "");
}

TEST_F(ListenCollectionTest, ItemUploadsAndTheirStates) {
  // Add: pending, then synced; the membership bits are stored.
  auto book = item(101, 4);
  book->strategy = 6;
  book->payType = 1;
  auto programme = item(7, 2);
  M::batchAddCollection({book, programme}, 5);
  // Read before a reply can be handled: the rows are stored in state 0 first, and only an accepted
  // upload turns them to 1.
  EXPECT_EQ(states(), (QMap<qint64, qint64>{{7, 0}, {101, 0}}));
  ASSERT_TRUE(spinUntil([] { return states() == QMap<qint64, qint64>{{7, 1}, {101, 1}}; }));
  const auto stored = ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(101, 4);
  EXPECT_EQ(stored->strategy, 6);
  EXPECT_EQ(stored->payType, 1);
  const QString addList = param(received(kUpload).last(), "list");
  // A book has entity type 4 here but goes out as srcType 3, while a programme's 2 stays 2. Only
  // the start and end of the text are compared because the creation time between them varies.
  EXPECT_TRUE(addList.startsWith(QStringLiteral("{\"list\":[{\"srcType\":3,\"srcEntityId\":101,\"createTime\":\"")));
  EXPECT_TRUE(addList.endsWith(QStringLiteral("\"opType\":0,\"folderId\":5}]}")));

  // Move: sent as adds to the target; both dates set.
  M::addOneListenCollectionToLocal(*folder(5, 1));
  M::addOneListenCollectionToLocal(*folder(9, 1));
  M::batchMoveCollection({programme}, 5, 9);
  // A move puts a synced row back to state 0 until its own upload is accepted.
  EXPECT_EQ(states().value(7), 0);
  waitFor(kUpload, 2);
  settle();
  EXPECT_TRUE(param(received(kUpload).last(), "list").contains(QStringLiteral("\"srcType\":2,\"srcEntityId\":7,")));
  EXPECT_TRUE(param(received(kUpload).last(), "list").endsWith(QStringLiteral("\"folderId\":9}]}")));
  EXPECT_GT(M::getFolderWithId(5)->updateTime, 0);
  EXPECT_GT(M::getFolderWithId(9)->updateTime, 0);
  EXPECT_TRUE(spinUntil([] { return states().value(7) == 1; }));

  // A move made while an add upload is on its way stays pending.
  auto late = item(102, 4);
  M::batchAddCollection({late}, 5);
  // Changes the row by hand while the upload is under way. The loop has not run since
  // batchAddCollection, so the reply can't have been handled yet. That reply speaks for collection
  // 5 and must not mark the row as synced now that it sits in 9.
  ASSERT_TRUE(db().modifyRecordBySqlString(
      ZQStatement("update Collection set c_listenCollect_id = 9, c_recordState = 0 where c_entityId = 102")));
  settle();
  EXPECT_EQ(states().value(102), 0);

  // Delete: a synced row stays -1 until accepted; a pending one too, and both are listed.
  failNext(kUpload, QStringLiteral("code=1"));
  const qsizetype sent = received(kUpload).size();
  // One row is synced and the other still pending. Both are marked and sent, because the service
  // may already know the pending one from the earlier upload.
  M::batchDeleteCollection({item(101, 4), item(102, 4)});
  EXPECT_EQ(states().value(101), -1);
  EXPECT_EQ(states().value(102), -1);
  waitFor(kUpload, sent + 1);
  settle();
  EXPECT_EQ(param(received(kUpload).last(), "list"),
            QStringLiteral("{\"list\":[{\"srcType\":3,\"srcEntityId\":101,\"opType\":1},"
                           "{\"srcType\":3,\"srcEntityId\":102,\"opType\":1}]}"));
  EXPECT_EQ(states().value(102), -1);
  // The next sync sends both again and removes them.
  std::optional<bool> ok;
  // No new change is made here: the sync finds the two rows by their state -1 and sends them
  // again.
  ZQUserCollectionSync::syncUserCollection([&](bool succeeded, qint64) { ok = succeeded; });
  ASSERT_TRUE(spinUntil([&] { return ok.has_value(); }));
  EXPECT_TRUE(*ok);
  EXPECT_TRUE(param(received(kUpload).last(), "list").contains(QStringLiteral("\"srcEntityId\":102,\"opType\":1")));
  EXPECT_FALSE(states().contains(101));
  EXPECT_FALSE(states().contains(102));

  // An empty list is still sent.
  const auto before = received(kUpload).size();
  M::batchDeleteCollection({});
  waitFor(kUpload, before + 1);
  // With no items the parameter reads as empty text and not as a list object with nothing in it.
  EXPECT_EQ(param(received(kUpload).last(), "list"), "");
}

// ---- Server calls ----

TEST_F(ListenCollectionTest, FolderLists) {
  bool called = false;
  // Type 3 is neither own (1) nor collected (2), so no request goes out and neither block is
  // called.
  M::getFolderListWithType(3, "H", 20, 0, 3001, [&](const ZQList<ZQListenCollection>&) { called = true; },
                           [&](const ZQErrorPtr&) { called = true; });
  drainMainQueue();
  EXPECT_TRUE(received(kFolders).isEmpty());
  EXPECT_TRUE(received(kCollected).isEmpty());

  // Another user's lists store nothing.
  std::optional<ZQList<ZQListenCollection>> got;
  // User 4444 is not the active one, so the reply is passed on without being stored. The request
  // still carries the active user's token, as checked below.
  M::getFolderListWithType(1, "H", 20, 0, 4444, [&](const ZQList<ZQListenCollection>& l) { got = l; });
  ASSERT_TRUE(spinUntil([&] { return got.has_value(); }));
  EXPECT_TRUE(M::getAllListenCollections().isEmpty());
  EXPECT_TRUE(hasParams(lastParams(kFolders), {{"userId", 4444}, {"size", 20}, {"referId", 0}, {"opType", "H"},
                                               {"token", "tok-3001"}}));

  // The own list is stored, the default collection named and first.
  got.reset();
  M::getFolderListWithType(1, "H", 20, 0, 3001, [&](const ZQList<ZQListenCollection>& l) { got = l; });
  ASSERT_TRUE(spinUntil([&] { return got.has_value(); }));
  EXPECT_EQ(folderIdsOf(*got), (QList<qint64>{3101, 3102}));
  const auto own = M::getAllListenCollectionsFromLocalWithType(1);
  EXPECT_EQ(folderIdsOf(own), (QList<qint64>{3101, 3102}));
  EXPECT_EQ(own[0]->collectionName, "我喜欢的书籍（默认收藏）");

  // Collected, a later page: only the count.
  got.reset();
  // The nonzero referId, 20, makes this a later page. Storing it would leave a list without its
  // first page, so only the user's collection count is updated.
  M::getFolderListWithType(2, "T", 200, 20, 3001, [&](const ZQList<ZQListenCollection>& l) { got = l; });
  ASSERT_TRUE(spinUntil([&] { return got.has_value(); }));
  EXPECT_EQ(got->size(), 2);
  EXPECT_TRUE(M::getAllListenCollectionsFromLocalWithType(2).isEmpty());
  EXPECT_EQ(ZQDBManager::shareDBManager().queryUserWithUserId(3001)->collectionCount, 2);
  // The first page stores them.
  got.reset();
  M::getFolderListWithType(2, "H", 200, 0, 3001, [&](const ZQList<ZQListenCollection>& l) { got = l; });
  ASSERT_TRUE(spinUntil([&] { return got.has_value(); }));
  EXPECT_EQ(folderIdsOf(M::getAllListenCollectionsFromLocalWithType(2)), (QList<qint64>{3201, 3202}));

  // A failure stores nothing and reports the error.
  M::cleanListenCollectionTable();
  failNext(kFolders, QStringLiteral("code=3"));
  ZQErrorPtr error;
  M::getFolderListWithType(1, "H", 20, 0, 3001, [](const ZQList<ZQListenCollection>&) { FAIL(); },
                           [&](const ZQErrorPtr& e) { error = e; });
  ASSERT_TRUE(spinUntil([&] { return error != nullptr; }));
  EXPECT_TRUE(M::getAllListenCollections().isEmpty());
  // Checked last, after several later requests were answered: the blocks of the type 3 call have
  // still not run.
  EXPECT_FALSE(called);
}

TEST_F(ListenCollectionTest, ItemsOfACollection) {
  M::addOneListenCollectionToLocal(*folder(3101, 1));
  // Synced A (101), B (201), C (301); pending D (401); a pending removal of B's entity
  // would win over the reply, so it is kept apart in its own run below.
  insertItem(9001, 101, 4, 3101, 1);
  insertItem(9002, 201, 2, 3101, 1);
  insertItem(9003, 301, 4, 3101, 1);
  insertItem(9500, 401, 4, 3101, 0);
  std::optional<ZQList<ZQCollection>> got;
  // Loads one page and waits for it. got is reset first, since the result of the previous load
  // would otherwise end the wait at once.
  const auto load = [&](qint64 userId, qint64 referId, const char* opType) {
    got.reset();
    M::getEntitiesOfListenCollectionWithId(3101, userId, referId, QString::fromLatin1(opType), 100,
                                           [&](const ZQList<ZQCollection>& l) { got = l; },
                                           [](const ZQErrorPtr&) { FAIL(); });
    ASSERT_TRUE(spinUntil([&] { return got.has_value(); }));
  };
  // Another user's view changes nothing.
  load(4444, 0, "H");
  EXPECT_EQ(entityIds(*got), (QList<qint64>{101, 201}));
  // Items from another user's view belong to no local collection, hence 0, and the four stored
  // rows stay as they were.
  EXPECT_EQ(got->at(0)->belongListenCollectionId, 0);
  EXPECT_EQ(states().size(), 4);
  // A later page of the own collection prunes nothing.
  load(3001, 9002, "T");
  // 301 is not in the reply, but a page that starts at referId 9002 can't prove it was removed, so
  // the row stays.
  EXPECT_TRUE(states().contains(301));
  // The first page is the whole collection: C goes, D stays and comes first.
  load(3001, 0, "H");
  // The result holds more than the reply: the pending add 401 comes first, then the synced items
  // by descending record id. In the other user's view the same two came as 101, 201.
  EXPECT_EQ(entityIds(*got), (QList<qint64>{401, 201, 101}));
  EXPECT_EQ(states(), (QMap<qint64, qint64>{{101, 1}, {201, 1}, {401, 0}}));
  // insertItem sets no strategy, so this value was taken over from the reply.
  EXPECT_EQ(got->at(2)->strategy, 2);
  EXPECT_EQ(M::getFolderWithId(3101)->updateCount, 1);
  EXPECT_GT(M::getFolderWithId(3101)->entityUpdateTime, 0);
  EXPECT_TRUE(hasParams(lastParams(kEntities), {{"folderId", 3101}, {"userId", 3001}, {"referId", 0},
                                                {"opType", "H"}, {"pageSize", 100}}));
  // A pending removal keeps its row against the reply.
  ASSERT_TRUE(db().modifyRecordBySqlString(
      ZQStatement("update Collection set c_recordState = -1 where c_entityId = 201")));
  // The reply may list 201 again; the local wish to remove it wins until its deletion has been
  // uploaded.
  load(3001, 0, "H");
  EXPECT_EQ(states().value(201), -1);
}

TEST_F(ListenCollectionTest, DetailAndCreation) {
  std::optional<ZQList<ZQListenCollectionDetail>> details;
  M::getListenCollectionDetailWithId(3101, [&](const ZQList<ZQListenCollectionDetail>& d) { details = d; },
                                     [](const ZQErrorPtr&) { FAIL(); });
  ASSERT_TRUE(spinUntil([&] { return details.has_value(); }));
  ASSERT_EQ(details->size(), 1);
  EXPECT_EQ(details->at(0)->isV, 1);
  EXPECT_EQ(details->at(0)->isMember, 1);
  EXPECT_EQ(details->at(0)->authorName, "听友三");
  ZQErrorPtr error;
  // A collection the local service gives no usable detail for: the failure block has to run, not
  // the success block with an empty list.
  M::getListenCollectionDetailWithId(3109, [](const ZQList<ZQListenCollectionDetail>&) { FAIL(); },
                                     [&](const ZQErrorPtr& e) { error = e; });
  ASSERT_TRUE(spinUntil([&] { return error != nullptr; }));

  // A new collection: stored with one item.
  std::optional<ZQList<ZQListenCollection>> created;
  // An id of 0 asks for a new collection. The request then has no id parameter at all, and the
  // service assigns the id, here 603.
  M::createListenCollectionWithName(QStringLiteral("新听单"), 0, [&](const ZQList<ZQListenCollection>& l) { created = l; });
  ASSERT_TRUE(spinUntil([&] { return created.has_value(); }));
  EXPECT_EQ(lastParams(kAddFolder).value("name"), "新听单");
  EXPECT_FALSE(lastParams(kAddFolder).contains("id"));
  const auto row = M::getFolderWithId(603);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->itemsCount, 1);
  EXPECT_EQ(row->colectionType, 1);
  EXPECT_EQ(row->authorId, 3001);

  // A rename keeps the count and cover.
  auto five = folder(5, 1);
  // Count, cover and collected count are set to values that must survive the rename, so that
  // replacing the whole row with the reply would show up.
  five->itemsCount = 12;
  five->collectionCover = "cover";
  five->collectedCount = 4;
  M::addOneListenCollectionToLocal(*five);
  created.reset();
  // A nonzero id turns the same call into a rename of that collection.
  M::createListenCollectionWithName(QStringLiteral("改名"), 5, [&](const ZQList<ZQListenCollection>& l) { created = l; });
  ASSERT_TRUE(spinUntil([&] { return created.has_value(); }));
  EXPECT_EQ(lastParams(kAddFolder).value("id").toString(), "5");
  const auto renamed = M::getFolderWithId(5);
  EXPECT_EQ(renamed->collectionName, "改名");
  EXPECT_EQ(renamed->itemsCount, 12);
  EXPECT_EQ(renamed->collectionCover, "cover");
  EXPECT_EQ(renamed->collectedCount, 4);
  // The object handed to the block carries the kept count too, not only the stored row.
  EXPECT_EQ(created->at(0)->itemsCount, 12);
}

TEST_F(ListenCollectionTest, RepliesOfADepartedUserChangeNothing) {
  M::addOneListenCollectionToLocal(*folder(5, 1));
  insertItem(1, 101, 4, 5, 1);
  // Leaves a deletion upload under way. Once accepted it would remove the row of 101, which is the
  // effect looked for after the user changes.
  M::batchDeleteCollection({item(101, 4)});
  bool called = false;
  M::getEntitiesOfListenCollectionWithId(5, 3001, 0, "H", 100, [&](const ZQList<ZQCollection>&) { called = true; },
                                         [&](const ZQErrorPtr&) { called = true; });
  // User 3002 takes over before any reply can run (they run on this thread's loop), with the
  // same book pending removal in the same collection id.
  const double marked = ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(101, 4)->updateTime;
  becomeUser(3002);
  M::cleanCollectioinsTable();
  insertItem(1, 101, 4, 5, -1, 0, QString(), marked);  // the very row the departed upload carried
  // Both went out as the departed user's.
  ASSERT_TRUE(spinUntil([&] { return !received(kUpload).isEmpty() && !received(kEntities).isEmpty(); }));
  EXPECT_EQ(param(received(kUpload).last(), "token"), "tok-3001");
  EXPECT_EQ(param(received(kEntities).last(), "token"), "tok-3001");
  // A request sent now and answered: the earlier replies have landed by then.
  settle();
  // Had the departed user's upload been applied, the accepted deletion would have removed this
  // row.
  EXPECT_EQ(states(), (QMap<qint64, qint64>{{101, -1}}));
  // Neither block of the item request runs, so a departed user gets no failure either.
  EXPECT_FALSE(called);
}

TEST_F(ListenCollectionTest, SingleFilingAndRemoval) {
  int dynamics = 0;
  // The observer captures a local by reference, so it has to be removed before the test ends.
  const auto token = NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("CreateDynamicNotice"), nullptr, [&](const Notification&) { ++dynamics; });
  auto five = folder(5, 1);
  five->itemsCount = 2;
  M::addOneListenCollectionToLocal(*five);
  // With nothing filed the parameter is "0" and not an empty string; once an item is stored it
  // holds that item's record id.
  EXPECT_EQ(getAllCollectionsActionParams().value("ids").toString(), "0");

  ZQBookDetail book;
  book.bId = 101;
  book.setName(QStringLiteral("青石街旧事"));
  book.setCover(QStringLiteral("c101"));
  book.strategy = 6;
  // True means the filing was stored. The upload is still open, so the row is in state 0 until the
  // reply.
  EXPECT_TRUE(saveCollectionWithBookDetail(book, five.get()));
  EXPECT_EQ(states().value(101), 0);
  ASSERT_TRUE(spinUntil([] { return states().value(101) == 1; }));
  // The notification is posted once for the filing.
  ASSERT_TRUE(spinUntil([&] { return dynamics == 1; }));
  EXPECT_TRUE(param(received(kUpload).last(), "list").endsWith(QStringLiteral("\"opType\":0,\"folderId\":5}]}")));
  EXPECT_GT(M::getFolderWithId(5)->updateTime, 0);
  const auto stored = ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(101, 4);
  EXPECT_EQ(getAllCollectionsActionParams().value("ids").toString(), QString::number(stored->collectId));
  EXPECT_EQ(getUserCollectionListFromLocal().size(), 1);

  // The full record: the least one built from the item when nothing is stored.
  const auto entity = std::dynamic_pointer_cast<ZQBookDetail>(transformToEntityWithCollection(stored));
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->bId, 101);
  EXPECT_EQ(entity->name, "青石街旧事");
  // Entity type 9 is neither a book (4) nor a programme (2), so there is no record class to build
  // and the result is null, as it is for a null item.
  auto odd = item(3, 9);
  EXPECT_EQ(transformToEntityWithCollection(odd), nullptr);
  EXPECT_EQ(transformToEntityWithCollection(nullptr), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<ZQProgramme>(transformToEntityWithCollection(item(7, 2))), nullptr);

  // Removal: marked, the collection's count and cover follow, gone once accepted.
  EXPECT_TRUE(deleteWithCollection(stored));
  EXPECT_EQ(states().value(101), -1);
  // The stored count goes from 2 to 1 and is not recounted: with the only row removed, a recount
  // would give 0. The cover is looked up again and is empty.
  EXPECT_EQ(M::getFolderWithId(5)->itemsCount, 1);
  EXPECT_EQ(M::getFolderWithId(5)->collectionCover, "");
  ASSERT_TRUE(spinUntil([] { return !states().contains(101); }));

  // Deleting an own collection removes its items one by one, then marks it.
  ZQProgramme programme;
  programme.pId = 7;
  programme.name = QStringLiteral("夜读");
  EXPECT_TRUE(saveCollectionWithProgramme(programme, five.get()));
  ASSERT_TRUE(spinUntil([] { return states().value(7) == 1; }));
  EXPECT_TRUE(M::deleteOneListenCollection(*five));
  // The collection is hidden from lookups at once but stays in the table, marked -1.
  EXPECT_EQ(M::getFolderWithId(5), nullptr);
  EXPECT_EQ(folderIdsOf(M::getAllListenCollectionsWithState(-1)), QList<qint64>{5});
  ASSERT_TRUE(spinUntil([] { return states().isEmpty(); }));
  EXPECT_TRUE(param(received(kUpload).last(), "list").contains(QStringLiteral("\"srcEntityId\":7,\"opType\":1")));

  // Nobody logged in: the filing waits, unsent.
  auto anonymous = std::make_shared<ZQUser>();
  anonymous->userId = kAnonymousUserId;
  session().setActiveUser(anonymous);
  M::addOneListenCollectionToLocal(*folder(0, 1, 0, 1));
  const qsizetype sent = received(kUpload).size();
  // No collection is passed, so the item goes to the default one, stored above under id 0.
  EXPECT_TRUE(saveCollectionWithBookDetail(book, nullptr));
  settle();
  EXPECT_EQ(received(kUpload).size(), sent);
  EXPECT_EQ(states().value(101), 0);
  // Since nothing was uploaded, the collection's update time is not set either.
  EXPECT_EQ(M::getFolderWithId(0)->updateTime, 0);
  NotificationCenter::defaultCenter().removeObserver(token);
}

// Random filings, moves, removals and collection deletions with uploads failing at random,
// then one good sync: the tables match a simple model of the states, and the sync sent every
// change still pending.
TEST_F(ListenCollectionTest, RandomChangesThenOneGoodSync) {
  // What the test expects of one item row: its collection and its record state, with the same 1, 0
  // and -1 as in the table.
  struct Row {
    qint64 folder;
    qint64 state;
  };
  QMap<qint64, Row> model;  // entity (books) → row
  // True means a refused deletion: the collection is still stored but marked, and liveFolders() no
  // longer offers it.
  QMap<qint64, bool> folders;  // id → marked deleted
  qint64 nextFolder = 1;
  const auto addFolder = [&] {
    M::addOneListenCollectionToLocal(*folder(nextFolder, 1));
    folders.insert(nextFolder++, false);
  };
  for (int i = 0; i < 3; ++i) addFolder();
  const auto liveFolders = [&] {
    QList<qint64> out;
    for (auto it = folders.cbegin(); it != folders.cend(); ++it) {
      if (!it.value()) out << it.key();
    }
    return out;
  };
  const unsigned seed = ::testing::UnitTest::GetInstance()->random_seed() + 7;
  SCOPED_TRACE(seed);
  // The seed is part of the trace, so a failing run can be repeated with the same steps.
  std::srand(seed);
  // Needs a list that isn't empty, since % 0 is undefined. The loop sees to that by adding a
  // collection when fewer than two are live; a step deletes one at most.
  const auto pick = [](const QList<qint64>& from) { return from.at(std::rand() % from.size()); };

  for (int step = 0; step < 60; ++step) {
    if (liveFolders().size() < 2) addFolder();
    const bool fails = std::rand() % 3 == 0;
    const int op = std::rand() % 10;
    // Only twelve books for sixty steps, so steps often hit the same book and meet rows that are
    // pending or marked.
    const qint64 entity = 1 + std::rand() % 12;
    const QString path = op == 9 ? kDeleteFolder : kUpload;
    // Must come before failNext: a skipped step sends nothing, and a failure set up for it would
    // hit a later step that the model expects to succeed.
    if (op >= 4 && op < 6 && (!model.contains(entity) || model[entity].state == -1)) continue;  // nothing to move
    const qsizetype sent = received(path).size();
    if (fails) failNext(path, QStringLiteral("code=1"));
    if (op < 4) {  // file
      const qint64 f = pick(liveFolders());
      M::batchAddCollection({item(entity, 4)}, f);
      // Filing replaces whatever was there, including a pending deletion: the book is back, in the
      // new collection, with state 0 or 1.
      model[entity] = {f, fails ? 0 : 1};
    } else if (op < 6) {  // move
      const qint64 from = model[entity].folder;
      const qint64 to = pick(liveFolders());
      M::batchMoveCollection({item(entity, 4)}, from, to);
      model[entity] = {to, fails ? 0 : 1};
    } else if (op < 9) {  // remove
      M::batchDeleteCollection({item(entity, 4)});
      if (fails) {
        // Removing a book that was never filed still sends an upload, but a refusal must not
        // create a row for it.
        if (model.contains(entity)) model[entity].state = -1;
      } else {
        model.remove(entity);
      }
    } else {  // delete a collection
      const qint64 f = pick(liveFolders());
      M::batchDeleteListenCollections({folder(f, 1)});
      // Deleting a collection covers its items: refused, they are marked -1 with it; accepted,
      // they go. erase() returns the next position, so only the other branches step on.
      for (auto it = model.begin(); it != model.end();) {
        if (it->folder != f) {
          ++it;
        } else if (fails) {
          it->state = -1;
          ++it;
        } else {
          it = model.erase(it);
        }
      }
      if (fails) {
        // Kept in the map as marked, because the final sync still has to delete it.
        folders[f] = true;
      } else {
        folders.remove(f);
      }
    }
    waitFor(path, sent + 1);
    QMap<qint64, qint64> expected;
    for (auto it = model.cbegin(); it != model.cend(); ++it) expected.insert(it.key(), it->state);
    // The reply may land after a later one: wait for what it brings.
    EXPECT_TRUE(spinUntil([&] { return states() == expected; }, 5000));
    // Compared after each step, so a mismatch is reported with the step that caused it and not
    // only at the end.
    ASSERT_EQ(states(), expected) << "step " << step << " op " << op << (fails ? " failed" : "");
  }

  // Everything still pending goes up with one good sync.
  QSet<qint64> pendingAdds, pendingDeletes;
  // Collected from the model before the sync, which changes the states. Rows in state 1 need no
  // upload and are in neither set.
  for (auto it = model.cbegin(); it != model.cend(); ++it) {
    if (it->state == 0) pendingAdds.insert(it.key());
    if (it->state == -1) pendingDeletes.insert(it.key());
  }
  const qsizetype before = received(kUpload).size();
  std::optional<bool> ok;
  ZQUserCollectionSync::syncUserCollection([&](bool succeeded, qint64) { ok = succeeded; });
  ASSERT_TRUE(spinUntil([&] { return ok.has_value(); }));
  ASSERT_TRUE(*ok);
  // The block's success is not taken as proof that the marked collections are gone too; their
  // deletion is waited for on its own.
  ASSERT_TRUE(spinUntil([&] { return M::getAllListenCollectionsWithState(-1).isEmpty(); }));
  settle();
  QString lists;
  // The changes may be spread over several uploads, so the lists of the requests sent since the
  // sync began are joined and searched as one text.
  for (qsizetype i = before; i < received(kUpload).size(); ++i) lists += param(received(kUpload).at(i), "list");
  for (qint64 e : pendingAdds) {
    // In an add the creation time follows the id; in a deletion "opType":1 follows it directly.
    // The text after the id therefore tells the two apart.
    EXPECT_TRUE(lists.contains(QStringLiteral("\"srcEntityId\":%1,\"createTime\"").arg(e))) << e;
  }
  for (qint64 e : pendingDeletes) {
    EXPECT_TRUE(lists.contains(QStringLiteral("\"srcEntityId\":%1,\"opType\":1").arg(e))) << e;
  }
  QMap<qint64, qint64> expected;
  for (auto it = model.cbegin(); it != model.cend(); ++it) {
    // After a good sync there are two outcomes: rows that were pending deletion are gone, and the
    // others are synced.
    if (it->state != -1) expected.insert(it.key(), 1);
  }
  EXPECT_EQ(states(), expected);
  for (auto it = model.cbegin(); it != model.cend(); ++it) {
    if (it->state == -1) continue;
    const auto row = ZQDBManager::shareDBManager().queryCollectionDataWithEntityId(it.key(), 4);
    ASSERT_NE(row, nullptr);
    // states() carries no collection ids, so a book filed in the wrong collection would be noticed
    // only here.
    EXPECT_EQ(row->belongListenCollectionId, it->folder) << it.key();
  }
}

}  // namespace
}  // namespace zq::test::listen_collection_manager_test
