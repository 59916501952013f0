// The write and read queues: reads beside a long write, visibility of committed writes,
// many callers at once, and the wait for a locked file.
#include "RawDb.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/SerialQueue.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSemaphore>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace zq {
namespace {

int countRows(ZQDBOperation& db) {
  int count = -1;
  db.queryValuesBySqlString(ZQStatement("select count(*) from Notes"), [&](ZQResultSet* rs) {
    if (rs && rs->next()) count = rs->intForColumn(0);
  });
  return count;
}

class DatabaseQueues : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db.createOrUpdateDatabase());
    ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement("create table Notes (id integer primary key, body text)")));
  }
  ZQDBOperation db;
};

TEST_F(DatabaseQueues, ReadsRunWhileALongWriteIsOpen) {
  ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement("insert into Notes (body) values ('committed')")));
  SerialQueue caller(QStringLiteral("test.caller"));
  QSemaphore finishWrite;
  std::atomic<bool> writeOpen{false}, writeDone{false}, committed{false};
  caller.async([&] {
    committed = db.dbUpdateQueue()->inTransaction([&](ZQDatabase& conn, bool&) {
      for (int i = 0; i < 200; ++i)
        conn.executeUpdate(ZQStatement("insert into Notes (body) values (?)", {QStringLiteral("pending")}));
      writeOpen = true;
      finishWrite.acquire();
    });
    writeDone = true;
  });
  ASSERT_TRUE(test::spinUntil([&] { return writeOpen.load(); }));

  // The read connection sees the last committed state without waiting for the writer.
  EXPECT_EQ(countRows(db), 1);
  EXPECT_EQ(countRows(db), 1);
  EXPECT_FALSE(writeDone.load());

  finishWrite.release();
  ASSERT_TRUE(test::spinUntil([&] { return writeDone.load(); }));
  EXPECT_TRUE(committed.load());
  EXPECT_EQ(countRows(db), 201);
}

TEST_F(DatabaseQueues, ManyCallersAtOnceFinishWithEveryWrite) {
  constexpr int kCallers = 4;
  constexpr int kRounds = 40;
  std::vector<std::unique_ptr<SerialQueue>> callers;
  std::atomic<int> finished{0};
  std::atomic<int> failures{0};
  auto round = [&](int caller, int i) {
    const int id = caller * 1000 + i;
    if (!db.modifyRecordBySqlString(ZQStatement("insert into Notes (id, body) values (?, 'w')", {id}))) ++failures;
    // A write from inside a query's block, and a read right after a write.
    db.queryValuesBySqlString(ZQStatement("select id from Notes where id = ?", {id}), [&](ZQResultSet* rs) {
      if (!rs || !rs->next()) ++failures;
      if (!db.transationModifyRecordBySqlStrs({ZQStatement("update Notes set body = 'r' where id = ?", {id})})) ++failures;
    });
  };
  for (int c = 0; c < kCallers; ++c) {
    callers.push_back(std::make_unique<SerialQueue>(QStringLiteral("test.caller%1").arg(c)));
    callers.back()->async([&, c] {
      for (int i = 0; i < kRounds; ++i) round(c + 1, i);
      ++finished;
    });
  }
  // The main thread calls in at the same time.
  for (int i = 0; i < kRounds; ++i) round(0, i);
  ASSERT_TRUE(test::spinUntil([&] { return finished.load() == kCallers; }, 60000));
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(countRows(db), (kCallers + 1) * kRounds);
  int written = 0;
  db.queryValuesBySqlString(ZQStatement("select count(*) from Notes where body = 'r'"), [&](ZQResultSet* rs) {
    if (rs && rs->next()) written = rs->intForColumn(0);
  });
  EXPECT_EQ(written, (kCallers + 1) * kRounds);
  EXPECT_EQ(misuseCount(), 0);
}

TEST_F(DatabaseQueues, QueryFromInsideAQueryBlockIsReportedNotDeadlocked) {
  ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement("insert into Notes (id, body) values (1, 'a')")));
  int inner = -1;
  db.queryValuesBySqlString(ZQStatement("select id from Notes"), [&](ZQResultSet*) { inner = countRows(db); });
  EXPECT_EQ(inner, 1);
  EXPECT_EQ(misuseCount(), 1);
}

// A read from inside a write block, while another caller's read block waits to write:
// neither waits for the other, and the read sees the write block's own changes.
TEST_F(DatabaseQueues, ReadFromAWriteBlockBesideAWriteFromAReadBlock) {
  SerialQueue caller(QStringLiteral("test.caller"));
  QSemaphore readBlockEntered, writeBlockEntered;
  std::atomic<bool> callerDone{false};
  caller.async([&] {
    db.queryValuesBySqlString(ZQStatement("select 1"), [&](ZQResultSet*) {
      readBlockEntered.release();
      writeBlockEntered.acquire();
      db.modifyRecordBySqlString(ZQStatement("insert into Notes (body) values ('from read block')"));
    });
    callerDone = true;
  });
  readBlockEntered.acquire();
  int seen = -1;
  const bool committed = db.dbUpdateQueue()->inTransaction([&](ZQDatabase& conn, bool&) {
    conn.executeUpdate(ZQStatement("insert into Notes (body) values ('from write block')"));
    writeBlockEntered.release();
    seen = countRows(db);
  });
  EXPECT_TRUE(committed);
  EXPECT_EQ(seen, 1);
  ASSERT_TRUE(test::spinUntil([&] { return callerDone.load(); }));
  EXPECT_EQ(countRows(db), 2);
  EXPECT_EQ(misuseCount(), 0);
}

