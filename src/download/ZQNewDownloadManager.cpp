/*
 * Sits between the user interface, the database and the download queue: it turns chapters and
 * programme audios into download records, and mirrors the queue's status and progress events into
 * the database and on to its own delegate. An add request is filtered, saved to the database and
 * appended to the queue, which then transfers one record at a time. When a transfer fails, the
 * code here decides between retrying, fetching a new address and pausing with a message, then
 * hands the record back so the queue can move on. Records paused because their host could not be
 * reached are kept in a separate map and resumed once a periodic probe gets a reply. The failure
 * texts, the host waits and the tips presenter each have their own mutex.
 */
#include "tracking/report/ZQStatisticsManager.h"
#include "download/ZQNewDownloadManager.h"

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "API/ZQSectionPathApi.h"
#include "data/ZQDBManager.h"
#include "download/DownloadFiles.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDisasterRecoveryManager.h"
#include "download/ZQDownloadCount.h"
#include "download/ZQDownloader.h"
#include "models/FreeFlowUrl.h"
#include "models/ZQBook.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQDownloadState.h"
#include "models/ZQEntityType.h"
#include "models/ZQPayType.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetworkInfo.h"

#include <algorithm>

namespace zq {

namespace {


// These texts reach the user as they stand: the first as a tip, the others inside the error given
// to the delegate. Those passed to giveUp are also what failureOfDownload returns later.
const QString kNetworkChangedTip = QStringLiteral("网络环境发生改变，暂停下载！");
const QString kNetworkError = QStringLiteral("网络错误");
const QString kUnboughtChapter = QStringLiteral("收费章节未购买不能下载");
const QString kCannotWriteFile = QStringLiteral("存储空间不足，下载失败");
const QString kIncompleteFile = QStringLiteral("文件不完整，下载未完成");

std::mutex g_tipsMutex;
std::function<void(const QString&)> g_tipsPresenter;

// The presenter is copied under the lock and called after it is released, so a presenter that
// itself calls setTipsPresenter does not deadlock. With no presenter set, the text is dropped.
void showTips(const QString& text) {
  std::function<void(const QString&)> presenter;
  {
    std::lock_guard lock(g_tipsMutex);
    presenter = g_tipsPresenter;
  }
  if (presenter) presenter(text);
}

ZQDownloader& queue() { return ZQDownloader::sharedDownloadManager(); }
ZQDBManager& db() { return ZQDBManager::shareDBManager(); }

}  // namespace

ZQNewDownloadManager& ZQNewDownloadManager::sharedDownloadManager() {
  // The instance lives until the process ends, so the callbacks below that capture a plain `this`
  // (timers, requests, the notification observer) cannot outlive it. Creating it also makes it the
  // queue's delegate, so queue events reach this class only after the first call here.
  static ZQNewDownloadManager* const manager = new ZQNewDownloadManager();  // never released
  return *manager;
}

ZQNewDownloadManager::ZQNewDownloadManager() {
  queue().setDelegate(this);
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kReachabilityChangedNotification), nullptr,
                                                  [this](const Notification&) { networkChanged(); });
}

// The pointer is not owned. Whoever sets it must clear it with nullptr before the delegate is
// destroyed; while it is null, toDelegate drops the calls.
void ZQNewDownloadManager::setDelegate(ZQNewDownloadManagerDelegate* delegate) { m_delegate = delegate; }
ZQNewDownloadManagerDelegate* ZQNewDownloadManager::delegate() const { return m_delegate; }

void ZQNewDownloadManager::setTipsPresenter(std::function<void(const QString&)> presenter) {
  std::lock_guard lock(g_tipsMutex);
  g_tipsPresenter = std::move(presenter);
}

void ZQNewDownloadManager::toDelegate(const std::function<void(ZQNewDownloadManagerDelegate&)>& call) {
  if (m_delegate) call(*m_delegate);
}

// ---- Adding ----

