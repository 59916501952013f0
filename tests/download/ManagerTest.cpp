// The download manager and its queue end to end against the local service: a chapter
// downloads whole, an expired address is refreshed, a dead host fails over, a full disk
// fails one download and the queue goes on, the network pauses everything, deleting works
// in any state, duplicates are not queued, and the quota bounds what is added.
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "tracking/report/ZQStatisticsManager.h"
#include "API/ZQError.h"
#include "DownloadTestSupport.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "download/DownloadFiles.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDisasterRecoveryManager.h"
#include "download/ZQDownloadCount.h"
#include "download/ZQDownloadModel.h"
#include "download/ZQDownloadTask.h"
#include "download/ZQDownloader.h"
#include "download/ZQNewDownloadManager.h"
#include "models/ZQBook.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "support/CommitCut.h"

namespace zq::test {
namespace {

// Records the manager's callbacks in the order they arrive, so a test can check both which ids
// were reported and how often.
class Events : public ZQNewDownloadManagerDelegate {
 public:
  void changeSectionToFinishStatus(qint64 id) override { finished.push_back(id); }
  void changeSectionToStartDownload(qint64 id) override { started.push_back(id); }
  void changeSectionToPauseDownload(qint64 id) override { paused.push_back(id); }
  void downloadTaskWithId(qint64 id, const std::shared_ptr<const ZQError>& error) override {
    // A null error is kept as an entry with an empty text, so the number of calls stays right.
    errors.push_back({id, error ? error->errorMessage() : QString()});
  }
  std::vector<qint64> finished, started, paused;
  std::vector<std::pair<qint64, QString>> errors;
};

// Adds to the clean download setup a recording delegate, observers for four notices and book 101,
// which the chapters built here belong to.
class Manager : public DownloadTest {
 protected:
  void SetUp() override {
    DownloadTest::SetUp();
    // Set after the base SetUp, which creates the manager; the base TearDown takes it out again.
    manager().setDelegate(&events);
    for (const char* name : {ZQDownloadManagerNotificationDownloadStateChanged, ZQDownloadManagerNotificationEndDownload,
                             ZQDownloadManagerNotificationAutoPauseAllUncompleteMission,
                             ZQDownloadManagerNotificationLeftCountIsZero}) {
      tokens.push_back(NotificationCenter::defaultCenter().addObserver(name, nullptr, [this](const Notification& n) {
        notices << n.name;
        if (n.name == ZQDownloadManagerNotificationDownloadStateChanged) {
          // Only the status is kept, not the id: with several downloads the list shows their
          // changes mixed.
          states.push_back(n.userInfo->value("Data").toMap().value("status").toLongLong());
        }
      }));
    }
    theBook = std::make_shared<ZQBook>();
    theBook->bId = 101;
  }
  void TearDown() override {
    // Removed before the base TearDown, so that notices from its resets no longer reach this
    // fixture.
    for (const auto& t : tokens) NotificationCenter::defaultCenter().removeObserver(t);
    DownloadTest::TearDown();
  }
  static ZQNewDownloadManager& manager() { return ZQNewDownloadManager::sharedDownloadManager(); }
  static ZQDownloader& queue() { return ZQDownloader::sharedDownloadManager(); }
  static ZQDBManager& db() { return ZQDBManager::shareDBManager(); }

  // A section as the catalogue would give it. `size` becomes the size the record expects, and
  // `index` is the position that batch ranges refer to.
  std::shared_ptr<ZQSection> chapter(qint64 id, qint64 index, const QString& url, qint64 size) {
    auto s = std::make_shared<ZQSection>();
    s->sId = id;
    s->sBookId = 101;
    s->section = index;
    s->name = QStringLiteral("第%1章").arg(index);
    s->path = url;
    s->size = size;
    return s;
  }
  std::shared_ptr<ZQSection> fileChapter(qint64 id, qint64 index, const QString& file) {
    return chapter(id, index, fileUrl(file), sourceSize(file));
  }
  // Adds one chapter and answers what the completion received.
  std::optional<ZQList<ZQBaseModel>> add(const std::shared_ptr<ZQSection>& section) {
    // No value and an empty list are different answers: an empty list means the chapter was
    // already queued or downloaded, no value that nothing in the request may be downloaded.
    std::optional<ZQList<ZQBaseModel>> got;
    bool called = false;
    manager().addNewOneDownloadMissionWithBook(theBook, section, [&](const std::optional<ZQList<ZQBaseModel>>& list) {
      called = true;
      got = list;
    });
    // The completion has to run before the add returns, since it writes to locals. With a quota of
    // 0 it is not called, so that case cannot use this helper.
    EXPECT_TRUE(called);
    return got;
  }
  // Polls the database row, not the queue. 0 means no row, 1 waiting, 2 downloading, 3 paused and
  // 4 finished; type 4 is a chapter, type 2 a programme audio.
  bool waitStatus(qint64 id, qint64 status, qint64 type = 4, int timeoutMs = 20000) {
    return spinUntil([&] { return db().queryAudioDownloadStatusWithByAudioId(id, type) == status; }, timeoutMs);
  }
  QString localFile(qint64 id, qint64 type = 4) { return getDownAudioFilePathWithEntityId(id, type); }

