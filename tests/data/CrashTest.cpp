// A process killed in the middle of a write transaction: the file must still open, pass
// the integrity check and hold every row that was committed before the kill.
#include "RawDb.h"

#include "data/ZQDBOperation.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSemaphore>
#include <cstdio>
#include <gtest/gtest.h>

namespace zq {
namespace {

constexpr const char* kChildVariable = "ZQ_DB_CRASH_CHILD";
constexpr int kPages = 12;
constexpr int kPageSize = 50;

ZQStatement sectionInsert(int id, const QString& name) {
  return ZQStatement(
      "insert or replace into T_book_sections (BS_section_id, BS_book_id, BS_section_index, "
      "BS_name, PageNum, BS_fakeEntityId) values (?, 7, ?, ?, ?, ?)",
      {id, id, name, (id + kPageSize - 1) / kPageSize, QStringLiteral("%1_4").arg(id)});
}

// The child: commits pages of sections, reporting each, then opens one more transaction,
// writes far more than the page cache holds (so it reaches the file) and waits there to
// be killed.
void runChild(const QString& path) {
  ZQDBOperation db(path);
  if (!db.createOrUpdateDatabase()) std::_Exit(3);
  int committed = 0;
  for (int page = 0; page < kPages; ++page) {
    QList<ZQStatement> statements;
    for (int i = 1; i <= kPageSize; ++i) statements << sectionInsert(page * kPageSize + i, QStringLiteral("第%1章").arg(i));
    if (!db.transationModifyRecordBySqlStrs(statements)) std::_Exit(4);
    committed += kPageSize;
    std::printf("COMMITTED %d\n", committed);
    std::fflush(stdout);
  }
  const QString filler(2000, QLatin1Char('x'));
  db.dbUpdateQueue()->inTransaction([&](ZQDatabase& conn, bool&) {
    for (int i = 0; i < 4000; ++i) conn.executeUpdate(sectionInsert(100000 + i, filler));
    conn.executeUpdate(ZQStatement("delete from T_book_sections where BS_section_id <= 100"));
    std::printf("MID\n");
    std::fflush(stdout);
    QSemaphore never;
    never.acquire();
  });
  std::_Exit(5);
}

TEST(DatabaseCrash, KilledMidTransactionKeepsEveryCommittedRow) {
  if (qEnvironmentVariableIsSet(kChildVariable)) {
    runChild(qEnvironmentVariable(kChildVariable));
    return;
  }
  const QString path = test::testRoot() + QStringLiteral("/crash/quarlo");
  QDir().mkpath(test::testRoot() + QStringLiteral("/crash"));

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kChildVariable), path);
  child.setProcessEnvironment(env);
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments({QStringLiteral("--gtest_filter=DatabaseCrash.KilledMidTransactionKeepsEveryCommittedRow")});
  child.start();
  ASSERT_TRUE(child.waitForStarted(10000));

  int committed = 0;
  bool mid = false;
  QByteArray pending;
  QDeadlineTimer deadline(60000);
  while (!mid && !deadline.hasExpired() && child.state() == QProcess::Running) {
    if (!child.waitForReadyRead(200)) continue;
    pending += child.readAllStandardOutput();
    qsizetype newline;
    while ((newline = pending.indexOf('\n')) >= 0) {
      const QByteArray line = pending.left(newline).trimmed();
      pending.remove(0, newline + 1);
      if (line.startsWith("COMMITTED ")) committed = line.mid(10).toInt();
      if (line == "MID") mid = true;
    }
  }
  ASSERT_TRUE(mid) << "the child did not reach its open transaction";
  child.kill();
  ASSERT_TRUE(child.waitForFinished(10000));
  EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
  EXPECT_EQ(committed, kPages * kPageSize);
  // The open transaction had already reached the file (its log) when the child died.
  EXPECT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 2 * 1024 * 1024);

  {
    test::RawDb raw(path);
    EXPECT_EQ(raw.value(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(raw.value(QStringLiteral("select count(*) from T_book_sections")).toInt(), committed);
    EXPECT_EQ(raw.value(QStringLiteral("select count(*) from T_book_sections where BS_section_id <= 100")).toInt(), 100);
    EXPECT_EQ(raw.value(QStringLiteral("select BS_name from T_book_sections where BS_section_id = 51")).toString(),
              QStringLiteral("第1章"));
  }
  // And the app opens it as usual.
  ZQDBOperation db(path);
  EXPECT_TRUE(db.createOrUpdateDatabase());
  int rows = -1;
  db.queryValuesBySqlString(ZQStatement("select count(*) from T_book_sections where PageNum = ?", {kPages}),
                            [&](ZQResultSet* rs) {
                              if (rs && rs->next()) rows = rs->intForColumn(0);
                            });
  EXPECT_EQ(rows, kPageSize);
}

}  // namespace
}  // namespace zq