void ZQNewDownloadManager::addNewOneDownloadMissionWithBook(const std::shared_ptr<ZQBook>& book,
                                                            const std::shared_ptr<ZQSection>& section,
                                                            const AddCompletion& completion) {
  if (!section) return;
  // Passing the section's own number as both start and end makes the batch method take this very
  // object instead of querying the database.
  addNewBatchDownloadMissionWithBook(book, section, section->section, section->section, completion);
}

void ZQNewDownloadManager::addNewBatchDownloadMissionWithBook(const std::shared_ptr<ZQBook>& book, qint64 start,
                                                              qint64 end, const AddCompletion& completion) {
  addNewBatchDownloadMissionWithBook(book, nullptr, start, end, completion);
}

void ZQNewDownloadManager::addNewBatchDownloadMissionWithBook(const std::shared_ptr<ZQBook>& book,
                                                              const std::shared_ptr<ZQSection>& entity, qint64 start,
                                                              qint64 end, const AddCompletion& completion) {
  if (!book) return;
  ZQList<ZQBaseModel> candidates;
  // With a single entity given, the caller's object is used directly, so the status changes made
  // before completion show up on it. With a null entity the database is asked, even when start
  // equals end.
  if (start == end && entity) {
    candidates.append(entity);
  } else {
    candidates = db().queryAllCouldBeDownloadAudioByEntityId(book->bId, ZQPlayerEntityBook, start);
  }
  // The day's quota applies to book chapters only; the programme path below has no such check.
  // When nothing is left, listeners learn it from the notification and completion is not called.
  const qint64 left = ZQDownloadCount::getLeftDownloadCount();
  if (left <= 0) {
    NotificationCenter::defaultCenter().postOnMainNextTurn(
        QString::fromLatin1(ZQDownloadManagerNotificationLeftCountIsZero), this);
    return;
  }
  // The smallest limit wins: with 5 left, start 10, end 29 and 12 candidates, n is min(5, 20, 12)
  // = 5. The outer max turns an end below start into 0. The cut comes before the filter in the
  // loop, so a skipped chapter is not replaced by a later one: 2 skipped out of 5 leaves 3.
  const qint64 n = std::max<qint64>(0, std::min({left, end - start + 1, qint64(candidates.size())}));
  ZQList<ZQBaseModel> chapters;
  for (qint64 i = 0; i < n; ++i) {
    const auto* section = dynamic_cast<const ZQSection*>(candidates[i].get());
    if (!section) continue;
    if (section->payType != ZQPayTypeFree && section->hasBuy == 0) continue;  // a paid chapter not bought
    if (section->strategy >= 4) continue;                         // restricted
    chapters.append(candidates[i]);
  }
  if (chapters.isEmpty()) {
    // nullopt tells the caller that no candidate passed the filter. An empty list, by contrast,
    // can come from addTaskArrayForWithBelong when the chapters passed but were all queued,
    // finished or out of range.
    if (completion) completion(std::nullopt);
    return;
  }
  ZQDownloadCount::saveLeftDownloadCount(left);  // stamps today's date on the count
  addTaskArrayForWithBelong(book, chapters, end, ZQPlayerEntityBook, completion);
}

void ZQNewDownloadManager::addOneDownloadMissionWithProgramme(const std::shared_ptr<ZQProgramme>& programme,
                                                              const std::shared_ptr<ZQProgrammeAudio>& audio,
                                                              const AddCompletion& completion) {
  if (!audio) return;
  addBatchDownloadAudioWithProgramme(programme, audio, audio->section, audio->section, completion);
}

void ZQNewDownloadManager::addBatchDownloadAudioWithProgramme(const std::shared_ptr<ZQProgramme>& programme,
                                                              qint64 start, qint64 end,
                                                              const AddCompletion& completion) {
  addBatchDownloadAudioWithProgramme(programme, nullptr, start, end, completion);
}