  Events events;
  std::vector<ObserverToken> tokens;
  QStringList notices;
  std::vector<qint64> states;
  std::shared_ptr<ZQBook> theBook;
};

TEST_F(Manager, AChapterDownloadsWholeAndLeavesTheQueue) {
  QStringList counted;
  QObject countOwner;
  NotificationCenter::defaultCenter().addObserver(
      &countOwner, QString::fromLatin1(kAddDownloadActionCountNotice), nullptr,
      [&](const Notification& n) {
        counted << n.userInfo.value_or(QVariantMap()).value(QString::fromLatin1(kActionCountNoticeKey)).toString();
      });
  const auto got = add(fileChapter(1011, 1, kChapterAudio));
  // Each queued chapter is counted once, keyed by its id and entity type.
  ASSERT_TRUE(spinUntil([&] { return !counted.isEmpty(); }));
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->size(), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<ZQSection>(got->first())->downloadStatus, 1);
  // One chapter queued takes one from the day's 100.
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 99);
  ASSERT_TRUE(waitStatus(1011, 4));
  EXPECT_EQ(sha256Of(localFile(1011)), sha256Of(sourcePath(kChapterAudio)));
  // The row can show 4 before the delegate has been told, so the callback is awaited on its own.
  ASSERT_TRUE(spinUntil([&] { return !events.finished.empty(); }));
  EXPECT_EQ(events.started, std::vector<qint64>{1011});
  EXPECT_EQ(events.finished, std::vector<qint64>{1011});
  // Joining the queue as waiting posts no state change; only the start (2) and the end (4) do.
  EXPECT_EQ(states, std::vector<qint64>({2, 4}));
  EXPECT_TRUE(notices.contains(ZQDownloadManagerNotificationEndDownload));
  EXPECT_TRUE(queue().taskArray().isEmpty());
  EXPECT_FALSE(manager().isTaskDownloading());
  EXPECT_TRUE(events.errors.empty());
  EXPECT_EQ(counted, QStringList{"1011_4"});
}

TEST_F(Manager, AFinishedDownloadIsRecordedWholeOrNotAtAll) {
  const auto item = chapter(1091, 1, QStringLiteral("http://127.0.0.1/1091.mp3"), 1000)->convertToDownloadItem();
  item->belong = theBook;
  item->entityType = 4;
  // The callbacks give the starting state, the change, a snapshot and the queue the database
  // writes on. The snapshot joins status and progress because they belong together: 2 with 0.5
  // before, 4 with 1 after, and no mixture such as 4 with 0.5.
  test::expectAllOrNothing(
      {"a download finished",
       [&] {
         item->downloadStatus = 2;
         item->downloadProgress = 0.5;
         db().insertDownloadTaskToDatabaseWithDonwloadItem(*item);
       },
       [] { manager().downloadTaskStatusDidChanged(1091, 4, 4); },
       [] {
         return QStringList{QString::number(db().queryAudioDownloadStatusWithByAudioId(1091, 4)),
                            QString::number(db().queryDownloadProgressFromDatabaseByAudioId(1091, 4))};
       },
       [] { return db().dbOperation().dbUpdateQueue(); }});
  // Finishing sets the progress itself; the last value stored before it was 0.5.
  EXPECT_EQ(db().queryDownloadProgressFromDatabaseByAudioId(1091, 4), 1.0);
}

TEST_F(Manager, AnExpiredAddressIsRefreshedAndTheDownloadCompletes) {
  // Only the first request is refused, so the download succeeds as soon as it is tried again.
  failFile(kChapterAudio, "status=401&times=1");
  // The stored address is stale; the chapter-address answer names the file anew.
  add(chapter(1011, 1, fileUrl(kChapterAudio) + "?expired=1", sourceSize(kChapterAudio)));
  ASSERT_TRUE(waitStatus(1011, 4));
  // One refusal leads to exactly one request for a new address.
  EXPECT_EQ(receivedCount("/zzharu/gateway/entityPath.action"), 1);
  EXPECT_EQ(sha256Of(localFile(1011)), sha256Of(sourcePath(kChapterAudio)));
  EXPECT_TRUE(events.errors.empty());
}

