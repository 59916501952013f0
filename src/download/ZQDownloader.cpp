/*
 * Works through a list of download records one transfer at a time.
 * createTaskAndAddToOperationQueue hands the first waiting record to the engine as a job; the
 * engine's state reports come back through downloadWithTaskModelDidChangeState, and the event
 * handlers tell the delegate, drop a finished record and pick the next. Job and record are matched
 * by the id and entity type read back from the task id. A recursive mutex guards the list, the
 * index and the current job, while the progress timer is changed on the main thread only.
 */
#include "download/ZQDownloader.h"

#include "download/DownloadFiles.h"
#include "download/DownloadLog.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDownloadModel.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ZQNewDownloadManagerDelegate.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQDownloadState.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"

namespace zq {

namespace {
constexpr qint64 kProgressIntervalMs = 1000;
}

ZQDownloader& ZQDownloader::sharedDownloadManager() {
  static ZQDownloader* const queue = new ZQDownloader();  // never released
  return *queue;
}

// Events reach the queue only once it has been created, since the engine learns its delegate here.
ZQDownloader::ZQDownloader() { ZQDownloadTask::shareManager().setDelegate(this); }

ZQList<ZQDownloadItem> ZQDownloader::taskArray() const {
  std::lock_guard lock(m_mutex);
  return m_taskArray;
}

void ZQDownloader::setDelegate(ZQNewDownloadManagerDelegate* delegate) {
  std::lock_guard lock(m_mutex);
  m_delegate = delegate;
}

ZQNewDownloadManagerDelegate* ZQDownloader::delegate() const {
  std::lock_guard lock(m_mutex);
  return m_delegate;
}

void ZQDownloader::callDelegate(const std::function<void(ZQNewDownloadManagerDelegate&)>& call) {
  if (auto* d = delegate()) call(*d);
}

void ZQDownloader::postAllLater(std::function<void(ZQNewDownloadManagerDelegate&)> call) {
  dispatchMain([this, call = std::move(call)] { callDelegate(call); });
}

// The id alone does not identify a record; the entity type has to match as well. Callers often
// hold the mutex already, which is why it has to stay recursive.
qsizetype ZQDownloader::indexOf(qint64 id, qint64 entityType) const {
  std::lock_guard lock(m_mutex);
  for (qsizetype i = 0; i < m_taskArray.size(); ++i) {
    if (m_taskArray[i]->dId == id && m_taskArray[i]->entityType == entityType) return i;
  }
  return -1;
}

std::shared_ptr<ZQDownloadItem> ZQDownloader::downloadForTaskId(qint64 id, qint64 entityType) const {
  std::lock_guard lock(m_mutex);
  const qsizetype i = indexOf(id, entityType);
  return i >= 0 ? m_taskArray[i] : nullptr;
}

qint64 ZQDownloader::downloadStatusForTaskId(qint64 id, qint64 entityType) const {
  const auto item = downloadForTaskId(id, entityType);
  return item ? item->downloadStatus : ZQDownloadStateNone;
}

void ZQDownloader::setTaskDownloadState(qint64 status, qint64 id, qint64 entityType) {
  std::lock_guard lock(m_mutex);
  if (const auto item = downloadForTaskId(id, entityType)) item->downloadStatus = status;
}

void ZQDownloader::updateDownlaodInfoForTask(qint64 id, qint64 entityType, qint64 status, double progress) {
  std::lock_guard lock(m_mutex);
  if (const auto item = downloadForTaskId(id, entityType)) {
    item->downloadStatus = status;
    item->downloadProgress = progress;
  }
}

// Asks the engine and not m_downloadingModel, which is set only once a reply has arrived; a job
// still connecting counts as in flight.
bool ZQDownloader::jobInFlight() const { return !ZQDownloadTask::shareManager().downloadingModels().isEmpty(); }

void ZQDownloader::startSingleDownloadTaskWithItem(const std::shared_ptr<ZQDownloadItem>& item) {
  if (!item) return;
  {
    std::lock_guard lock(m_mutex);
    const qsizetype i = indexOf(item->dId, item->entityType);
    if (i >= 0) {
      // A record with the same id and type is replaced where it stands, so it keeps its turn and
      // is not listed twice.
      m_taskArray[i] = item;
    } else {
      m_taskArray.append(item);
    }
    createTaskAndAddToOperationQueue();
  }
}

void ZQDownloader::startBeathDownloadTaskWithArray(const ZQList<ZQDownloadItem>& items) {
  if (items.isEmpty()) return;
  std::lock_guard lock(m_mutex);
  for (const auto& item : items) {
    if (item) m_taskArray.append(item);
  }
  createTaskAndAddToOperationQueue();
}

// Starts the first waiting record in list order if nothing is in flight. True means the queue is
// occupied, not necessarily that a transfer began: with records paused, waiting, waiting the
// second one starts; with renewing, waiting the scan stops at the first, nothing starts and the
// result is still true, so the later record has to wait for the new address.
bool ZQDownloader::createTaskAndAddToOperationQueue() {
  std::lock_guard lock(m_mutex);
  if (m_taskArray.isEmpty() || jobInFlight()) return false;
  for (qsizetype i = 0; i < m_taskArray.size(); ++i) {
    const auto& item = m_taskArray[i];
    if (item->downloadStatus == ZQDownloadStateRenewingUrl) {
      m_arrayIndexOfExecutingTask = i;
      return true;
    }
    if (item->downloadStatus != ZQDownloadStateWaiting) continue;
    const QString url = ZQNewDownloadManager::getDownloadUrlWithOriginUrl(item->dSourceUrl);
    const QString file = getDownAudioFilePathWithEntityId(item->dId, item->entityType);
    auto job = ZQDownloadModel::initWithString(url, file);
    // The task id has to be set before the start: the engine files the job under it, and the event
    // handlers decode id and entity type from it.
    job->setTaskId(item->getTaskId());
    item->downloadStatus = ZQDownloadStateDownloading;
    m_arrayIndexOfExecutingTask = i;
    ZQDownloadTask::shareManager().startWithDownloadModel(job);
    return true;
  }
  return false;
}

// A position outside the list removes nothing, yet completion still runs, with null. The engine
// reports no state for a deleted job, so the timer and the next start are handled here; deleting a
// record without a job leaves a running transfer and its timer alone.
void ZQDownloader::deleteOneDownloadTask(qint64 position,
                                         const std::function<void(std::shared_ptr<ZQDownloadItem>)>& completion) {
  std::shared_ptr<ZQDownloadItem> item;
  bool wasRunning = false;
  {
    std::lock_guard lock(m_mutex);
    if (position >= 0 && position < m_taskArray.size()) item = m_taskArray[position];
    if (item) {
      auto& engine = ZQDownloadTask::shareManager();
      if (const auto job = engine.downLoadingModelForTaskId(item->getTaskId())) {
        wasRunning = true;
        engine.deleteTaskWithDownloadModel(job);
        if (m_downloadingModel == job) m_downloadingModel.reset();
      }
      m_taskArray.removeAt(position);
    }
  }
  if (wasRunning) stopUpdateProgressTimer();
  if (completion) completion(item);
  // Its transfer is gone without an end event: go on with the next waiting record.
  if (wasRunning) createTaskAndAddToOperationQueue();
}

void ZQDownloader::deleteAllDownloadMissionCompletion(const std::function<void(ZQList<ZQDownloadItem>)>& completion) {
  ZQList<ZQDownloadItem> removed;
  {
    std::lock_guard lock(m_mutex);
    auto& engine = ZQDownloadTask::shareManager();
    for (const auto& item : m_taskArray) {
      if (const auto job = engine.downLoadingModelForTaskId(item->getTaskId())) engine.deleteTaskWithDownloadModel(job);
    }
    // Covers a current job whose record is no longer in the list; one deleted in the loop above
    // has no task left to cancel.
    if (m_downloadingModel) engine.deleteTaskWithDownloadModel(m_downloadingModel);
    m_downloadingModel.reset();
    removed = m_taskArray;
    m_taskArray.clear();
  }
  stopUpdateProgressTimer();
  if (completion) completion(removed);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllUncompleteMission), this);
}