void ZQNewDownloadManager::addBatchDownloadAudioWithProgramme(const std::shared_ptr<ZQProgramme>& programme,
                                                              const std::shared_ptr<ZQProgrammeAudio>& entity,
                                                              qint64 start, qint64 end,
                                                              const AddCompletion& completion) {
  if (!programme) return;
  ZQList<ZQBaseModel> candidates;
  if (start == end && entity) {
    candidates.append(entity);
  } else {
    candidates = db().queryAllCouldBeDownloadAudioByEntityId(programme->pId, ZQPlayerEntityProgramme, start);
  }
  // Only the range and the number of candidates limit a programme batch; payment and restriction
  // are not looked at here.
  const qint64 n = std::max<qint64>(0, std::min(end - start + 1, qint64(candidates.size())));
  addTaskArrayForWithBelong(programme, candidates.mid(0, n), end, ZQPlayerEntityProgramme, completion);
}

// Converts each source object to a record, drops those that need no transfer, saves the rest as
// waiting, charges the quota, informs the caller and only then feeds the queue. `records` and
// `sources` grow together, so the caller hears only about objects that were really queued.
void ZQNewDownloadManager::addTaskArrayForWithBelong(const std::shared_ptr<ZQBaseModel>& belong,
                                                     const ZQList<ZQBaseModel>& downloadItems, qint64 endSection,
                                                     qint64 entryType, const AddCompletion& completion) {
  ZQList<ZQDownloadItem> records;
  ZQList<ZQBaseModel> sources;
  for (const auto& object : downloadItems) {
    std::shared_ptr<ZQDownloadItem> item;
    if (entryType == ZQPlayerEntityBook) {
      if (const auto* section = dynamic_cast<const ZQSection*>(object.get())) item = section->convertToDownloadItem();
    } else if (entryType == ZQPlayerEntityProgramme) {
      if (const auto* audio = dynamic_cast<const ZQProgrammeAudio*>(object.get())) item = audio->convertToDownloadItem();
    }
    // The item is null when the object's class does not match entryType. The section check matters
    // because section numbers can have gaps: for 3 to 5 with candidates 3, 4, 8, the count limit
    // lets all three through, and 8 is dropped here.
    if (!item || item->dSection > endSection) continue;
    item->belong = belong;
    item->entityType = entryType;
    item->downloadStatus = ZQDownloadStateWaiting;

    // Already queued or already downloaded: queuing it again would make a second record
    // whose failure could later delete the finished file.
    if (queue().downloadForTaskId(item->dId, entryType)) continue;
    if (db().queryAudioDownloadStatusWithByAudioId(item->dId, entryType) == ZQDownloadStateFinished) continue;
    const QString path = getDownAudioFilePathWithEntityId(item->dId, entryType);
    const qint64 onDisk = fileSizeWithPath(path);
    // A recorded size of 0 means the length is unknown, so it never counts as a match with what is
    // on disk.
    if (item->fileSize > 0 && onDisk == item->fileSize) {
      // The whole file is there already: record it as downloaded.
      item->downloadStatus = ZQDownloadStateFinished;
      item->downloadProgress = 1;
      item->insertDBTime = Clock::current()->nowSeconds();
      db().insertDownloadTaskToDatabaseWithDonwloadItem(*item);
      continue;
    }
    // A file longer than the recorded size cannot be a partial copy of it, so it is removed before
    // the transfer. With a size of 1000, a 400-byte file stays and a 1200-byte one goes. With a
    // recorded size of 0, any non-empty file goes.
    if (onDisk > item->fileSize) deleteLocalDamageAudioFile(item->dId, entryType);

    records.append(item);
    sources.append(object);
    item->insertDBTime = Clock::current()->nowSeconds();
    db().insertDownloadTaskToDatabaseWithDonwloadItem(*item);
    ZQUMStatistics::downloadStatisticsWithId(item->dId, entryType);
  }
  // The day's quota is spent before the caller hears back: the caller may run on another
  // thread, and a next batch asked for right after must see the quota this one used.
  if (entryType == ZQPlayerEntityBook) {
    // Only queued records are charged: with 5 left and 3 records the count becomes 2, while
    // chapters skipped as finished or already queued cost nothing.
    ZQDownloadCount::saveLeftDownloadCount(ZQDownloadCount::getLeftDownloadCount() - records.size());
  }
  if (completion) {
    // The source objects are changed in place, so the caller's list can show them as waiting
    // without reading the database again.
    for (const auto& source : sources) {
      if (auto* section = dynamic_cast<ZQSection*>(source.get())) {
        section->downloadStatus = ZQDownloadStateWaiting;
        section->downloadProgress = 0;
      } else if (auto* audio = dynamic_cast<ZQProgrammeAudio*>(source.get())) {
        audio->downloadStatus = ZQDownloadStateWaiting;
        audio->downloadProgress = 0;
      }
    }
    completion(sources);
  }
  // Runs after completion, so the caller has marked its rows as waiting before the queue is asked
  // to start them.
  queue().startBeathDownloadTaskWithArray(records);
}