TEST_F(Manager, ARefusedProgrammeAudioIsPausedWithAnErrorAndTheNextStarts) {
  auto programme = std::make_shared<ZQProgramme>();
  programme->pId = 900;
  auto audio = std::make_shared<ZQProgrammeAudio>();
  audio->aId = 1011;  // the same id as a chapter: matched by id and entity type
  audio->section = 1;
  audio->url = fileUrl(kTextFile);
  audio->size = sourceSize(kTextFile);
  failFile(kTextFile, "status=403&times=1");
  // With no backup hosts and no fail-over codes, the 403 cannot be retried elsewhere and ends as
  // an error.
  ZQDisasterRecoveryManager::setStrategySource([](const QString&, const QString&) { return QStringList(); });
  manager().addOneDownloadMissionWithProgramme(programme, audio, nullptr);
  // Queued behind the audio under the same id. It can finish only if the refused audio gives up
  // its turn, and its end must not touch the audio's record.
  add(fileChapter(1011, 1, kChapterAudio));
  ASSERT_TRUE(waitStatus(1011, 4, 4));
  ASSERT_TRUE(waitStatus(1011, 3, 2));
  ASSERT_EQ(events.errors.size(), 1u);
  EXPECT_EQ(events.errors[0].second, "网络错误");
  EXPECT_FALSE(QFileInfo::exists(localFile(1011, 2)));
  // The audio is still queued, paused; the finished chapter left the queue.
  ASSERT_EQ(queue().taskArray().size(), 1);
  EXPECT_EQ(queue().taskArray().first()->entityType, 2);
  EXPECT_EQ(queue().taskArray().first()->downloadStatus, 3);
  // A 403 does not ask for a fresh address.
  EXPECT_EQ(receivedCount("/zzharu/gateway/entityPath.action"), 0);

  failFile(kTextFile, "status=401&times=1");
  // The same record again, this time refused with 401. For a chapter that would fetch a new
  // address; for a programme audio it ends in a second error and no such request.
  manager().continueOneDownloadMission(1011, 2);
  ASSERT_TRUE(spinUntil([&] { return events.errors.size() == 2; }));
  EXPECT_EQ(receivedCount("/zzharu/gateway/entityPath.action"), 0);
  EXPECT_EQ(queue().downloadStatusForTaskId(1011, 2), 3);
}

TEST_F(Manager, AChapterWithoutAFreshAddressIsPaused) {
  failFile(kTextFile, "status=401&times=1");
  // Replaces the next address answer by one whose path is empty. The rule is not for a file below
  // /files/, so failFile() cannot set it, and the JSON has to be percent-encoded by hand.
  control(*service, "/_test/fail?path=/zzharu/gateway/entityPath.action&times=1&content=" +
                        QString::fromLatin1(QUrl::toPercentEncoding(R"({"status":0,"list":[{"id":1011,"path":""}]})")));
  add(fileChapter(1011, 1, kTextFile));
  ASSERT_TRUE(spinUntil([&] { return !events.errors.empty(); }));
  // An empty path is reported as a chapter that has not been bought, not as a network error.
  EXPECT_EQ(events.errors[0].second, "收费章节未购买不能下载");
  EXPECT_TRUE(waitStatus(1011, 3));
  EXPECT_EQ(queue().downloadStatusForTaskId(1011, 4), 3);
}

TEST_F(Manager, ADeadHostFailsOverToTheNextAndIsRemembered) {
  // Nothing listens on this port, so the attempt fails without any HTTP status. That kind of
  // failure moves to the next host although no fail-over codes are set here.
  const QString dead = QStringLiteral("127.0.0.1:%1").arg(closedPort());
  const QString alive = QStringLiteral("127.0.0.1:%1").arg(service->port());
  ZQDisasterRecoveryManager::setStrategySource([=](const QString& mark, const QString& type) {
    if (mark == dead + "_domain" && type == "7") return QStringList{alive};
    return QStringList();
  });
  // The query is carried along to show that it does not disturb the rebuilt address.
  add(chapter(1011, 1, "http://" + dead + "/files/" + kChapterAudio + "?k=v", sourceSize(kChapterAudio)));
  ASSERT_TRUE(waitStatus(1011, 4));
  EXPECT_EQ(sha256Of(localFile(1011)), sha256Of(sourcePath(kChapterAudio)));
  // Both key and value include the port; here the port is all that tells the two hosts apart.
  EXPECT_EQ(ZQDisasterRecoveryManager::sharedManager().lastValidDomaiOrIps().value(dead), alive);
  EXPECT_TRUE(events.errors.empty());
}