void ZQDownloader::resumeAllDownloadMission(const std::function<void()>& completion) {
  {
    std::lock_guard lock(m_mutex);
    for (const auto& item : m_taskArray) item->downloadStatus = ZQDownloadStateWaiting;
  }
  if (completion) completion();
  checkIsDownloadMissionNeedToBeAutoDownloaded();
}

void ZQDownloader::pauseAllDownloadMission() {
  {
    std::lock_guard lock(m_mutex);
    // Every job in flight, also one whose reply has not arrived yet.
    auto& engine = ZQDownloadTask::shareManager();
    for (const auto& job : engine.downloadingModels()) engine.suspendWithDownloadModel(job);
    // All records are marked paused before the lock is released, so when the suspended reports
    // arrive pauseEvent finds no waiting record and starts none.
    for (const auto& item : m_taskArray) item->downloadStatus = ZQDownloadStatePaused;
  }
  stopUpdateProgressTimer();
}

// With a running job the engine reports the suspension later and pauseEvent informs the delegate;
// without a job no report would come, so the delegate is called here. False means the record is
// not in the list.
bool ZQDownloader::pauseOneDownloadMissionByEntityId(qint64 id, qint64 entityType) {
  std::shared_ptr<ZQDownloadItem> item = downloadForTaskId(id, entityType);
  if (!item) return false;
  const auto job = ZQDownloadTask::shareManager().downLoadingModelForTaskId(item->getTaskId());
  const double progress = job ? job->progress() : 0;
  if (job) ZQDownloadTask::shareManager().suspendWithDownloadModel(job);
  updateDownlaodInfoForTask(id, entityType, 3, progress);
  if (!job) {
    // Only when nothing else is being transferred: the running one keeps its reports.
    if (!jobInFlight()) stopUpdateProgressTimer();
    callDelegate([id](ZQNewDownloadManagerDelegate& d) { d.changeSectionToPauseDownload(id); });
  }
  return true;
}

