// The three statement runners: bound values, all-or-nothing transactions, the cursor,
// refused table names, what reaches the log, and a file that cannot be opened.
#include "RawDb.h"

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQDBQueue.h"
#include "data/ZQDatabase.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>
#include <mutex>

namespace zq {
namespace {

using test::RawDb;

// Gives each test a database operation on a created database with an extra Notes table, whose
// columns cover text, real, integer and blob values.
class DatabaseRunners : public testing::Test {
 protected:
  void SetUp() override {
    // The database has to exist first, because the Notes table is added to the same file through
    // the same operation.
    ASSERT_TRUE(db.createOrUpdateDatabase());
    ASSERT_TRUE(db.modifyRecordBySqlString(
        ZQStatement("create table if not exists Notes (id integer primary key, body text, "
                    "amount real, big integer, raw blob)")));
  }
  // Reads the table back through the query runner. A null result set leaves the list empty, and
  // NULL numbers come out as zero: a row without amount and big yields 0.0 and 0.
  std::vector<QVariantList> notes() {
    std::vector<QVariantList> out;
    db.queryValuesBySqlString(ZQStatement("select id, body, amount, big from Notes order by id"),
                              [&](ZQResultSet* rs) {
                                while (rs && rs->next()) {
                                  out.push_back({rs->longLongForColumn("id"), rs->stringForColumn("body"),
                                                 rs->doubleForColumn("amount"), rs->longLongForColumn("big")});
                                }
                              });
    return out;
  }
  ZQDBOperation db;
};

TEST_F(DatabaseRunners, ValuesAreBoundNeverPastedIntoTheStatement) {
  // Pasted into the statement, the quote would end the literal and the rest would run as SQL.
  // Bound, it is plain text that must come back unchanged.
  const QString hostile = QStringLiteral("x'); drop table Notes; --");
  const QString chinese = QStringLiteral("第一章 🎧");
  // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. A detour
  // through double would return ...992 and fail the comparison below.
  ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement(
      "insert into Notes (id, body, amount, big) values (?, ?, ?, ?)", {1, hostile, 2.5, Q_INT64_C(9007199254740993)})));
  ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement(
      "insert into Notes (id, body, amount, big) values (?, ?, ?, ?)", {2, chinese, QVariant(), true})));
  // The length is given because the blob starts with a zero byte; taken as a C string it would be
  // empty.
  ASSERT_TRUE(db.modifyRecordBySqlString(
      ZQStatement("insert into Notes (id, body, raw) values (?, ?, ?)", {3, QString(""), QByteArray("\0\1", 2)})));

  const auto rows = notes();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (QVariantList{1, hostile, 2.5, Q_INT64_C(9007199254740993)}));
  // The amount was stored as NULL and reads as 0.0, and true was stored as the integer 1. Only the
  // typeof query below tells a stored NULL from a stored zero.
  EXPECT_EQ(rows[1], (QVariantList{2, chinese, 0.0, 1}));
  // A separate connection looks at the storage itself, so the result set's own conversions cannot
  // hide a wrong type.
  RawDb raw(db.dbFilePath());
  EXPECT_EQ(raw.value(QStringLiteral("select typeof(amount) from Notes where id = 2")).toString(), QStringLiteral("null"));
  // An empty text stays text, a null QVariant is NULL.
  EXPECT_EQ(raw.value(QStringLiteral("select typeof(body) from Notes where id = 3")).toString(), QStringLiteral("text"));
  EXPECT_EQ(raw.value(QStringLiteral("select length(raw) from Notes where id = 3")).toInt(), 2);

  // A query reads a NULL text as a null QString and a missing column as nothing.
  db.queryValuesBySqlString(ZQStatement("select body, amount from Notes where id = ?", {2}), [](ZQResultSet* rs) {
    // A fatal assertion returns from the block only, not from the test function around it.
    ASSERT_TRUE(rs && rs->next());
    EXPECT_TRUE(rs->columnIsNull("amount"));
    EXPECT_EQ(rs->columnIndexForName("nothing"), -1);
    EXPECT_TRUE(rs->stringForColumn("nothing").isNull());
    EXPECT_TRUE(rs->stringForColumn("amount").isNull());
    EXPECT_FALSE(rs->next());
  });
  // An empty text or blob reads as an empty text, not a null one.
  db.queryValuesBySqlString(ZQStatement("select body, x'' from Notes where id = ?", {3}), [](ZQResultSet* rs) {
    ASSERT_TRUE(rs && rs->next());
    // Column 0 is the empty text and column 1 the empty blob, read by position because the blob is
    // an unnamed expression.
    for (int column : {0, 1}) {
      EXPECT_TRUE(rs->stringForColumn(column).isEmpty());
      EXPECT_FALSE(rs->stringForColumn(column).isNull()) << column;
    }
  });
}

