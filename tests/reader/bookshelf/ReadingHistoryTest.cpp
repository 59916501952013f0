// The reading history: the cap of 20 with one upload of the remaining list, saves that
// upload nothing but write the shelf's progress, deletions that close up the numbers,
// the cover update, the upload's wire form and its failures.
#include <set>

#include "ShelfTestSupport.h"
#include "platform/foundation/SerialQueue.h"
#include "reader/bookshelf/ZQRHistorySyncApi.h"

#include <atomic>

namespace zq::test::reading_history {
namespace {

using namespace shelf;
// Runs the reading history through its calls and checks two sides: the rows it leaves in the store
// and the requests that reach the local service. Entries come from one builder, so an uploaded
// field can be traced back to a book number. Uploads finish asynchronously, so the tests wait for
// a request count, or for quiet, before they read what was received. The last part saves from a
// background queue while the main thread merges and lists the shelf.
class ReadingHistory : public ShelfTest {};

// Derives the chapter id from both arguments, so it identifies book and section: entry(21) gets
// chapter 21001, the value expected as sonId in the upload.
ZQRBookHistoryInfo::Ptr entry(qint64 bookId, qint64 section = 1, qint64 total = 300) {
  auto info = std::make_shared<ZQRBookHistoryInfo>();
  info->bookId = bookId;
  info->name = QStringLiteral("书%1").arg(bookId);
  info->cover = QStringLiteral("http://127.0.0.1/c%1.png").arg(bookId);
  info->chapterId = bookId * 1000 + section;
  info->chapterSection = section;
  info->chapterPageOffset = 4;
  info->totalSection = total;
  return info;
}

// Asks for 100 entries, well over the cap of 20, so the answer is the whole history, newest first.
QList<qint64> historyIds() {
  QList<qint64> ids;
  for (const auto& e : ZQRBookHistoryInfo::getBookHistoryInfoListForLength(100)) ids << e->bookId;
  return ids;
}

// Sequences newest first.
QList<qint64> historySequences() {
  // Read straight from the table, because the entry list shows the order but not whether the
  // numbers have gaps.
  QList<qint64> sequences;
  ZQRBookHistoryInfo::dbQueue()->inDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(ZQStatement("SELECT sequence FROM BookHistoryStoreTable ORDER BY sequence DESC"));
    while (rs && rs->next()) sequences << rs->longLongForColumn(0);
  });
  return sequences;
}

TEST_F(ReadingHistory, TheTwentyFirstBookEvictsTheOldestAndUploadsTheTwentyLeft) {
  // Each of these books is new to the history, so each starts an upload: 20 books, 20 requests.
  // Waiting for them here means request 21 can only come from the next addition.
  for (qint64 id = 1; id <= 20; ++id) ZQRBookHistoryInfo::addBookHistoryInfo(entry(id));
  ASSERT_TRUE(spinUntil([&] { return received(kHistoryPath).size() == 20; }));
  ZQRBookHistoryInfo::addBookHistoryInfo(entry(21));
  ASSERT_TRUE(spinUntil([&] { return received(kHistoryPath).size() == 21; }));
  // A second upload for the eviction would arrive late; only after quiet does the count of 21
  // prove that adding and evicting share one request.
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_EQ(received(kHistoryPath).size(), 21);
  EXPECT_EQ(ZQRBookHistoryInfo::bookHistoryInfoCount(), 20);
  EXPECT_FALSE(ZQRBookHistoryInfo::isAddedBookHistoryInfoForBookId(1));

  // The uploads run side by side: find the one the 21st book started.
  QJsonArray items;
  for (const auto& request : received(kHistoryPath)) {
    const QString list = request.toObject()["form"].toObject()["list"].toString();
    const QJsonArray sent = QJsonDocument::fromJson(list.toUtf8()).object()["list"].toArray();
    // The list goes out newest first, so only the upload started by book 21 has it in front. The
    // emptiness check has to come before sent[0].
    if (!sent.isEmpty() && sent[0].toObject()["bookId"].toInteger() == 21) items = sent;
  }
  // Stops the test here if the upload was not found, since the lines below index items 0 and 19.
  ASSERT_EQ(items.size(), 20);
  const QJsonObject newest = items[0].toObject();
  EXPECT_EQ(newest["entityType"].toInt(), 10);
  EXPECT_EQ(newest["bookId"].toInteger(), 21);
  // Positions in the upload count from 1 at the newest book, the reverse of the stored sequence,
  // where the newest has the highest number.
  EXPECT_EQ(newest["listpos"].toInteger(), 1);
  EXPECT_EQ(newest["sonId"].toInteger(), 21001);
  EXPECT_EQ(newest["playSeconds"].toInteger(), 4);
  EXPECT_EQ(newest["pagenum"].toInteger(), 0);
  EXPECT_EQ(newest["playpos"].toInteger(), 0);
  EXPECT_FALSE(newest["createTime"].toString().isEmpty());
  // Book 1 was evicted, so the 20 items run from 21 down to 2.
  EXPECT_EQ(items[19].toObject()["bookId"].toInteger(), 2);
  EXPECT_EQ(ZQRBookHistoryInfo::getBookHistoryInfoListForLength(5).size(), 5);
  EXPECT_TRUE(ZQRBookHistoryInfo::getBookHistoryInfoListForLength(0).isEmpty());
}