// A record that is already downloading is left alone. Others become waiting and start now only if
// nothing is in flight; otherwise their turn comes by list position.
void ZQDownloader::continueOneDownloadMission(qint64 id, qint64 entityType) {
  std::lock_guard lock(m_mutex);
  const auto item = downloadForTaskId(id, entityType);
  if (!item || item->downloadStatus == ZQDownloadStateDownloading) return;
  item->downloadStatus = ZQDownloadStateWaiting;
  createTaskAndAddToOperationQueue();
}

void ZQDownloader::checkIsDownloadMissionNeedToBeAutoDownloaded() {
  if (createTaskAndAddToOperationQueue()) {
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(ZQDownloadManagerNotificationAutoResumeAllUnCompleteMission), this);
  }
}

bool ZQDownloader::hasWaitMission() const {
  std::lock_guard lock(m_mutex);
  for (const auto& item : m_taskArray) {
    if (item->downloadStatus == ZQDownloadStateWaiting) return true;
  }
  return false;
}

// True while any record is listed, even when all are paused, so it tells of unfinished work rather
// than of a running transfer.
bool ZQDownloader::isTaskDownloading() const {
  std::lock_guard lock(m_mutex);
  return !m_taskArray.isEmpty() || jobInFlight();
}

std::shared_ptr<ZQDownloadItem> ZQDownloader::downloadingItem() const {
  std::lock_guard lock(m_mutex);
  return m_downloadingModel ? m_downloadingModel->convertToDownloadItem() : nullptr;
}

qint64 ZQDownloader::arrayIndexOfExecutingTask() const {
  std::lock_guard lock(m_mutex);
  return m_arrayIndexOfExecutingTask;
}

// The timer pointer has no lock; it is changed on the main thread alone, and calls from other
// threads are sent there. A timer that already exists is kept, so repeated start events do not add
// a second one.
void ZQDownloader::createUpdateProgressTimer() {
  if (!isMainThread()) {
    dispatchMain([this] { createUpdateProgressTimer(); });
    return;
  }
  if (m_updateProgressTimer) return;
  m_updateProgressTimer =
      Timer::scheduled(kProgressIntervalMs, true, [this](Timer&) { updateProgress(); }, TimerMode::Default);
}

void ZQDownloader::stopUpdateProgressTimer() {
  if (!isMainThread()) {
    dispatchMain([this] { stopUpdateProgressTimer(); });
    return;
  }
  if (m_updateProgressTimer) m_updateProgressTimer->invalidate();
  m_updateProgressTimer.reset();
}

bool ZQDownloader::hasUpdateProgressTimer() const { return m_updateProgressTimer != nullptr; }

