// Screen caches: dynamics lists judged by their own row's age, group details replaced per
// group, and the clearing and expiring of the screens' tables.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include "RawDb.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "models/ZQDynamic.h"
#include "models/ZQBook.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQRecommend.h"
#include "models/ZQTopic.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TestSupport.h"

using namespace zq;
using zq::test::RawDb;

namespace {

// Builds an entry with all fifteen compared fields filled. The id drives the varying ones, so
// entries differ and a mix-up shows: id 3 gives user 503, a cover ending in u3.png and a creation
// time of 1700000000126. The nick is taken as given, so a null string can be passed in.
std::shared_ptr<ZQDynamic> dynamic(qint64 id, const QString& nick) {
  auto d = std::make_shared<ZQDynamic>();
  d->dy_id = id;
  d->dy_userId = 500 + id;
  d->dy_nickName = nick;
  d->dy_userCover = QStringLiteral("http://img.test/u%1.png").arg(id);
  d->contentType = 3;
  d->dy_des = QStringLiteral("收听了《%1》").arg(id);
  // The value has a millisecond part, so a store that cut it to whole seconds would fail
  // expectSame.
  d->dy_createTime = 1700000000123.0 + double(id);
  d->dy_commentCount = 9;
  d->dy_entityId = 112;
  d->dy_entityType = 4;
  d->dy_entityName = QStringLiteral("书名");
  d->dy_entityCover = QStringLiteral("http://img.test/b.png");
  d->dy_entityAnnouncer = QStringLiteral("主播");
  d->entitySource = 2;
  d->dy_flag = 1;
  return d;
}

// Uses EXPECT rather than ASSERT, so one run reports each differing field. A field added to the
// stored form goes unchecked until it is added here and given a value in dynamic().
void expectSame(const ZQDynamic& a, const ZQDynamic& b) {
  EXPECT_EQ(a.dy_id, b.dy_id);
  EXPECT_EQ(a.dy_userId, b.dy_userId);
  EXPECT_EQ(a.dy_nickName, b.dy_nickName);
  EXPECT_EQ(a.dy_userCover, b.dy_userCover);
  EXPECT_EQ(a.contentType, b.contentType);
  EXPECT_EQ(a.dy_des, b.dy_des);
  EXPECT_DOUBLE_EQ(a.dy_createTime, b.dy_createTime);
  EXPECT_EQ(a.dy_commentCount, b.dy_commentCount);
  EXPECT_EQ(a.dy_entityId, b.dy_entityId);
  EXPECT_EQ(a.dy_entityType, b.dy_entityType);
  EXPECT_EQ(a.dy_entityName, b.dy_entityName);
  EXPECT_EQ(a.dy_entityCover, b.dy_entityCover);
  EXPECT_EQ(a.dy_entityAnnouncer, b.dy_entityAnnouncer);
  EXPECT_EQ(a.entitySource, b.entitySource);
  EXPECT_EQ(a.dy_flag, b.dy_flag);
}

class ScreenCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    // Each test starts at noon UTC on a fixed day. The age and same-day checks below count from
    // this moment, so moving it changes what their clock steps mean.
    clock->setNow(QDateTime(QDate(2026, 5, 4), QTime(12, 0), Qt::UTC));
    ZQCacheHelper::createListenBarDynamicTable();
    ZQCacheHelper::createListenerGroupDetailTable();
  }
  // As a member, the virtual clock is in place before SetUp runs and lasts until the fixture is
  // destroyed, after the test body.
  test::ScopedVirtualClock clock;
};

TEST_F(ScreenCacheTest, DynamicsRoundTripInOrderWithEveryField) {
  // The ids run 3, 1, 2, so a read that sorted by id instead of keeping list order would fail.
  const ZQList<ZQDynamic> list{dynamic(3, "甲"), dynamic(1, "乙"), dynamic(2, "丙")};
  ZQCacheHelper::cacheDynamics(list, 42);
  // A row just written must come back the same with the age check on and off.
  for (const bool check : {true, false}) {
    const auto read = ZQCacheHelper::getDynamicsWithUserId(42, check);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3);
    for (int i = 0; i < 3; ++i) expectSame(*read->at(i), *list[i]);
  }
  EXPECT_TRUE(UserDefaults::standard().contains("dynamic_cache"));
}