TEST_F(ReadingHistory, SavingAKnownBookUploadsNothingButWritesTheShelfProgress) {
  // Only book 77 gets a shelf row; 78 is in the history alone.
  putRow(77, 2);
  ZQRBookHistoryInfo::addBookHistoryInfo(entry(77, 3));
  ZQRBookHistoryInfo::addBookHistoryInfo(entry(78, 1));
  ASSERT_TRUE(spinUntil([&] { return received(kHistoryPath).size() == 2; }));
  // Book 77 is already in the history, so this save moves it to the front and sends nothing: the
  // request count stays at 2.
  ZQRBookHistoryInfo::addBookHistoryInfo(entry(77, 12));
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_EQ(received(kHistoryPath).size(), 2);
  EXPECT_EQ(historyIds(), (QList<qint64>{77, 78}));  // the saved book is the newest again
  EXPECT_EQ(ZQRBookHistoryInfo::getBookHistoryInfoForBookId(77)->chapterSection, 12);
  // Progress is stored as section/total: section 12 of 300 gives "12/300".
  EXPECT_EQ(row(77)->readInfo, "12/300");
  // A null entry is ignored, and the count below stays at 2.
  ZQRBookHistoryInfo::addBookHistoryInfo(nullptr);
  EXPECT_EQ(ZQRBookHistoryInfo::bookHistoryInfoCount(), 2);
}

