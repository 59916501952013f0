#pragma once
// The one entry point of downloads. It turns chapters and programme audios into download
// records, writes them into the Download table, charges chapters against the daily quota
// and hands the records to the queue (ZQDownloader). As the queue's delegate it writes
// every status and progress change to the database, posts the download notifications,
// passes the events on to its own delegate (the download screen while it is visible), and
// handles the failures: a refused file address (a fresh one from the chapter-address
// request), a failing host (fail-over to a backup host), a lost network (pause all) and a
// file that cannot be written (the record is paused with an error).
#include "download/ZQNewDownloadManagerDelegate.h"
#include "models/ZQBaseModel.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace zq {

class ZQBook;
class ZQSection;
class ZQProgramme;
class ZQProgrammeAudio;
class ZQDownloadItem;

class ZQNewDownloadManager : public QObject, public ZQNewDownloadManagerDelegate {
 public:
  // The sources that were queued, or none when nothing could be queued.
  using AddCompletion = std::function<void(const std::optional<ZQList<ZQBaseModel>>&)>;
  using MessageCompletion = std::function<void(const QString&)>;

  static ZQNewDownloadManager& sharedDownloadManager();

  void setDelegate(ZQNewDownloadManagerDelegate* delegate);
  ZQNewDownloadManagerDelegate* delegate() const;
  // Shows a short tip to the user; the screen layer registers it at start-up.
  static void setTipsPresenter(std::function<void(const QString&)> presenter);

  // ---- Adding ----
  void addNewOneDownloadMissionWithBook(const std::shared_ptr<ZQBook>& book, const std::shared_ptr<ZQSection>& section,
                                        const AddCompletion& completion);
  void addNewBatchDownloadMissionWithBook(const std::shared_ptr<ZQBook>& book, qint64 start, qint64 end,
                                          const AddCompletion& completion);
  void addNewBatchDownloadMissionWithBook(const std::shared_ptr<ZQBook>& book, const std::shared_ptr<ZQSection>& entity,
                                          qint64 start, qint64 end, const AddCompletion& completion);
  void addOneDownloadMissionWithProgramme(const std::shared_ptr<ZQProgramme>& programme,
                                          const std::shared_ptr<ZQProgrammeAudio>& audio, const AddCompletion& completion);
  void addBatchDownloadAudioWithProgramme(const std::shared_ptr<ZQProgramme>& programme, qint64 start, qint64 end,
                                          const AddCompletion& completion);
  void addBatchDownloadAudioWithProgramme(const std::shared_ptr<ZQProgramme>& programme,
                                          const std::shared_ptr<ZQProgrammeAudio>& entity, qint64 start, qint64 end,
                                          const AddCompletion& completion);
  // The common last step: records for the chapters (type 4) or audios (type 2) up to
  // index `endSection`, skipping those already queued or downloaded.
  void addTaskArrayForWithBelong(const std::shared_ptr<ZQBaseModel>& belong, const ZQList<ZQBaseModel>& downloadItems,
                                 qint64 endSection, qint64 entryType, const AddCompletion& completion);

  // ---- Controlling ----
  void continueOneDownloadMission(qint64 id, qint64 entityType = 4);
  void pauseOneDownloadMissionBySectionId(qint64 id) { pauseOneDownloadMissionByEntityId(id, 4); }
  void pauseOneDownloadMissionByEntityId(qint64 id, qint64 entityType);
  void pauseAllDownloadMission(const std::function<void()>& completion);
  void resumeAllDownloadMission(const std::function<void()>& completion);
  // Deletes the unfinished download at that row of the downloading list.
  void deleteOneDownloadTask(qint64 position, const MessageCompletion& completion);
  void deleteAllDownloadMissionCompletion(const MessageCompletion& completion);
  // Rebuilds the queue at launch, on a background queue; on Wi-Fi the oldest unfinished
  // download resumes and `completion` is called (with none).
  void recreateAllDownloadMissionsCompletion(const AddCompletion& completion);

  // ---- Queries ----
  // Why the download's last try was given up in this run (the message its tip showed), or
  // "" when it was not, or has been continued, restarted or finished since.
  QString failureOfDownload(qint64 id, qint64 entityType) const;
  bool isTaskDownloading() const;
  qint64 downloadingTaskId() const;
  double progress() const;
  // The address to fetch a file from: the host chosen by the fail-over, through the
  // carrier proxy when it is on.
  static QString getDownloadUrlWithOriginUrl(const QString& originUrl);

  // ---- Queue events ----
  void downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) override;
  void changeSectionToFinishStatus(qint64 id) override;
  void changeSectionToStartDownload(qint64 id) override;
  void changeSectionToPauseDownload(qint64 id) override;
  void downloadTaskWithId(qint64 id, const std::shared_ptr<const ZQError>& error) override;
  void downloadTaskStatusDidChanged(qint64 id, qint64 entityType, qint64 status) override;
  void downloadTaskUrlInvalid(const std::shared_ptr<ZQDownloadItem>& item) override;
  void downloadTaskDisasterRecovery(const std::shared_ptr<ZQDownloadItem>& item, qint64 code) override;

  void setNewUrlPath(const std::shared_ptr<ZQDownloadItem>& item, const QString& newUrl);
  void downloadTaskErrorDisasterRecovery(const std::shared_ptr<ZQDownloadItem>& item);

 private:
  ZQNewDownloadManager();
  void networkChanged();
  // Pauses the record, stores it as paused and tells the delegate `message`.
  void giveUp(const std::shared_ptr<ZQDownloadItem>& item, const QString& message);
  void refusedWithoutAddress(const std::shared_ptr<ZQDownloadItem>& item);
  void toDelegate(const std::function<void(ZQNewDownloadManagerDelegate&)>& call);
  void forgetFailure(qint64 id, qint64 entityType);

  ZQNewDownloadManagerDelegate* m_delegate = nullptr;
  mutable std::mutex m_failuresMutex;
  QHash<QPair<qint64, qint64>, QString> m_failures;  // (audio id, entity type) → message
};

}  // namespace zq