TEST_F(Manager, HttpStatusesFailOverOnlyWhenListed) {
  const QString alive = QStringLiteral("127.0.0.1:%1").arg(service->port());
  ZQDisasterRecoveryManager::setStrategySource([=](const QString& mark, const QString& type) {
    if (mark == "ResFailCode") return QStringList{"503"};
    // The backup is the same host again. That is enough, because the 503 rule applies once and the
    // second attempt is answered normally.
    if (mark == alive + "_domain" && type == "7") return QStringList{alive};
    return QStringList();
  });
  failFile(kChapterAudio, "status=503&times=1");
  add(fileChapter(1011, 1, kChapterAudio));
  ASSERT_TRUE(waitStatus(1011, 4));
  EXPECT_TRUE(events.errors.empty());

  // 404 is not in the code list, so this download stops with an error although a backup host is
  // set.
  failFile(kTextFile, "status=404&times=1");
  add(fileChapter(1012, 2, kTextFile));
  EXPECT_TRUE(waitStatus(1012, 3));
  ASSERT_TRUE(spinUntil([&] { return !events.errors.empty(); }));
  EXPECT_EQ(events.errors[0], std::make_pair(qint64(1012), QStringLiteral("网络错误")));
  EXPECT_FALSE(QFileInfo::exists(localFile(1012)));
}

TEST_F(Manager, AFullDiskFailsThatDownloadRemovesItsFileAndTheQueueGoesOn) {
  // Writes into the first chapter's file fail after 64 KiB, as on a full disk.
  const QString full = localFile(1011);
  // `full` is captured by value, as the factory is called later for each transfer and every writer
  // needs its own copy.
  ZQDownloadTask::setFileWriterFactory([full] {
    class Writer : public ZQDownloadFileWriter {
     public:
      explicit Writer(QString full) : m_full(std::move(full)) {}
      bool open(const QString& path, bool truncate) override {
        m_file.setFileName(path);
        // A new download starts from an empty file, a resumed one adds to the bytes already there.
        return m_file.open(truncate ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::Append);
      }
      bool write(const QByteArray& data) override {
        // Refuses the write that would take the file past 65536 bytes. The chapter has 307200, so
        // it is sure to run into the limit; the other chapter's path does not match and is written
        // normally.
        if (m_file.fileName() == m_full && m_file.size() + data.size() > 64 * 1024) return false;
        return m_file.write(data) == data.size();
      }
      bool close() override {
        m_file.close();
        return true;
      }

     private:
      QString m_full;
      QFile m_file;
    };
    return std::make_unique<Writer>(full);
  });
  add(fileChapter(1011, 1, kChapterAudio));
  add(fileChapter(1012, 2, kTextFile));
  // 1012 was queued second, so once it is finished the failure of 1011 has already been dealt with
  // and can be checked without waiting.
  ASSERT_TRUE(waitStatus(1012, 4));
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1011, 4), 3);
  EXPECT_FALSE(QFileInfo::exists(full));
  ASSERT_EQ(events.errors.size(), 1u);
  EXPECT_EQ(events.errors[0].first, 1011);
  EXPECT_EQ(sha256Of(localFile(1012)), sha256Of(sourcePath(kTextFile)));
  // The failed chapter stays in the queue as paused, where it can be continued; the finished one
  // has left.
  ASSERT_EQ(queue().taskArray().size(), 1);
  EXPECT_EQ(queue().taskArray().first()->downloadStatus, 3);
}