// ---- Controlling ----

void ZQNewDownloadManager::continueOneDownloadMission(qint64 id, qint64 entityType) {
  // A request to continue starts with a clean slate: dropping the wait also drops its count of
  // automatic resumes, and the old failure text goes too.
  stopWaitingForHost(id, entityType);
  forgetFailure(id, entityType);
  queue().continueOneDownloadMission(id, entityType);
}

QString ZQNewDownloadManager::failureOfDownload(qint64 id, qint64 entityType) const {
  std::lock_guard lock(m_failuresMutex);
  // Gives an empty string when no failure is stored for this id and type.
  return m_failures.value({id, entityType});
}

void ZQNewDownloadManager::forgetFailure(qint64 id, qint64 entityType) {
  std::lock_guard lock(m_failuresMutex);
  m_failures.remove({id, entityType});
}

void ZQNewDownloadManager::pauseOneDownloadMissionByEntityId(qint64 id, qint64 entityType) {
  // Once the wait is dropped, a later probe cannot restart what was paused here. pauseRecord alone
  // leaves the wait in place, which giveUp relies on.
  stopWaitingForHost(id, entityType);
  pauseRecord(id, entityType);
}

void ZQNewDownloadManager::pauseRecord(qint64 id, qint64 entityType) {
  // The database is written only when the queue reports that it paused the record, so an id the
  // queue does not act on keeps its saved status.
  if (queue().pauseOneDownloadMissionByEntityId(id, entityType)) db().saveAudioStatus(id, entityType, ZQDownloadStatePaused);
}

void ZQNewDownloadManager::pauseAllDownloadMission(const std::function<void()>& completion) {
  stopWaitingForHosts();
  pauseEverything(completion);
}

// Leaves the host waits alone, unlike pauseAllDownloadMission. A pause caused by the network
// therefore still lets waiting records resume when their host answers.
void ZQNewDownloadManager::pauseEverything(const std::function<void()>& completion) {
  db().updateAllUnCompleteDownloadStatusToPause();
  queue().pauseAllDownloadMission();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDownloadManagerNotificationAutoPauseAllUncompleteMission),
                                           this);
  if (completion) completion();
}

void ZQNewDownloadManager::resumeAllDownloadMission(const std::function<void()>& completion) {
  stopWaitingForHosts();
  db().updateAllUnCompleteDownloadStatusToWait();
  queue().resumeAllDownloadMission(completion);
}

void ZQNewDownloadManager::deleteOneDownloadTask(qint64 position, const MessageCompletion& completion) {
  QString message = QStringLiteral("删除失败");
  // `message` is captured by reference and read right after the call, so this depends on the queue
  // running the callback before it returns. If no record is at that position, the failure text
  // stands.
  queue().deleteOneDownloadTask(position, [this, &message](const std::shared_ptr<ZQDownloadItem>& item) {
    if (!item) return;
    stopWaitingForHost(item->dId, item->entityType);
    deleteDownloadTMPFile(item->dId, item->entityType);
    db().updateDownloadStatusAndSetLoclPathNull(item->dId, item->entityType);
    message = QStringLiteral("删除成功");
  });
  if (completion) completion(message);
}

