// The data facade's cache maintenance: the calendar-day freshness test, the cover refresh
// after an upgrade, and the cleaning, which removes the caches and keeps the user's data.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include "TablesFixture.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQDataManager.h"
#include "data/ZQImageCacheManager.h"
#include "data/ZQKeyValueStore.h"
#include "data/ZQKeyValueStoreHelper.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCollection.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/image/ImageCache.h"

namespace zq {
namespace {

using test::spinUntil;
using test::TablesTest;

// The freshness test counts UTC days, so the times are built in UTC. With local time the machine's
// zone could move 23:59:59 into another day and change the expected results.
QDateTime utc(int y, int m, int d, int h, int min, int s) { return QDateTime(QDate(y, m, d), QTime(h, min, s), Qt::UTC); }
// validateTime takes the stored time as seconds since 1970 in a double, where 0 has a meaning of
// its own.
double seconds(const QDateTime& t) { return double(t.toSecsSinceEpoch()); }

class DataManagerTest : public TablesTest {
 protected:
  // The manager is shared by the whole process, so a callback left installed would outlive its
  // test. The cleaning test's reader callback writes to a local counter by reference, and a later
  // cleaning would then write to a dead variable. Both are removed before the base class tears
  // down.
  void TearDown() override {
    manager.setBookCoversRequester(nullptr);
    manager.setReaderCacheCleaner(nullptr);
    TablesTest::TearDown();
  }
  // Stores one finished audio (state 4, progress 1) owned by the book. The audio id is ten times
  // the book id, so book 112 owns audio 1120, the number used later for the row lookup and the mp3
  // file. The helper returns void because ASSERT_TRUE needs that.
  void download(qint64 bookId) {
    auto b = std::make_shared<ZQBook>();
    b->bId = bookId;
    ZQDownloadItem item;
    item.belong = b;
    item.entityType = 4;
    item.dId = bookId * 10;
    item.dSection = 1;
    item.downloadStatus = 4;
    item.downloadProgress = 1;
    ASSERT_TRUE(db().insertDownloadTaskToDatabaseWithDonwloadItem(item));
  }
  // The history id is kept apart from the entity id, so entity 30 has record 130. If the cover
  // refresh sent record ids by mistake, the expected set of ids would not match.
  static std::shared_ptr<ZQPlayHistory> history(qint64 entityId, qint64 type, double time) {
    auto h = std::make_shared<ZQPlayHistory>();
    h->historyId = entityId + 100;
    h->entityId = entityId;
    h->entityType = type;
    h->audioId = 1;
    h->updateTime = time;
    return h;
  }
  // As in history(), the record's own id differs from the entity's: entity 55 is stored under
  // collect id 7055.
  void collection(qint64 entityId, qint64 type) {
    ZQCollection c;
    c.collectId = entityId + 7000;
    c.entityId = entityId;
    c.entityType = type;
    ASSERT_TRUE(db().saveCollection(c));
  }
  // Runs the cover refresh and gives the "bookIds" it sent, or nothing when it sent none.
  std::optional<QString> refreshCovers(std::optional<QJsonValue> reply = std::nullopt) {
    // The requester stays installed and the refresh may end after the wait gave up: both
    // hold what they write.
    const auto sent = std::make_shared<std::optional<QString>>();
    manager.setBookCoversRequester([sent, reply](const QVariantMap& params, auto completion) {
      *sent = params.value("bookIds").toString();
      // The reply is handed over at once, inside the request. With the default nullopt the
      // completion receives no value, which is enough for tests that look only at the ids sent.
      completion(reply);
    });
    const auto finished = std::make_shared<bool>(false);
    manager.getCoverForDownLoadAndRecordWhenDatabaseUpdate([finished] { *finished = true; });
    // The refresh reports its end through the callback, possibly after the call has returned, so
    // the result is read only after waiting for the flag.
    EXPECT_TRUE(spinUntil([&] { return *finished; }));
    // Still nullopt when the requester was not called, which keeps "no request" apart from a
    // request with an empty id list.
    return *sent;
  }

