// The reader's book and chapter tables on a real database: the record builders, the
// catalogue's writes and reads, buy states, the detail's validity and free period, and the
// account switch.
#include <QDir>
#include <QTimeZone>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBRows.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/UserDefaults.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/text/ZQRDownloadStoreHelper.h"
#include "reader/text/ZQRReadStorageHelper.h"
#include "support/TestSupport.h"

namespace zq::test::reader_tables_test {
namespace {

// Checks the reader's stores by writing through their public calls and reading back from the real
// database, the chapter text cache, the download records and the user defaults. chapter() makes
// the rows; its serverSection is ten times its section, so a call that mixes up the two finds the
// wrong rows or none. The quotes in its title must survive the SQL. Time comes from the fixture's
// virtual clock, and the stores outside this layer, such as shelf and history, are played by hooks
// that each test sets before the call under test.
std::shared_ptr<ZQRChapter> chapter(qint64 book, qint64 id, qint64 section, qint64 payType = 0, qint64 bought = 0) {
  auto c = std::make_shared<ZQRChapter>();
  c->bookId = book;
  c->chapterId = id;
  c->section = section;
  c->serverSection = section * 10;
  c->payType = payType;
  c->bought = bought;
  c->title = QStringLiteral("第%1章 'quoted'").arg(section);
  c->price = 12;
  return c;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the content.
QList<qint64> idsOf(const ZQList<ZQRChapter>& list) {
  QList<qint64> ids;
  for (const auto& c : list) ids.append(c->chapterId);
  return ids;
}

// A query that yields no value gives -1, so a failed count cannot pass for an empty table where 0
// is expected.
qint64 countOf(const ZQStatement& query) {
  return dbrows::firstInt(ZQDBManager::shareDBManager().dbOperation(), query).value_or(-1);
}

// The hooks are static and the tests' lambdas capture locals by reference, so TearDown must clear
// them: a later call would otherwise reach variables that are gone. The database has to exist
// before any store is used, hence the fatal assert in SetUp.
class ReaderTables : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase()); }
  void TearDown() override { ZQRReadStorageHelper::setHooks({}); }
  ScopedVirtualClock clock;
};

TEST_F(ReaderTables, ChapterFromDictAndDetailFromDict) {
  ZQRChapter c;
  // The service's time is in milliseconds and the field in seconds: 1700000000500 becomes
  // 1700000000.5. The price comes as a string and is still read as the number 15.
  ZQRChapterStore::setPropertyValueFromDict(
      c, QJsonDocument::fromJson(R"({"resId": 77, "section": 3, "resName": "第三章", "updateTime": 1700000000500,
                                    "price": "15", "payType": 1, "isBuy": 1, "words": 3200})")
             .object());
  EXPECT_EQ(c.chapterId, 77);
  EXPECT_EQ(c.serverSection, 3);
  EXPECT_EQ(c.title, "第三章");
  EXPECT_DOUBLE_EQ(c.updateTime, 1700000000.5);
  EXPECT_EQ(c.price, 15);
  EXPECT_EQ(c.bought, 1);
  EXPECT_EQ(c.wordCount, 3200);
  // A non-positive time and values of the wrong type leave or zero fields, never crash.
  ZQRChapter odd;
  // Set beforehand so that "left alone" can be told from "zeroed": the time of -5 must leave the 9
  // in place.
  odd.updateTime = 9;
  ZQRChapterStore::setPropertyValueFromDict(
      odd, QJsonDocument::fromJson(R"({"id": {"x": 1}, "name": ["a"], "updateTime": -5, "price": null})").object());
  EXPECT_EQ(odd.chapterId, 0);
  EXPECT_EQ(odd.title, "");
  EXPECT_EQ(odd.updateTime, 9);

  ZQRBookDetail d;
  // The dictionary below has no name, so this value must still be there afterwards: absent keys do
  // not clear fields.
  d.name = QStringLiteral("kept");
  d.setPropertyValueFromDict(QJsonDocument::fromJson(R"({"id": 501, "author": "周屿", "allPrice": 0,
      "wordsPrice": "5", "contentState": 2, "isBuy": 1, "freeSections": "1-3", "freeEndTime": 1700000000000.5,
      "resList": [{"resId": 3, "section": 3}, {"resId": 1, "section": 1}, {"resId": 2, "section": 2}]})")
                             .object());
  EXPECT_EQ(d.bookId, 501);
  EXPECT_EQ(d.name, "kept");
  EXPECT_EQ(d.author, "周屿");
  EXPECT_EQ(d.wordPrice, 5);
  EXPECT_EQ(d.updateState, 2);
  EXPECT_EQ(d.buyState, 1);
  // Unlike a chapter's updateTime, this time stays in milliseconds.
  EXPECT_DOUBLE_EQ(d.freeEndTime, 1700000000000.5);
  // The list comes in the order 3, 1, 2. First and last go by section, giving 1 and 3; going by
  // position would give 3 and 2.
  ASSERT_TRUE(d.firstChapter && d.lastChapter);
  EXPECT_EQ(d.firstChapter->chapterId, 1);
  EXPECT_EQ(d.lastChapter->chapterId, 3);
  // With a single entry neither end is set, so users of firstChapter and lastChapter must expect
  // null even when the list was not empty.
  ZQRBookDetail one;
  one.setPropertyValueFromDict(QJsonDocument::fromJson(R"({"resList": [{"resId": 3, "section": 3}]})").object());
  EXPECT_FALSE(one.firstChapter);
  EXPECT_FALSE(one.lastChapter);
}

