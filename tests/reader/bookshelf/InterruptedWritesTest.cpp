// Writes of the bookshelf's stores cut short: each write of several statements, stopped
// after each of its commits in turn, leaves its store as before the write or as after it
// (never a book without its row, two rows on one number, or half a list); and a writer
// killed again and again while it saves reading positions and shelf books loses none it
// was told were saved.
#include "ShelfTestSupport.h"
#include "platform/foundation/Paths.h"
#include "support/CommitCut.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <cstdio>

namespace zq::test::interrupted_shelf_writes {
namespace {

using namespace shelf;
class InterruptedShelfWrites : public ShelfTest {
 public:
  using ShelfTest::detail;
  using ShelfTest::exec;
  using ShelfTest::putRow;
  using ShelfTest::rows;

 protected:
  void answerPull(const QString& body) { replaceNextBody(*service, kPullPath, body); }
};

ZQRBookHistoryInfo::Ptr position(qint64 bookId, qint64 section) {
  auto info = std::make_shared<ZQRBookHistoryInfo>();
  info->bookId = bookId;
  info->name = QStringLiteral("书%1").arg(bookId);
  info->chapterId = bookId * 1000 + section;
  info->chapterSection = section;
  info->chapterPageOffset = section % 7;
  info->totalSection = 1000;
  return info;
}

QStringList historyRows() {
  QStringList rows;
  ZQRBookHistoryInfo::dbQueue()->inDatabase([&](ZQDatabase& db) {
    auto rs = db.executeQuery(
        ZQStatement("SELECT sequence, bookId, chapterSection, chapterPageOffset FROM BookHistoryStoreTable ORDER BY sequence"));
    while (rs && rs->next())
      rows << QStringLiteral("%1 %2 %3 %4")
                  .arg(rs->longLongForColumn(0))
                  .arg(rs->longLongForColumn(1))
                  .arg(rs->longLongForColumn(2))
                  .arg(rs->longLongForColumn(3));
  });
  return rows;
}

QStringList shelfRows() {
  QStringList out;
  for (const auto& r : InterruptedShelfWrites::rows())
    out << QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(r.sequence)
               .arg(r.bookId)
               .arg(r.operateState)
               .arg(r.name, r.readInfo)
               .arg(r.collectionId.toString());
  return out;
}

QStringList boughtRows() {
  QStringList out;
  for (const auto& b : ZQRBoughtBookStoreHelper::getBookInfoList())
    out << QStringLiteral("%1 %2").arg(b->bookId.value_or(-1)).arg(b->name);
  return out;
}

void history(std::initializer_list<qint64> books) {
  ZQRBookHistoryInfo::removeHardBookHistory();
  for (const qint64 b : books) ZQRBookHistoryInfo::addStoreBookHistoryInfo(position(b, 1));
}

void shelf(std::initializer_list<std::pair<qint64, qint64>> books) {
  ZQRBookShelfStoreHelper::removeHardAllBookInfo();
  for (const auto& [bookId, state] : books) InterruptedShelfWrites::putRow(bookId, state, bookId * 10);
  InterruptedShelfWrites::exec("UPDATE BookShelfStoreTable SET readInfo = '3/40'");
}

QList<ZQRBoughtBookInfoPtr> boughtList(const QString& suffix) {
  QList<ZQRBoughtBookInfoPtr> books;
  for (const qint64 id : {61, 62, 63}) {
    auto b = std::make_shared<ZQRBoughtBookInfo>();
    b->bookId = id;
    b->name = QStringLiteral("已购%1%2").arg(id).arg(suffix);
    books << b;
  }
  return books;
}

TEST_F(InterruptedShelfWrites, EachWriteCutAfterAnyCommitLeavesTheOldRowsOrTheNew) {
  const auto historyQueue = [] { return ZQRBookHistoryInfo::dbQueue().get(); };
  const auto shelfQueue = [] { return ZQRBookShelfStoreHelper::dbQueue().get(); };
  const QString pulled = QStringLiteral(
      R"({"status":0,"list":[{"collectionId":730,"id":73,"name":"新名"},{"collectionId":710,"id":71,"name":"书71"}]})");
  const std::vector<InterruptedWrite> writes = {
      {"a reading position saved again", [] { history({1, 2, 3}); },
       [] { ZQRBookHistoryInfo::addStoreBookHistoryInfo(position(2, 9)); }, historyRows, historyQueue},
      {"a book taken from the history", [] { history({1, 2, 3, 4}); },
       [] { ZQRBookHistoryInfo::deleteStoreBookHistoryInfoForBookId(2); }, historyRows, historyQueue},
      {"a history entry taken by its number", [] { history({1, 2, 3, 4}); },
       [] { ZQRBookHistoryInfo::deleteStoreBookHistoryInfoForSequence(1); }, historyRows, historyQueue},
      {"a deleted book put back on the shelf",
       [] { shelf({{71, ZQRShelfOperateNormal}, {72, ZQRShelfOperateDeleted}, {73, ZQRShelfOperateNormal}}); },
       [] { ZQRBookShelfStoreHelper::storeShelfBookWithDetail(InterruptedShelfWrites::detail(72)); }, shelfRows, shelfQueue},
      {"a book removed from the shelf",
       [] { shelf({{71, ZQRShelfOperateNormal}, {72, ZQRShelfOperateNormal}, {73, ZQRShelfOperateNormal}}); },
       [] { ZQRBookShelfStoreHelper::removeHardWithBookInfoId(71); }, shelfRows, shelfQueue},
      {"the books deleted here removed once confirmed",
       [] { shelf({{71, ZQRShelfOperateDeleted}, {72, ZQRShelfOperateNormal}, {73, ZQRShelfOperateDeleted}}); },
       [] { ZQRBookShelfStoreHelper::removeDeletedBookInfos(); }, shelfRows, shelfQueue},
      {"the service's record of a book added here",
       [] { shelf({{71, ZQRShelfOperateAdded}, {72, ZQRShelfOperateNormal}, {73, ZQRShelfOperateNormal}}); },
       [] {
         auto record = std::make_shared<ZQRShelfBookInfo>();
         record->bookId = 71;
         record->collectionId = 711;
         record->name = QStringLiteral("新名");
         ZQRBookShelfStoreHelper::mergeBookInfoList({record});
       },
       shelfRows, shelfQueue},
      {"the shelf replaced by the service's list",
       [&] {
         shelf({{71, ZQRShelfOperateNormal}, {72, ZQRShelfOperateNormal}, {73, ZQRShelfOperateNormal}});
         answerPull(pulled);
       },
       [&] {
         auto outcome = std::make_shared<Outcome>();
         ZQRBookShelfStoreHelper::pullBooksAuto(record(outcome));
         ASSERT_TRUE(finished(outcome));
       },
       shelfRows, shelfQueue},
      {"the bought list stored again",
       [] {
         ZQRBoughtBookStoreHelper::removeHardAllBoughtBook();
         ZQRBoughtBookStoreHelper::mergeBookInfoList(boughtList(QString()));
       },
       [] { ZQRBoughtBookStoreHelper::mergeBookInfoList(boughtList(QStringLiteral("（新）"))); }, boughtRows,
       [] { return ZQRBoughtBookStoreHelper::dbQueue().get(); }},
  };
  for (const auto& w : writes) expectAllOrNothing(w);
}

// ---- a writer killed while it saves ----

constexpr const char* kWriterRoot = "ZQ_SHELF_WRITER_ROOT";
constexpr const char* kWriterStart = "ZQ_SHELF_WRITER_START";
constexpr qint64 kReaders = 8;          // books 1..8: a position saved on every step
constexpr qint64 kMerged = 4;           // books 51..54: the service's record merged in turn
constexpr qint64 kAddedBase = 100000;   // book kAddedBase + i: put on the shelf at step i

qint64 readBook(qint64 step) { return 1 + step % kReaders; }

// The child: from step `start` on, saves reading positions and shelf books through the
// app's own code, and prints "ACK <step>" once a step's writes have returned.
void runWriter(const QString& root, qint64 start) {
  Paths::setRoot(root);
  ZQRBookShelfStoreHelper::resetStore();
  ZQRBookHistoryInfo::resetStore();
  if (start == 1) {
    for (qint64 b = 1; b <= kReaders; ++b) {
      ZQRBookShelfStoreHelper::storeShelfBookWithDetail(InterruptedShelfWrites::detail(b));
      ZQRBookHistoryInfo::addStoreBookHistoryInfo(position(b, 0));
    }
    for (qint64 m = 51; m < 51 + kMerged; ++m) ZQRBookShelfStoreHelper::storeShelfBookWithDetail(InterruptedShelfWrites::detail(m));
  }
  for (qint64 step = start;; ++step) {
    ZQRBookHistoryInfo::addBookHistoryInfo(position(readBook(step), step));
    if (step % 4 == 0) ZQRBookShelfStoreHelper::storeShelfBookWithDetail(InterruptedShelfWrites::detail(kAddedBase + step));
    if (step % 4 == 2) {
      // A book added here, then the service's record of it: its row is replaced.
      const qint64 m = 51 + (step / 4) % kMerged;
      ZQRBookShelfStoreHelper::updateBookIdOperateState(m, ZQRShelfOperateAdded);
      auto record = std::make_shared<ZQRShelfBookInfo>();
      record->bookId = m;
      record->collectionId = m * 10;
      record->name = QStringLiteral("书%1").arg(m);
      ZQRBookShelfStoreHelper::mergeBookInfoList({record});
    }
    std::printf("ACK %lld\n", static_cast<long long>(step));
    std::fflush(stdout);
  }
}

// Starts the writer at `start` and kills it `delayUs` after it has acknowledged `steps`
// steps; answers the last step acknowledged then, 0 when it did not get that far.
qint64 runAndKill(const QString& root, qint64 start, int steps, unsigned long delayUs) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kWriterRoot), root);
  env.insert(QString::fromLatin1(kWriterStart), QString::number(start));
  child.setProcessEnvironment(env);
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QStringLiteral("--gtest_filter=ShelfWriterKilled.AgainAndAgainLosesNoAcknowledgedWrite")});
  child.start();
  if (!child.waitForStarted(10000)) return 0;
  qint64 last = 0;
  int seen = 0;
  QByteArray pending;
  QDeadlineTimer deadline(60000);
  while (seen < steps && !deadline.hasExpired() && child.state() == QProcess::Running) {
    if (!child.waitForReadyRead(200)) continue;
    pending += child.readAllStandardOutput();
    qsizetype newline;
    while ((newline = pending.indexOf('\n')) >= 0) {
      const QByteArray line = pending.left(newline).trimmed();
      pending.remove(0, newline + 1);
      if (line.startsWith("ACK ")) {
        last = line.mid(4).toLongLong();
        ++seen;
      }
    }
  }
  // The kill lands at a random moment of the writes that follow: right on the
  // acknowledgement it would find the writer at the start of its next step every time.
  QThread::usleep(delayUs);
  child.kill();
  child.waitForFinished(10000);
  return seen >= steps ? last : 0;
}