TEST_F(DatabaseRunners, WrongNumberOfValuesRunsNothing) {
  // Two placeholders with one value, then no placeholder with one value: too few and too many are
  // both refused. SQLite itself would leave an unbound placeholder as NULL, so a row would show up
  // in notes() if the count were not checked.
  EXPECT_FALSE(db.modifyRecordBySqlString(ZQStatement("insert into Notes (id, body) values (?, ?)", {1})));
  EXPECT_FALSE(db.modifyRecordBySqlString(ZQStatement("insert into Notes (id) values (1)", {2})));
  EXPECT_TRUE(notes().empty());
}

TEST_F(DatabaseRunners, TransactionIsAllOrNothing) {
  ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement("insert into Notes (id, body) values (1, 'kept')")));
  // The last statement collides with row 1: nothing of the list stays.
  EXPECT_FALSE(db.transationModifyRecordBySqlStrs({
      ZQStatement("insert into Notes (id, body) values (?, ?)", {2, QStringLiteral("a")}),
      ZQStatement("update Notes set body = ? where id = ?", {QStringLiteral("changed"), 1}),
      ZQStatement("insert into Notes (id, body) values (?, ?)", {1, QStringLiteral("dup")}),
  }));
  // Row 2 from the first statement is gone and row 1 reads 'kept' rather than 'changed', so both
  // the insert and the update were rolled back.
  EXPECT_EQ(notes(), (std::vector<QVariantList>{{1, QStringLiteral("kept"), 0.0, 0}}));

  // An empty list counts as success as long as the database is open; the test with the unopenable
  // file expects false for the same call.
  EXPECT_TRUE(db.transationModifyRecordBySqlStrs({}));
  EXPECT_TRUE(db.transationModifyRecordBySqlStrs({
      ZQStatement("insert into Notes (id, body) values (?, ?)", {2, QStringLiteral("b")}),
      ZQStatement("delete from Notes where id = ?", {1}),
  }));
  EXPECT_EQ(notes(), (std::vector<QVariantList>{{2, QStringLiteral("b"), 0.0, 0}}));
}

TEST_F(DatabaseRunners, QueryWithoutRowsOrUnpreparable) {
  // Counts the blocks that ran. An empty result and a statement that cannot be prepared both call
  // the block, so the total must be 2: once with a result set without rows, once with a null
  // pointer.
  int calls = 0;
  db.queryValuesBySqlString(ZQStatement("select id from Notes where id = ?", {42}), [&](ZQResultSet* rs) {
    ++calls;
    ASSERT_NE(rs, nullptr);
    EXPECT_FALSE(rs->next());
  });
  db.queryValuesBySqlString(ZQStatement("select id from NoSuchTable"), [&](ZQResultSet* rs) {
    ++calls;
    EXPECT_EQ(rs, nullptr);
  });
  EXPECT_EQ(calls, 2);
}