TEST_F(ReaderTables, CatalogueIsReplacedWholeOrNotAtAll) {
  // Saved out of order on purpose, since the reads below must sort by section. Chapter 51 is free
  // and 54 is already bought, so both must stay out of the unpaid lists.
  ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB(
      {chapter(5, 53, 3, 1), chapter(5, 51, 1), chapter(5, 52, 2, 1), chapter(5, 54, 4, 1, 1), chapter(5, 55, 5, 1)}));
  // A chapter of another book in the list refuses it.
  EXPECT_FALSE(ZQRChapterStore::saveChaptersIntoDB({chapter(5, 81, 1), chapter(6, 82, 2)}));
  // The refused list left nothing behind: neither was its valid row for book 5 added nor were the
  // five stored rows replaced.
  EXPECT_EQ(ZQRChapterStore::readChapterCountFromDBWithBookId(5), 5);
  EXPECT_EQ(idsOf(ZQRChapterStore::readChaptersFromDBOfBookId(5, false)), (QList<qint64>{51, 52, 53, 54, 55}));
  EXPECT_EQ(idsOf(ZQRChapterStore::readChaptersFromDBOfBookId(5, true)), (QList<qint64>{55, 54, 53, 52, 51}));
  // Unpaid chapters from a section on, in catalogue order.
  EXPECT_EQ(idsOf(ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(5, 1)), (QList<qint64>{52, 53, 55}));
  // The starting section is included: 53 at section 3 is in, 52 at section 2 is not, and 54 is
  // skipped as bought.
  EXPECT_EQ(idsOf(ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(5, 3)), (QList<qint64>{53, 55}));
  EXPECT_TRUE(ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(5, 6).isEmpty());
  // These two go by section, not by what was read: nothing has been opened here, and they give the
  // chapters at sections 1 and 5.
  EXPECT_EQ(ZQRChapterStore::queryFirstReadChapterWithBookId(5)->chapterId, 51);
  EXPECT_EQ(ZQRChapterStore::queryLastReadChapterWithBookId(5)->chapterId, 55);
  const auto read = ZQRChapterStore::readChapterFromDBOfChapterId(53);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->title, "第3章 'quoted'");
  // 3 * 10 from chapter(): the server's section is stored beside the local one, not derived from
  // it.
  EXPECT_EQ(read->serverSection, 30);
  EXPECT_FALSE(ZQRChapterStore::readChapterFromDBOfChapterId(99));

  // A new list replaces the old one.
  ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB({chapter(5, 57, 1), chapter(5, 58, 2)}));
  EXPECT_EQ(idsOf(ZQRChapterStore::readChaptersFromDBOfBookId(5, false)), (QList<qint64>{57, 58}));
  // A repeated section or id rolls back: the stored list stays.
  EXPECT_FALSE(ZQRChapterStore::saveChaptersIntoDB({chapter(5, 71, 1), chapter(5, 72, 1)}));
  // The same id at two sections, where the line before had two ids at one section. Either clash
  // must fail the whole save.
  EXPECT_FALSE(ZQRChapterStore::saveChaptersIntoDB({chapter(5, 71, 1), chapter(5, 71, 2)}));
  // Each refused list begins with a row that is valid alone. If only the clashing row were
  // dropped, 71 would show up here; if the old rows were deleted outside the transaction, 57 and
  // 58 would be missing.
  EXPECT_EQ(idsOf(ZQRChapterStore::readChaptersFromDBOfBookId(5, false)), (QList<qint64>{57, 58}));
}