TEST(ShelfWriterKilled, AgainAndAgainLosesNoAcknowledgedWrite) {
  if (qEnvironmentVariableIsSet(kWriterRoot)) {
    runWriter(qEnvironmentVariable(kWriterRoot), qEnvironmentVariableIntValue(kWriterStart));
    return;
  }
  const QString root = Paths::root();
  // ZQ_WRITER_KILLS sets the number of kills (for a longer run by hand).
  const int kills = qEnvironmentVariableIsSet("ZQ_WRITER_KILLS") ? qEnvironmentVariableIntValue("ZQ_WRITER_KILLS") : 12;
  const quint32 seed = QRandomGenerator::global()->generate();
  SCOPED_TRACE(testing::Message() << "seed " << seed);
  QRandomGenerator random(seed);

  QMap<qint64, qint64> savedStep;  // reading book -> last step acknowledged for it
  QList<qint64> added;             // books acknowledged as put on the shelf
  qint64 acknowledged = 0, lost = 0, start = 1;
  for (int kill = 0; kill < kills; ++kill) {
    const qint64 last = runAndKill(root, start, 1 + int(random.bounded(120)), random.bounded(4000));
    ASSERT_GE(last, start) << "the writer acknowledged nothing in round " << kill;
    for (qint64 step = start; step <= last; ++step) {
      savedStep[readBook(step)] = step;
      if (step % 4 == 0) added << kAddedBase + step;
      acknowledged += 1 + (step % 4 == 0 || step % 4 == 2 ? 1 : 0);
    }
    // The step after the last acknowledged one may have been written in part: the next
    // writer starts beyond it.
    start = last + 2;

    // What the killed writer left, read as the app reads it.
    ZQRBookShelfStoreHelper::resetStore();
    ZQRBookHistoryInfo::resetStore();
    for (auto it = savedStep.cbegin(); it != savedStep.cend(); ++it) {
      const auto entry = ZQRBookHistoryInfo::getBookHistoryInfoForBookId(it.key());
      const QString readInfo = ZQRBookShelfStoreHelper::getReadedInfoForBookId(it.key());
      const bool kept = entry && entry->chapterSection >= it.value() && readInfo.section('/', 0, 0).toLongLong() >= it.value();
      EXPECT_TRUE(kept) << "book " << it.key() << " saved at step " << it.value() << ", round " << kill << ": "
                        << (entry ? entry->chapterSection : -1) << " / " << readInfo.toStdString();
      lost += kept ? 0 : 1;
    }
    for (const qint64 b : added) {
      const bool kept = ZQRBookShelfStoreHelper::isStoredBookShelfForBookId(b);
      EXPECT_TRUE(kept) << "book " << b << " put on the shelf, round " << kill;
      lost += kept ? 0 : 1;
    }
    for (qint64 m = 51; m < 51 + kMerged; ++m) {
      const bool kept = ZQRBookShelfStoreHelper::isStoredBookShelfForBookId(m);
      EXPECT_TRUE(kept) << "merged book " << m << ", round " << kill;
      lost += kept ? 0 : 1;
    }
    ZQRBookShelfStoreHelper::resetStore();
    ZQRBookHistoryInfo::resetStore();
  }
  std::printf("%d kills, %lld writes acknowledged, %lld lost\n", kills, static_cast<long long>(acknowledged),
              static_cast<long long>(lost));
  EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace zq::test::interrupted_shelf_writes