void ZQNewDownloadManager::deleteAllDownloadMissionCompletion(const MessageCompletion& completion) {
  stopWaitingForHosts();
  queue().deleteAllDownloadMissionCompletion([](const ZQList<ZQDownloadItem>& items) {
    for (const auto& item : items) {
      deleteDownloadTMPFile(item->dId, item->entityType);
      db().updateDownloadStatusAndSetLoclPathNull(item->dId, item->entityType);
    }
  });
  if (completion) completion(QString());
}

void ZQNewDownloadManager::recreateAllDownloadMissionsCompletion(const AddCompletion& completion) {
  dispatchBackground(QueuePriority::Default, [completion] {
    // Pausing in the database comes before the query, so the records load as paused and appending
    // them starts none of them.
    db().updateAllUnCompleteDownloadStatusToPause();
    const ZQList<ZQDownloadItem> items = db().queryAllNotDownloadCompleteAudios();
    queue().startBeathDownloadTaskWithArray(items);
    // Without Wi-Fi the restored records stay paused until something resumes them.
    if (ZQNetManager::getNetworkStatus() != ZQNetworkWiFi) return;
    if (!items.isEmpty() && items.first()->downloadStatus == ZQDownloadStatePaused) {
      const auto& first = items.first();
      db().saveAudioStatus(first->dId, first->entityType, ZQDownloadStateWaiting);
      first->downloadStatus = ZQDownloadStateWaiting;
      // The first record is already in the queue, so this call replaces it in place and runs the
      // start step, which now finds it waiting. The others stay paused.
      queue().startSingleDownloadTaskWithItem(first);
    }
    if (completion) completion(std::nullopt);
  });
}

void ZQNewDownloadManager::networkChanged() {
  // The check must come before the pause, which changes the very statuses it looks at.
  if (queue().hasWaitMission()) showTips(kNetworkChangedTip);
  pauseEverything(nullptr);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDownloadManagerNotificationAutoPauseAllUncompleteMission),
                                           this);
}

// ---- Queries ----

bool ZQNewDownloadManager::isTaskDownloading() const { return queue().isTaskDownloading(); }

qint64 ZQNewDownloadManager::downloadingTaskId() const {
  // No running transfer gives 0 here and in progress(), so 0 stands for "nothing is running".
  const auto item = queue().downloadingItem();
  return item ? item->dId : 0;
}

double ZQNewDownloadManager::progress() const {
  const auto item = queue().downloadingItem();
  return item ? item->downloadProgress : 0;
}

QString ZQNewDownloadManager::getDownloadUrlWithOriginUrl(const QString& originUrl) {
  // The recovery manager works on the original address first, and the free-flow conversion is
  // applied to its result.
  return freeFlowSourceUrl(ZQDisasterRecoveryManager::sharedManager().getDownloadUrlWithOriginUrl(originUrl));
}

void ZQNewDownloadManager::setNewUrlPath(const std::shared_ptr<ZQDownloadItem>& item, const QString& newUrl) {
  if (item) item->dSourceUrl = freeFlowSourceUrl(newUrl);
}

// ---- Queue events ----

void ZQNewDownloadManager::downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) {
  toDelegate([&](ZQNewDownloadManagerDelegate& d) { d.downloadTaskProgressValueDidChanged(id, progress, entityType); });
  db().saveAudioProgress(id, entityType, progress);
}

void ZQNewDownloadManager::changeSectionToFinishStatus(qint64 id) {
  toDelegate([&](ZQNewDownloadManagerDelegate& d) { d.changeSectionToFinishStatus(id); });
}

void ZQNewDownloadManager::changeSectionToStartDownload(qint64 id) {
  toDelegate([&](ZQNewDownloadManagerDelegate& d) { d.changeSectionToStartDownload(id); });
}

void ZQNewDownloadManager::changeSectionToPauseDownload(qint64 id) {
  toDelegate([&](ZQNewDownloadManagerDelegate& d) { d.changeSectionToPauseDownload(id); });
}

void ZQNewDownloadManager::downloadTaskWithId(qint64 id, const std::shared_ptr<const ZQError>& error) {
  toDelegate([&](ZQNewDownloadManagerDelegate& d) { d.downloadTaskWithId(id, error); });
}