TEST_F(ReaderTables, BuyStatesAndPurchasedCount) {
  ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB({chapter(5, 51, 1, 1), chapter(5, 52, 2, 1), chapter(5, 53, 3, 1)}));
  // Saved in its own call because a list that mixes books is refused. It also must not replace the
  // rows of book 5.
  ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB({chapter(6, 61, 1, 1, 1)}));
  EXPECT_EQ(ZQRChapterStore::purchasedChapterCountOfBookId(5), 0);
  // The list holds server sections, not ids or local sections: 10 and 30 are chapters 51 and 53.
  // 990 matches no row, and the call still succeeds.
  EXPECT_TRUE(ZQRChapterStore::updateChapterBuyState(1, 5, {10, 30, 990}));
  EXPECT_EQ(ZQRChapterStore::purchasedChapterCountOfBookId(5), 2);
  EXPECT_EQ(idsOf(ZQRChapterStore::readAllNeedPayChapterFromDBOfBookId(5, 1)), (QList<qint64>{52}));
  EXPECT_TRUE(ZQRChapterStore::updateAllChapterBuyState(1, 5));
  EXPECT_EQ(ZQRChapterStore::purchasedChapterCountOfBookId(5), 3);
  // State 0 takes the marks back, for this book alone.
  EXPECT_TRUE(ZQRChapterStore::updateAllChapterBuyState(0, 5));
  EXPECT_EQ(ZQRChapterStore::purchasedChapterCountOfBookId(5), 0);
  EXPECT_EQ(ZQRChapterStore::purchasedChapterCountOfBookId(6), 1);  // another book untouched
  EXPECT_EQ(ZQRChapterStore::purchasedChapterCountOfBookId(404), 0);
}