TEST_F(Manager, LosingTheNetworkPausesEverythingAndResumingCompletes) {
  // The response is held, so 1011 is certain to be still running and 1012 still waiting when the
  // network goes.
  failFile(kBigFile, "hold=1&times=1");
  add(fileChapter(1011, 1, kBigFile));
  add(fileChapter(1012, 2, kTextFile));
  ASSERT_TRUE(spinUntil([] { return !ZQDownloadTask::shareManager().downloadingModels().isEmpty(); }));
  QStringList tips;
  ZQNewDownloadManager::setTipsPresenter([&](const QString& tip) { tips << tip; });
  network->setStatus(NetworkInfo::NotReachable);
  network->fireChange();
  // Just one state change to 3: the running chapter reports it, while the waiting one is paused
  // without a notice of its own.
  ASSERT_TRUE(spinUntil([&] { return std::count(states.begin(), states.end(), 3) == 1; }));
  ZQNewDownloadManager::setTipsPresenter(nullptr);
  // Let go only after the pause, so that the held response cannot complete the file first.
  releaseFile(kBigFile);
  EXPECT_EQ(tips, QStringList{"网络环境发生改变，暂停下载！"});  // chapter 1012 was waiting
  // Each network change posts this notice twice, so the second change below brings the count to 4.
  EXPECT_EQ(notices.count(ZQDownloadManagerNotificationAutoPauseAllUncompleteMission), 2);
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1011, 4), 3);
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1012, 4), 3);
  for (const auto& item : queue().taskArray()) EXPECT_EQ(item->downloadStatus, 3);
  EXPECT_TRUE(ZQDownloadTask::shareManager().downloadingModels().isEmpty());

  network->setStatus(NetworkInfo::ReachableViaWiFi);
  network->fireChange();  // pauses again; nothing resumes by itself
  ASSERT_TRUE(spinUntil([&] { return notices.count(ZQDownloadManagerNotificationAutoPauseAllUncompleteMission) == 4; }));
  EXPECT_EQ(queue().downloadStatusForTaskId(1011, 4), 3);
  manager().resumeAllDownloadMission(nullptr);
  ASSERT_TRUE(waitStatus(1011, 4));
  ASSERT_TRUE(waitStatus(1012, 4));
  // The whole file has to match, which also shows that going on after the pause neither lost nor
  // repeated bytes.
  EXPECT_EQ(sha256Of(localFile(1011)), sha256Of(sourcePath(kBigFile)));
}

TEST_F(Manager, DownloadsGivenUpInAnOutageGoOnOnceTheServiceAnswersAgain) {
  failFile(kBigFile, "hold=1&times=1");  // still running when the service stops
  add(fileChapter(1011, 1, kBigFile));
  add(fileChapter(1012, 2, kTextFile));
  add(fileChapter(1013, 3, kChapterAudio));
  ASSERT_TRUE(spinUntil([] { return !ZQDownloadTask::shareManager().downloadingModels().isEmpty(); }));
  service->stop();
  // Each chapter in turn is tried and given up, so the queue does not stop at the first one that
  // fails.
  for (qint64 id : {1011, 1012, 1013}) ASSERT_TRUE(waitStatus(id, 3));
  for (qint64 id : {1011, 1012, 1013}) {
    EXPECT_EQ(manager().failureOfDownload(id, 4), QStringLiteral("网络错误"));
    // Paused in the database, yet marked as waiting for the host; this mark separates it from a
    // pause the user asked for.
    EXPECT_TRUE(manager().isWaitingForItsHost(id, 4));
  }
  // The user's own pause is kept: that one waits for nobody.
  manager().pauseOneDownloadMissionBySectionId(1013);
  EXPECT_FALSE(manager().isWaitingForItsHost(1013, 4));

  // Nothing here asks for a resume: the manager has to notice by itself. The queued addresses
  // contain the port, so the service must come back on the same one.
  ASSERT_TRUE(service->start());
  ASSERT_TRUE(waitStatus(1011, 4, 4, 30000));
  ASSERT_TRUE(waitStatus(1012, 4, 4, 30000));
  EXPECT_EQ(sha256Of(localFile(1011)), sha256Of(sourcePath(kBigFile)));
  EXPECT_EQ(sha256Of(localFile(1012)), sha256Of(sourcePath(kTextFile)));
  EXPECT_FALSE(manager().isWaitingForItsHost(1011, 4));
  // The user's pause outlasts the recovery, both in the database and in the queue.
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1013, 4), 3);
  EXPECT_EQ(queue().downloadStatusForTaskId(1013, 4), 3);
}

