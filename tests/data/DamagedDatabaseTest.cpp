// A damaged database file: each kind of damage is found, at open or when a statement meets
// it, the file is kept aside for recovery, a fresh database takes its place and works, and
// the app hears of it, once. A sound file is left alone, and so is one that cannot be
// opened for another reason. Damage inside the pages is found by the full check, which
// runs after a run that did not close the file, or as soon as a statement meets it.
#include "RawDb.h"

#include "data/ZQDBOperation.h"
#include "data/ZQResultSet.h"
#include "platform/foundation/DataFileTroubles.h"
#include "platform/foundation/NotificationCenter.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace zq::test {
namespace {

constexpr int kRows = 3000;

QByteArray noise(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  QRandomGenerator random(67);
  for (auto& b : bytes) b = char(random.bounded(256));
  return bytes;
}

// 16 KiB of noise over the middle of the file: the header and the schema stay readable.
QByteArray middleDamaged(const QByteArray& sound) {
  QByteArray bytes = sound;
  bytes.replace(bytes.size() / 2, 16 * 1024, noise(16 * 1024));
  return bytes;
}

class DamagedDatabase : public testing::Test {
 protected:
  void SetUp() override {
    path = testRoot() + "/quarlo";
    token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kDatabaseRecreatedNotice), nullptr, [this](const Notification& n) {
          notices << n.userInfo.value_or(QVariantMap()).value("path").toString();
          reasons << n.userInfo.value_or(QVariantMap()).value("reason").toString();
        });
    DataFileTroubles::takePending();
  }
  void TearDown() override { NotificationCenter::defaultCenter().removeObserver(token); }

  // A database of the current version holding kRows download rows, all of it in the main
  // file (every connection closed, so the write-ahead log is folded in).
  QByteArray seed() {
    {
      ZQDBOperation db(path);
      EXPECT_TRUE(db.createOrUpdateDatabase());
    }
    {
      RawDb raw(path);
      EXPECT_TRUE(raw.exec(QStringLiteral(
          "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
          "insert into Download (d_entityId, d_entityType, d_audioId, d_audioName, d_audioIndex, d_downloadState, "
          "d_downloadProgress, d_sourceUrl, d_audioSize, d_hasLyric, d_updateTime, d_fakeEntityId) "
          "select 7, 4, i, '第' || i || '章', i, 4, 1, 'http://127.0.0.1/files/' || i || '.mp3', 48000000, 0, i, "
          "i || '_4' from n").arg(kRows)))
          << raw.error().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(path + "-wal") && QFileInfo(path + "-wal").size() > 0);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  QString markPath() const { return path + ".check"; }
  // What a run that ended without closing the file leaves behind.
  void leaveMark() {
    QFile mark(markPath());
    ASSERT_TRUE(mark.open(QIODevice::WriteOnly));
  }
  void clearFiles() {
    for (const QFileInfo& left : QDir(testRoot()).entryInfoList({"quarlo*"}, QDir::AllEntries)) {
      if (left.isDir()) QDir(left.filePath()).removeRecursively();
      else QFile::remove(left.filePath());
    }
  }
  void write(const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }

  static int downloadRows(ZQDBOperation& db) {
    int rows = -1;
    db.queryValuesBySqlString(ZQStatement("select count(*) from Download"), [&](ZQResultSet* rs) {
      if (rs && rs->next()) rows = rs->intForColumn(0);
    });
    return rows;
  }
  // The fresh file is a sound database of the current schema that both connections use.
  void freshFileWorks(ZQDBOperation& db) const {
    ASSERT_TRUE(QFileInfo(path).isFile());
    EXPECT_TRUE(db.modifyRecordBySqlString(ZQStatement(
        "insert into Download (d_entityId, d_entityType, d_audioId, d_audioName, d_audioIndex, d_downloadState, "
        "d_downloadProgress, d_sourceUrl, d_audioSize, d_hasLyric, d_updateTime, d_fakeEntityId) "
        "values (7, 4, 1, 'a', 1, 1, 0, 'u', 1, 0, 1, '1_4')")));
    EXPECT_EQ(downloadRows(db), 1);
    RawDb raw(path);
    EXPECT_EQ(raw.value("pragma quick_check").toString(), "ok");
    EXPECT_GT(raw.tableNames().size(), 10);
  }

  QString path;
  ObserverToken token;
  QStringList notices;
  QStringList reasons;
};