TEST_F(ReaderTables, DetailStoreValidityAndFreePeriod) {
  // A fixed start for both time rules below: the age of the saved detail and the end of the free
  // period, which lies 100 seconds later.
  clock->setNow(QDateTime::fromSecsSinceEpoch(1'800'000'000, QTimeZone::utc()));
  ZQRBookDetail d;
  d.bookId = 501;
  d.name = QStringLiteral("灯下读 'x'");
  d.totalPrice = 300;
  d.freeEndTime = 1'800'000'100'000.0;
  ASSERT_TRUE(d.saveBookDetailToDB());
  auto read = ZQRBookDetail::readBookDetailFromDBWithID(501);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->name, d.name);
  EXPECT_EQ(read->totalPrice, 300);
  EXPECT_FALSE(read->autoBuy);
  // The automatic purchase setting is saved by a call of its own, so it is read back through a new
  // object and not from the one that wrote it.
  EXPECT_TRUE(read->saveAutoBuyToDB(true));
  EXPECT_TRUE(ZQRBookDetail::readBookDetailFromDBWithID(501)->autoBuy);
  EXPECT_FALSE(ZQRBookDetail::readBookDetailFromDBWithID(502));
  EXPECT_TRUE(ZQRBookDetail::upadteBookdetailBuyState(501, 1));
  EXPECT_EQ(ZQRBookDetail::readBookDetailFromDBWithID(501)->buyState, 1);
  EXPECT_EQ(ZQRBookDetail::queryAllReadBookIds(), (QList<qint64>{501}));

  EXPECT_TRUE(read->dataValid());
  // 86,400,000 ms is one day. A detail exactly one day old is still valid, and one second more
  // makes it stale.
  clock->advance(86'400'000);
  EXPECT_TRUE(ZQRBookDetail::readBookDetailFromDBWithID(501)->dataValid());
  clock->advance(1000);
  EXPECT_FALSE(ZQRBookDetail::readBookDetailFromDBWithID(501)->dataValid());

  ZQRBookDetail free;
  // One millisecond before the end the period still runs; at the end itself it is over. The limit
  // counts differently here than in dataValid(), where the exact limit still passes.
  clock->setNow(QDateTime::fromMSecsSinceEpoch(1'800'000'099'999, QTimeZone::utc()));
  free.freeEndTime = 1'800'000'100'000.0;
  EXPECT_FALSE(free.isOverEndTime());
  clock->advance(1);
  EXPECT_TRUE(free.isOverEndTime());
}

// The account switch over every store it touches.
TEST_F(ReaderTables, AccountSwitch) {
  // The expected outcome of one switch. touched is true whenever the two ids differ, and it stands
  // for what goes in each such switch: the prices, the whole-book purchase, the automatic purchase
  // setting and both shelf sync keys.
  struct Case {
    const char* name;
    qint64 oldId, newId;
    bool chaptersKept, marksKept, cachesKept, shelfEmptied, boughtEmptied;
    bool touched;
  };
  // The guest has the id -10000. Leaving the guest deletes the chapter rows but keeps the cached
  // text; leaving an account does the reverse and also clears the purchase marks. The shelf is
  // emptied only between two accounts, not on the way to the guest.
  const Case cases[] = {
      {"equal ids: nothing", 7, 7, true, true, true, false, false, false},
      {"from the guest: chapters deleted", -10000, 7, false, false, true, false, false, true},
      {"logged in to the guest", 7, -10000, true, false, false, false, true, true},
      {"to another account", 7, 8, true, false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool shelfEmptied = false, boughtEmptied = false, pricesDeleted = false;
    // The hooks go by position, with the shelf and history lookups left null. The lambdas only
    // note that they were called, and they refer to the flags of this pass, so they are set anew
    // for each case.
    ZQRReadStorageHelper::setHooks({nullptr, nullptr, [&] { boughtEmptied = true; }, [&] { shelfEmptied = true; },
                                    [&] { pricesDeleted = true; }});
    // One chapter bought and one not: the purchased count is 1 if the marks survive and 0 if they
    // were cleared.
    ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB({chapter(5, 51, 1, 1, 1), chapter(5, 52, 2, 1, 0)}));
    ZQRBookDetail d;
    d.bookId = 5;
    d.buyState = 1;
    ASSERT_TRUE(d.saveBookDetailToDB());
    ASSERT_TRUE(d.saveAutoBuyToDB(true));
    ASSERT_TRUE(ZQRReadStorageHelper::saveChapterText(5, 51, QStringLiteral("正文")));
    ASSERT_TRUE(ZQRDownloadStoreHelper::addDownloadedChapter(5, 51));
    // The value does not matter, since only the presence of the two keys is checked after the
    // switch.
    UserDefaults::standard().setObject(1, QString::fromLatin1(ZQRReadStorageHelper::kShelfSyncAllKey));
    UserDefaults::standard().setObject(1, QString::fromLatin1(ZQRReadStorageHelper::kShelfSyncHistoryKey));

    ZQRReadStorageHelper::handleUserLoginWithOldUserId(c.oldId, c.newId);

    EXPECT_EQ(ZQRChapterStore::readChapterCountFromDBWithBookId(5), c.chaptersKept ? 2 : 0);
    if (c.chaptersKept) {
      // Checked only where rows remain; with the chapters deleted the count would be 0 whatever
      // happened to the marks.
      EXPECT_EQ(ZQRChapterStore::purchasedChapterCountOfBookId(5), c.marksKept ? 1 : 0);
    }
    EXPECT_EQ(ZQRReadStorageHelper::hasChapterText(5, 51), c.cachesKept);
    EXPECT_EQ(ZQRDownloadStoreHelper::downloadedCountWithBookId(5), c.cachesKept ? 1 : 0);
    EXPECT_EQ(shelfEmptied, c.shelfEmptied);
    EXPECT_EQ(boughtEmptied, c.boughtEmptied);
    EXPECT_EQ(pricesDeleted, c.touched);
    const auto stored = ZQRBookDetail::readBookDetailFromDBWithID(5);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->buyState, c.touched ? 0 : 1);  // the whole-book purchase goes with its account
    EXPECT_EQ(stored->autoBuy, !c.touched);
    EXPECT_EQ(UserDefaults::standard().contains(QString::fromLatin1(ZQRReadStorageHelper::kShelfSyncAllKey)),
              !c.touched);
    EXPECT_EQ(
        UserDefaults::standard().contains(QString::fromLatin1(ZQRReadStorageHelper::kShelfSyncHistoryKey)),
        !c.touched);
    // Clears the rows and the content of book 5, which some cases keep, so that the next case does
    // not find leftovers of this one.
    ZQRReadStorageHelper::cleanAllBookInfoAndChapters();
    ZQRReadStorageHelper::cleanBookContentWithBookId(5);
  }
}