TEST_F(ScreenCacheTest, DynamicWithoutNickIsStoredWithAnEmptyOne) {
  auto d = dynamic(1, QString());
  d->dy_entityAnnouncer = QString();
  ZQCacheHelper::cacheDynamics({d}, 42);
  // The row's key is the user id written as decimal text, here "42".
  const auto stored = ZQKeyValueStoreHelper::store()->getObjectById("42", ZQCacheHelper::kDynamicTable);
  ASSERT_TRUE(stored);
  const QJsonObject entry = stored->toArray().at(0).toObject();
  // A missing key would give an undefined value and a JSON null a null one, and neither equals an
  // empty string. This proves the null nick was written as "".
  EXPECT_EQ(entry.value("userNick"), QJsonValue(QString("")));
  EXPECT_EQ(entry.value("announcer"), QJsonValue(QString("")));
  // Empty strings do not drop their keys: the entry keeps one key for each field compared in
  // expectSame.
  EXPECT_EQ(entry.size(), 15);
  // QString treats null and empty as equal, so this line alone cannot tell which of them the read
  // returns.
  EXPECT_EQ(ZQCacheHelper::getDynamicsWithUserId(42, false)->at(0)->dy_nickName, QString(""));
}

TEST_F(ScreenCacheTest, CheckedReadGoesStaleByTheRowsOwnAge) {
  ZQCacheHelper::cacheDynamics({dynamic(1, "甲")}, 42);
  // 7199 seconds is one second short of two hours, still fresh. The next second makes the age
  // exactly 7200, which already counts as stale.
  clock->advance(7199'000);
  EXPECT_TRUE(ZQCacheHelper::getDynamicsWithUserId(42, true));
  clock->advance(1000);
  EXPECT_FALSE(ZQCacheHelper::getDynamicsWithUserId(42, true));
  // Without the age check the same stale row is still returned, so age alone does not remove it.
  ASSERT_TRUE(ZQCacheHelper::getDynamicsWithUserId(42, false));
  EXPECT_EQ(ZQCacheHelper::getDynamicsWithUserId(42, false)->size(), 1);

  // Writing the hottest announcers' dynamics does not make user 42's old list fresh.
  ZQCacheHelper::cacheDynamics({dynamic(2, "乙")}, -10000);
  EXPECT_FALSE(ZQCacheHelper::getDynamicsWithUserId(42, true));
  EXPECT_TRUE(ZQCacheHelper::getDynamicsWithUserId(-10000, true));
}

TEST_F(ScreenCacheTest, UsersWithoutRowsGetNothingAndDeletionRemovesOnlyTheirRow) {
  EXPECT_FALSE(ZQCacheHelper::getDynamicsWithUserId(7, false));
  ZQCacheHelper::cacheDynamics({dynamic(1, "甲")}, 42);
  // An empty list still makes a row. User 8 therefore reads back a list with no entries, while
  // user 7, never written, reads back nothing; callers can tell the two apart.
  ZQCacheHelper::cacheDynamics({}, 8);
  EXPECT_FALSE(ZQCacheHelper::getDynamicsWithUserId(7, true));
  ASSERT_TRUE(ZQCacheHelper::getDynamicsWithUserId(8, true));
  EXPECT_TRUE(ZQCacheHelper::getDynamicsWithUserId(8, true)->isEmpty());
  ZQCacheHelper::deleteDynamicsWithUserId(42);
  EXPECT_FALSE(ZQCacheHelper::getDynamicsWithUserId(42, false));
  EXPECT_TRUE(ZQCacheHelper::getDynamicsWithUserId(8, false));
}

TEST_F(ScreenCacheTest, ExpiredDynamicsAreNeverFreshButStillReadable) {
  ZQCacheHelper::cacheDynamics({dynamic(1, "甲")}, 42);
  // The clock has not moved since the write, so only the changed creation time can make the
  // checked read fail.
  ZQKeyValueStoreHelper::store()->modifyTableDataCrateTimeToClearCache(ZQCacheHelper::kDynamicTable);
  EXPECT_FALSE(ZQCacheHelper::getDynamicsWithUserId(42, true));
  EXPECT_TRUE(ZQCacheHelper::getDynamicsWithUserId(42, false));
}

TEST_F(ScreenCacheTest, GroupDetailIsReplacedUnderItsKey) {
  ZQListenerGroupDetail g;
  g.groupId = 9;
  g.groupName = QStringLiteral("第一版");
  g.groupDesc = QStringLiteral("简介");
  g.topicCount = 4;
  g.role = 3;
  ZQCacheHelper::cacheListenerGroupDetail(&g);
  g.groupName = QStringLiteral("第二版");
  ZQCacheHelper::cacheListenerGroupDetail(&g);
  // A null detail is ignored: the row count below stays at one.
  ZQCacheHelper::cacheListenerGroupDetail(nullptr);

  // Queries the table directly, so the number of rows and their exact ids are seen rather than
  // what a lookup by key would show.
  RawDb raw(ZQKeyValueStoreHelper::store()->dbPath());
  const auto rows = raw.rows("select id from listener_group_detail_table");
  ASSERT_EQ(rows.size(), 1u);
  // The key is built from the group id, which is why the second write replaced the first instead
  // of adding a row.
  EXPECT_EQ(rows[0][0].toString(), QStringLiteral("listener_group_detail_id9_key"));
  const QJsonObject entry = ZQKeyValueStoreHelper::store()
                                ->getObjectById("listener_group_detail_id9_key", ZQCacheHelper::kGroupDetailTable)
                                ->toObject();
  EXPECT_EQ(entry.value("groupName").toString(), QStringLiteral("第二版"));
  // Stored names differ from the member names: groupDesc is kept as description and topicCount as
  // contentCount.
  EXPECT_EQ(entry.value("description").toString(), QStringLiteral("简介"));
  EXPECT_EQ(entry.value("contentCount").toInt(), 4);
  EXPECT_EQ(entry.value("role").toInt(), 3);
  // Only five members were set, yet twelve keys are written, so unset members are stored too.
  EXPECT_EQ(entry.keys().size(), 12);

  ZQCacheHelper::deleteListenerGroupDetailWithGroupId(9);
  EXPECT_EQ(raw.value("select count(*) from listener_group_detail_table").toInt(), 0);
}

TEST_F(ScreenCacheTest, ClearingDeletesRowsAndExpiringKeepsThem) {
  const auto store = ZQKeyValueStoreHelper::store();
  // The book-city tables are never created: clearing and expiring them does nothing.
  ZQCacheHelper::cleanBookCityRankingData();
  ZQCacheHelper::cleanBookCityRecommendData();
  ZQCacheHelper::cleanBookCityRankingDataCache();
  ZQCacheHelper::cleanBookCityRecommendDataCache();
  // Neither clearing nor expiring creates the missing table as a side effect.
  EXPECT_FALSE(store->isTableExists(ZQCacheHelper::kBookCityRankingTable));

  // The ranking table gets the same row as the other three but is left out of the expiring calls,
  // so it shows that they touch only their own tables.
  for (const char* table : {ZQCacheHelper::kListenerGroupsTable, ZQCacheHelper::kRadioTable,
                            ZQCacheHelper::kListenFolderTable, ZQCacheHelper::kBookCityRankingTable}) {
    store->createTableWithName(table);
    store->putObject(QJsonArray{1}, "page", table);
  }
  ZQCacheHelper::cleanListenerGroupCache();
  ZQCacheHelper::cleanAnnouncerRadioCache();
  ZQCacheHelper::cleanHotListenFolderCache();
  for (const char* table :
       {ZQCacheHelper::kListenerGroupsTable, ZQCacheHelper::kRadioTable, ZQCacheHelper::kListenFolderTable}) {
    const auto item = store->getKeyValueItemById("page", table);
    ASSERT_TRUE(item) << table;
    // Expiring sets the creation time to 0 and leaves the stored object as it was.
    EXPECT_EQ(item->createdSeconds, 0) << table;
    EXPECT_EQ(item->itemObject, QJsonValue(QJsonArray{1}));
  }
  EXPECT_NE(store->getKeyValueItemById("page", ZQCacheHelper::kBookCityRankingTable)->createdSeconds, 0);
  // Clearing, unlike expiring, removes the row itself.
  ZQCacheHelper::cleanBookCityRankingData();
  EXPECT_FALSE(store->getKeyValueItemById("page", ZQCacheHelper::kBookCityRankingTable));
}

TEST_F(ScreenCacheTest, BookCityRecommendationsRoundTripInTheirStoredForm) {
  auto books = std::make_shared<ZQRecommend>();
  // This is 2^32 + 1, which would come back as 1 if the id passed through 32 bits; the book id
  // below would come back as 2.
  books->rId = 4294967297LL;
  books->rName = QStringLiteral("新书");
  auto book = std::make_shared<ZQBook>();
  book->bId = 4294967298LL;
  book->setName("书");
  book->setAuthor("作者");
  book->setAnnouncer("播音");
  book->setCover("http://img.test/b.jpg");
  book->sections = 30;
  book->hot = 5000;
  book->state = 2;  // not part of the stored form
  books->bookListArray = {book};
  auto topics = std::make_shared<ZQRecommend>();  // no name, topics only
  auto topic = std::make_shared<ZQTopic>();
  topic->tId = 8;
  topic->name = QStringLiteral("专题");
  topic->cover = QStringLiteral("t.jpg");
  topic->desc = QStringLiteral("not stored");
  topics->categoryArray = {topic};
  ZQList<ZQRecommend> sections{books, topics};
  for (int i = 0; i < 10; ++i) sections.append(std::make_shared<ZQRecommend>());  // ids 20…110 sort after 10
  // Marks the twelfth section, stored under id 110. Sorted as text, 110 would come before 20 and
  // the section under 90 would be read last, so finding 99 at the end proves numeric order.
  sections.last()->rId = 99;

  EXPECT_FALSE(ZQCacheHelper::validAvailableRecommendDataCache());
  EXPECT_TRUE(ZQCacheHelper::getBookCityRecommendData().isEmpty());
  ZQCacheHelper::cacheBookCityRecommendData(sections);

  const auto stored = ZQKeyValueStoreHelper::store()->getObjectById("10", ZQCacheHelper::kBookCityRecommendTable);
  ASSERT_TRUE(stored);
  // Compares the whole object, so extra keys fail as well: there is no book list and no topic
  // desc. The unset name becomes "", and arrayType is 1 for a section holding topics, against 0
  // for the one with books.
  EXPECT_EQ(stored->toObject(), QJsonObject({{"rId", 0}, {"rName", ""}, {"arrayType", 1},
                                            {"categoryArray", QJsonArray{QJsonObject{
                                                {"name", "专题"}, {"cover", "t.jpg"}, {"topicId", 8}}}}}));

  const auto read = ZQCacheHelper::getBookCityRecommendData();
  ASSERT_EQ(read.size(), 12);
  EXPECT_EQ(read[0]->rId, 4294967297LL);
  EXPECT_EQ(read[0]->rName, "新书");
  EXPECT_EQ(read[0]->arrayType, 0);
  EXPECT_TRUE(read[0]->categoryArray.isEmpty());
  ASSERT_EQ(read[0]->bookListArray.size(), 1);
  const ZQBook& b = *read[0]->bookListArray[0];
  EXPECT_EQ(b.bId, 4294967298LL);
  EXPECT_EQ(b.name, "书");
  EXPECT_EQ(b.author, "作者");
  EXPECT_EQ(b.announcer, "播音");
  EXPECT_EQ(b.storedCover(), "http://img.test/b.jpg");
  EXPECT_EQ(b.sections, 30);
  EXPECT_EQ(b.hot, 5000);
  EXPECT_EQ(read[1]->arrayType, 1);
  ASSERT_EQ(read[1]->categoryArray.size(), 1);
  EXPECT_EQ(read[1]->categoryArray[0]->tId, 8);
  EXPECT_EQ(read[1]->categoryArray[0]->name, "专题");
  // The text set on the topic before writing is gone after reading, since it never reached the
  // store.
  EXPECT_TRUE(read[1]->categoryArray[0]->desc.isNull());
  EXPECT_EQ(read.last()->rId, 99);

  // Valid through the day of writing, not on the next one; writing again empties the table.
  EXPECT_TRUE(ZQCacheHelper::validAvailableRecommendDataCache());
  // Noon plus 11 hours is 23:00 on the same day; 2 more hours make it 01:00 on the next. The data
  // is then only 13 hours old but no longer valid, so the calendar day decides, not a 24-hour age.
  clock->advance(11 * 3600 * 1000);
  EXPECT_TRUE(ZQCacheHelper::validAvailableRecommendDataCache());
  clock->advance(2 * 3600 * 1000);
  EXPECT_FALSE(ZQCacheHelper::validAvailableRecommendDataCache());
  ZQCacheHelper::cacheBookCityRecommendData({topics});
  EXPECT_TRUE(ZQCacheHelper::validAvailableRecommendDataCache());
  // The new write fills only the first id. Had the eleven other rows stayed, the read would still
  // return twelve sections.
  EXPECT_EQ(ZQCacheHelper::getBookCityRecommendData().size(), 1);
  // Expiring ends validity at once, even on the day of writing.
  ZQCacheHelper::cleanBookCityRecommendDataCache();
  EXPECT_FALSE(ZQCacheHelper::validAvailableRecommendDataCache());
}

}  // namespace
