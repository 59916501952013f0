#pragma once
// The one process-wide player. Screens hand it a book (entity type 4) or a programme
// (type 2), a chapter or audio by index or id, the kind of list (0 online, 1 downloaded)
// and a start position; it loads the play list page by page through the shared pager,
// hands the tracks to its list player and condenses the list player's finer states into
// one observable state `apm_state` (codes below). Main thread only; failures end in the
// error state with `apm_error` filled and are never returned to callers.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "PlayAudio/PlayerManager/AudioPlayCurrent.h"
#include "PlayAudio/PlayerManager/AudioPlaySleep.h"
#include "PlayAudio/PlayerManager/ZQAPMError.h"
#include "platform/foundation/Observable.h"

namespace zq {

class AudioPlayHistory;
class ZQAPMDataSource;
class ZQAudioListPlayer;
class ZQBaseModel;
class ZQError;
class ZQPlayAlbum;
class ZQPlayItem;
class Timer;
struct ZQAPMState;

enum APMState : quint64 {
  APM_StatePause = 0,         // nothing plays: paused, stopped at a track end, or parked
  APM_StatePlay = 1,          // audio plays
  APM_StateLoading = 2,       // a play, seek or move waits for the stream
  APM_StateError = 3,         // the last request failed; apm_error holds code and text
  APM_StateLoadNextPage = 4,  // the next track is on the next page, being loaded
  APM_StateLoadPrevPage = 5,  // the previous track is on the previous page, being loaded
  APM_StateLoadCurrPage = 6,  // a start loads its first page
  APM_StateFinishPlay = 7,    // the end of the list was reached
};

// Notifications and keys the manager posts or reads.
inline constexpr const char* kShowMobilNetworkListeningAlertNotification = "kShowMobilNetworkListeningAlertNotification";
inline constexpr const char* kShowLongTimeAlertViewKey = "ShowLongTimeAlertView";
inline constexpr const char* kPlayModeKey = "kPlayMode";

// The manager's satellites, read-only.
class AudioPlayManager {
 public:
  virtual ~AudioPlayManager() = default;
  virtual AudioPlayHistory* historySave() const = 0;
  virtual AudioPlaySleep* sleeper() const = 0;
};

class ZQAudioPlayManager : public QObject,
                           public AudioPlayManager,
                           public AudioPlayCurrent,
                           public AudioPlaySleepDelegate {
 public:
  // Asks whether online listening is allowed now and answers through the callback (the
  // tab bar's network check); the callback may never be called.
  using OnlineListeningCheck = std::function<void(std::function<void(bool allowed)>)>;

  // The shared manager, created on first use and never released.
  static ZQAudioPlayManager& shareInstance();
  static void configurePlayerManager(const std::function<void(ZQAudioPlayManager&)>& callback);
  // Asks the platform to deliver remote-control events.
  static void configureBackgroundAudio();
  // Installs the tab bar's network check used by the launch hook; none answers from
  // reachability alone.
  static void setOnlineListeningCheck(OnlineListeningCheck check);

  // A manager of its own (tests); `player` stands in for the default list player. The
  // manager made last serves the pager's state reads and remote-control events; once it
  // is destroyed, the one made before it (the shared one, say) serves again.
  explicit ZQAudioPlayManager(std::unique_ptr<ZQAudioListPlayer> player = nullptr, QObject* parent = nullptr);
  ~ZQAudioPlayManager() override;

  // ---- Satellites ----
  AudioPlayHistory* historySave() const override;
  AudioPlaySleep* sleeper() const override;
  // The sleep time is up: pauses, and stops a load in progress so it never plays.
  void sleepEventDidHappened() override;

  // ---- What the satellites read ----
  qint64 currentEntityType() const override { return m_entityType; }
  qint64 currentEntityId() const override { return m_entityId; }
  qint64 currentSubEntityId() const override { return m_subEntityId.get(); }
  qint64 currentListType() const override { return m_listType; }
  std::shared_ptr<ZQPlayItem> currentPlayItem() const override { return m_curPlayItem; }
  double currentPlayTime() const override { return apm_currentTime(); }
  double currentDuration() const override { return apm_duration(); }
  std::shared_ptr<const ZQBaseModel> currentSubEntityRecord() const override;

  // ---- Observable and read fields ----
  // Observed by key "apm_state" and "apm_subEntityId"; both read as plain values too.
  // State changes are told once per change; apm_reset also re-announces 0 to observers
  // registered with ObserveOption::EveryAssignment.
  Observable<quint64>& apm_state() { return m_state; }
  const Observable<quint64>& apm_state() const { return m_state; }
  Observable<qint64>& apm_subEntityId() { return m_subEntityId; }
  const Observable<qint64>& apm_subEntityId() const { return m_subEntityId; }
  qint64 apm_entityId() const { return m_entityId; }
  qint64 apm_entityType() const { return m_entityType; }
  qint64 apm_subEntityIndex() const { return m_subEntityIndex; }
  std::shared_ptr<ZQBaseModel> apm_entity() const { return m_entity; }
  ZQAPMErrorPtr apm_error() const { return m_error; }
  QVariantMap apm_errAttachInfo() const { return m_errAttachInfo; }
  std::shared_ptr<ZQPlayAlbum> apm_curPlayAlbum() const { return m_curPlayAlbum; }
  std::shared_ptr<ZQPlayItem> apm_curPlayItem() const { return m_curPlayItem; }
  qint64 apm_listType() const { return m_listType; }
  qint64 apm_listSequenceType() const { return m_listSequenceType; }
  std::optional<double> apm_timeNeedSeek() const { return m_timeNeedSeek; }
  bool isPlayFromHistory() const { return m_isPlayFromHistory; }
  ZQAudioListPlayer& player() const { return *m_player; }
  ZQAPMDataSource& dataSource() const;
  bool hasSaveHistoryTimer() const { return m_saveHistoryTimer != nullptr; }

  // The current chapter (ZQSection) or programme audio, read from the database.
  std::shared_ptr<ZQBaseModel> apm_subEntity() const;
  double apm_currentTime() const;
  double apm_duration() const;
  double apm_loadTime() const;
  double apm_progress() const;
  double apm_loadProgress() const;
  QList<std::shared_ptr<ZQPlayItem>> apm_playList() const;
  qint64 apm_curItemPosition() const;
  qint64 apm_sectionPlayStatus() const;
  qint64 apm_playMode() const;
  void setApm_playMode(qint64 mode);
  void setApm_listSequenceType(qint64 type);

  // ---- Launch and control ----
  void configurePlayerAtLaunch();
  bool apm_play();
  // Stops playing, and equally an attempt still loading (stream, seek or page): the state
  // becomes 0 at once and nothing of the attempt plays afterwards.
  void apm_pause();
  bool apm_togglePlayPause();
  bool apm_playCurTrack();
  void apm_reset();
  void apm_syncCurTrack();
  void deleteIndexIfNeed(qint64 index, const std::shared_ptr<ZQBaseModel>& album);
  void apm_deletePlayItemIfNeedsWithIndex(qint64 index);

  // ---- Queries ----
  bool isAboutPlay() const;
  bool isCanPlay() const;
  bool isPlaySameAlbumId(qint64 entityId, qint64 entityType) const;
  bool isPlaySameAlbum(const std::shared_ptr<ZQBaseModel>& album) const;
  bool isPlaySameTrackId(qint64 trackId, qint64 albumId, qint64 entityType) const;
  bool isPlaySameTrackIndex(qint64 trackIndex, qint64 albumId, qint64 entityType) const;
  bool isPlayingDownLoadedTrack();
  bool isTrackDownLoadedForPosition(qint64 position) const;
  bool isNextTrackDownloaded() const;
  bool isPrevTrackDownloaded() const;

  // ---- Start and play-list pages ----
  void apm_playWithEntityId(qint64 entityId, qint64 entityType, qint64 subEntityIndex, qint64 listType,
                            double currentTime, bool playNow = true);
  void apm_playProgrammeWithId(qint64 programmeId, qint64 audioId);
  bool apm_continuePlayTrackWithEntityIdByIndex(qint64 entityId, qint64 entityType, qint64 subEntityIndex,
                                                qint64 listType, double currentTime, bool playNow);
  bool apm_continuePlayTrackWithEntityIdById(qint64 entityId, qint64 entityType, qint64 subEntityId,
                                             qint64 listType, double currentTime, bool playNow);
  void apm_startPlayWithEntityIdByIndex(qint64 entityId, qint64 entityType, qint64 subEntityIndex, qint64 listType,
                                        double currentTime, bool playNow);
  void apm_startPlayWithEntityIdById(qint64 entityId, qint64 entityType, qint64 subEntityId, qint64 listType,
                                     double currentTime, bool playNow);
  bool apm_loadTrackIfNeedByCache(bool needRecords);
  // way 0 replaces the list, 1 puts a previous page in front, 2 a next page behind.
  void mergePlayList(const QList<std::shared_ptr<ZQBaseModel>>& list, const std::shared_ptr<ZQBaseModel>& album,
                     int way);
  void updateAlbumInfo(const std::shared_ptr<ZQBaseModel>& album, const QList<std::shared_ptr<ZQBaseModel>>& tracks,
                       qint64 trackIndex);
  bool checkIfCurEntityIndexExist(qint64 index);

  // ---- Moves, seeks, track end, errors ----
  bool apm_next();
  bool apm_innerNext(bool playNow, bool autoFinishPlay);
  bool apm_previous();
  void apm_seekToTime(double seconds);
  bool apm_seekForward();
  bool apm_seekBackward();
  void playerDidFinishTrack();
  void convertCurrentPlayItemToFreeFlow();
  // Fills apm_error (text by the code, see ZQAPMError) and enters the error state.
  void changeToErrorStateWithCode(qint64 code);
  void changeToErrorStateWithCode(qint64 code, const std::shared_ptr<const ZQError>& lmErr);
  void changeToErrorStateWithCode(qint64 code, const ZQAPMErrorPtr& lmErr);
  // Maps one remote-control event subtype to the manager's operation.
  void handleRemoteControlEvent(int subtype);

  // ---- Play counts and the long-listening prompt ----
  void anylysePlayCountWithOption(int option);
  void anylysePlayCountByYmeng();
  void anylysePlayCountByOwnServer();
  void anylyseStartPlayDuration();
  void anylyseEndPlayDuration();
  bool checkCurPlayTrackIsLocal() const;
  quint64 autoPlayAudioCount() const { return m_autoPlayAudioCount; }
  void setAutoPlayAudioCount(quint64 count) { m_autoPlayAudioCount = count; }
  void clearPlayAudioCount() { m_autoPlayAudioCount = 0; }
  void summationPlayAudioCount() { ++m_autoPlayAudioCount; }
  bool promptUserToRest(bool reset);
  void showMobileListentingAlertViewWithLongTimeListeningAlertView(bool show);

  // ---- History ----
  void amp_playerBeginCount();
  void amp_playerSaveHistory();
  void amp_playerEndCount();

 private:
  void configAlp_State(quint64 state);
  void configApm_subEntityId(qint64 subEntityId);
  void onListPlayerState(int state);
  void playAfterStart(double currentTime);
  void followPlayingListPlayer();
  bool playLastHistoryEntry();
  bool playSelectedAfterCheck(bool loadingFirst);
  // Enters the error state with the purchase check's code when the current chapter may not
  // be played; true then.
  bool refuseCurrentIfNotAllowed();
  // A finished purchase ("kZQPurchaseDidFinishOnePuchaseAction"): the current chapter,
  // refused as not bought, plays once the purchase covers it.
  void onPurchaseFinished(const QVariantMap& info);
  void onNextPage(bool playNow, const std::shared_ptr<ZQBaseModel>& album,
                  const QList<std::shared_ptr<ZQBaseModel>>& list);
  void onPreviousPage(const std::shared_ptr<ZQBaseModel>& album, const QList<std::shared_ptr<ZQBaseModel>>& list);
  bool checkCanPlayCurTrack(ZQAPMErrorPtr* error) const;
  ZQAPMState pagerState() const;
  void onFirstPage(qint64 entityType, bool byId, qint64 requested, qint64 entityId, double currentTime,
                   bool playNow, const std::shared_ptr<ZQBaseModel>& album,
                   const QList<std::shared_ptr<ZQBaseModel>>& list);
  void onFirstPageFailed(qint64 listType, const std::shared_ptr<const ZQError>& error);
  void startPlay(qint64 entityId, qint64 entityType, bool byId, qint64 requested, qint64 listType,
                 double currentTime, bool playNow);

  bool m_isPlayFromHistory = false;
  std::shared_ptr<AudioPlayHistory> m_historySave;
  std::shared_ptr<AudioPlaySleep> m_sleeper;
  qint64 m_entityId = 0;
  qint64 m_entityType = 0;
  Observable<qint64> m_subEntityId{0};
  qint64 m_subEntityIndex = 0;
  std::shared_ptr<ZQBaseModel> m_entity;
  ZQAPMErrorPtr m_error;
  QVariantMap m_errAttachInfo;
  Observable<quint64> m_state{APM_StatePause};
  std::shared_ptr<ZQPlayAlbum> m_curPlayAlbum;
  std::shared_ptr<ZQPlayItem> m_curPlayItem;
  qint64 m_listType = 0;
  qint64 m_listSequenceType = 0;
  std::unique_ptr<ZQAudioListPlayer> m_player;
  std::shared_ptr<Timer> m_saveHistoryTimer;
  std::optional<double> m_timeNeedSeek;
  // Whether the start loading its first page plays the track (or parks it).
  bool m_startPlaysNow = false;
  // The chapters of the loaded pages, by id (books only).
  QHash<qint64, std::shared_ptr<const ZQBaseModel>> m_pageChapters;
  quint64 m_autoPlayAudioCount = 0;
  bool m_playDurationRunning = false;
  Observation m_stateObservation;
  Observation m_trackObservation;
};

}  // namespace zq