TEST_F(ReaderTables, CleanUps) {
  ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB({chapter(5, 51, 1)}));
  ZQRBookDetail d;
  d.bookId = 5;
  ASSERT_TRUE(d.saveBookDetailToDB());
  ASSERT_TRUE(d.saveAutoBuyToDB(true));
  // Each book gets a cached text, but they are known in different ways, so the clean-up has to
  // gather its candidates from more than one source.
  for (qint64 book : {5, 6, 7}) {
    ASSERT_TRUE(ZQRReadStorageHelper::saveChapterText(book, 1, QStringLiteral("正文")));
  }
  ASSERT_TRUE(ZQRDownloadStoreHelper::addDownloadedChapter(5, 1));
  ASSERT_TRUE(ZQRDownloadStoreHelper::addDownloadedChapter(6, 1));
  // 5 is shelved; 6 only downloaded; 7 only in the history.
  ZQRReadStorageHelper::setHooks({[](qint64 id) { return id == 5; }, [] { return QList<qint64>{7}; }, nullptr,
                                  nullptr, nullptr});
  // Book 6 is found by its download record and book 7 only through the history hook, as it was
  // never downloaded. Book 5 has a download record too and is spared because the shelf hook claims
  // it.
  ZQRReadStorageHelper::cleanAllBookContentWithoutShelf();
  EXPECT_TRUE(ZQRReadStorageHelper::hasChapterText(5, 1));
  EXPECT_FALSE(ZQRReadStorageHelper::hasChapterText(6, 1));
  EXPECT_FALSE(ZQRReadStorageHelper::hasChapterText(7, 1));
  EXPECT_EQ(ZQRDownloadStoreHelper::downloadedCountWithBookId(5), 1);
  EXPECT_EQ(ZQRDownloadStoreHelper::downloadedCountWithBookId(6), 0);

  // This one does not ask the shelf: the rows of book 5 go although it is shelved.
  ZQRReadStorageHelper::cleanAllBookInfoAndChapters();
  // Counts whole tables. Each of the three held a row from the saves at the top of the test, so a
  // 0 means that it was deleted.
  EXPECT_EQ(countOf(ZQStatement("select count(*) from ReadChapterList")), 0);
  EXPECT_EQ(countOf(ZQStatement("select count(*) from ReadBookDetail")), 0);
  EXPECT_EQ(countOf(ZQStatement("select count(*) from ReadAutoBuy")), 0);
}

}  // namespace
}  // namespace zq::test::reader_tables_test