TEST_F(DamagedDatabase, EachKindIsKeptAsideAndAFreshDatabaseWorks) {
  const struct {
    const char* kind;
    std::function<QByteArray(const QByteArray&)> damage;
    bool unclean = false;  // the last run left the file's check mark
  } cases[] = {
      {"garbage", [](const QByteArray& sound) { return noise(sound.size()); }},
      {"truncated", [](const QByteArray& sound) { return sound.left(sound.size() / 2); }},
      {"50 bytes", [](const QByteArray& sound) { return sound.left(50); }},
      {"garbage in the middle, after a run that did not close the file",
       [](const QByteArray& sound) { return middleDamaged(sound); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    clearFiles();
    notices.clear();
    const QByteArray sound = seed();
    const QByteArray damaged = c.damage(sound);
    ASSERT_NO_FATAL_FAILURE(write(damaged));
    EXPECT_FALSE(QFileInfo::exists(markPath())) << "a closed file has no check mark";
    if (c.unclean) {
      ASSERT_NO_FATAL_FAILURE(leaveMark());
    }

    ZQDBOperation db(path);
    ASSERT_TRUE(db.createOrUpdateDatabase());

    // Kept for recovery, byte for byte, beside the new file.
    ASSERT_EQ(notices.size(), 1);
    const QString aside = notices.first();
    EXPECT_TRUE(aside.startsWith(path + ".damaged-")) << aside.toStdString();
    QFile kept(aside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    // The user hears of it too, with where the old file is.
    const QList<DataFileTrouble> told = DataFileTroubles::takePending();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().kind, DataFileTrouble::Kind::SetAside);
    EXPECT_EQ(told.first().aside, aside);

    ASSERT_NO_FATAL_FAILURE(freshFileWorks(db));
  }
}

TEST_F(DamagedDatabase, DamageMetWhileRunningIsKeptAsideOnceAndTheFileRebuilt) {
  const QByteArray damaged = middleDamaged(seed());
  ASSERT_NO_FATAL_FAILURE(write(damaged));
  // A cleanly closed file skips the full check at open, so the damage is not seen yet.
  ZQDBOperation db(path);
  ASSERT_TRUE(db.createOrUpdateDatabase());
  EXPECT_TRUE(notices.isEmpty());
  // Reading every row (the table, and an index for the count) meets it.
  int failed = 0;
  const auto read = [&](ZQResultSet* rs) { failed += !rs || !rs->next(); };
  db.queryValuesBySqlString(ZQStatement("select sum(length(d_audioName)) from Download"), read);
  db.queryValuesBySqlString(ZQStatement("select count(*) from Download"), read);
  EXPECT_GT(failed, 0);

  // The same set-aside as at an open follows, without a restart.
  ASSERT_TRUE(spinUntil([&] { return !notices.isEmpty(); })) << "the damage met is never repaired";
  QFile kept(notices.first());
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), damaged);
  // The check's findings come as one line: how many, and the first few.
  ASSERT_EQ(reasons.size(), 1);
  EXPECT_FALSE(reasons.first().contains('\n')) << reasons.first().toStdString();
  EXPECT_LT(reasons.first().size(), 600) << reasons.first().toStdString();
  EXPECT_TRUE(reasons.first().contains(QRegularExpression("^\\d+ findings?: "))) << reasons.first().toStdString();

  ASSERT_NO_FATAL_FAILURE(freshFileWorks(db));
  // Once: nothing more is set aside, and the fresh file closes cleanly.
  ASSERT_TRUE(spinUntilQuiet());
  EXPECT_EQ(notices.size(), 1);
  EXPECT_EQ(QDir(testRoot()).entryList({"quarlo.damaged-*"}, QDir::Files).size(), 1);
  db.closeCleanly();
  EXPECT_FALSE(QFileInfo::exists(markPath()));
}