TEST_F(ReadingHistory, DeletionsCloseUpTheNumbersAndClearContentOfBooksOffTheShelf) {
  // The store-only variant adds without uploading, so the three requests counted later all belong
  // to the deletions.
  for (qint64 id = 1; id <= 5; ++id) ZQRBookHistoryInfo::addStoreBookHistoryInfo(entry(id));
  putRow(3, 2);  // on the shelf
  auto& db = ZQDBManager::shareDBManager().dbOperation();
  for (const qint64 book : {3, 4})
    ASSERT_TRUE(db.modifyRecordBySqlString(
        ZQStatement("INSERT INTO ReadBookDownload (d_bookId, d_chapterId) VALUES (?, 1)", {book})));
  // Gives -1 when the query yields no row, so a failed query cannot pass for a count of 0.
  const auto downloads = [&](qint64 book) {
    qint64 n = 0;
    db.queryValuesBySqlString(ZQStatement("SELECT COUNT(*) FROM ReadBookDownload WHERE d_bookId = ?", {book}),
                              [&](ZQResultSet* rs) { n = rs && rs->next() ? rs->longLongForColumn(0) : -1; });
    return n;
  };

  ZQRBookHistoryInfo::deleteBookHistoryInfoForBookId(3);
  ZQRBookHistoryInfo::deleteBookHistoryInfoForBookId(4);
  EXPECT_EQ(historyIds(), (QList<qint64>{5, 2, 1}));
  // Books 5, 2 and 1 had the numbers 5, 2 and 1; after the two deletions book 5 moves down to 3.
  EXPECT_EQ(historySequences(), (QList<qint64>{3, 2, 1}));
  EXPECT_EQ(downloads(3), 1);  // on the shelf: kept
  EXPECT_EQ(downloads(4), 0);
  // Sequence 1 belongs to book 1 at this point, so books 5 and 2 remain and are numbered 2 and 1.
  ZQRBookHistoryInfo::deleteBookHistoryInfoForSequence(1);
  EXPECT_EQ(historyIds(), (QList<qint64>{5, 2}));
  EXPECT_EQ(historySequences(), (QList<qint64>{2, 1}));
  // Each deletion uploaded the list it left (the replies may come back in any order).
  ASSERT_TRUE(spinUntil([&] { return received(kHistoryPath).size() == 3; }));
  // Compares the list sizes without regard to arrival order: five books less one each time give 4,
  // 3 and 2.
  std::multiset<qsizetype> sizes;
  for (const auto& request : received(kHistoryPath)) {
    const QString list = request.toObject()["form"].toObject()["list"].toString();
    sizes.insert(QJsonDocument::fromJson(list.toUtf8()).object()["list"].toArray().size());
  }
  EXPECT_EQ(sizes, (std::multiset<qsizetype>{4, 3, 2}));

  // A save after the deletions is the newest again; an emptied history reads empty.
  ZQRBookHistoryInfo::addStoreBookHistoryInfo(entry(1));
  EXPECT_EQ(historyIds(), (QList<qint64>{1, 5, 2}));
  for (const qint64 id : {1, 5, 2}) ZQRBookHistoryInfo::deleteStoreBookHistoryInfoForBookId(id);
  EXPECT_EQ(ZQRBookHistoryInfo::bookHistoryInfoCount(), 0);
  EXPECT_TRUE(ZQRBookHistoryInfo::getBookHistoryInfoListForLength(5).isEmpty());
  ASSERT_TRUE(spinUntilQuiet());
}

TEST_F(ReadingHistory, CoverUpdateTouchesOnlyABookInTheHistory) {
  ZQRBookHistoryInfo::addStoreBookHistoryInfo(entry(5));
  ZQRBookHistoryInfo::addStoreBookHistoryInfo(entry(6));
  // The apostrophe would end the text early if the address were pasted into the SQL statement.
  ZQRBookHistoryInfo::updateBookHistoryCover("http://127.0.0.1/n'ew.png", 5);
  ZQRBookHistoryInfo::updateBookHistoryCover("http://127.0.0.1/x.png", 9);
  EXPECT_EQ(ZQRBookHistoryInfo::getBookHistoryInfoForBookId(5)->cover, "http://127.0.0.1/n'ew.png");
  // A new cover is no reading event: book 5 stays behind 6, and the unknown book 9 gets no entry.
  EXPECT_EQ(historyIds(), (QList<qint64>{6, 5}));
  EXPECT_EQ(ZQRBookHistoryInfo::bookHistoryInfoCount(), 2);
  EXPECT_EQ(ZQRBookHistoryInfo::getBookHistoryInfoForBookId(9), nullptr);
}

TEST_F(ReadingHistory, TheUploadOfAnEmptyHistoryAndItsFailures) {
  // 999 is a marker for "not answered yet"; it differs from the results expected here, 0 and 100.
  quint64 status = 999;
  ZQRBookHistoryInfo::syncHistoryInfo([&](quint64 s) { status = s; });
  ASSERT_TRUE(spinUntil([&] { return status != 999; }));
  EXPECT_EQ(status, 0u);
  // An empty history is still sent, as an empty list, rather than skipped.
  EXPECT_EQ(lastParams(kHistoryPath).value("list").toString(), R"({"list":[]})");

  // An HTTP error and an error code inside a normal reply both reach the caller as 100.
  const char* failures[] = {"status=481", "code=3"};
  for (const char* failure : failures) {
    SCOPED_TRACE(failure);
    failNext(kHistoryPath, QString::fromLatin1(failure));
    status = 999;
    ZQRBookHistoryInfo::syncHistoryInfo([&](quint64 s) { status = s; });
    ASSERT_TRUE(spinUntil([&] { return status != 999; }));
    EXPECT_EQ(status, 100u);
  }
  dropRequests(kHistoryPath);
  status = 999;
  ZQRBookHistoryInfo::syncHistoryInfo([&](quint64 s) { status = s; });
  ASSERT_TRUE(spinUntil([&] { return status != 999; }));
  EXPECT_EQ(status, 100u);
  // Resets the service after the dropped requests, so the next upload gets an answer again. That
  // answer carries no code and must count as a failure too.
  control(*service, QStringLiteral("/_test/reset"));
  replaceNextBody(*service, kHistoryPath, R"({"msg":"none"})");
  status = 999;
  ZQRBookHistoryInfo::syncHistoryInfo([&](quint64 s) { status = s; });
  ASSERT_TRUE(spinUntil([&] { return status != 999; }));
  EXPECT_EQ(status, 100u);
  ASSERT_TRUE(spinUntilQuiet());
}

}  // namespace
}  // namespace zq::test::reading_history