void ZQDownloader::updateProgress() {
  std::shared_ptr<ZQDownloadModel> job;
  {
    std::lock_guard lock(m_mutex);
    job = m_downloadingModel;
    const double progress = job ? job->progress() : 0;
    // The index can outlive its record: after the only record is removed it is still 0 while the
    // list is empty.
    if (m_arrayIndexOfExecutingTask >= 0 && m_arrayIndexOfExecutingTask < m_taskArray.size()) {
      m_taskArray[m_arrayIndexOfExecutingTask]->downloadProgress = progress;
    }
  }
  if (job) {
    const auto item = ZQDownloadItem::downloadWithTaskId(job->taskId());
    const double progress = job->progress();
    callDelegate([&](ZQNewDownloadManagerDelegate& d) {
      d.downloadTaskProgressValueDidChanged(item->dId, progress, item->entityType);
    });
  }
}

void ZQDownloader::downloadWithTaskModel(const std::shared_ptr<ZQDownloadModel>&, double) {
  // The engine keeps the number on the job; the timer reads it once a second.
}

void ZQDownloader::downloadWithTaskModelDidChangeState(const std::shared_ptr<ZQDownloadModel>& model, qint64 state) {
  switch (state) {
    case ZQDownloadModel::Running: startEvent(model); break;
    case ZQDownloadModel::Suspended: pauseEvent(model); break;
    case ZQDownloadModel::Finished: finishEvent(model); break;
    case ZQDownloadModel::Failed: errorEvent(model); break;
    default: break;
  }
}

void ZQDownloader::startEvent(const std::shared_ptr<ZQDownloadModel>& model) {
  {
    std::lock_guard lock(m_mutex);
    m_downloadingModel = model;
  }
  const auto item = ZQDownloadItem::downloadWithTaskId(model->taskId());
  const qint64 id = item->dId;
  postAllLater([id](ZQNewDownloadManagerDelegate& d) { d.changeSectionToStartDownload(id); });
  createUpdateProgressTimer();
  callDelegate([&](ZQNewDownloadManagerDelegate& d) { d.downloadTaskStatusDidChanged(id, item->entityType, ZQDownloadStateDownloading); });
}

namespace {

// Whether the job's file holds the whole file: the length the reply announced and, where
// the record knows it, the record's size. A 416 counts only with the total it names.
bool fileIsWhole(const ZQDownloadModel& model, const ZQDownloadItem* item) {
  // Traced: 800 on disk against 1000 announced is not whole; 1000 against 1000 is, unless the
  // record gives another size. A record that is missing or has no size is not consulted.
  const qint64 onDisk = fileSizeWithPath(model.savePath());
  const qint64 announced = model.completeLength();
  if (onDisk <= 0) return false;
  // Without an announced length a 200 or 206 passes here and only the record's size is left to
  // judge it, while a 416 fails.
  if (announced >= 0 ? onDisk != announced : model.statusCode() == 416) return false;
  return !item || item->fileSize <= 0 || onDisk == item->fileSize;
}

}  // namespace