  ZQDataManager& manager = ZQDataManager::shareDataManger();
};

// validateTime returns true when the data is stale. The distance is taken between calendar days,
// not between the two moments.
TEST_F(DataManagerTest, FreshnessCountsWholeUtcDays) {
  struct Case {
    QDateTime stored, now;
    double interval;
    bool stale;
  };
  // The first pair is two seconds apart but crosses midnight: 1 day x 86400 reaches the interval,
  // so it is stale. The second is almost 24 hours apart within one day: 0 is below 86400, so it is
  // fresh. For 129600, one day gives 86400 and stays fresh, while two give 172800 and are stale.
  const Case cases[] = {
      {utc(2026, 6, 9, 23, 59, 59), utc(2026, 6, 10, 0, 0, 1), 86400, true},
      {utc(2026, 6, 10, 0, 0, 1), utc(2026, 6, 10, 23, 59, 59), 86400, false},
      {utc(2026, 6, 11, 0, 0, 1), utc(2026, 6, 10, 23, 59, 59), 86400, true},   // a later day
      {utc(2026, 6, 9, 12, 0, 0), utc(2026, 6, 10, 12, 0, 0), 129600, false},   // 1.5 days needs 2
      {utc(2026, 6, 8, 12, 0, 0), utc(2026, 6, 10, 12, 0, 0), 129600, true},
  };
  for (const auto& c : cases) {
    clock->setNow(c.now);
    EXPECT_EQ(manager.validateTime(seconds(c.stored), c.interval), c.stale)
        << c.stored.toString(Qt::ISODate).toStdString() << " at " << c.now.toString(Qt::ISODate).toStdString();
  }
  // A stored time of 0 means "not stamped" and is stale for whatever interval is asked. The second
  // check proves it is a special case: 1e12 seconds is over 30,000 years, far more than the days
  // since 1970.
  EXPECT_TRUE(manager.validateTime(0, 86400));
  EXPECT_TRUE(manager.validateTime(0, 1e12));
}

TEST_F(DataManagerTest, BookAndPageFreshnessReadTheirStoredTimes) {
  // The stamp and the check both depend on the clock, so it is fixed at 09:00 first. Fifteen hours
  // later, at midnight, the same stamp is one day old and the one-day interval has run out.
  clock->setNow(utc(2026, 6, 10, 9, 0, 0));
  ZQBookDetail detail;
  detail.bId = 5;
  ASSERT_TRUE(db().saveBookDetailInfoToDatabase(detail));
  EXPECT_TRUE(manager.isBook(5, 86400));  // saved but never stamped
  ASSERT_TRUE(db().updateBookLastUpdateTimeByBookId(5));
  EXPECT_FALSE(manager.isBook(5, 86400));
  // Book 6 has no row at all and counts as stale, like a row without a stamp. The section page at
  // the end, also not stored, gives the same answer.
  EXPECT_TRUE(manager.isBook(6, 86400));
  clock->setNow(utc(2026, 6, 11, 0, 0, 0));
  EXPECT_TRUE(manager.isBook(5, 86400));
  EXPECT_TRUE(manager.isBookSection(5, 1, 86400));
}

TEST_F(DataManagerTest, DetailReadAndCommentCountsWriteOverTheStoredRows) {
  EXPECT_EQ(manager.getOneBookDetailInfoWithBookId(9), nullptr);
  // The book and the programme share id 9, so the entity type alone decides which table a count
  // goes to.
  ASSERT_TRUE(raw->exec("insert into T_BOOK_LIST (BL_book_id, BL_name, BL_comment_count) values (9, '雨巷', 1);"
                        "insert into ProgrammeDetail (pd_id, pd_commentCount) values (9, 1);"));
  const auto stored = manager.getOneBookDetailInfoWithBookId(9);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->name, QStringLiteral("雨巷"));