void ZQNewDownloadManager::downloadTaskStatusDidChanged(qint64 id, qint64 entityType, qint64 status) {
  // A paused status must keep the failure text: giveUp stores the text and then pauses the record,
  // and the resulting status event would otherwise erase it. Any other status means the record has
  // moved on.
  if (status != ZQDownloadStatePaused) forgetFailure(id, entityType);
  // A finished audio's progress becomes 1 with its state.
  db().saveAudioStatus(id, entityType, status);
  if (status == ZQDownloadStateFinished) {
    ZQDisasterRecoveryManager::sharedManager().storeDownloadInfo();
    stopWaitingForHost(id, entityType);
  }
  sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationDownloadStateChanged),
                           QVariantMap{{QStringLiteral("sectionId"), id}, {QStringLiteral("status"), status}});
}

// Pauses a record for good and keeps the reason. The text is stored before the pause, so a
// listener reacting to the paused status can already read it. The passed item is set to paused as
// well because callers hand it back to the queue, where it replaces the record; a waiting status
// would start it again.
void ZQNewDownloadManager::giveUp(const std::shared_ptr<ZQDownloadItem>& item, const QString& message) {
  {
    std::lock_guard lock(m_failuresMutex);
    m_failures.insert({item->dId, item->entityType}, message);
  }
  db().saveAudioStatus(item->dId, item->entityType, ZQDownloadStatePaused);
  pauseRecord(item->dId, item->entityType);
  item->downloadStatus = ZQDownloadStatePaused;
  downloadTaskWithId(item->dId, ZQError::errorWithMessage(message));
}

// Used when no address came back. The item returns to the queue as paused, so the start step
// passes over it and takes the next waiting record.
void ZQNewDownloadManager::refusedWithoutAddress(const std::shared_ptr<ZQDownloadItem>& item) {
  downloadTaskWithId(item->dId, ZQError::errorWithMessage(kUnboughtChapter));
  pauseRecord(item->dId, item->entityType);
  item->downloadStatus = ZQDownloadStatePaused;
  queue().startSingleDownloadTaskWithItem(item);
}

void ZQNewDownloadManager::downloadTaskUrlInvalid(const std::shared_ptr<ZQDownloadItem>& item) {
  // Only a record in status 5 is handled. The queue's start step stops at such a record, so each
  // way out below gives it another status and calls the start step again; otherwise the records
  // behind it would stay blocked.
  if (!item || item->downloadStatus != ZQDownloadStateRenewingUrl) return;
  if (item->entityType != ZQPlayerEntityBook) {
    // The chapter-address request knows only chapters: a programme audio cannot get a new
    // address there, so it is paused with an error and the queue goes on.
    giveUp(item, kNetworkError);
    queue().startSingleDownloadTaskWithItem(item);
    return;
  }
  auto api = ZQSectionPathApi::initWithBookId(item->dEntityId, 0, {item->dId});
  api->startWithProcessedCompletionBlockWithSuccess(
      [this, item](ZQRequest& request) {
        const auto* answer = dynamic_cast<ZQSectionPathApi*>(&request);
        // The path stays empty when the answer has another type, has no list, has an empty list or
        // has a null first entry. All of these end in the same refusal.
        QString path;
        if (answer && answer->sectionPaths && !answer->sectionPaths->isEmpty() && answer->sectionPaths->first()) {
          path = answer->sectionPaths->first()->path;
        }
        if (path.isEmpty()) {
          refusedWithoutAddress(item);
          return;
        }
        item->downloadStatus = ZQDownloadStateWaiting;
        setNewUrlPath(item, path);
        queue().startSingleDownloadTaskWithItem(item);
      },
      [this, item](ZQRequest& request) {
        downloadTaskWithId(item->dId, request.error() ? request.error() : ZQError::defaultNetworkError());
        refusedWithoutAddress(item);
      });
}

