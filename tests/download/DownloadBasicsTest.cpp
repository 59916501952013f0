// The download record's task ids, the file layout, the daily quota and the posting helper.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "download/DownloadFiles.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDownloadCount.h"
#include "models/ZQBook.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

// A task id is the record's id, its entity id and its entity type joined by commas. Reading one
// back fills just these three; name, address and size stay empty.
TEST(DownloadRecord, TaskIdsRoundTripAndDecodeLikeTheCLibrary) {
  ZQDownloadItem chapter;
  chapter.dId = 7;
  chapter.dEntityId = 1002;
  chapter.entityType = 4;
  chapter.name = QStringLiteral("第七章");
  EXPECT_EQ(chapter.getTaskId(), "7,1002,4");

  // Each part is read as a leading integer: blanks and a sign may come first and reading stops at
  // the first other character, so "+12abc" gives 12. A part that is missing or has no digits gives
  // 0, and a value too large for 64 bits is held at the maximum.
  struct Case {
    QString text;
    qint64 id, entityId, entityType;
  } cases[] = {
      {"7,1002,4", 7, 1002, 4},
      {"123,0,2", 123, 0, 2},
      {" -3,+12abc,2x", -3, 12, 2},
      {"abc,,", 0, 0, 0},
      {"", 0, 0, 0},
      {QString(), 0, 0, 0},
      {"55", 55, 0, 0},
      {"99999999999999999999,1,4", std::numeric_limits<qint64>::max(), 1, 4},
  };
  for (const auto& c : cases) {
    const auto item = ZQDownloadItem::downloadWithTaskId(c.text);
    EXPECT_EQ(item->dId, c.id) << c.text.toStdString();
    EXPECT_EQ(item->dEntityId, c.entityId) << c.text.toStdString();
    EXPECT_EQ(item->entityType, c.entityType) << c.text.toStdString();
    EXPECT_TRUE(item->name.isEmpty());
    EXPECT_TRUE(item->dSourceUrl.isEmpty());
    EXPECT_EQ(item->fileSize, 0);
  }
}

TEST(DownloadFiles, LayoutByEntityTypeCreatesTheMarkedFolder) {
  const QString docs = Paths::documents();
  // Holds only while nothing in this documents folder has asked for a download path, because
  // asking is what creates the folder.
  EXPECT_FALSE(QFileInfo::exists(docs + "/newdownload"));
  EXPECT_EQ(getDownAudioFilePathWithEntityId(12345, 4), docs + "/newdownload/12345.mp3");
  EXPECT_TRUE(QFileInfo(docs + "/newdownload").isDir());
  EXPECT_TRUE(files::isSkipBackup(docs + "/newdownload"));
  EXPECT_FALSE(QFileInfo::exists(docs + "/newdownload/12345.mp3"));
  // Type 4 files lie directly in the folder; the other types tried here, 0 and 7 included, share
  // the programme subfolder. The same id can therefore exist once in each place.
  for (qint64 type : {2, 0, 7}) {
    EXPECT_EQ(getDownAudioFilePathWithEntityId(12345, type), docs + "/newdownload/programme/12345.mp3") << type;
  }
}

TEST(DownloadFiles, SizesAndPartialFileRemoval) {
  // Asking for the path also creates its folder, without which the open below would fail.
  const QString path = getDownAudioFilePathWithEntityId(9, 4);
  EXPECT_EQ(fileSizeWithPath(path), 0);
  EXPECT_EQ(fileSizeWithPath(QString()), 0);
  EXPECT_EQ(fileSizeWithPath(Paths::documents()), 0);  // a folder is no file
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // Opening for writing and closing leaves an empty file. Its size is 0, the same answer as for a
  // missing one, so 0 does not tell whether the file exists.
  file.close();
  EXPECT_EQ(fileSizeWithPath(path), 0);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(1000, 'x'));
  file.close();
  EXPECT_EQ(fileSizeWithPath(path), 1000);

  // A row of the same id under the programme type is not touched by removing the file.
  deleteDownloadTMPFile(9, 2);
  EXPECT_TRUE(QFileInfo::exists(path));
  // With type 4 the same id leads to the file written above, and now it goes.
  deleteLocalDamageAudioFile(9, 4);
  EXPECT_FALSE(QFileInfo::exists(path));
}

