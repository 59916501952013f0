#pragma once
// The one entry point of downloads. It turns chapters and programme audios into download
// records, writes them into the Download table, charges chapters against the daily quota
// and hands the records to the queue (ZQDownloader). As the queue's delegate it writes
// every status and progress change to the database, posts the download notifications,
// passes the events on to its own delegate (the download screen while it is visible), and
// handles the failures: a refused file address (a fresh one from the chapter-address
// request), a failing host (fail-over to a backup host), a lost network (pause all) and a
// file that cannot be written (the record is paused with an error). A download given up
// because its host could not be reached while the network was up waits for that host: it
// is asked again after 1, 2, 4 ... up to 16 s, and once it answers the download goes on by
// itself (a few times at most, so that a file that always breaks off is left to the user).
#include "download/ZQNewDownloadManagerDelegate.h"
#include "models/ZQBaseModel.h"
#include "platform/foundation/Dispatch.h"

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
  // Whether the download was given up because its host could not be reached, and goes on
  // by itself once the host answers again.
  bool isWaitingForItsHost(qint64 id, qint64 entityType) const;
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
  // Pauses everything, or one record, without touching what waits for its host (a network
  // change, a failure; the public calls are the user's).
  void pauseEverything(const std::function<void()>& completion);
  void pauseRecord(qint64 id, qint64 entityType);
  // Pauses the record, stores it as paused and tells the delegate `message`.
  void giveUp(const std::shared_ptr<ZQDownloadItem>& item, const QString& message);
  void refusedWithoutAddress(const std::shared_ptr<ZQDownloadItem>& item);
  void toDelegate(const std::function<void(ZQNewDownloadManagerDelegate&)>& call);
  void forgetFailure(qint64 id, qint64 entityType);
  // The host-waiting downloads: one is added after a transfer error with the network up,
  // dropped by the user's own pause, continue or delete, and by its end.
  void waitForHost(const std::shared_ptr<ZQDownloadItem>& item);
  void stopWaitingForHost(qint64 id, qint64 entityType);
  void stopWaitingForHosts();
  void scheduleHostProbe();
  void probeHost();
  void resumeDownloadsWaitingForHost();

  struct HostWait {
    QString url;      // what is asked to see whether the host answers
    int resumes = 0;  // how often it went on by itself since the user last touched it
  };
  static constexpr int kFirstProbeMs = 1000;
  static constexpr int kLastProbeMs = 16000;
  static constexpr int kMostResumes = 3;

  ZQNewDownloadManagerDelegate* m_delegate = nullptr;
  mutable std::mutex m_hostWaitsMutex;
  QHash<QPair<qint64, qint64>, HostWait> m_hostWaits;  // (audio id, entity type) → wait; main thread writes
  DispatchHandle m_probeTimer;
  bool m_probing = false;
  int m_probeDelayMs = kFirstProbeMs;
  mutable std::mutex m_failuresMutex;
  QHash<QPair<qint64, qint64>, QString> m_failures;  // (audio id, entity type) → message
};

}  // namespace zq
