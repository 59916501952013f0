#pragma once
// The ordered list of unfinished downloads, transferred one at a time. It starts the first
// waiting record when nothing is in flight, keeps the records' statuses in step with the
// transfer engine's events, reports progress once a second, and tells its delegate (the
// download manager) about every start, pause, finish and failure. It writes nothing to
// disk itself.
//
// Record statuses: 0 not queued, 1 waiting, 2 downloading, 3 paused, 4 finished,
// 5 waiting for a new file address. Records are matched by id and entity type together
// (a chapter and a programme audio may share an id).
//
// Threads: the main thread, and a background thread at launch; every access to the list
// is under one (re-entrant) lock. The engine's events and every delegate call arrive on
// the main thread.
#include "download/ZQDownloadTask.h"
#include "models/ZQBaseModel.h"

#include <QObject>
#include <functional>
#include <memory>
#include <mutex>

namespace zq {

class ZQDownloadItem;
class ZQDownloadModel;
class ZQNewDownloadManagerDelegate;
class Timer;

class ZQDownloader : public QObject, public ZQDownloadDelegate {
 public:
  static ZQDownloader& sharedDownloadManager();

  ZQList<ZQDownloadItem> taskArray() const;
  void setDelegate(ZQNewDownloadManagerDelegate* delegate);
  ZQNewDownloadManagerDelegate* delegate() const;

  // Replaces the record with the same id and entity type in place, or appends it; then
  // the start step.
  void startSingleDownloadTaskWithItem(const std::shared_ptr<ZQDownloadItem>& item);
  // Appends all in order; then the start step.
  void startBeathDownloadTaskWithArray(const ZQList<ZQDownloadItem>& items);
  // Removes the record at `position` (the row of the downloading list), stopping and
  // forgetting its transfer in any state; `completion` gets it (nullptr when there is no
  // record there). When its transfer was running, the next waiting record starts.
  void deleteOneDownloadTask(qint64 position, const std::function<void(std::shared_ptr<ZQDownloadItem>)>& completion);
  void deleteAllDownloadMissionCompletion(const std::function<void(ZQList<ZQDownloadItem>)>& completion);
  void resumeAllDownloadMission(const std::function<void()>& completion);
  void pauseAllDownloadMission();
  bool pauseOneDownloadMissionByEntityId(qint64 id, qint64 entityType);
  void continueOneDownloadMission(qint64 id, qint64 entityType);
  void checkIsDownloadMissionNeedToBeAutoDownloaded();
  bool hasWaitMission() const;
  bool isTaskDownloading() const;
  // The record of the running transfer, made from its job; nullptr when none runs.
  std::shared_ptr<ZQDownloadItem> downloadingItem() const;
  qint64 arrayIndexOfExecutingTask() const;

  std::shared_ptr<ZQDownloadItem> downloadForTaskId(qint64 id, qint64 entityType) const;
  qint64 downloadStatusForTaskId(qint64 id, qint64 entityType) const;
  void setTaskDownloadState(qint64 status, qint64 id, qint64 entityType);
  void updateDownlaodInfoForTask(qint64 id, qint64 entityType, qint64 status, double progress);

  void createUpdateProgressTimer();
  void stopUpdateProgressTimer();
  bool hasUpdateProgressTimer() const;
  // The timer's work, run once a second.
  void updateProgress();

  // The start step: starts the first waiting record unless a transfer is in flight.
  // YES when it started one, or stopped at a record waiting for a new address.
  bool createTaskAndAddToOperationQueue();

  // Engine events.
  void downloadWithTaskModel(const std::shared_ptr<ZQDownloadModel>& model, double progress) override;
  void downloadWithTaskModelDidChangeState(const std::shared_ptr<ZQDownloadModel>& model, qint64 state) override;

  // Empties the list and stops the timer (tests).
  void reset();

 private:
  ZQDownloader();
  void startEvent(const std::shared_ptr<ZQDownloadModel>& model);
  void finishEvent(const std::shared_ptr<ZQDownloadModel>& model);
  void pauseEvent(const std::shared_ptr<ZQDownloadModel>& model);
  void errorEvent(const std::shared_ptr<ZQDownloadModel>& model);
  void removeFinishedTask(qint64 id, qint64 entityType);
  qsizetype indexOf(qint64 id, qint64 entityType) const;
  bool jobInFlight() const;
  void postAllLater(std::function<void(ZQNewDownloadManagerDelegate&)> call);
  void callDelegate(const std::function<void(ZQNewDownloadManagerDelegate&)>& call);

  mutable std::recursive_mutex m_mutex;
  ZQList<ZQDownloadItem> m_taskArray;
  ZQNewDownloadManagerDelegate* m_delegate = nullptr;
  std::shared_ptr<Timer> m_updateProgressTimer;  // main thread only
  qint64 m_arrayIndexOfExecutingTask = 0;
  std::shared_ptr<ZQDownloadModel> m_downloadingModel;
};

}  // namespace zq
