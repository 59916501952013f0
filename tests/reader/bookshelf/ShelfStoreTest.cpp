// The shelf store on a real file: additions (the row, the immediate upload, the notice),
// deletions, renumbering by hard removals, the visible list, counts and texts, and a
// folder that cannot be made.
#include <QDir>
#include <QFile>
#include <thread>

#include "ShelfTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"

namespace zq::test::shelf_store {
namespace {

using namespace shelf;
// Drives the shelf store through its public calls and compares the table itself, the visible list
// and the requests sent. Layouts are triples of sequence, book id and state, where 0 is an
// addition awaiting confirmation, 1 a deletion awaiting it and 2 a confirmed row. The visible list
// runs from the highest sequence down and leaves out state 1, so several tests check both views of
// the same rows. The last test takes the store's folder away and expects empty answers.
class ShelfStore : public ShelfTest {};

// Turns the callback into a plain return value. After the first call it drains the main queue once
// more, so a callback delivered twice is caught by the count.
QList<ZQRShelfBookInfoPtr> visibleList() {
  QList<ZQRShelfBookInfoPtr> books;
  int calls = 0;
  ZQRBookShelfStoreHelper::getBookShelfList([&](const QList<ZQRShelfBookInfoPtr>& list) {
    books = list;
    ++calls;
  });
  EXPECT_TRUE(spinUntil([&] { return calls > 0; }));
  drainMainQueue();
  EXPECT_EQ(calls, 1);
  return books;
}

QList<qint64> idsOf(const QList<ZQRShelfBookInfoPtr>& books) {
  QList<qint64> ids;
  for (const auto& b : books) ids << b->bookIdValue();
  return ids;
}

TEST_F(ShelfStore, AddingToAnEmptyShelfStoresUploadsAndTells) {
  std::vector<QVariantMap> notices;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, QString::fromLatin1(kAddShelfNotification), nullptr,
                                                  [&](const Notification& n) { notices.push_back(n.userInfo.value_or(QVariantMap())); });
  // Listing an empty shelf still calls back, with an empty list; otherwise the helper would time
  // out.
  EXPECT_TRUE(visibleList().isEmpty());
  EXPECT_EQ(ZQRBookShelfStoreHelper::bookShelfInfoCount(), 0);

  ZQRBookShelfStoreHelper::addShelfWithBookDetail(detail(1001));
  ASSERT_TRUE(spinUntil([&] { return received(kUploadPath).size() == 1; }));
  const auto stored = rows();
  ASSERT_EQ(stored.size(), 1u);
  // The first row starts at sequence 1, in state 0. A download count of -1 means not known yet, as
  // distinct from 0.
  EXPECT_EQ(stored[0].sequence, 1);
  EXPECT_EQ(stored[0].operateState, 0);
  EXPECT_EQ(stored[0].downloadableCount, -1);
  EXPECT_EQ(stored[0].updateState, 0);
  EXPECT_TRUE(stored[0].collectionId.isNull());
  EXPECT_TRUE(stored[0].readInfo.isNull());
  ASSERT_EQ(notices.size(), 1u);
  // Compares the whole map, so an extra key in the notice would fail as well.
  EXPECT_EQ(notices[0], (QVariantMap{{"bookId", 1001}}));

  const QJsonArray items = sentItems(kUploadPath);
  ASSERT_EQ(items.size(), 1);
  const QJsonObject item = items[0].toObject();
  EXPECT_EQ(item["srcEntityId"].toInteger(), 1001);
  // opType 0 marks an addition; a deletion is sent with 1.
  EXPECT_EQ(item["opType"].toInt(), 0);
  EXPECT_EQ(item["srcType"].toInt(), 10);
  EXPECT_EQ(item["folderId"].toInt(), -1);
  EXPECT_FALSE(item["createTime"].toString().isEmpty());
  // The row stays unconfirmed until a synchronisation sends it again.
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_EQ(row(1001)->operateState, 0);

  // A book already on the shelf keeps its row, but the upload and the notice go again.
  ZQRBookShelfStoreHelper::addShelfWithBookDetail(detail(1001));
  ASSERT_TRUE(spinUntil([&] { return received(kUploadPath).size() == 2; }));
  // Still one row at sequence 1: adding a book that is present neither moves it nor renumbers.
  EXPECT_EQ(layout(), (std::vector<std::tuple<qint64, qint64, qint64>>{{1, 1001, 0}}));
  EXPECT_EQ(notices.size(), 2u);