TEST_F(Manager, DeletingWorksInAnyStateAndTheQueueMovesOn) {
  failFile(kBigFile, "hold=1&times=1");
  add(fileChapter(1011, 1, kBigFile));
  add(fileChapter(1012, 2, kTextFile));
  add(fileChapter(1013, 3, kChapterAudio));
  ASSERT_TRUE(spinUntil([] { return !ZQDownloadTask::shareManager().downloadingModels().isEmpty(); }));
  QString message;
  // The argument is a position in the queue, not an id: 1 is chapter 1012, waiting behind the
  // running 1011.
  manager().deleteOneDownloadTask(1, [&](const QString& m) { message = m; });  // waiting
  EXPECT_EQ(message, "删除成功");
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1012, 4), 0);
  // Position 0 is still the running 1011. Its transfer has to be stopped as well, or the response
  // released below would write the file again.
  manager().deleteOneDownloadTask(0, [&](const QString& m) { message = m; });  // running
  EXPECT_EQ(message, "删除成功");
  releaseFile(kBigFile);
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1011, 4), 0);
  // With the running one deleted, 1013 starts without being asked.
  ASSERT_TRUE(waitStatus(1013, 4));
  EXPECT_FALSE(QFileInfo::exists(localFile(1011)));
  EXPECT_FALSE(QFileInfo::exists(localFile(1012)));
  // The queue is empty by now, so position 0 names nothing and the answer is a failure message.
  manager().deleteOneDownloadTask(0, [&](const QString& m) { message = m; });
  EXPECT_EQ(message, "删除失败");
}

TEST_F(Manager, QueuedOrFinishedChaptersAreNotQueuedAgain) {
  // The hold keeps the chapter in the queue while it is added a second time.
  failFile(kTextFile, "hold=1&times=1");
  const auto section = fileChapter(1011, 1, kTextFile);
  ASSERT_EQ(add(section)->size(), 1);
  EXPECT_EQ(add(section)->size(), 0);
  EXPECT_EQ(queue().taskArray().size(), 1);
  releaseFile(kTextFile);
  ASSERT_TRUE(waitStatus(1011, 4));
  // Now the finished download itself, not a place in the queue, prevents a second one.
  EXPECT_EQ(add(section)->size(), 0);
  EXPECT_TRUE(queue().taskArray().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(localFile(1011)));

  // A whole file on disk without its row counts as downloaded.
  ASSERT_TRUE(QFile::copy(sourcePath(kTextFile), localFile(1012)));
  EXPECT_EQ(add(fileChapter(1012, 2, kTextFile))->size(), 0);
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1012, 4), 4);
  // Of all these calls only the first took from the quota; neither the repeats nor the file found
  // on disk did.
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 99);
}

TEST_F(Manager, TheQuotaBoundsTheRangeBeforeTheFilters) {
  ZQList<ZQSection> page;
  for (qint64 i = 1; i <= 10; ++i) page << fileChapter(2000 + i, i, kTextFile);
  page[1]->payType = 1;  // paid and not bought
  // The batch call is given just a range of positions, so the chapters have to be in the database
  // for it to find them.
  ASSERT_TRUE(db().savebookSectionToDatabase(page, 101, 1));
  // The quota of 3 first cuts the range 1 to 10 down to 1 to 3. Then chapter 2 is dropped as
  // unpaid, which leaves two to add and 3 - 2 = 1 in the quota. Filtering first would have added
  // three and left 0.
  ZQDownloadCount::saveLeftDownloadCount(3);
  std::optional<ZQList<ZQBaseModel>> got;
  manager().addNewBatchDownloadMissionWithBook(theBook, 1, 10, [&](const auto& list) { got = list; });
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->size(), 2);
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 1);

  // Only unbought chapters left in range: nil, and the count stays.
  bool called = false;
  manager().addNewOneDownloadMissionWithBook(theBook, page[1], [&](const auto& list) {
    called = true;
    EXPECT_FALSE(list.has_value());
  });
  EXPECT_TRUE(called);
  EXPECT_EQ(ZQDownloadCount::getLeftDownloadCount(), 1);

  ZQDownloadCount::saveLeftDownloadCount(0);
  called = false;
  // With nothing left in the quota the completion is not called at all; the notice is the only
  // answer.
  manager().addNewOneDownloadMissionWithBook(theBook, page[5], [&](const auto&) { called = true; });
  ASSERT_TRUE(spinUntil([&] { return notices.contains(ZQDownloadManagerNotificationLeftCountIsZero); }));
  EXPECT_FALSE(called);
}

TEST_F(Manager, FinishingMatchesIdAndEntityType) {
  auto pausedChapter = std::make_shared<ZQDownloadItem>();
  pausedChapter->dId = 5;
  pausedChapter->entityType = 4;
  pausedChapter->downloadStatus = 3;
  auto audio = std::make_shared<ZQDownloadItem>();
  audio->dId = 5;
  audio->entityType = 2;
  audio->downloadStatus = 1;
  audio->dSourceUrl = fileUrl(kTextFile);
  // The paused chapter comes first and has the same id as the audio. Matching the finished audio
  // by id alone would find the chapter and take the wrong record out of the queue.
  queue().startBeathDownloadTaskWithArray({pausedChapter, audio});
  ASSERT_TRUE(spinUntil([&] { return queue().taskArray().size() == 1; }));
  // Compares pointers: the very record that was put in is the one left.
  EXPECT_EQ(queue().taskArray().first(), pausedChapter);
}