TEST_F(DatabaseRunners, OnlyPlainTableNamesReachTheStatement) {
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"HomeBanner", true},
      {"ytk_table_radio", true},
      {"", false},
      {"Notes; drop table Notes", false},
      {"Notes--", false},
      {"\"Notes\"", false},
      {"表", false},
      {"a b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromUtf8(c.name);
    // The name takes the place of %T in the statement text, since SQLite cannot bind a table name
    // as a value. That is why the name is checked instead.
    const ZQStatement create = ZQStatement::onTable(
        "create table if not exists %T (id text primary key, json text)", name);
    EXPECT_EQ(create.isValid(), c.accepted);
    // The runners must turn down an invalid statement themselves, both alone and inside a
    // transaction, so a caller that skips isValid() still runs nothing.
    EXPECT_EQ(db.modifyRecordBySqlString(create), c.accepted);
    EXPECT_EQ(db.transationModifyRecordBySqlStrs({ZQStatement::onTable(
                  "insert or replace into %T (id, json) values (?, ?)", name, {QStringLiteral("k"), QStringLiteral("{}")})}),
              c.accepted);
  }
  RawDb raw(db.dbFilePath());
  EXPECT_EQ(raw.value(QStringLiteral("select count(*) from Notes")).toInt(), 0);
  EXPECT_TRUE(raw.tableNames().contains(QStringLiteral("HomeBanner")));
  EXPECT_EQ(raw.value(QStringLiteral("select json from ytk_table_radio where id = 'k'")).toString(), QStringLiteral("{}"));
}

// Failing statements are logged with their text and SQLite's message, never their values.
TEST_F(DatabaseRunners, BoundValuesNeverReachTheLog) {
  // The message handler is a plain function pointer, so its lambda can capture nothing and has to
  // reach these through static storage. Being static, the list outlives the test and is cleared
  // first.
  static std::mutex mutex;
  static QStringList captured;
  captured.clear();
  const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
    // Qt may call the handler from whichever thread logs, hence the lock here and around the final
    // reading.
    std::lock_guard lock(mutex);
    captured << msg;
  });
  const QString token = QStringLiteral("secret-token-7f3a");
  ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement(
      "insert into User (u_id, u_token, u_account, u_nickName) values (?, ?, ?, ?)", {1, token, QStringLiteral("acc"), QStringLiteral("n")})));
  // The same u_id again breaks the primary key. The next calls fail in other ways: a missing
  // required column, one placeholder for two values, and a table name that carries the token
  // itself.
  EXPECT_FALSE(db.modifyRecordBySqlString(ZQStatement(
      "insert into User (u_id, u_token, u_account, u_nickName) values (?, ?, ?, ?)", {1, token, QStringLiteral("acc"), QStringLiteral("n")})));
  EXPECT_FALSE(db.modifyRecordBySqlString(ZQStatement("insert into User (u_id, u_token) values (?, ?)", {2, token})));
  EXPECT_FALSE(db.modifyRecordBySqlString(ZQStatement("insert into User (u_id, u_token) values (?)", {2, token})));
  ZQStatement::onTable("select * from %T", QStringLiteral("x;") + token);
  // The previous handler is put back before the checks, so nothing is appended to the list while
  // it is read.
  qInstallMessageHandler(previous);

  std::lock_guard lock(mutex);
  const QString all = captured.join('\n');
  // The two positive checks show that the failures were captured at all; with an empty log the
  // token check after them would pass without meaning anything.
  EXPECT_TRUE(all.contains(QLatin1String("UNIQUE constraint failed"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QLatin1String("insert into User"))) << all.toStdString();
  EXPECT_FALSE(all.contains(token)) << all.toStdString();
}

TEST_F(DatabaseRunners, WriteFromInsideAQueryBlockCompletesFirst) {
  ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement("insert into Notes (id, body) values (1, 'a')")));
  bool written = false;
  db.queryValuesBySqlString(ZQStatement("select id from Notes"), [&](ZQResultSet* rs) {
    while (rs->next()) {
      // The cursor is at id 1, so the write adds id 101 while the query is still open. If the
      // cursor then met the new row it would add 201 too, and the count below would be 3 instead
      // of 2.
      written = db.modifyRecordBySqlString(
          ZQStatement("insert into Notes (id, body) values (?, 'copy')", {rs->intForColumn(0) + 100}));
    }
  });
  EXPECT_TRUE(written);
  EXPECT_EQ(notes().size(), 2u);
  EXPECT_EQ(misuseCount(), 0);
}