  // No detail or book 0: nothing at all.
  ZQRBookShelfStoreHelper::addShelfWithBookDetail(nullptr);
  ZQRBookShelfStoreHelper::addShelfWithBookDetail(detail(0));
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(rows().size(), 1u);
}

// The mark is worked out while the book is added and stored in isContainFree. Book 12 is paid, has
// free chapters 1-3 and no purchase, so it gets 1; each other case lacks one of these conditions
// and gets 0.
TEST_F(ShelfStore, TheTryReadMarkFollowsPayTypeFreeChaptersAndPurchases) {
  struct Case {
    qint64 bookId;
    qint64 payType;
    QString freeSections;
    bool bought;
    qint64 expected;
  };
  const Case cases[] = {
      {11, 0, "1-3", false, 0},  // free book
      {12, 2, "1-3", false, 1},  // paid, with free chapters
      {13, 2, "", false, 0},     // paid, none free
      {14, 1, "1", true, 0},     // chapters bought already
  };
  for (const auto& c : cases) {
    // The bought chapter has to be in the table before the book is added, because the addition
    // looks it up.
    if (c.bought) {
      ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().modifyRecordBySqlString(ZQStatement(
          "INSERT INTO ReadChapterList (cl_chapterId, cl_bookId, cl_section, cl_buyState) VALUES (?, ?, 1, 1)",
          {c.bookId * 100, c.bookId})));
    }
    ZQRBookShelfStoreHelper::addShelfWithBookDetail(detail(c.bookId, c.payType, c.freeSections));
    EXPECT_EQ(row(c.bookId)->isContainFree.toLongLong(), c.expected) << c.bookId;
  }
}

// A row marked as deleted counts as absent for adding: the book comes back as a new addition with
// nothing left of its old progress.
TEST_F(ShelfStore, AMarkedBookAddedAgainComesFirstLeavingAGap) {
  putRow(1, 2);
  putRow(2, 1);  // deleted here, not yet confirmed
  putRow(3, 2);
  // Gives the marked row values that differ from a fresh one, so the checks after the addition can
  // tell a reset from a leftover.
  exec("UPDATE BookShelfStoreTable SET readInfo = '3/9', downloadableCount = 7 WHERE bookId = 2");
  EXPECT_FALSE(ZQRBookShelfStoreHelper::isStoredBookShelfForBookId(2));
  EXPECT_EQ(idsOf(visibleList()), (QList<qint64>{3, 1}));
  // The count includes the marked row, while the visible list above shows only two books.
  EXPECT_EQ(ZQRBookShelfStoreHelper::bookShelfInfoCount(), 3);

  ZQRBookShelfStoreHelper::addShelfWithBookDetail(detail(2));
  // Book 2 takes the highest number plus one, 4, and its old place 2 stays empty; additions do not
  // close gaps, hard removals do.
  EXPECT_EQ(layout(), (std::vector<std::tuple<qint64, qint64, qint64>>{{1, 1, 2}, {3, 3, 2}, {4, 2, 0}}));
  EXPECT_TRUE(row(2)->readInfo.isNull());
  EXPECT_EQ(row(2)->downloadableCount, -1);
  EXPECT_EQ(idsOf(visibleList()), (QList<qint64>{2, 3, 1}));
  // "First" here is the lowest sequence, so book 1, which the visible list shows last.
  EXPECT_EQ(ZQRBookShelfStoreHelper::getFirstBookFromBookShelf()->bookIdValue(), 1);
}

TEST_F(ShelfStore, HardRemovalsKeepTheNumbersWithoutGaps) {
  // Books 102 and 104 are marked as deleted, the others confirmed, at sequences 1 to 5.
  for (qint64 id = 1; id <= 5; ++id) putRow(100 + id, id == 2 || id == 4 ? 1 : 2, id);
  ZQRBookShelfStoreHelper::removeHardWithBookInfoId(103);
  // Only rows above the removed one move: 104 goes from 4 to 3 and 105 from 5 to 4, each with its
  // state.
  EXPECT_EQ(layout(), (std::vector<std::tuple<qint64, qint64, qint64>>{{1, 101, 2}, {2, 102, 1}, {3, 104, 1}, {4, 105, 2}}));
  // Every deleted row goes, the rest close up in order.
  ZQRBookShelfStoreHelper::removeDeletedBookInfos();
  EXPECT_EQ(layout(), (std::vector<std::tuple<qint64, qint64, qint64>>{{1, 101, 2}, {2, 105, 2}}));
  // A book without a row changes nothing; removing everything starts again at 1.
  ZQRBookShelfStoreHelper::removeHardWithBookInfoId(999);
  EXPECT_EQ(rows().size(), 2u);
  ZQRBookShelfStoreHelper::removeHardAllBookInfo();
  ZQRBookShelfStoreHelper::addShelfWithBookDetail(detail(7));
  EXPECT_EQ(layout(), (std::vector<std::tuple<qint64, qint64, qint64>>{{1, 7, 0}}));
}