TEST_F(Manager, PausingAWaitingRecordKeepsTheRunningProgressReports) {
  // The running transfer holds at its first write until the test lets it go.
  auto gate = std::make_shared<std::atomic<bool>>(false);
  ZQDownloadTask::setFileWriterFactory([gate] {
    class Writer : public ZQDownloadFileWriter {
     public:
      explicit Writer(std::shared_ptr<std::atomic<bool>> gate) : m_gate(std::move(gate)) {}
      // Opens for appending whatever the engine asks for; the test starts without a file, so the
      // result is the same.
      bool open(const QString& path, bool) override {
        m_file.setFileName(path);
        return m_file.open(QIODevice::WriteOnly | QIODevice::Append);
      }
      bool write(const QByteArray& data) override {
        while (!m_gate->load()) std::this_thread::yield();
        return m_file.write(data) == data.size();
      }
      bool close() override {
        m_file.close();
        return true;
      }

     private:
      std::shared_ptr<std::atomic<bool>> m_gate;
      QFile m_file;
    };
    return std::make_unique<Writer>(gate);
  });
  // Its destructor also runs when an ASSERT leaves the test early, so the waiting write is let go
  // on every way out.
  struct Release {
    std::shared_ptr<std::atomic<bool>> gate;
    ~Release() { *gate = true; }  // never leave the transfer thread held
  } release{gate};
  add(fileChapter(1011, 1, kBigFile));
  add(fileChapter(1012, 2, kTextFile));
  // The timer shows that progress is being reported, which means the transfer of 1011 has started.
  ASSERT_TRUE(spinUntil([] { return ZQDownloader::sharedDownloadManager().hasUpdateProgressTimer(); }));
  manager().pauseOneDownloadMissionBySectionId(1012);
  // Pausing a record that is only waiting must leave the timer alone, as 1011 still needs it.
  EXPECT_TRUE(queue().hasUpdateProgressTimer());
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1012, 4), 3);
  *gate = true;
  ASSERT_TRUE(waitStatus(1011, 4));
  EXPECT_EQ(queue().downloadStatusForTaskId(1012, 4), 3);
  EXPECT_FALSE(queue().hasUpdateProgressTimer());  // nothing left to run
}

TEST_F(Manager, LaunchResumesOnlyTheOldestAndOnlyOnWifi) {
  // Rows as an earlier run leaves them: 1011 was downloading when the program ended, 1012 was
  // waiting.
  for (qint64 id : {1011, 1012}) {
    ZQDownloadItem row;
    row.dId = id;
    row.entityType = 4;
    row.belong = theBook;
    row.downloadStatus = id == 1011 ? 2 : 1;
    row.dSourceUrl = fileUrl(kTextFile);
    ASSERT_TRUE(db().insertDownloadTaskToDatabaseWithDonwloadItem(row));
  }
  network->setStatus(NetworkInfo::ReachableViaWWAN);
  bool called = false;
  manager().recreateAllDownloadMissionsCompletion([&](const auto&) { called = true; });
  ASSERT_TRUE(spinUntil([&] { return queue().taskArray().size() == 2; }));
  // The queue fills before the job reads the network status: let the job end before the
  // network changes, or it would see Wi-Fi already.
  ASSERT_TRUE(spinUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
  // Without Wi-Fi the records are loaded into the queue, but both are set to paused and nothing
  // starts.
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1011, 4), 3);
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1012, 4), 3);
  // Empties the queue in memory while the rows stay, so the next call acts like another launch.
  queue().reset();

  network->setStatus(NetworkInfo::ReachableViaWiFi);
  // Atomic because the completion may run on a worker thread while the test polls it.
  std::atomic<bool> done{false};
  manager().recreateAllDownloadMissionsCompletion([&](const auto& list) {
    EXPECT_FALSE(list.has_value());
    done = true;
  });
  ASSERT_TRUE(spinUntil([&] { return done.load(); }));
  // The first launch's completion was not called on the mobile network and is not made up for
  // later.
  EXPECT_FALSE(called);
  ASSERT_TRUE(waitStatus(1011, 4));
  // Only the older row is started; 1012 stays paused until someone resumes it.
  EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1012, 4), 3);
}