  manager.updateCachedCommentCountWithBookId(9, 5);
  EXPECT_EQ(raw->value("select BL_comment_count from T_BOOK_LIST").toInt(), 5);
  manager.updateCachedCommentCountWithBookId(10, 7);  // no row: nothing is created
  EXPECT_EQ(raw->value("select count(*) from T_BOOK_LIST").toInt(), 1);

  struct Case {
    qint64 type, count;
    int book, programme;
  };
  // The cases run in order on the same rows. Type 13 changes neither, so 99 appears nowhere; type
  // 2 sets the programme to 3; type 4 then sets the book to 8 and leaves that 3 alone.
  for (const Case& c : {Case{13, 99, 5, 1}, Case{2, 3, 5, 3}, Case{4, 8, 8, 3}}) {
    manager.updateCachedCommentCountWithEntityId(9, c.type, c.count);
    EXPECT_EQ(raw->value("select BL_comment_count from T_BOOK_LIST").toInt(), c.book) << c.type;
    EXPECT_EQ(raw->value("select pd_commentCount from ProgrammeDetail").toInt(), c.programme) << c.type;
  }
}

// The three sources hold six entries but four different ids: 112 is both downloaded and played, 12
// both played and collected.
TEST_F(DataManagerTest, CoverRefreshSendsEachBookOnceDownloadsFirst) {
  download(112);
  // A programme's id (entity 30) is sent as well.
  ASSERT_TRUE(db().savePlayHistorys({history(12, 4, 100), history(112, 4, 200), history(30, 2, 300)}));
  collection(12, 4);
  collection(55, 4);
  const auto sent = refreshCovers();
  ASSERT_TRUE(sent);
  const QStringList ids = sent->split(',');
  EXPECT_EQ(ids.front(), QStringLiteral("112"));
  // The set ignores repeats and order, so the size check after it is what proves that each id was
  // sent once. Between 112 at the front and 55, known only from the collections, the order is left
  // open.
  EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()), (QSet<QString>{"112", "12", "30", "55"}));
  EXPECT_EQ(ids.size(), 4);
  EXPECT_EQ(ids.back(), QStringLiteral("55"));
}

// The completion must still run when there is nothing to ask for, because refreshCovers() waits
// for it.
TEST_F(DataManagerTest, CoverRefreshWithNothingStoredSendsNothing) { EXPECT_FALSE(refreshCovers()); }

TEST_F(DataManagerTest, CoverRefreshWritesTheReturnedCovers) {
  download(112);
  // The reply names the book by its id, 112, and the new cover must reach the download row of that
  // book's audio, 1120.
  const QJsonObject reply{{"list", QJsonArray{QJsonObject{{"id", 112}, {"cover", "http://img/new112.jpg"}}}}};
  ASSERT_EQ(refreshCovers(reply), QStringLiteral("112"));
  EXPECT_EQ(raw->value("select d_cover from Download where d_audioId = 1120").toString(),
            QStringLiteral("http://img/new112.jpg"));
}