std::shared_ptr<ZQBook> book(qint64 id) {
  auto b = std::make_shared<ZQBook>();
  b->bId = id;
  return b;
}

// Leaves what a finished chapter leaves: a row with status 4 and a file at the matching path, so
// that a deletion has both to remove. A failed ASSERT here returns from this helper alone, not
// from the calling test.
void storeFinished(qint64 audioId, qint64 bookId) {
  ZQDownloadItem item;
  item.dId = audioId;
  item.entityType = 4;
  item.downloadStatus = 4;
  item.belong = book(bookId);
  ASSERT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(item));
  QFile file(getDownAudioFilePathWithEntityId(audioId, 4));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("mp3");
}

TEST(DownloadFiles, DeletingFinishedDownloadsForgetsRowsFilesAndTheLastOneResetsHistory) {
  auto& db = ZQDBManager::shareDBManager();
  // The tables have to exist before the first row is inserted.
  ASSERT_TRUE(db.dbOperation().createOrUpdateDatabase());
  storeFinished(1, 50);
  storeFinished(2, 50);
  auto history = std::make_shared<ZQPlayHistory>();
  history->entityId = 50;
  history->entityType = 4;
  // The value to watch: it stays 2 while the book still has a finished chapter and becomes 0 when
  // the last one is deleted.
  history->enterType = 2;
  history->historyId = 1;
  history->cover = history->title = history->author = history->announcer = QStringLiteral("书");
  ASSERT_TRUE(db.savePlayHistorys({history}));

  QStringList order;
  QVariantMap data;
  auto token = NotificationCenter::defaultCenter().addObserver(
      ZQDownloadManagerNotificationDeleteOneDownloadFile, nullptr, [&](const Notification& n) {
        order << "notice";
        data = n.userInfo->value("Data").toMap();
        EXPECT_EQ(n.userInfo->value("Key").toString(), "Downloader");
      });
  // Both the completion and the notice arrive before this call returns, the completion first; the
  // checks below rely on that and do not wait.
  deleteOneCompleteDownloadMissionFromFileSystemWithEntityId(1, 4, [&] { order << "completion"; });
  EXPECT_EQ(order, QStringList({"completion", "notice"}));
  EXPECT_EQ(data.value("entityId").toLongLong(), 1);
  EXPECT_EQ(data.value("entityType:").toLongLong(), 4);
  EXPECT_FALSE(QFileInfo::exists(getDownAudioFilePathWithEntityId(1, 4)));
  // 0 is the answer for an audio that has no row.
  EXPECT_EQ(db.queryAudioDownloadStatusWithByAudioId(1, 4), 0);
  EXPECT_EQ(db.queryPlayHistoryDataWithEntityId(50, 4)->enterType, 2);  // one is left

  const auto theBook = book(50);
  bool allPosted = false;
  auto all = NotificationCenter::defaultCenter().addObserver(
      ZQDownloadManagerNotificationDeleteAllDownloadedSection, nullptr, [&](const Notification& n) {
        allPosted = true;
        // The payload is stored as a pointer to the base model, and QVariant gives it back only
        // under that exact type. It is the very book passed in, not a copy.
        EXPECT_EQ(n.userInfo->value("Data").value<std::shared_ptr<ZQBaseModel>>().get(), theBook.get());
      });
  // The completion may be null; the notice is posted all the same.
  deleteAllCompleteDownloadMissionFromeFileSystemWithBook(theBook, nullptr);
  EXPECT_TRUE(allPosted);
  EXPECT_FALSE(QFileInfo::exists(getDownAudioFilePathWithEntityId(2, 4)));
  EXPECT_EQ(db.queryAllDownloadedAudiosCountInDownloadTableWithEntityId(50, 4), 0);
  // Chapter 2 was the last finished one of book 50, so the history entry is reset.
  EXPECT_EQ(db.queryPlayHistoryDataWithEntityId(50, 4)->enterType, 0);
  // The observers capture locals of this test, so they are removed before it returns.
  NotificationCenter::defaultCenter().removeObserver(token);
  NotificationCenter::defaultCenter().removeObserver(all);
}