namespace zq::test::reading_history_threads {
namespace {

using namespace shelf;
class ReadingHistoryThreads : public ShelfTest {};

// Page turns save from a background queue while the shelf merges and reads on the main
// thread: every save lands, nothing waits for ever, the shelf rows keep their progress.
TEST_F(ReadingHistoryThreads, SavesFromAQueueBesideMergesAndListReads) {
  for (qint64 id = 1; id <= 8; ++id) putRow(3000 + id, 2, id);
  // The result is not needed; the call makes the first use of the history in this test happen
  // here, before the queue starts.
  ZQRBookHistoryInfo::bookHistoryInfoCount();
  SerialQueue pages(QStringLiteral("test.pages"));
  std::atomic<int> saved{0};
  for (int turn = 1; turn <= 40; ++turn) {
    pages.async([turn, &saved] {
      auto entry = std::make_shared<ZQRBookHistoryInfo>();
      // Spreads the turns over books 3001 to 3008: turn 7 goes to 3008, turn 8 to 3001. Any eight
      // turns in a row touch each book once, which is why turns 33 to 40 decide the final
      // progress.
      entry->bookId = 3000 + (turn % 8) + 1;
      entry->chapterSection = turn;
      entry->totalSection = 200;
      ZQRBookHistoryInfo::addBookHistoryInfo(entry);
      ++saved;
    });
  }
  int lists = 0;
  // Keeps the main thread merging and listing until all 40 saves are counted; the counter is
  // atomic because the queue's thread raises it.
  while (saved.load() < 40) {
    QList<ZQRShelfBookInfoPtr> merge;
    for (qint64 id = 1; id <= 8; ++id) {
      auto record = std::make_shared<ZQRShelfBookInfo>();
      record->collectionId = id;
      record->bookId = 3000 + id;
      record->name = QStringLiteral("合并%1").arg(id);
      merge << record;
    }
    // The records name the same books and collections as the rows, so the shelf stays at 8. They
    // carry no progress, and the merge must not wipe what the queue has saved.
    ZQRBookShelfStoreHelper::mergeBookInfoList(merge);
    ZQRBookShelfStoreHelper::getBookShelfList([&](const QList<ZQRShelfBookInfoPtr>& books) {
      EXPECT_EQ(books.size(), 8);
      ++lists;
    });
    // List results are delivered through the main queue, so it has to be run here for the
    // callbacks to arrive.
    drainMainQueue();
  }
  // The counter rises inside the last task; waiting for idle lets that task end before the results
  // are read.
  pages.waitIdle();
  ASSERT_TRUE(spinUntil([&] { return lists > 0; }));
  EXPECT_EQ(ZQRBookHistoryInfo::bookHistoryInfoCount(), 8);
  EXPECT_EQ(rows().size(), 8u);
  // The last save of each book wrote its progress: turns 33 … 40.
  for (int turn = 33; turn <= 40; ++turn)
    EXPECT_EQ(row(3000 + (turn % 8) + 1)->readInfo, QStringLiteral("%1/200").arg(turn));
  ASSERT_TRUE(spinUntilQuiet());
}

}  // namespace
}  // namespace zq::test::reading_history_threads