TEST_F(DataManagerTest, CleaningRemovesCachesAndKeepsTheUsersData) {
  // What must survive.
  download(112);
  ASSERT_TRUE(db().savePlayHistorys({history(12, 4, 100)}));
  collection(55, 4);
  ZQBookDetail detail;
  detail.bId = 12;
  ASSERT_TRUE(db().saveBookDetailInfoToDatabase(detail));
  // Stamped today, so isBook() would answer false if the cleaning left the stamp alone. This makes
  // the later check for true meaningful.
  ASSERT_TRUE(db().updateBookLastUpdateTimeByBookId(12));
  auto& defaults = UserDefaults::standard();
  defaults.setBool(true, "autoPlayNext");
  defaults.setDouble(1.7e9, "RecordUpdateTime");
  const QString documents = Paths::documents();
  ASSERT_TRUE(files::makeDir(documents + "/Download"));
  ASSERT_TRUE(files::atomicWrite(documents + "/Download/1120.mp3", "mp3"));

  // What must go (or be expired).
  for (const char* folder : {"Section_text", "imageCaches", "Recommand_books"}) {
    ASSERT_TRUE(files::atomicWrite(documents + "/" + folder + "/f", "x"));
  }
  auto programme = std::make_shared<ZQProgramme>();
  programme->pId = 8;
  ASSERT_TRUE(db().saveProgrammeIntoDB({programme}, 1));
  auto announcer = std::make_shared<ZQAnnouncer>();
  announcer->aId = 9;
  ASSERT_TRUE(db().saveAnnouncerIntoDB({announcer}, 2));
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey("k", "[1]");
  const auto store = ZQKeyValueStoreHelper::store();
  // HomeBanner is the control: it is filled like the other three, but the cleaning must not expire
  // it.
  for (const char* table : {ZQCacheHelper::kListenerGroupsTable, ZQCacheHelper::kRadioTable,
                            ZQCacheHelper::kListenFolderTable, "HomeBanner"}) {
    store->createTableWithName(table);
    store->putObject(QJsonArray{1}, "page", table);
  }
  const QImage image(4, 4, QImage::Format_ARGB32);
  ImageCache::shared().store("http://img.test/x.png", image, "bytes");
  // Confirms the image is cached beforehand; otherwise the empty cache found after the cleaning
  // would prove nothing.
  ASSERT_TRUE(ZQImageCacheManager::shareManager().checkImageCacheWithUrl("http://img.test/x.png"));

  int notices = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, ZQDataManager::kCleanCachedDataNotification, nullptr,
                                                  [&](const Notification&) { ++notices; });
  int readerCleans = 0;
  manager.setReaderCacheCleaner([&] { ++readerCleans; });

  manager.cleanCache();

  for (const char* folder : {"Section_text", "imageCaches", "Recommand_books"}) {
    EXPECT_FALSE(QDir(documents + "/" + folder).exists()) << folder;
  }
  // The book's row stays and only its freshness is lost, so the detail is still readable but due
  // for a reload.
  EXPECT_TRUE(manager.isBook(12, 86400));
  EXPECT_TRUE(db().getOneBookInfoFromDatabaseByBookId(12));
  // The key has to remain with the value 0 instead of being removed.
  EXPECT_TRUE(defaults.contains("RecordUpdateTime"));
  EXPECT_EQ(defaults.doubleForKey("RecordUpdateTime"), 0);
  EXPECT_TRUE(defaults.boolForKey("autoPlayNext"));
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(db().queryAllProgrammesWithType(1).isEmpty());
  EXPECT_TRUE(db().queryAllAnnouncersWithType(2).isEmpty());
  for (const char* table :
       {ZQCacheHelper::kListenerGroupsTable, ZQCacheHelper::kRadioTable, ZQCacheHelper::kListenFolderTable}) {
    // These rows are expired, not deleted: the item is still found, with its creation time set to
    // 0.
    const auto item = store->getKeyValueItemById("page", table);
    ASSERT_TRUE(item) << table;
    EXPECT_EQ(item->createdSeconds, 0) << table;
  }
  EXPECT_NE(store->getKeyValueItemById("page", "HomeBanner")->createdSeconds, 0);
  EXPECT_TRUE(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("k").isNull());
  EXPECT_EQ(ImageCache::shared().memoryCost(), 0);
  // The memory cache must be empty as soon as cleanCache() returns, while the files on disk may
  // take longer to go, so their count is polled.
  EXPECT_TRUE(spinUntil([] { return ImageCache::shared().diskCount() == 0; }));
  EXPECT_EQ(readerCleans, 1);

  // Kept: downloads and their files, history, collections.
  EXPECT_EQ(db().queryAllHaveDownloadCompleteAudios().size(), 1);
  EXPECT_TRUE(QFile::exists(documents + "/Download/1120.mp3"));
  EXPECT_EQ(db().queryUserPlayHistorysWithRecordCount(50).size(), 1);
  EXPECT_EQ(db().queryUserCollections().size(), 1);
}

}  // namespace
}  // namespace zq