// A connection keeps its prepared statements, finding the one just used without a lookup:
// every use must still get the statement of its own text, with its own values, when the
// same text runs again, runs inside its own cursor, or was pushed out by many others.
TEST_F(DatabaseRunners, KeptStatementsServeRepeatsNestingAndManyTexts) {
  // A different table name gives a different statement text, so the loops run 60 creates, 60
  // inserts and 60 selects that are all distinct.
  const auto table = [](int i) { return QStringLiteral("Kept%1").arg(i); };
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement::onTable("create table %T (a integer)", table(i))));
    ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement::onTable("insert into %T (a) values (?)", table(i), {i})));
  }
  for (int i = 0; i < 60; ++i) {
    // Table 0 holds the value 0, so the start value of -1 keeps a block that read nothing from
    // passing as a match.
    int read = -1;
    db.queryValuesBySqlString(ZQStatement::onTable("select a from %T", table(i)), [&](ZQResultSet* rs) {
      if (rs && rs->next()) read = rs->intForColumn(0);
    });
    EXPECT_EQ(read, i);
  }
  for (int id = 1; id <= 5; ++id) {
    ASSERT_TRUE(db.modifyRecordBySqlString(
        ZQStatement("insert into Notes (id, body) values (?, ?)", {id, QStringLiteral("n%1").arg(id)})));
  }
  // Each row's id, and inside its cursor the same text asked for the rows after it.
  QList<QPair<int, int>> seen;
  // All of this runs on one connection, so the outer cursor is still open each time the same text
  // is executed again.
  db.dbUpdateQueue()->inDatabase([&](ZQDatabase& conn) {
    auto outer = conn.executeQuery(ZQStatement("select count(*), min(id) from Notes where id > ?", {0}));
    ASSERT_TRUE(outer && outer->next());
    EXPECT_EQ(outer->intForColumn(0), 5);
    for (int id = 1; id <= 5; ++id) {
      // With id 1 the rows 2 to 5 remain, giving {4, 2}. With id 5 none remain, so the count is 0
      // and min is NULL, which reads as 0.
      auto inner = conn.executeQuery(ZQStatement("select count(*), min(id) from Notes where id > ?", {id}));
      ASSERT_TRUE(inner && inner->next());
      seen.append({inner->intForColumn(0), inner->intForColumn(1)});
    }
    // Read after the nested runs on purpose: the last inner result was {0, 0}, so a shared
    // statement would no longer give 1 here.
    EXPECT_EQ(outer->intForColumn(1), 1);
  });
  EXPECT_EQ(seen, (QList<QPair<int, int>>{{4, 2}, {3, 3}, {2, 4}, {1, 5}, {0, 0}}));
  EXPECT_EQ(notes().size(), 5u);
  EXPECT_EQ(notes().back(), (QVariantList{5, QStringLiteral("n5"), 0.0, 0}));
}

TEST(DatabaseFile, UnopenableFileRunsNothing) {
  // A folder where the file should be: neither queue can open it, and until creation
  // moves it aside (see the damaged-database tests) nothing runs.
  const QString path = Paths::documents() + QStringLiteral("/quarlo");
  // SQLite cannot open a folder as a database file, so creating one under the database's path
  // makes both queues fail.
  ASSERT_TRUE(QDir().mkpath(path));
  ZQDBOperation db;
  EXPECT_EQ(db.dbUpdateQueue(), nullptr);
  EXPECT_EQ(db.dbQueryQueue(), nullptr);
  EXPECT_FALSE(db.modifyRecordBySqlString(ZQStatement("create table T (a)")));
  EXPECT_FALSE(db.transationModifyRecordBySqlStrs({}));
  bool called = false;
  db.queryValuesBySqlString(ZQStatement("select 1"), [&](ZQResultSet*) { called = true; });
  // Here the block is not called at all, unlike for a statement that cannot be prepared, where it
  // runs with a null result set.
  EXPECT_FALSE(called);
}

TEST(DatabaseFile, ManagerKeepsOneOperationPerRoot) {
  ZQDBOperation& first = ZQDBManager::shareDBManager().dbOperation();
  // Addresses are compared, since an equal but separate operation would not do: repeated calls
  // under the same root must return the very same object.
  EXPECT_EQ(&first, &ZQDBManager::shareDBManager().dbOperation());
  EXPECT_EQ(first.dbFilePath(), Paths::documents() + QStringLiteral("/quarlo"));
  EXPECT_TRUE(first.createOrUpdateDatabase());
  EXPECT_TRUE(first.checkDBFileExists());
}

}  // namespace
}  // namespace zq