TEST_F(ShelfStore, TextsRoundTripAndSingleFieldUpdates) {
  // Quotes, a statement separator and a comment sign must come back as plain text, and 10000 more
  // characters must not be cut.
  const QString title = QStringLiteral("\"引号\" 'single' ; DROP TABLE BookShelfStoreTable; --") + QString(10000, QChar(u'书'));
  auto d = detail(21);
  d->name = title;
  // The %27 has to stay as it is: the address is stored as text, neither decoded nor escaped.
  d->cover = QStringLiteral("http://127.0.0.1/a'b\"c.png?x=1&y=%27");
  ZQRBookShelfStoreHelper::addShelfWithBookDetail(d);
  const auto list = visibleList();
  ASSERT_EQ(list.size(), 1);
  EXPECT_EQ(list[0]->name, title);
  EXPECT_EQ(list[0]->cover, d->cover);

  ZQRBookShelfStoreHelper::updateBookStateForId(21, 12, 300);
  EXPECT_EQ(ZQRBookShelfStoreHelper::getReadedInfoForBookId(21), "12/300");
  ZQRBookShelfStoreHelper::updateShelfBookWithNewCover("http://127.0.0.1/new.png", 21);
  EXPECT_EQ(visibleList()[0]->cover, "http://127.0.0.1/new.png");
  // A deleted book and a book without a row keep their covers (none for the latter).
  putRow(22, 1);
  ZQRBookShelfStoreHelper::updateShelfBookWithNewCover("http://127.0.0.1/x.png", 22);
  ZQRBookShelfStoreHelper::updateShelfBookWithNewCover("http://127.0.0.1/x.png", 23);
  // Two rows, 21 and 22: the update for 23 did not create one.
  EXPECT_EQ(rows().size(), 2u);
  ZQRBookShelfStoreHelper::removeHardWithBookInfoId(21);
  // Row 22 is still in the table but marked as deleted, so nothing is visible.
  EXPECT_EQ(visibleList().size(), 0);
}

TEST_F(ShelfStore, DownloadCountsKeepAnUnknownCountAndLoseNoIncrease) {
  EXPECT_EQ(ZQRBookShelfStoreHelper::downloadCountWithBookId(31), 0);  // no row
  putRow(31, 2);                                                          // count -1
  // Adding 10 to an unknown count must leave it unknown; plain arithmetic would turn -1 into 9, a
  // number that looks real.
  ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithIncreaseCount(31, 10);
  EXPECT_EQ(ZQRBookShelfStoreHelper::downloadCountWithBookId(31), -1);
  // Setting a count makes it known, and from then on increases apply: 5 + 10 = 15.
  ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithDownloadCount(31, 5);
  ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithIncreaseCount(31, 10);
  EXPECT_EQ(ZQRBookShelfStoreHelper::downloadCountWithBookId(31), 15);

  // Increases from several threads at once all count.
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      // Four threads with 25 increases of 1 add 100 to the 15 above. A read and a write done as
      // separate steps could lose some, and the total would fall short of 115.
      for (int i = 0; i < 25; ++i) ZQRBookShelfStoreHelper::updateDownloadCountWithBookIdWithIncreaseCount(31, 1);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(ZQRBookShelfStoreHelper::downloadCountWithBookId(31), 115);
}

TEST_F(ShelfStore, AFolderThatCannotBeMadeGivesNothingAndKeepsNothing) {
  // Both stores are reset before the file is put in place, so the calls below meet the blocked
  // folder rather than a store already in use.
  ZQRBookShelfStoreHelper::resetStore();
  ZQRBookHistoryInfo::resetStore();
  // A file where the folder belongs.
  QDir().mkpath(Paths::caches());
  QFile blocker(Paths::caches() + QStringLiteral("/BookShelfStore"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  // The path is still reported although no folder can be made there.
  EXPECT_EQ(ZQRBookShelfStoreHelper::BookShelfStorePath(), Paths::caches() + QStringLiteral("/BookShelfStore"));
  ZQRBookShelfStoreHelper::addShelfWithBookDetail(detail(41));
  EXPECT_FALSE(ZQRBookShelfStoreHelper::isStoredBookShelfForBookId(41));
  EXPECT_EQ(ZQRBookShelfStoreHelper::bookShelfInfoCount(), 0);
  EXPECT_TRUE(visibleList().isEmpty());
  EXPECT_TRUE(ZQRBookShelfStoreHelper::booksForOperateState(0).isEmpty());
  // Null rather than an empty text: there is no progress to report.
  EXPECT_TRUE(ZQRBookShelfStoreHelper::getReadedInfoForBookId(41).isNull());
  auto entry = std::make_shared<ZQRBookHistoryInfo>();
  entry->bookId = 41;
  ZQRBookHistoryInfo::addBookHistoryInfo(entry);
  // The history fails in the same quiet way: the entry is dropped and the count reads 0.
  EXPECT_EQ(ZQRBookHistoryInfo::bookHistoryInfoCount(), 0);
  EXPECT_TRUE(ZQRBoughtBookStoreHelper::getBookInfoList().isEmpty());
  ASSERT_TRUE(spinUntilQuiet());
}

}  // namespace
}  // namespace zq::test::shelf_store