TEST_F(Manager, PartOfTheFileAnsweredAsWholeOnResumeIsNotFinishedAndResumesLater) {
  // A resumed chapter whose server answers 200 with a body that agrees with its own length
  // but holds only part of the file: only the record's size shows it is short, and the
  // user is told the file is incomplete rather than the network failed.
  QFile source(sourcePath(kChapterAudio));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  {
    QFile partial(localFile(1011));
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    // 1000 bytes on disk make the download start as a resume. Leaving the block closes the file
    // before the transfer opens it.
    partial.write(source.read(1000));
  }
  failFile(kChapterAudio, "status=200&body=short&times=1");
  add(fileChapter(1011, 1, kChapterAudio));
  ASSERT_TRUE(waitStatus(1011, 3));
  ASSERT_TRUE(spinUntil([&] { return !events.errors.empty(); }));
  EXPECT_EQ(events.errors[0], std::make_pair(qint64(1011), QStringLiteral("文件不完整，下载未完成")));
  EXPECT_TRUE(events.finished.empty());
  // The finished state must not even appear for a moment, so the whole history of states is
  // searched.
  EXPECT_EQ(std::count(states.begin(), states.end(), 4), 0);
  ASSERT_EQ(queue().taskArray().size(), 1);

  // The rule was used up by the first attempt, so this one gets a regular answer and the result
  // has to match the source byte for byte.
  manager().continueOneDownloadMission(1011, 4);
  ASSERT_TRUE(waitStatus(1011, 4));
  EXPECT_EQ(sha256Of(localFile(1011)), sha256Of(sourcePath(kChapterAudio)));
}

TEST_F(Manager, ARangeRefusedAtTheFileSizeOnDiskFinishesOtherRefusalsDoNot) {
  // Killed after the last byte but before "finished" was recorded: the next launch asks
  // for the bytes after the end and is refused with the size of the whole file.
  const qint64 size = sourceSize(kChapterAudio);
  QFile source(sourcePath(kChapterAudio));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  const QByteArray whole = source.readAll();
  // The refusal states the real size, 307200. The first two cases have just that on disk and
  // finish, as the record agrees or says 0 for unknown. The third has 307210 bytes, more than the
  // file holds, and the fourth has a record that expects 307201; both end paused with their file
  // removed.
  const struct {
    QByteArray onDisk;
    qint64 recordSize;
    qint64 status;  // what the record ends as
    bool fileKept;
  } cases[] = {
      {whole, size, 4, true},                     // the whole file: finished
      {whole, 0, 4, true},                        // size unknown to the record: the refusal tells
      {whole + QByteArray(10, 'x'), 0, 3, false}, // longer than the file: today's recovery
      {whole, size + 1, 3, false},                // the record expects more: not finished
  };
  // Launch starts a download only on Wi-Fi.
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recordSize);
    // Each case has to look like a new launch, so the queue, the remembered hosts and the errors
    // of the case before are cleared.
    queue().reset();
    ZQDisasterRecoveryManager::sharedManager().reset();
    events.errors.clear();
    ZQDownloadItem row;
    row.dId = 1011;
    row.entityType = 4;
    row.belong = theBook;
    // Status 2 is what the row still says when the program ended before the finish was recorded.
    row.downloadStatus = 2;
    row.fileSize = c.recordSize;
    row.dSourceUrl = fileUrl(kChapterAudio);
    ASSERT_TRUE(db().insertDownloadTaskToDatabaseWithDonwloadItem(row));
    {
      QFile file(localFile(1011));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(c.onDisk);
    }
    std::atomic<bool> done{false};
    manager().recreateAllDownloadMissionsCompletion([&](const auto&) { done = true; });
    ASSERT_TRUE(spinUntil([&] { return done.load(); }));
    // The launch marks the record paused (3) before it starts: a refusal shows by its error.
    if (c.status == 4) {
      ASSERT_TRUE(waitStatus(1011, 4));
      EXPECT_TRUE(events.errors.empty());
    } else {
      ASSERT_TRUE(spinUntil([&] { return !events.errors.empty(); }));
      EXPECT_EQ(db().queryAudioDownloadStatusWithByAudioId(1011, 4), 3);
    }
    EXPECT_EQ(QFileInfo::exists(localFile(1011)), c.fileKept);
    if (c.fileKept) {
      // The kept file must be unchanged: the refused request may not have added anything to it.
      EXPECT_EQ(sha256Of(localFile(1011)), sha256OfBytes(whole));
    }
  }
}

}  // namespace
}  // namespace zq::test