// Sorts a job that the engine calls finished by its status. A 200 or 206 must also leave a whole
// file; a 401 or an empty address asks for a new address; other codes go to the delegate's
// recovery call. Only the success branch removes the record and starts the next.
void ZQDownloader::finishEvent(const std::shared_ptr<ZQDownloadModel>& model) {
  const auto decoded = ZQDownloadItem::downloadWithTaskId(model->taskId());
  const qint64 id = decoded->dId;
  const qint64 type = decoded->entityType;
  const int status = model->statusCode();
  bool empty = false;
  {
    std::lock_guard lock(m_mutex);
    // Compared first, since a newer job may already have become the current one and must keep its
    // place.
    if (m_downloadingModel == model) m_downloadingModel.reset();
  }
  const auto item = downloadForTaskId(id, type);
  const bool transferred = status == 200 || status == 206;
  // A 416 naming exactly the size on disk: the file was whole already (the last run ended
  // after its last byte but before recording it).
  const bool alreadyWhole = status == 416 && fileIsWhole(*model, item.get());
  if (transferred && !fileIsWhole(*model, item.get())) {
    // Never a finished chapter. All the reply announced arrived, yet it is not the size
    // the record gives: the service's file is broken. Anything else is a transfer cut short.
    const qint64 onDisk = fileSizeWithPath(model->savePath());
    // Traced: 1000 announced and 1000 on disk against 1200 in the record gives the short-file
    // code. With no length announced the same sizes give -1.
    const bool brokenFile = onDisk > 0 && onDisk == model->completeLength() && item && item->fileSize > 0;
    qCWarning(lcDownload) << "download" << id << "ended with" << onDisk << "bytes, short of" << model->completeLength()
                          << "/" << (item ? item->fileSize : -1);
    const qint64 code = brokenFile ? kDownloadShortFileCode : -1;
    callDelegate([&](ZQNewDownloadManagerDelegate& d) { d.downloadTaskDisasterRecovery(item, code); });
    return;
  }
  if (transferred || alreadyWhole) {
    callDelegate([&](ZQNewDownloadManagerDelegate& d) { d.downloadTaskStatusDidChanged(id, type, ZQDownloadStateFinished); });
    postAllLater([id](ZQNewDownloadManagerDelegate& d) { d.changeSectionToFinishStatus(id); });
    // Removed after the delegate heard of the finish, so it can still look the record up during
    // that call, and before the next start.
    removeFinishedTask(id, type);
    if (!createTaskAndAddToOperationQueue()) stopUpdateProgressTimer();
  } else if (status == 401 || model->downloadUrl().isEmpty()) {
    // This state makes createTaskAndAddToOperationQueue stop at the record, which holds back those
    // behind it until the status changes.
    setTaskDownloadState(ZQDownloadStateRenewingUrl, id, type);
    postAllLater([this, id, type](ZQNewDownloadManagerDelegate& d) { d.downloadTaskUrlInvalid(downloadForTaskId(id, type)); });
  } else {
    postAllLater([item, status](ZQNewDownloadManagerDelegate& d) { d.downloadTaskDisasterRecovery(item, status); });
  }
  {
    std::lock_guard lock(m_mutex);
    empty = m_taskArray.isEmpty();
  }
  if (empty) NotificationCenter::defaultCenter().post(QString::fromLatin1(ZQDownloadManagerNotificationEndDownload), this);
}

void ZQDownloader::pauseEvent(const std::shared_ptr<ZQDownloadModel>& model) {
  const auto item = ZQDownloadItem::downloadWithTaskId(model->taskId());
  {
    std::lock_guard lock(m_mutex);
    if (m_downloadingModel == model) m_downloadingModel.reset();
    if (!createTaskAndAddToOperationQueue()) stopUpdateProgressTimer();
  }
  const qint64 id = item->dId;
  postAllLater([id](ZQNewDownloadManagerDelegate& d) { d.changeSectionToPauseDownload(id); });
  callDelegate([&](ZQNewDownloadManagerDelegate& d) { d.downloadTaskStatusDidChanged(id, item->entityType, ZQDownloadStatePaused); });
}

// Leaves the record in the list and starts nothing; the delegate gets the record, or null if it
// has gone, and a code that tells a failed write from a failed transfer.
void ZQDownloader::errorEvent(const std::shared_ptr<ZQDownloadModel>& model) {
  const auto decoded = ZQDownloadItem::downloadWithTaskId(model->taskId());
  {
    std::lock_guard lock(m_mutex);
    if (m_downloadingModel == model) m_downloadingModel.reset();
  }
  const auto item = downloadForTaskId(decoded->dId, decoded->entityType);
  const qint64 code = model->writeFailed() ? kDownloadWriteFailedCode : -1;
  callDelegate([&](ZQNewDownloadManagerDelegate& d) { d.downloadTaskDisasterRecovery(item, code); });
}

void ZQDownloader::removeFinishedTask(qint64 id, qint64 entityType) {
  std::lock_guard lock(m_mutex);
  const qsizetype i = indexOf(id, entityType);
  if (i >= 0) m_taskArray.removeAt(i);
}

// Clears the queue's side only; jobs in the engine go on unless its own reset() is called too.
void ZQDownloader::reset() {
  {
    std::lock_guard lock(m_mutex);
    m_taskArray.clear();
    m_downloadingModel.reset();
    m_arrayIndexOfExecutingTask = 0;
  }
  stopUpdateProgressTimer();
}

}  // namespace zq