// Sorts a failed transfer by its code. Write failures and incomplete files are final, -1 depends
// on whether there is a network, and any other code gets another try only if the recovery strategy
// covers it and a replacement host is ready.
void ZQNewDownloadManager::downloadTaskDisasterRecovery(const std::shared_ptr<ZQDownloadItem>& item, qint64 code) {
  if (!item) return;
  if (code == kDownloadWriteFailedCode || code == kDownloadShortFileCode) {
    // The file could not be written, or the service's file is not whole: no other host
    // would help, and the user is told which it was.
    deleteLocalDamageAudioFile(item->dId, item->entityType);
    giveUp(item, code == kDownloadWriteFailedCode ? kCannotWriteFile : kIncompleteFile);
    queue().startSingleDownloadTaskWithItem(item);
    return;
  }
  if (code == -1) {
    if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
      // With no network no other record could run either, so everything is paused and the start
      // step is not called.
      pauseEverything([] {});
    } else {
      downloadTaskErrorDisasterRecovery(item);
    }
    return;
  }
  auto& recovery = ZQDisasterRecoveryManager::sharedManager();
  deleteLocalDamageAudioFile(item->dId, item->entityType);
  bool retry = false;
  // Negative codes are raised to 0 before the unsigned cast; -2 would otherwise become a huge
  // number.
  if (recovery.isInStrategyForStatusCode(static_cast<quint64>(std::max<qint64>(code, 0)))) {
    recovery.refreshReadyDomainOrIps();
    retry = recovery.hasReadyDomainOrIps();
  }
  if (retry) {
    // The status goes to the database and to the item, since the queue takes its own copy of the
    // status from the item passed at the end.
    db().saveAudioStatus(item->dId, item->entityType, ZQDownloadStateWaiting);
    item->downloadStatus = ZQDownloadStateWaiting;
  } else {
    giveUp(item, kNetworkError);
    recovery.clearRecoveryInfo();
  }
  queue().startSingleDownloadTaskWithItem(item);
}

// Reached when the network is up but the transfer failed with -1. Unlike the status-code path, it
// asks for replacement hosts without consulting the strategy, and a record that has to be given up
// is also left to wait for its host.
void ZQNewDownloadManager::downloadTaskErrorDisasterRecovery(const std::shared_ptr<ZQDownloadItem>& item) {
  if (!item) return;
  auto& recovery = ZQDisasterRecoveryManager::sharedManager();
  deleteLocalDamageAudioFile(item->dId, item->entityType);
  recovery.refreshReadyDomainOrIps();
  if (recovery.hasReadyDomainOrIps()) {
    db().saveAudioStatus(item->dId, item->entityType, ZQDownloadStateWaiting);
    item->downloadStatus = ZQDownloadStateWaiting;
  } else {
    recovery.clearRecoveryInfo();
    giveUp(item, kNetworkError);
    // The network is up and no other host is known: the service could not be reached.
    waitForHost(item);
  }
  queue().startSingleDownloadTaskWithItem(item);
}

// ---- Waiting for a host that could not be reached ----

bool ZQNewDownloadManager::isWaitingForItsHost(qint64 id, qint64 entityType) const {
  std::lock_guard lock(m_hostWaitsMutex);
  return m_hostWaits.contains({id, entityType});
}

void ZQNewDownloadManager::waitForHost(const std::shared_ptr<ZQDownloadItem>& item) {
  {
    std::lock_guard lock(m_hostWaitsMutex);
    // Creates the entry on the first failure and finds the existing one on later failures, so
    // `resumes` adds up over repeated breaks. The reference is invalid once the entry is removed,
    // hence the immediate return below.
    HostWait& wait = m_hostWaits[{item->dId, item->entityType}];
    // Broken off again each time it went on: the file's own fault, left to the user.
    if (wait.resumes >= kMostResumes) {
      m_hostWaits.remove({item->dId, item->entityType});
      return;
    }
    wait.url = item->dSourceUrl;
  }
  scheduleHostProbe();
}

void ZQNewDownloadManager::stopWaitingForHost(qint64 id, qint64 entityType) {
  std::lock_guard lock(m_hostWaitsMutex);
  m_hostWaits.remove({id, entityType});
}

void ZQNewDownloadManager::stopWaitingForHosts() {
  std::lock_guard lock(m_hostWaitsMutex);
  m_hostWaits.clear();
}

