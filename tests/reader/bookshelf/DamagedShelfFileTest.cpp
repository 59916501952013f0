// The bookshelf's file damaged in its middle, with thousands of books on the shelf: after a
// run that did not close it the file is set aside at its open, after a clean end as soon as
// a read meets the damage; the old file is kept, the user hears of it, and the stores go on
// with a sound, empty file that takes new writes.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "ShelfTestSupport.h"
#include "data/ZQDBFileGuard.h"
#include "platform/foundation/DataFileTroubles.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq::test::damaged_shelf {
namespace {

using namespace shelf;

constexpr int kBooks = 9370;

class DamagedShelfFile : public ShelfTest {
 protected:
  void SetUp() override {
    ShelfTest::SetUp();
    token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kDatabaseRecreatedNotice), nullptr, [this](const Notification& n) {
          const QVariantMap info = n.userInfo.value_or(QVariantMap());
          if (info.value("file").toString() == ZQRBookShelfStoreHelper::BookShelfStorePath())
            asides << info.value("path").toString();
        });
    DataFileTroubles::takePending();
  }
  void TearDown() override {
    NotificationCenter::defaultCenter().removeObserver(token);
    ShelfTest::TearDown();
  }
  static void closeStores() {
    ZQRBookShelfStoreHelper::resetStore();
    ZQRBookHistoryInfo::resetStore();
    ZQRBoughtBookStoreHelper::resetStore();
  }

  ObserverToken token;
  QStringList asides;
};

TEST_F(DamagedShelfFile, IsSetAsideAndTheStoresGoOnWithASoundFile) {
  for (const bool unclean : {false, true}) {
    SCOPED_TRACE(unclean ? "after a run that did not close the file" : "after a clean end");
    closeStores();
    const QString path = ZQRBookShelfStoreHelper::BookShelfStorePath();
    for (const QFileInfo& left : QDir(QFileInfo(path).absolutePath()).entryInfoList(QDir::Files)) QFile::remove(left.filePath());
    asides.clear();
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
         "INSERT INTO BookShelfStoreTable (bookId, name, cover, updateState, updateTime, operateState, "
         "downloadableCount) SELECT 100000 + i, '书' || i, 'http://127.0.0.1/c' || i || '.png', 0, "
         "'2026-01-01 00:00:00', 0, -1 FROM n",
         {kBooks});
    ASSERT_EQ(ZQRBookShelfStoreHelper::bookShelfInfoCount(), kBooks);
    closeStores();
    if (!unclean) ZQDBFileGuard::closeCleanly(path);
    ASSERT_EQ(QFileInfo::exists(ZQDatabase::checkMarkPath(path)), unclean);

    // Noise over the middle of the file, where the table's pages are.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_GT(file.size(), 256 * 1024);
    QByteArray bytes = file.readAll();
    QRandomGenerator random(71);
    for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 32 * 1024; ++i) bytes[i] = char(random.bounded(256));
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();

    // After a run that did not close it, the open checks the whole file before any read;
    // after a clean end, the stores' first read that meets the damage has it repaired.
    ASSERT_TRUE(ZQRBookShelfStoreHelper::dbQueue());
    EXPECT_EQ(asides.size(), unclean ? 1 : 0);
    // The shelf's list is read on a queue of its own, off the main thread.
    int lists = 0;
    qsizetype listed = -1;
    ZQRBookShelfStoreHelper::getBookShelfList([&](const QList<ZQRShelfBookInfoPtr>& books) {
      listed = books.size();
      ++lists;
    });
    ASSERT_TRUE(spinUntil([&] { return lists == 1; }));
    if (!unclean) {
      EXPECT_LT(listed, kBooks) << "the read met the damage";
    }
    ASSERT_TRUE(spinUntil([&] { return !asides.isEmpty(); })) << "the damaged shelf file is never set aside";
    ASSERT_TRUE(spinUntilQuiet());
    ASSERT_EQ(asides.size(), 1) << "set aside once";
    QFile kept(asides.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), bytes) << "the old file is kept as it was";
    const QList<DataFileTrouble> told = DataFileTroubles::takePending();
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told.first().kind, DataFileTrouble::Kind::SetAside);
    EXPECT_EQ(told.first().aside, asides.first());

    // A fresh, sound file: empty, and the next book put on the shelf lands in it.
    EXPECT_EQ(ZQRBookShelfStoreHelper::bookShelfInfoCount(), 0);
    ZQRBookShelfStoreHelper::storeShelfBookWithDetail(detail(77));
    EXPECT_TRUE(ZQRBookShelfStoreHelper::isStoredBookShelfForBookId(77));
    EXPECT_EQ(ZQRBookShelfStoreHelper::bookShelfInfoCount(), 1);
    ZQDBQueue queue(path, QStringLiteral("test.shelf"));
    queue.inDatabase([](ZQDatabase& db) {
      auto rs = db.executeQuery(ZQStatement("pragma quick_check"));
      ASSERT_TRUE(rs && rs->next());
      EXPECT_EQ(rs->stringForColumn(0), "ok");
    });
  }
}

}  // namespace
}  // namespace zq::test::damaged_shelf