TEST_F(DamagedDatabase, AFileThatCannotBeOpenedIsLeftWhereItIs) {
  // A folder in the file's place: SQLite cannot open it (SQLITE_CANTOPEN), as it cannot
  // open a file whose permissions keep the app out; neither is damage.
  seed();
  ASSERT_TRUE(QFile::rename(path, path + ".kept"));
  ASSERT_TRUE(QDir().mkpath(path + "/inside"));
  for (const bool unclean : {false, true}) {
    SCOPED_TRACE(unclean ? "after a run that did not close the file" : "after a clean end");
    if (unclean) {
      ASSERT_NO_FATAL_FAILURE(leaveMark());
    }
    ZQDBOperation db(path);
    EXPECT_FALSE(db.createOrUpdateDatabase());
    EXPECT_TRUE(QFileInfo(path + "/inside").isDir()) << "left where it is";
    EXPECT_EQ(QDir(testRoot()).entryList({"quarlo.damaged-*"}, QDir::AllEntries).size(), 0);
    EXPECT_TRUE(notices.isEmpty());
    // The user is told that the data cannot be opened.
    const QList<DataFileTrouble> told = DataFileTroubles::takePending();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().kind, DataFileTrouble::Kind::CannotOpen);
    EXPECT_EQ(told.first().path, path);
    EXPECT_FALSE(told.first().what.isEmpty());
  }
  // Once the way is clear again, everything is still there.
  ASSERT_TRUE(QDir(path).removeRecursively());
  ASSERT_TRUE(QFile::rename(path + ".kept", path));
  ZQDBOperation db(path);
  ASSERT_TRUE(db.createOrUpdateDatabase());
  EXPECT_EQ(downloadRows(db), kRows);
}

TEST_F(DamagedDatabase, ASoundFileIsLeftAlone) {
  const QByteArray sound = seed();
  for (const bool unclean : {false, true}) {
    SCOPED_TRACE(unclean ? "after a run that did not close the file" : "after a clean end");
    if (unclean) {
      ASSERT_NO_FATAL_FAILURE(leaveMark());
    }
    ZQDBOperation db(path);
    ASSERT_TRUE(db.createOrUpdateDatabase());
    EXPECT_TRUE(QFileInfo::exists(markPath())) << "marked while in use";
    db.closeCleanly();
    EXPECT_FALSE(QFileInfo::exists(markPath()));
  }
  ZQDBOperation db(path);
  ASSERT_TRUE(db.createOrUpdateDatabase());
  EXPECT_TRUE(notices.isEmpty());
  EXPECT_EQ(downloadRows(db), kRows);
  EXPECT_EQ(QDir(testRoot()).entryList({"quarlo.damaged-*"}, QDir::AllEntries).size(), 0);
}

// The check of a sound file reads beside the open connections: they stay open, and so does
// the log they wrote (closed, the last of them would fold it into the file and remove it,
// and the next write would make it and flush it again).
TEST_F(DamagedDatabase, ACheckOfASoundFileLeavesTheConnectionsAndTheirLog) {
  ZQDBOperation db(path);
  ASSERT_TRUE(db.createOrUpdateDatabase());
  ASSERT_NO_FATAL_FAILURE(freshFileWorks(db));
  const qint64 log = QFileInfo(path + "-wal").size();
  ASSERT_GT(log, 0);
  for (const bool full : {false, true}) {
    SCOPED_TRACE(full ? "the full check" : "the quick look");
    EXPECT_EQ(ZQDBFileGuard::check(path, full).state, ZQDBFileGuard::State::Sound);
    EXPECT_EQ(QFileInfo(path + "-wal").size(), log);
    EXPECT_EQ(downloadRows(db), 1);
  }
  EXPECT_TRUE(notices.isEmpty());
}

// A clean end folds the log into the file and empties it: the next start reads no log back.
TEST_F(DamagedDatabase, ACleanEndLeavesNoLogToReadBack) {
  ZQDBOperation db(path);
  ASSERT_TRUE(db.createOrUpdateDatabase());
  ASSERT_NO_FATAL_FAILURE(freshFileWorks(db));
  const qint64 file = QFileInfo(path).size();
  ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
  db.closeCleanly();
  EXPECT_EQ(QFileInfo(path + "-wal").size(), 0);
  EXPECT_GT(QFileInfo(path).size(), file);
  EXPECT_EQ(downloadRows(db), 1);
}

}  // namespace
}  // namespace zq::test