void ZQNewDownloadManager::scheduleHostProbe() {
  // At most one probe exists at a time, either as a pending timer or as a request in flight. One
  // probe serves all waiting records.
  if (m_probing || m_probeTimer.isValid()) return;
  m_probeTimer = dispatchAfter(m_probeDelayMs, [this] {
    // The handle is cleared before probing; otherwise scheduleHostProbe would take the fired timer
    // for a pending one and refuse to set the next.
    m_probeTimer = DispatchHandle();
    probeHost();
  });
}

// Drops waits that no longer apply, then asks one host whether it answers. The address comes from
// the first entry still paused that has one, and a reply resumes all the waiting records, not just
// that one.
void ZQNewDownloadManager::probeHost() {
  QString url;
  {
    std::lock_guard lock(m_hostWaitsMutex);
    // Only what is still paused in the queue waits (a record the queue no longer holds, or
    // one that runs again, does not).
    for (auto it = m_hostWaits.begin(); it != m_hostWaits.end();) {
      if (queue().downloadStatusForTaskId(it.key().first, it.key().second) != ZQDownloadStatePaused) {
        it = m_hostWaits.erase(it);
      } else {
        if (url.isEmpty()) url = it->url;
        ++it;
      }
    }
  }
  if (url.isEmpty()) {
    // Nothing is left to wait for, so probing stops and the delay goes back to its start for the
    // next failure.
    m_probeDelayMs = kFirstProbeMs;
    return;
  }
  auto later = [this] {
    // The delay doubles after each probe without a reply: from d to 2d, then 4d, up to
    // kLastProbeMs.
    m_probeDelayMs = std::min(m_probeDelayMs * 2, kLastProbeMs);
    scheduleHostProbe();
  };
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) return later();
  HttpRequest request;
  request.path = freeFlowSourceUrl(url);
  // HEAD is enough, since only the fact of a reply matters and not the file. The cache is bypassed
  // because a stored reply would say nothing about the host now.
  request.method = HttpMethod::Head;
  request.timeoutMs = 5000;
  request.cachePolicy = CachePolicy::ReloadIgnoringCache;
  request.jsonMode = JsonMode::None;
  request.useCookies = false;
  m_probing = true;
  // Any reply at all, whatever its status, says that the host answers again.
  auto answered = [this] {
    m_probing = false;
    m_probeDelayMs = kFirstProbeMs;
    resumeDownloadsWaitingForHost();
  };
  HttpClient::shared().start(
      request, [answered](const HttpOperation&, const HttpResponse&) { answered(); },
      [this, answered, later](const HttpOperation& operation, const NetError&) {
        // An error can still carry a reply: a 404 has a status above 0 and counts as an answer.
        // Without a status nothing came back, and the next probe is scheduled.
        if (operation.response().status > 0) return answered();
        m_probing = false;
        later();
      });
}

// Picks the paused waits under the lock and resumes them after releasing it. The entries stay in
// the map with their count raised by one, so a record that breaks off again meets the limit in
// waitForHost.
void ZQNewDownloadManager::resumeDownloadsWaitingForHost() {
  QList<QPair<qint64, qint64>> resumed;
  {
    std::lock_guard lock(m_hostWaitsMutex);
    for (auto it = m_hostWaits.begin(); it != m_hostWaits.end(); ++it) {
      if (queue().downloadStatusForTaskId(it.key().first, it.key().second) != ZQDownloadStatePaused) continue;
      ++it->resumes;
      resumed.append(it.key());
    }
  }
  if (resumed.isEmpty()) return;
  for (const auto& [id, entityType] : resumed) {
    db().saveAudioStatus(id, entityType, ZQDownloadStateWaiting);
    // Goes straight to the queue, because this class's own continueOneDownloadMission would remove
    // the wait and its count, and the limit on resumes would never be reached.
    queue().continueOneDownloadMission(id, entityType);
  }
  // The lists show them waiting again.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDownloadManagerNotificationAutoResumeAllUnCompleteMission),
                                           this);
}

}  // namespace zq