TEST(DownloadNotifications, DataIsWrappedAndNoDataMeansNoUserInfo) {
  std::vector<Notification> seen;
  auto token = NotificationCenter::defaultCenter().addObserver(
      "DownloadTestNotice", nullptr, [&](const Notification& n) { seen.push_back(n); });
  sendNotificationWithName("DownloadTestNotice");
  sendNotificationWithName("DownloadTestNotice", QVariantMap{{"status", 4}});
  NotificationCenter::defaultCenter().removeObserver(token);
  ASSERT_EQ(seen.size(), 2u);
  // Without data there is no user info at all, rather than a map with an empty "Data", so an
  // observer has to check before it reads.
  EXPECT_FALSE(seen[0].userInfo.has_value());
  EXPECT_EQ(seen[0].object, downloadNotificationCenterObject());
  ASSERT_TRUE(seen[1].userInfo.has_value());
  EXPECT_EQ(seen[1].userInfo->value("Key").toString(), "Downloader");
  EXPECT_EQ(seen[1].userInfo->value("Data").toMap().value("status").toInt(), 4);
}

// The database manager asks for the user through a callback that reads `user` at each call, so
// becomeUser() takes effect at once. The virtual clock lets a test change the day.
class DownloadQuota : public ::testing::Test {
 protected:
  void SetUp() override {
    ZQDBManager::shareDBManager().setActiveUserProvider([this] { return user; });
  }
  // The provider captures `this` and must not outlive the fixture.
  void TearDown() override { ZQDBManager::shareDBManager().setActiveUserProvider(nullptr); }
  void becomeUser(qint64 id, qint64 feeType) {
    user = std::make_shared<ZQUser>();
    user->userId = id;
    user->feeType = feeType;
  }
  std::shared_ptr<ZQUser> user;
  ScopedVirtualClock clock;
};

TEST_F(DownloadQuota, CountsPerCalendarDayForNonMembers) {
  becomeUser(ZQUser::kAnonymousUserId, 3);  // the anonymous account is counted whatever its fee type
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 100);
  ZQDownloadCount::saveLeftDownloadCount(0);
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 0);
  // A negative count reads back as 0.
  ZQDownloadCount::saveLeftDownloadCount(-1);
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 0);
  // Saved to disk at once.
  UserDefaults::standard().reload();
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 0);

  clock->advance(qint64(24) * 3600 * 1000);
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 100);  // a new day, nothing written yet
  // The new day's 100 is worked out on reading: the stored number is still yesterday's 0 until the
  // next save.
  EXPECT_EQ(UserDefaults::standard().integerForKey("kLeftDownloadCount"), 0);
  // Saving also renews the stored day, so 42 counts for today instead of giving way to 100 again.
  ZQDownloadCount::saveLeftDownloadCount(42);
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 42);
  // The device clock set back to another day resets it too.
  clock->setNow(clock->now().addDays(-3));
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 100);
}

TEST_F(DownloadQuota, MembersAreAnyNonZeroFeeTypeAndStoreNothing) {
  becomeUser(77, 0);
  ZQDownloadCount::saveLeftDownloadCount(5);
  for (qint64 fee : {1, 2, 3}) {
    becomeUser(77, fee);
    EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 10000) << fee;
    // Saving for a member is ignored. If it were stored, the non-member check at the end would
    // read 1 instead of the 5 saved before.
    ZQDownloadCount::saveLeftDownloadCount(1);
  }
  becomeUser(77, 0);
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 5);
}

TEST(DownloadQuotaDates, SameDayNeedsBothDates) {
  const QDateTime a(QDate(2026, 3, 1), QTime(0, 0, 1));
  EXPECT_TRUE(ZQDownloadCount::isSameDate(a, a.addSecs(3600)));
  EXPECT_FALSE(ZQDownloadCount::isSameDate(a, a.addDays(1)));
  EXPECT_FALSE(ZQDownloadCount::isSameDate(a, QDateTime()));
  // Two invalid dates would compare equal, so validity has to be checked as well; otherwise a
  // missing date could pass for the same day.
  EXPECT_FALSE(ZQDownloadCount::isSameDate(QDateTime(), QDateTime()));
}

}  // namespace
}  // namespace zq::test