// A write block with a statement that cannot run keeps nothing of the block, however the
// statement fails, and says it was not committed; a block whose statements all run is kept.
TEST_F(DatabaseQueues, AWriteBlockWithAFailedStatementKeepsNothing) {
  ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement("insert into Notes (id, body) values (1, 'before')")));
  const struct {
    const char* what;
    ZQStatement statement;
  } failing[] = {
      {"refused when prepared", ZQStatement("insert into Missing (body) values ('x')")},
      {"given a value too few", ZQStatement("insert into Notes (id, body) values (?, ?)", {7})},
      {"failing when it runs", ZQStatement("insert into Notes (id, body) values (1, 'taken id')")},
  };
  for (const auto& c : failing) {
    const bool committed = db.dbUpdateQueue()->inTransaction([&](ZQDatabase& conn) {
      EXPECT_TRUE(conn.executeUpdate(ZQStatement("insert into Notes (body) values ('first of the block')")));
      EXPECT_FALSE(conn.executeUpdate(c.statement)) << c.what;
      EXPECT_TRUE(conn.executeUpdate(ZQStatement("insert into Notes (body) values ('after it')")));
    });
    EXPECT_FALSE(committed) << c.what;
    EXPECT_EQ(countRows(db), 1) << c.what;
  }
  EXPECT_TRUE(db.dbUpdateQueue()->inTransaction([&](ZQDatabase& conn) {
    conn.executeUpdate(ZQStatement("insert into Notes (body) values ('first')"));
    conn.executeUpdate(ZQStatement("insert into Notes (body) values ('second')"));
  }));
  EXPECT_EQ(countRows(db), 3);
}

TEST(DatabaseConnection, LockedFileIsRetriedThenFails) {
  const QString path = test::testRoot() + QStringLiteral("/locked.db");
  test::RawDb other(path);
  ASSERT_TRUE(other.exec(QStringLiteral("create table T (a); begin exclusive; insert into T values (1);")));
  ZQDatabase db(path);
  // Set before the open, whose journal check meets the same lock.
  db.setBusyTimeoutMs(300);
  ASSERT_TRUE(db.open());
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(db.executeUpdate(ZQStatement("insert into T values (2)")));
  // It waited instead of failing at once: at least one retry's pause (50 ms or more). The
  // timeout is counted in whole milliseconds of another clock, so it may end a little early.
  EXPECT_GE(timer.elapsed(), 50);
  EXPECT_EQ(db.lastErrorCode(), 5 /* SQLITE_BUSY */);
  ASSERT_TRUE(other.exec(QStringLiteral("commit")));
  EXPECT_TRUE(db.executeUpdate(ZQStatement("insert into T values (2)")));
}

// While the launch holds the flushes, both connections neither sync nor checkpoint: the
// log takes every commit, past the pages at which a checkpoint would fold it into the file,
// and the file stays as it was. After the release, each connection's next statement gives
// it its sync level and its checkpoints back.
TEST(DatabaseConnection, WhileTheLaunchHoldsTheFlushesOnlyTheLogGrows) {
  const QString path = test::testRoot() + QStringLiteral("/held.db");
  const auto setting = [](ZQDBQueue* queue, ZQSqlText pragma) {
    qint64 value = -1;
    queue->inDatabase([&](ZQDatabase& db) {
      auto rs = db.executeQuery(ZQStatement(pragma));
      if (rs && rs->next()) value = rs->longLongForColumn(0);
    });
    return value;
  };
  const auto insertPages = [](ZQDBOperation& db, int pages) {
    const QString body(pages * 4096, QLatin1Char('x'));
    return db.modifyRecordBySqlString(ZQStatement("insert into Notes (body) values (?)", {body}));
  };
  std::optional<files::FlushHold> hold(std::in_place);
  ZQDBOperation db(path);
  ASSERT_TRUE(db.createOrUpdateDatabase());
  ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement("create table Notes (id integer primary key, body text)")));
  for (ZQDBQueue* queue : {db.dbUpdateQueue(), db.dbQueryQueue()}) {
    EXPECT_EQ(setting(queue, "pragma synchronous"), 0);
    EXPECT_EQ(setting(queue, "pragma wal_autocheckpoint"), 0);
  }
  const qint64 file = QFileInfo(path).size();
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(insertPages(db, 100));
  EXPECT_EQ(QFileInfo(path).size(), file) << "nothing folded into the file while held";
  EXPECT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 1000 * 4096);

  files::releaseFlushes();
  for (ZQDBQueue* queue : {db.dbUpdateQueue(), db.dbQueryQueue()}) {
    EXPECT_EQ(setting(queue, "pragma synchronous"), 1);
    EXPECT_EQ(setting(queue, "pragma wal_autocheckpoint"), 1000);
  }
  ASSERT_TRUE(insertPages(db, 1));
  EXPECT_GT(QFileInfo(path).size(), file + 1000 * 4096) << "the next commit checkpoints";
  EXPECT_EQ(countRows(db), 13);
}

}  // namespace
}  // namespace zq
