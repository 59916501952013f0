/*
 * Runs the playback of a book's chapters or a programme's audios on top of a list player. A start
 * call clears the session, asks the data source for the page around the wanted track, merges that
 * page into the player's list, selects the track, makes the purchase check and then plays or parks
 * it. The list player's state and current track flow back through two observers, which set the
 * manager's own state, current ids, listening counts and history. The manager's state also serves
 * as the ticket for pending loads: a page that arrives moves or starts playback only while the
 * loading state that asked for it still stands. A pending resume time is shared by starts, errors
 * and track changes and is consumed once.
 */
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"

#include <QLoggingCategory>

#include "API/ZQError.h"
#include "API/ZQNetManager.h"
#include "API/ZQProxyManager.h"
#include "PlayAudio/PlayerManager/AudioHistorySave.h"
#include "PlayAudio/PlayerManager/AudioPlaySleeper.h"
#include "PlayAudio/PlayerManager/ZQAPMDataSource.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayBuyer.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayAlbum.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQSection.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/outside/Analytics.h"
#include "tracking/report/ZQStatisticsManager.h"

Q_LOGGING_CATEGORY(lcPlayManager, "zq.playmanager")

namespace zq {

namespace {

constexpr qint64 kHistorySaveIntervalMs = 2000;
// Tracks finished in a row after which the manager stops and asks the listener to rest.
constexpr quint64 kLongListeningTracks = 49;
// Within this many seconds of either end a seek step becomes a move or a jump to 0.
constexpr double kSeekEdgeSeconds = 16;

// The managers alive, oldest first. The pager's state reads and remote-control events
// reach the one made last (tests make their own beside the shared one); once it goes, the
// one made before it serves again.
QList<ZQAudioPlayManager*>& liveManagers() {
  // Built on first use, so managers created during static initialisation find it ready.
  static QList<ZQAudioPlayManager*> managers;
  return managers;
}

// Null once the last manager has gone; the state provider then answers with a default state and
// remote events are dropped.
ZQAudioPlayManager* currentManager() { return liveManagers().isEmpty() ? nullptr : liveManagers().last(); }

// Held once for the process, not per manager, and empty until setOnlineListeningCheck fills it.
ZQAudioPlayManager::OnlineListeningCheck& onlineListeningCheck() {
  static ZQAudioPlayManager::OnlineListeningCheck check;
  return check;
}

// Covers a track that plays and the four loading states that lead up to one. apm_play uses it to
// avoid a second start, apm_pause to see whether there is anything to stop. Paused, failed and
// finished states are outside it.
bool isAboutPlayState(quint64 state) {
  return state == APM_StatePlay || state == APM_StateLoading || state == APM_StateLoadNextPage ||
         state == APM_StateLoadPrevPage || state == APM_StateLoadCurrPage;
}

// Gives null for a null track as well as for a track of another type, so callers must test the
// result.
std::shared_ptr<ZQPlayItem> asPlayItem(const std::shared_ptr<AudioTrack>& track) {
  return std::dynamic_pointer_cast<ZQPlayItem>(track);
}

}  // namespace

// ---- Creation ----

ZQAudioPlayManager& ZQAudioPlayManager::shareInstance() {
  // Held by a plain pointer with no delete here, so its destructor does not run at process exit,
  // when other singletons it uses may already be gone.
  static ZQAudioPlayManager* instance = new ZQAudioPlayManager();
  return *instance;
}

void ZQAudioPlayManager::configurePlayerManager(const std::function<void(ZQAudioPlayManager&)>& callback) {
  if (callback) callback(shareInstance());
}

void ZQAudioPlayManager::configureBackgroundAudio() {
  Application::shared().beginReceivingRemoteControlEvents();
}

// Replaces the check for all managers. An empty function brings back the plain network test in
// configurePlayerAtLaunch.
void ZQAudioPlayManager::setOnlineListeningCheck(OnlineListeningCheck check) {
  onlineListeningCheck() = std::move(check);
}

// Takes ownership of the given list player, or makes one of its own when none is given.
ZQAudioPlayManager::ZQAudioPlayManager(std::unique_ptr<ZQAudioListPlayer> player, QObject* parent)
    : QObject(parent), m_player(player ? std::move(player) : std::make_unique<ZQAudioListPlayer>()) {
  // Held by shared pointer because the save timer keeps a weak reference to it, see
  // amp_playerBeginCount.
  m_historySave = std::make_shared<AudioHistorySave>(this);
  m_sleeper = std::make_shared<AudioPlaySleeper>();
  m_sleeper->setDelegate(this);

  // From here on the list player drives the manager's state. The observation is kept as a member
  // so that the destructor can cancel it.
  m_stateObservation =
      m_player->alp_state().observe(this, [this](const int& state, const int&) { onListPlayerState(state); });
  m_trackObservation = m_player->alp_currentTrack().observe(
      this, [this](const std::shared_ptr<AudioTrack>&, const std::shared_ptr<AudioTrack>&) { apm_syncCurTrack(); });

  // Appending makes this manager the one that answers from now on. The provider captures nothing
  // and looks the manager up at the time of the call, so it cannot hold on to one that has been
  // destroyed.
  liveManagers().append(this);
  ZQAPMDataSource::setStateProvider([] {
    ZQAudioPlayManager* manager = currentManager();
    return manager ? manager->pagerState() : ZQAPMState{};
  });
  // One handler for every remote-control event, installed with the first manager; the
  // receiver's own handling runs before it.
  static const bool remoteHandlerInstalled = [] {
    Application::shared().setGlobalRemoteHandler([](int subtype) {
      if (ZQAudioPlayManager* manager = currentManager()) manager->handleRemoteControlEvent(subtype);
    });
    return true;
  }();
  Q_UNUSED(remoteHandlerInstalled);
  // A purchase may end long after the chapter was refused, so the result comes by notification. A
  // notice without user info is handled as an empty map, whose values read as 0.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), nullptr,
                                                  [this](const Notification& n) {
                                                    onPurchaseFinished(n.userInfo.value_or(QVariantMap()));
                                                  });
}

// Starts the refused chapter again once a purchase covers it. The manager must still stand on a
// purchase refusal (not bought or members only) and on the same book; other errors and other books
// are left as they are.
void ZQAudioPlayManager::onPurchaseFinished(const QVariantMap& info) {
  if (info.value(QStringLiteral("purchaseErrCode")).toLongLong() != 0) return;
  if (m_state.get() != APM_StateError || !m_error) return;
  if (m_error->amp_errorCode != ZQAPMError::NotBought && m_error->amp_errorCode != ZQAPMError::MembersOnly) return;
  if (m_entityType != ZQPlayerEntityBook || info.value(QStringLiteral("bookId")).toLongLong() != m_entityId) return;
  // Purchase type 0 covers the whole book, other types cover the listed chapters. With type 1 and
  // indexes 12 and 13, a refused chapter 13 is covered and plays, while a refused chapter 14 stays
  // refused.
  bool covered = info.value(QStringLiteral("purchaseType")).toLongLong() == 0;
  for (const QVariant& index : info.value(QStringLiteral("sectionIndexs")).toList()) {
    covered = covered || index.toLongLong() == m_subEntityIndex;
  }
  if (!covered) return;
  // apm_playCurTrack does not clear the last error itself, as apm_play does, so the refusal has to
  // go first.
  m_error.reset();
  m_errAttachInfo.clear();
  // From where it was parked, when it was (the last track after a restart).
  apm_playCurTrack();
}

// The observers and the timer are stopped before the members go, so that no callback reaches a
// half-destroyed manager. The sleeper is shared and might outlive this object, hence the cleared
// delegate. The state provider is dropped with the last manager, since the others still answer
// through it.
ZQAudioPlayManager::~ZQAudioPlayManager() {
  m_stateObservation.cancel();
  m_trackObservation.cancel();
  if (m_saveHistoryTimer) m_saveHistoryTimer->invalidate();
  m_saveHistoryTimer.reset();
  if (m_sleeper) m_sleeper->setDelegate(nullptr);
  liveManagers().removeOne(this);
  if (liveManagers().isEmpty()) ZQAPMDataSource::setStateProvider(nullptr);
}

AudioPlayHistory* ZQAudioPlayManager::historySave() const { return m_historySave.get(); }
AudioPlaySleep* ZQAudioPlayManager::sleeper() const { return m_sleeper.get(); }
ZQAPMDataSource& ZQAudioPlayManager::dataSource() const { return ZQAPMDataSource::shareInstance(); }

// A snapshot for the data source, which pages by these values. It is not cheap: hasSubEntity costs
// a database query and playList is built anew on each call.
ZQAPMState ZQAudioPlayManager::pagerState() const {
  ZQAPMState s;
  s.entityType = m_entityType;
  s.entityId = m_entityId;
  s.subEntityIndex = m_subEntityIndex;
  s.hasSubEntity = apm_subEntity() != nullptr;
  s.listType = m_listType;
  s.listSequenceType = m_listSequenceType;
  s.playList = apm_playList();
  s.curPlayItem = m_curPlayItem;
  s.curPlayAlbum = m_curPlayAlbum;
  return s;
}

// ---- Derived values ----

std::shared_ptr<ZQBaseModel> ZQAudioPlayManager::apm_subEntity() const {
  // The record is looked up afresh by the current ids, not cached. The result is null after a
  // reset, when the entity type is 0, and may be null when the row is not in the database.
  auto& db = ZQDBManager::shareDBManager();
  if (m_entityType == ZQPlayerEntityBook) return db.queryBookSetionFromDatabaseWithBookId(m_entityId, m_subEntityId.get());
  if (m_entityType == ZQPlayerEntityProgramme) return db.queryAudioOfProgrammeId(m_entityId, m_subEntityId.get());
  return nullptr;
}

double ZQAudioPlayManager::apm_currentTime() const { return m_player->alp_currentTime(); }
double ZQAudioPlayManager::apm_duration() const { return m_player->alp_duration(); }
double ZQAudioPlayManager::apm_loadTime() const { return m_player->alp_loadTime(); }

// A fraction of the duration, for example 30 s of 120 s gives 0.25. The duration can be 0 while
// nothing is loaded, and the answer is then 0 instead of a division by zero.
double ZQAudioPlayManager::apm_progress() const {
  const double duration = apm_duration();
  return duration > 0 ? apm_currentTime() / duration : 0;
}

double ZQAudioPlayManager::apm_loadProgress() const {
  const double duration = apm_duration();
  return duration > 0 ? apm_loadTime() / duration : 0;
}

// Keeps the player's order and leaves out tracks that are not play items.
QList<std::shared_ptr<ZQPlayItem>> ZQAudioPlayManager::apm_playList() const {
  QList<std::shared_ptr<ZQPlayItem>> list;
  for (const auto& track : m_player->alp_tracks())
    if (auto item = asPlayItem(track)) list.append(item);
  return list;
}

// Where the current track stands: 0 first, 1 in between, 2 last, 3 the sole track or an empty
// list. An end counts as an end only when the data source has no page beyond it. With tracks 1 to
// 20 loaded and a next page to come, track 20 answers 1; without that page it answers 2. The last
// place is tested before the first.
qint64 ZQAudioPlayManager::apm_curItemPosition() const {
  const auto& tracks = m_player->alp_tracks();
  const bool needNext = dataSource().ampds_needLoadNextPage();
  const bool needPrev = dataSource().ampds_needLoadPrePage();
  if (!needNext && !needPrev && tracks.size() <= 1) return 3;
  const AudioTrack* current = m_curPlayItem.get();
  if (!tracks.isEmpty() && sameTrack(current, tracks.last().get()) && !needNext) return 2;
  if (!tracks.isEmpty() && sameTrack(current, tracks.first().get()) && !needPrev) return 0;
  return 1;
}

// Folds the states into three for display: 1 plays or is about to, 2 has halted, 0 for the rest.
// The states under 1 are those of isAboutPlayState, so a new loading state belongs in both places.
qint64 ZQAudioPlayManager::apm_sectionPlayStatus() const {
  switch (m_state.get()) {
    case APM_StatePause:
    case APM_StateError:
    case APM_StateFinishPlay:
      return 2;
    case APM_StatePlay:
    case APM_StateLoading:
    case APM_StateLoadNextPage:
    case APM_StateLoadPrevPage:
    case APM_StateLoadCurrPage:
      return 1;
    default:
      return 0;
  }
}

// Kept in the user defaults, not in the manager, so it is common to all managers and apm_reset
// leaves it alone. playerDidFinishTrack reads it: 1 repeats the track, 0 moves on, other values do
// neither.
qint64 ZQAudioPlayManager::apm_playMode() const {
  return UserDefaults::standard().integerForKey(QString::fromLatin1(kPlayModeKey));
}

void ZQAudioPlayManager::setApm_playMode(qint64 mode) {
  auto& defaults = UserDefaults::standard();
  defaults.setInteger(mode, QString::fromLatin1(kPlayModeKey));
  defaults.synchronize();
}

// Turns the loaded list round, so chapters 1, 2, 3 become 3, 2, 1. The early return matters:
// setting the same order twice would otherwise turn the list back.
void ZQAudioPlayManager::setApm_listSequenceType(qint64 type) {
  if (type == m_listSequenceType) return;
  m_listSequenceType = type;
  AudioTrackList reversed(m_player->alp_tracks().crbegin(), m_player->alp_tracks().crend());
  m_player->setAlp_tracks(reversed);
}

// ---- State ----

void ZQAudioPlayManager::configAlp_State(quint64 state) {
  // Setting the same state again is dropped here, so calls through this routine announce real
  // changes.
  if (state == m_state.get()) return;
  m_state.set(state);
}

// Copies the player's current track into the manager. It runs from the track observer and again by
// hand after moves; a second run with the same track changes nothing, because ids are compared.
void ZQAudioPlayManager::apm_syncCurTrack() {
  const auto track = asPlayItem(m_player->alp_currentTrack().get());
  const bool differs = !track || !m_curPlayItem || track->pId != m_curPlayItem->pId ||
                       track->albumId() != m_curPlayItem->albumId();
  // A new object for the same chapter, as a reloaded page brings it, does not replace the item
  // already held.
  if (differs) m_curPlayItem = track;
  // The index is written before the id, because setting the id notifies observers, who may read
  // the index.
  m_subEntityIndex = m_curPlayItem ? m_curPlayItem->section : 0;
  configApm_subEntityId(m_curPlayItem ? m_curPlayItem->pId : 0);
}

// The one place where a change of track is settled. On a normal change the history is saved and
// the pending resume time dropped, so that the new track does not begin at the old one's place. A
// start at a stored position sets m_isPlayFromHistory; the first change of id uses the flag up and
// skips both steps. Example: a start at 95 s moves the id from 0 to 7 and uses up the flag, and a
// later move to 8 saves and drops as usual.
void ZQAudioPlayManager::configApm_subEntityId(qint64 subEntityId) {
  if (subEntityId == m_subEntityId.get()) return;
  m_subEntityId.set(subEntityId);
  if (m_isPlayFromHistory) {
    m_isPlayFromHistory = false;
  } else {
    amp_playerSaveHistory();
    m_timeNeedSeek.reset();
  }
  anylysePlayCountWithOption(2);
}

// Translates the list player's states into the manager's and keeps the listening count in step: it
// begins on playing and ends on each other state handled here. A stop ends the count but leaves
// the manager's state as it is.
void ZQAudioPlayManager::onListPlayerState(int state) {
  switch (state) {
    case ALP_StateStoped:
      amp_playerEndCount();
      break;
    case ALP_StatePlaying:
      if (m_timeNeedSeek) {
        // The player has begun, but at the wrong place. The pending time is cleared before the
        // seek, because the player may report playing again, and a time still set would then seek
        // once more. The manager's state becomes playing with that later report.
        const double time = *m_timeNeedSeek;
        m_timeNeedSeek.reset();
        m_player->alp_playFromTime(time);
      } else {
        configAlp_State(APM_StatePlay);
        amp_playerBeginCount();
      }
      break;
    case ALP_StatePaused:
      configAlp_State(APM_StatePause);
      amp_playerEndCount();
      break;
    case ALP_StateLoading:
      configAlp_State(APM_StateLoading);
      amp_playerEndCount();
      break;
    case ALP_StateFinishTrack:
    case ALP_StateFinishList:
      // The count is closed and the state paused before the next step is chosen. With auto-play
      // off nothing follows, and the manager rests in this paused state.
      amp_playerEndCount();
      configAlp_State(APM_StatePause);
      playerDidFinishTrack();
      break;
    case ALP_StateError: {
      amp_playerEndCount();
      // Remembers where listening stood, from the last history entry, so that another try resumes
      // there. A time already pending is newer knowledge about this track and is kept.
      if (!m_timeNeedSeek) {
        if (auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData()) m_timeNeedSeek = history->progress;
      }
      // Read before the error state overwrites it: the replay mark is set when the failure broke
      // into a track that was playing or loading.
      const quint64 current = m_state.get();
      if (current == APM_StatePlay || current == APM_StateLoading)
        m_errAttachInfo = QVariantMap{{QStringLiteral("needReplay"), true}};
      const ZQAPMErrorPtr error = m_player->alp_error();
      changeToErrorStateWithCode(error ? error->amp_errorCode : 0, error);
      break;
    }
    default:
      break;
  }
}

// ---- Launch and control ----

void ZQAudioPlayManager::configurePlayerAtLaunch() {
  configureBackgroundAudio();
  if (!ZQSettingManager::sharedSettingManager().isContinueLastPlay()) return;
  // A downloaded track needs no network, so the online check is skipped. The question itself may
  // begin to load the last entry in parked form; apm_play then marks that load to play when its
  // page comes.
  if (isPlayingDownLoadedTrack()) {
    apm_play();
    return;
  }
  // The check may answer later, for instance after a dialog, when the manager may no longer exist.
  QPointer<ZQAudioPlayManager> weak(this);
  auto answer = [weak](bool allowed) {
    if (allowed && weak) weak->apm_play();
  };
  if (const auto& check = onlineListeningCheck())
    check(answer);
  else
    answer(ZQNetManager::networkIsAvailable());
}

// Plays the current track or, when there is none, the last history entry. True means that a start
// is under way, not that sound is heard: a page load can still fail and then shows as the error
// state. The old error is cleared even when a start is already running.
bool ZQAudioPlayManager::apm_play() {
  m_error.reset();
  m_errAttachInfo.clear();
  if (isAboutPlay()) {
    // The last entry may still be loading its page to be parked (the now-playing icon, the
    // centre button's download check): it plays when the page comes instead.
    if (m_state.get() == APM_StateLoadCurrPage) m_startPlaysNow = true;
    return true;
  }
  // A start by hand shows that the listener is there, so the count of tracks finished in a row
  // begins again.
  clearPlayAudioCount();
  const bool answer = m_curPlayItem ? apm_playCurTrack() : playLastHistoryEntry();
  anylysePlayCountWithOption(1);
  return answer;
}

// Returns true as soon as the load has been asked for. Without a history entry the state becomes
// an error with the NothingToPlay code.
bool ZQAudioPlayManager::playLastHistoryEntry() {
  const auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData();
  if (!history) {
    changeToErrorStateWithCode(ZQAPMError::NothingToPlay);
    return false;
  }
  apm_playWithEntityId(history->entityId, history->entityType, history->audioIndex, history->enterType,
                       history->progress);
  return true;
}

void ZQAudioPlayManager::apm_pause() {
  // In other states there is nothing to stop, and leaving here keeps an error or finished state
  // from turning into a paused one.
  const quint64 state = m_state.get();
  if (!isAboutPlayState(state)) return;
  // A stop ends an attempt that is still loading as well (a stream that cannot open, a
  // page on its way): nothing of it may start playing afterwards.
  if (state != APM_StatePlay) {
    dataSource().ampds_cancelLoadEntityData();
    m_startPlaysNow = false;
  }
  m_player->alp_pause();
  configAlp_State(APM_StatePause);
  clearPlayAudioCount();
}

bool ZQAudioPlayManager::apm_togglePlayPause() {
  if (isAboutPlay())
    apm_pause();
  else
    apm_play();
  return true;
}

// Starts the current track after the purchase check; false means no track or a refusal, and a
// refusal also leaves the error state. Callers clear the old error themselves.
bool ZQAudioPlayManager::apm_playCurTrack() {
  if (!m_curPlayItem) return false;
  if (refuseCurrentIfNotAllowed()) return false;
  configAlp_State(APM_StateLoading);
  // The pending time is used once. If it stayed set, the playing report would seek to it a second
  // time in onListPlayerState.
  if (m_timeNeedSeek) {
    const double time = *m_timeNeedSeek;
    m_timeNeedSeek.reset();
    m_player->alp_playFromTime(time);
  } else {
    m_player->alp_play();
  }
  followPlayingListPlayer();
  return true;
}

// Brings the session back to nothing chosen. The pause comes first because it uses the state to
// decide whether a page load must be cancelled, and that state is overwritten below.
void ZQAudioPlayManager::apm_reset() {
  apm_pause();
  m_entityId = 0;
  // Set directly and not through configApm_subEntityId, which would save history and count a play
  // for the empty track.
  m_subEntityId.set(0);
  m_entityType = 0;
  m_subEntityIndex = 0;
  m_entity.reset();
  m_error.reset();
  m_errAttachInfo.clear();
  // Set directly, not through the state routine: observers that hear every assignment
  // are told of 0 even when the state was 0 already.
  m_state.set(APM_StatePause);
  m_curPlayAlbum.reset();
  m_curPlayItem.reset();
  // The id is already 0 here, so a track change announced by the player's reset finds nothing to
  // save or count.
  m_player->alp_reset();
  m_listType = 0;
  m_listSequenceType = 0;
  m_timeNeedSeek.reset();
  m_isPlayFromHistory = false;
  m_startPlaysNow = false;
  m_pageChapters.clear();
  amp_playerEndCount();
  clearPlayAudioCount();
}

// Touches the loaded list only when it belongs to this album and was started with list type 1.
void ZQAudioPlayManager::deleteIndexIfNeed(qint64 index, const std::shared_ptr<ZQBaseModel>& album) {
  if (isPlaySameAlbum(album) && m_listType == 1) apm_deletePlayItemIfNeedsWithIndex(index);
}

// Removes the first loaded track with this index. The current track stays even when its index is
// given, so playback keeps its place in the list. The list is copied, changed and then handed back
// whole.
void ZQAudioPlayManager::apm_deletePlayItemIfNeedsWithIndex(qint64 index) {
  if (m_curPlayItem && m_curPlayItem->trackIndex() == index) return;
  AudioTrackList tracks = m_player->alp_tracks();
  for (int i = 0; i < tracks.size(); ++i) {
    if (tracks[i] && tracks[i]->trackIndex() == index) {
      tracks.removeAt(i);
      m_player->setAlp_tracks(tracks);
      return;
    }
  }
}

// ---- Queries ----

bool ZQAudioPlayManager::isAboutPlay() const { return isAboutPlayState(m_state.get()); }

// The same lookup that playLastHistoryEntry relies on: true means apm_play has something to start
// from even without a current track.
bool ZQAudioPlayManager::isCanPlay() const {
  return ZQDBManager::shareDBManager().queryLastPlayHistoryData() != nullptr;
}

bool ZQAudioPlayManager::isPlaySameAlbumId(qint64 entityId, qint64 entityType) const {
  return entityId == m_entityId && entityType == m_entityType;
}

// A null album, or a record of another kind, matches nothing. The entity type is compared along
// with the id, because a book and a programme may carry the same number.
bool ZQAudioPlayManager::isPlaySameAlbum(const std::shared_ptr<ZQBaseModel>& album) const {
  if (const auto book = std::dynamic_pointer_cast<ZQBookDetail>(album))
    return m_entityType == ZQPlayerEntityBook && book->bId == m_entityId;
  if (const auto programme = std::dynamic_pointer_cast<ZQProgramme>(album))
    return m_entityType == ZQPlayerEntityProgramme && programme->pId == m_entityId;
  return false;
}

bool ZQAudioPlayManager::isPlaySameTrackId(qint64 trackId, qint64 albumId, qint64 entityType) const {
  return entityType == m_entityType && albumId == m_entityId && trackId == m_subEntityId.get();
}

bool ZQAudioPlayManager::isPlaySameTrackIndex(qint64 trackIndex, qint64 albumId, qint64 entityType) const {
  return entityType == m_entityType && albumId == m_entityId && trackIndex == m_subEntityIndex;
}

// Not a plain query: as a last resort it loads the last history entry, parked, and looks at the
// current track again. If that page answers later, the current track is still null at this point
// and the answer is false. A history entry with a non-zero enter type counts as downloaded without
// a look at the file.
bool ZQAudioPlayManager::isPlayingDownLoadedTrack() {
  if (m_curPlayItem && m_curPlayItem->isDownloadToLocal()) return true;
  if (auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData(); history && history->enterType != 0)
    return true;
  apm_loadTrackIfNeedByCache(true);
  return m_curPlayItem && m_curPlayItem->isDownloadToLocal();
}

// Positions are relative to the current track: 0 itself, 1 the next, 2 the previous. Other values
// answer false.
bool ZQAudioPlayManager::isTrackDownLoadedForPosition(qint64 position) const {
  switch (position) {
    case 0:
      return m_curPlayItem && m_curPlayItem->isDownloadToLocal();
    case 1:
      return isNextTrackDownloaded();
    case 2:
      return isPrevTrackDownloaded();
    default:
      return false;
  }
}

namespace {
// Whether the track next to the current one in the loaded list (step +1 or -1) is a
// downloaded file; when the neighbour lies on a page that is not loaded, the download
// table answers for the chapter with that index of the book, and no when it does not know.
bool neighbourDownloaded(const QList<std::shared_ptr<ZQPlayItem>>& list, const std::shared_ptr<ZQPlayItem>& current,
                         int step, bool pageBeyond, qint64 entityId, qint64 entityType, qint64 sequence) {
  if (!current) return false;
  int at = -1;
  for (int i = 0; i < list.size(); ++i)
    if (sameTrack(list[i].get(), current.get())) at = i;
  if (at < 0) return false;
  const int next = at + step;
  if (next >= 0 && next < list.size()) return list[next]->isDownloadToLocal();
  // The neighbour lies outside the loaded list. For a book at chapter 20, a step of +1 looks for
  // chapter 21 in an ascending list and for chapter 19 when the sequence is 1. Programmes are not
  // looked up this way.
  if (!pageBeyond || entityType != ZQPlayerEntityBook) return false;
  // Ascending lists step to the next chapter number, descending ones to the one before.
  const qint64 section = current->section + (sequence == 1 ? -step : step);
  const auto downloaded = ZQDBManager::shareDBManager().queryAllDownloadedAudioByEntityId(entityId, entityType, 0);
  for (const auto& record : downloaded) {
    const auto chapter = std::dynamic_pointer_cast<ZQSection>(record);
    if (chapter && chapter->section == section) return true;
  }
  return false;
}
}  // namespace

bool ZQAudioPlayManager::isNextTrackDownloaded() const {
  // Positions 2 and 3 mean that nothing follows the current track, so the download table need not
  // be asked.
  const qint64 position = apm_curItemPosition();
  return neighbourDownloaded(apm_playList(), m_curPlayItem, 1, position != 2 && position != 3, m_entityId,
                             m_entityType, m_listSequenceType);
}

bool ZQAudioPlayManager::isPrevTrackDownloaded() const {
  // Positions 0 and 3 mean that nothing comes before the current track.
  const qint64 position = apm_curItemPosition();
  return neighbourDownloaded(apm_playList(), m_curPlayItem, -1, position != 0 && position != 3, m_entityId,
                             m_entityType, m_listSequenceType);
}

// ---- Start and play-list pages ----

void ZQAudioPlayManager::apm_playWithEntityId(qint64 entityId, qint64 entityType, qint64 subEntityIndex,
                                              qint64 listType, double currentTime, bool playNow) {
  // An earlier page load is cancelled first, so that its answer cannot mix with this request. If
  // the wanted track is already the current one, the loaded list is reused; otherwise the session
  // is reset and its page loaded.
  m_error.reset();
  m_errAttachInfo.clear();
  dataSource().ampds_cancelLoadEntityData();
  if (!apm_continuePlayTrackWithEntityIdByIndex(entityId, entityType, subEntityIndex, listType, currentTime, playNow))
    apm_startPlayWithEntityIdByIndex(entityId, entityType, subEntityIndex, listType, currentTime, playNow);
}

// The same path as apm_playWithEntityId, but the audio is named by its id, because its index may
// not be known before the page arrives.
void ZQAudioPlayManager::apm_playProgrammeWithId(qint64 programmeId, qint64 audioId) {
  m_error.reset();
  m_errAttachInfo.clear();
  dataSource().ampds_cancelLoadEntityData();
  if (!apm_continuePlayTrackWithEntityIdById(programmeId, ZQPlayerEntityProgramme, audioId, 0, 0, true))
    apm_startPlayWithEntityIdById(programmeId, ZQPlayerEntityProgramme, audioId, 0, 0, true);
}

void ZQAudioPlayManager::playAfterStart(double currentTime) {
  // An unbought chapter never plays, however it is started (a list, the history, a link).
  if (refuseCurrentIfNotAllowed()) return;
  configAlp_State(APM_StateLoading);
  // A start at 0 or below is a plain play without a seek.
  if (currentTime <= 0)
    m_player->alp_play();
  else
    m_player->alp_playFromTime(currentTime);
  followPlayingListPlayer();
}

void ZQAudioPlayManager::followPlayingListPlayer() {
  // A list player that already plays announces no change, so the manager would wait in
  // the loading state for ever: it takes the playing state back (the listening count
  // and the history timer of that play still run).
  if (m_state.get() == APM_StateLoading && m_player->alp_state().get() == ALP_StatePlaying)
    configAlp_State(APM_StatePlay);
}

namespace {
// The id and the index of a chapter or programme audio record.
std::optional<std::pair<qint64, qint64>> idAndSection(const std::shared_ptr<ZQBaseModel>& record) {
  // The id is the database key and the index the track's number in its book or programme. Other
  // records, and null, give no value.
  if (const auto section = std::dynamic_pointer_cast<ZQSection>(record)) return std::pair{section->sId, section->section};
  if (const auto audio = std::dynamic_pointer_cast<ZQProgrammeAudio>(record)) return std::pair{audio->aId, audio->section};
  return std::nullopt;
}
}  // namespace

bool ZQAudioPlayManager::apm_continuePlayTrackWithEntityIdByIndex(qint64 entityId, qint64 entityType,
                                                                  qint64 subEntityIndex, qint64 /*listType*/,
                                                                  double currentTime, bool playNow) {
  // Reuse needs the same entity of a known type; false sends the caller to a full start.
  if (entityId != m_entityId || entityType != m_entityType || (entityType != ZQPlayerEntityBook && entityType != ZQPlayerEntityProgramme))
    return false;
  // The current chapter's record must be found in the database and carry the requested index. A
  // different chapter of the same book therefore takes the full start as well, and so does a
  // current chapter without a row.
  const auto current = idAndSection(apm_subEntity());
  if (!current || current->second != subEntityIndex) return false;
  m_player->setAlp_curTrackIndex(subEntityIndex);
  if (playNow)
    playAfterStart(currentTime);
  else
    configAlp_State(APM_StatePause);
  return true;
}

// The counterpart that compares ids. The list player selects by index, so the index is taken from
// the record found.
bool ZQAudioPlayManager::apm_continuePlayTrackWithEntityIdById(qint64 entityId, qint64 entityType, qint64 subEntityId,
                                                               qint64 /*listType*/, double currentTime, bool playNow) {
  if (entityId != m_entityId || entityType != m_entityType || (entityType != ZQPlayerEntityBook && entityType != ZQPlayerEntityProgramme))
    return false;
  const auto current = idAndSection(apm_subEntity());
  if (!current || current->first != subEntityId) return false;
  m_player->setAlp_curTrackIndex(current->second);
  if (playNow)
    playAfterStart(currentTime);
  else
    configAlp_State(APM_StatePause);
  return true;
}

void ZQAudioPlayManager::apm_startPlayWithEntityIdByIndex(qint64 entityId, qint64 entityType, qint64 subEntityIndex,
                                                          qint64 listType, double currentTime, bool playNow) {
  // Has to come before startPlay, which fills the fields that the reset clears.
  apm_reset();
  m_isPlayFromHistory = false;
  startPlay(entityId, entityType, false, subEntityIndex, listType, currentTime, playNow);
}

void ZQAudioPlayManager::apm_startPlayWithEntityIdById(qint64 entityId, qint64 entityType, qint64 subEntityId,
                                                       qint64 listType, double currentTime, bool playNow) {
  m_isPlayFromHistory = false;
  apm_reset();
  startPlay(entityId, entityType, true, subEntityId, listType, currentTime, playNow);
}

// Sets up the session and asks for the page around the wanted track; onFirstPage or
// onFirstPageFailed carries on. An entity of another type is ignored, which leaves the manager as
// the reset left it.
void ZQAudioPlayManager::startPlay(qint64 entityId, qint64 entityType, bool byId, qint64 requested, qint64 listType,
                                   double currentTime, bool playNow) {
  if (entityType != ZQPlayerEntityBook && entityType != ZQPlayerEntityProgramme) return;
  // These fields must be in place before the load, because the data source reads them through
  // pagerState. When the track is named by id, its index stays 0 until the page has been searched.
  m_entityType = entityType;
  m_entityId = entityId;
  if (!byId) m_subEntityIndex = requested;
  m_listType = listType;
  m_startPlaysNow = playNow;
  // onFirstPage goes on to play or park only while this state stands, so a pause in the meantime
  // ends the attempt.
  configAlp_State(APM_StateLoadCurrPage);
  // A start at a stored position: the first change of id then skips the history save, see
  // configApm_subEntityId.
  m_isPlayFromHistory = currentTime > 0;
  QPointer<ZQAudioPlayManager> weak(this);
  dataSource().ampds_loadListWithDirection(
      ZQAPMDataSource::CurrentPage,
      [weak, entityType, byId, requested, entityId, currentTime, playNow](
          const std::shared_ptr<ZQBaseModel>& album, const QList<std::shared_ptr<ZQBaseModel>>& list) {
        if (weak) weak->onFirstPage(entityType, byId, requested, entityId, currentTime, playNow, album, list);
      },
      [weak, listType](const ZQErrorPtr& error) {
        if (weak) weak->onFirstPageFailed(listType, error);
      });
}

void ZQAudioPlayManager::onFirstPage(qint64 entityType, bool byId, qint64 requested, qint64 entityId,
                                     double currentTime, bool playNow, const std::shared_ptr<ZQBaseModel>& album,
                                     const QList<std::shared_ptr<ZQBaseModel>>& list) {
  // The tracks must be in the player before one of them can be selected by index.
  mergePlayList(list, album, 0);
  qint64 target = requested;
  if (byId) {
    // Finds the index that belongs to the requested id. With a page of ids 500 and 501 at indexes
    // 1 and 2, a request for 501 gives 2. If the id is missing, the first record with an index
    // stands in for it, here index 1.
    target = 0;
    bool found = false;
    for (const auto& record : list) {
      const auto ids = idAndSection(record);
      if (!ids) continue;
      const bool matchesKind = entityType == ZQPlayerEntityProgramme ? bool(std::dynamic_pointer_cast<ZQProgrammeAudio>(record))
                                                        : bool(std::dynamic_pointer_cast<ZQSection>(record));
      if (matchesKind && ids->first == requested) {
        target = ids->second;
        found = true;
        break;
      }
    }
    if (!found) {
      for (const auto& record : list) {
        if (const auto ids = idAndSection(record)) {
          target = ids->second;
          break;
        }
      }
    }
    m_subEntityIndex = target;
  }
  m_player->setAlp_curTrackIndex(target);
  updateAlbumInfo(album, list, target);
  // The player selects from what the page brought; when the wanted index is not its current track,
  // the state is now an error with the Deleted code.
  if (!checkIfCurEntityIndexExist(target)) return;
  // The steps above run observers, which may have paused or started something else. The merged
  // list stays, but nothing is started.
  if (m_entityId != entityId || m_state.get() != APM_StateLoadCurrPage) return;
  // m_startPlaysNow may have been set after the request, by an apm_play that arrived while this
  // page was loading to be parked.
  if (playNow || m_startPlaysNow) {
    // A track that must be streamed cannot start without a network, so the failure is reported at
    // once instead of being left to the player.
    if (m_curPlayItem && !m_curPlayItem->isDownloadToLocal() && !ZQNetManager::networkIsAvailable()) {
      changeToErrorStateWithCode(ZQAPMError::NetworkFailure);
      return;
    }
    playAfterStart(currentTime);
  } else {
    // Parked: the place is kept for the later apm_playCurTrack, which starts from it.
    m_timeNeedSeek = currentTime;
    configAlp_State(APM_StatePause);
  }
}

// With list type 0 and no network the cause is plain and gets its own code. Otherwise the loader's
// error is passed on, or the default network error when it gave none.
void ZQAudioPlayManager::onFirstPageFailed(qint64 listType, const ZQErrorPtr& error) {
  if (listType == 0 && !ZQNetManager::networkIsAvailable())
    changeToErrorStateWithCode(ZQAPMError::NetworkFailure);
  else
    changeToErrorStateWithCode(ZQAPMError::Other, error ? error : ZQError::defaultNetworkError());
}

// Puts a page into the player's list: way 0 replaces it, 1 puts the page in front, 2 adds it at
// the end. With 21 to 40 loaded, way 1 and a page of 1 to 20 give 1 to 40. An album that cannot be
// converted leaves everything untouched.
void ZQAudioPlayManager::mergePlayList(const QList<std::shared_ptr<ZQBaseModel>>& list,
                                       const std::shared_ptr<ZQBaseModel>& album, int way) {
  const auto* albumable = dynamic_cast<const ZQAlbumable*>(album.get());
  if (!albumable) return;
  std::shared_ptr<AudioAlbum> record = albumable->convertToAlbum();
  m_player->setAlp_currentAlbum(record);
  // Read back from the player so that the tracks refer to the album object which the player holds.
  const auto listAlbum = m_player->alp_currentAlbum();
  AudioTrackList items;
  for (const auto& element : list) {
    const auto* playable = dynamic_cast<const ZQPlayable*>(element.get());
    if (!playable) continue;
    auto item = playable->convertToPlayItem();
    if (!item) continue;
    item->setAlbumObject(listAlbum);
    items.append(item);
  }
  // An empty page keeps the loaded tracks and the remembered chapters, even with way 0.
  if (items.isEmpty()) return;
  if (way == 0) m_pageChapters.clear();
  // The chapters are remembered as the page brought them, because the purchase check falls back on
  // them when the database has no row. This happens before the duplicate test below, so a page
  // that comes twice still refreshes them.
  for (const auto& element : list) {
    if (const auto chapter = std::dynamic_pointer_cast<const ZQSection>(element)) m_pageChapters.insert(chapter->sId, chapter);
  }
  if (way == 0) {
    m_player->setAlp_tracks(items);
    return;
  }
  const AudioTrackList& current = m_player->alp_tracks();
  // A page whose first track is already in the list has been merged before and is dropped whole,
  // so that no track appears twice.
  for (const auto& track : current)
    if (sameTrack(track.get(), items.first().get())) return;
  m_player->setAlp_tracks(way == 1 ? items + current : current + items);
}

// Takes the album's details and its sort order. The order is assigned directly, because
// setApm_listSequenceType would reverse the tracks that were just merged.
void ZQAudioPlayManager::updateAlbumInfo(const std::shared_ptr<ZQBaseModel>& album,
                                         const QList<std::shared_ptr<ZQBaseModel>>& /*tracks*/, qint64 /*trackIndex*/) {
  if (const auto* albumable = dynamic_cast<const ZQAlbumable*>(album.get())) m_curPlayAlbum = albumable->convertToAlbum();
  m_entity = album;
  if (m_entityType == ZQPlayerEntityBook) {
    if (const auto book = std::dynamic_pointer_cast<ZQBook>(album)) m_listSequenceType = book->sort;
  } else if (m_entityType == ZQPlayerEntityProgramme) {
    if (const auto programme = std::dynamic_pointer_cast<ZQProgramme>(album)) m_listSequenceType = programme->userOrder;
  }
  // Runs last, with the entity and order already updated, since a change of track saves history
  // and notifies observers.
  apm_syncCurTrack();
}

// Changes the state as well as answering: when the player's current track is missing or has
// another index, the error state with the Deleted code is entered.
bool ZQAudioPlayManager::checkIfCurEntityIndexExist(qint64 index) {
  const auto track = m_player->alp_currentTrack().get();
  if (track && track->trackIndex() == index) return true;
  changeToErrorStateWithCode(ZQAPMError::Deleted);
  return false;
}

// Loads the last history entry without playing it, so that the player screens have a track to
// show. True means that a track is there, a start is under way or a load has been asked for. No
// history gives an error state.
bool ZQAudioPlayManager::apm_loadTrackIfNeedByCache(bool needRecords) {
  m_error.reset();
  m_errAttachInfo.clear();
  if (isAboutPlay() || m_curPlayItem) return true;
  configAlp_State(APM_StateLoadCurrPage);
  auto& db = ZQDBManager::shareDBManager();
  const auto history = db.queryLastPlayHistoryData();
  if (!history) {
    changeToErrorStateWithCode(ZQAPMError::NothingToPlay);
    return false;
  }
  // When records are asked for, both the album and the track must be in the database. If either is
  // missing the state returns to paused, and no page is requested.
  if (needRecords) {
    bool found = false;
    if (history->entityType == ZQPlayerEntityBook)
      found = db.getOneBookInfoFromDatabaseByBookId(history->entityId) &&
              db.queryBookSetionFromDatabaseWithBookId(history->entityId, history->audioId);
    else if (history->entityType == ZQPlayerEntityProgramme)
      found = db.queryProgrammeDetailWithId(history->entityId) &&
              db.queryAudioOfProgrammeId(history->entityId, history->audioId);
    if (!found) {
      configAlp_State(APM_StatePause);
      return false;
    }
  }
  apm_playWithEntityId(history->entityId, history->entityType, history->audioIndex, history->enterType,
                       history->progress, false);
  return true;
}

// ---- Moves and seeks ----

bool ZQAudioPlayManager::checkCanPlayCurTrack(ZQAPMErrorPtr* error) const {
  // Passes this manager explicitly, because the form without a manager would judge the shared
  // instance's chapter.
  return ZQAudioPlayBuyer::checkPlayManagerCanPlayCurTrackErr(*this, error);
}

// Null for programmes and for a chapter that no merged page has brought.
std::shared_ptr<const ZQBaseModel> ZQAudioPlayManager::currentSubEntityRecord() const {
  if (m_entityType != ZQPlayerEntityBook) return nullptr;
  return m_pageChapters.value(m_subEntityId.get());
}

// True means refused, with the error state already set, so a caller must stop there.
bool ZQAudioPlayManager::refuseCurrentIfNotAllowed() {
  ZQAPMErrorPtr refusal;
  if (checkCanPlayCurTrack(&refusal)) return false;
  changeToErrorStateWithCode(refusal ? refusal->amp_errorCode : ZQAPMError::NotBought);
  return true;
}

// Plays the newly selected current track after the purchase check, or enters the error
// state with the check's code (its own text). `loadingFirst`: the state becomes 2 before
// the check's answer is acted on, also on a refusal.
bool ZQAudioPlayManager::playSelectedAfterCheck(bool loadingFirst) {
  ZQAPMErrorPtr refusal;
  if (checkCanPlayCurTrack(&refusal)) {
    configAlp_State(APM_StateLoading);
    m_player->alp_play();
    return true;
  }
  if (loadingFirst) configAlp_State(APM_StateLoading);
  changeToErrorStateWithCode(refusal ? refusal->amp_errorCode : ZQAPMError::NotBought);
  return false;
}

bool ZQAudioPlayManager::apm_next() {
  m_error.reset();
  m_errAttachInfo.clear();
  return apm_innerNext(true, false);
}

// Moves to the next track and plays or parks it. The return value tells whether play was started
// in this call; while a page is still awaited it is false, although the track may play later.
bool ZQAudioPlayManager::apm_innerNext(bool playNow, bool autoFinishPlay) {
  bool played = false;
  const bool moved = m_player->alp_canNext();
  if (moved) {
    m_player->alp_next(false);
    // The purchase check reads the manager's ids, so they must follow the player before the check
    // is made.
    apm_syncCurTrack();
    if (playNow)
      played = playSelectedAfterCheck(true);
    else
      configAlp_State(APM_StatePause);
  }
  // A page is fetched ahead even after a successful move, and then just extends the list. If no
  // move was possible, the loading state lets onNextPage make it. With 1 to 20 loaded and 20
  // current, the call waits for the page and then goes to 21.
  if (dataSource().ampds_needLoadNextPage()) {
    if (!moved) configAlp_State(APM_StateLoadNextPage);
    QPointer<ZQAudioPlayManager> weak(this);
    dataSource().ampds_loadListWithDirection(
        ZQAPMDataSource::NextPage,
        [weak, playNow](const std::shared_ptr<ZQBaseModel>& album, const QList<std::shared_ptr<ZQBaseModel>>& list) {
          if (weak) weak->onNextPage(playNow, album, list);
        },
        [weak](const ZQErrorPtr& error) {
          // Matters only while playback waits for the page. When the fetch ran ahead of a playing
          // track, its failure must not interrupt that track.
          if (weak && weak->m_state.get() == APM_StateLoadNextPage)
            weak->changeToErrorStateWithCode(ZQAPMError::Other, error ? error : ZQError::defaultNetworkError());
        });
  } else if (!moved && autoFinishPlay) {
    configAlp_State(APM_StateFinishPlay);
  }
  anylysePlayCountWithOption(1);
  return played;
}

void ZQAudioPlayManager::onNextPage(bool playNow, const std::shared_ptr<ZQBaseModel>& album,
                                    const QList<std::shared_ptr<ZQBaseModel>>& list) {
  // The page is merged whatever the state is, since it is useful to the list even when nobody
  // waits for it. The move below is made only for a waiting manager.
  mergePlayList(list, album, 2);
  if (m_state.get() != APM_StateLoadNextPage) return;
  // The page brought nothing new after the current track, for instance because it was empty or a
  // duplicate, so the list counts as finished.
  if (!m_player->alp_canNext()) {
    configAlp_State(APM_StateFinishPlay);
    return;
  }
  m_player->alp_next(false);
  apm_syncCurTrack();
  if (playNow)
    playSelectedAfterCheck(false);
  else
    configAlp_State(APM_StatePause);
}

// Mirrors apm_innerNext in the other direction, with two differences: the count of tracks in a row
// is cleared, as this is a move by hand, and there is no finished state at the front of the list.
bool ZQAudioPlayManager::apm_previous() {
  m_error.reset();
  m_errAttachInfo.clear();
  clearPlayAudioCount();
  bool played = false;
  const bool moved = m_player->alp_canPrev();
  if (moved) {
    m_player->alp_previous(false);
    apm_syncCurTrack();
    played = playSelectedAfterCheck(true);
  }
  if (dataSource().ampds_needLoadPrePage()) {
    if (!moved) configAlp_State(APM_StateLoadPrevPage);
    QPointer<ZQAudioPlayManager> weak(this);
    dataSource().ampds_loadListWithDirection(
        ZQAPMDataSource::PreviousPage,
        [weak](const std::shared_ptr<ZQBaseModel>& album, const QList<std::shared_ptr<ZQBaseModel>>& list) {
          if (weak) weak->onPreviousPage(album, list);
        },
        [weak](const ZQErrorPtr& error) {
          if (weak && weak->m_state.get() == APM_StateLoadPrevPage)
            weak->changeToErrorStateWithCode(ZQAPMError::Other, error ? error : ZQError::defaultNetworkError());
        });
  }
  anylysePlayCountWithOption(1);
  return played;
}

void ZQAudioPlayManager::onPreviousPage(const std::shared_ptr<ZQBaseModel>& album,
                                        const QList<std::shared_ptr<ZQBaseModel>>& list) {
  // Merged in front before the state is looked at, as in onNextPage.
  mergePlayList(list, album, 1);
  if (m_state.get() != APM_StateLoadPrevPage) return;
  // Nothing came before the current track, so the wait ends in a paused state on the same track.
  if (!m_player->alp_canPrev()) {
    configAlp_State(APM_StatePause);
    return;
  }
  m_player->alp_previous(false);
  apm_syncCurTrack();
  playSelectedAfterCheck(true);
}

void ZQAudioPlayManager::apm_seekToTime(double seconds) {
  // Shown as loading until the list player reports its next state.
  configAlp_State(APM_StateLoading);
  m_player->alp_seekToTime(seconds);
  clearPlayAudioCount();
}

// Steps forward, or moves to the next track near the end. With a duration of 300 s, a step at 280
// s stays in the track because 20 s are left, while at 290 s it becomes a move. Exactly 16 s left
// also moves. With an unknown duration or in a loading state the player decides.
bool ZQAudioPlayManager::apm_seekForward() {
  const double duration = apm_duration();
  const quint64 state = m_state.get();
  if (duration > 0 && duration - apm_currentTime() > kSeekEdgeSeconds) return m_player->alp_seekForward();
  if (duration > 0 && (state == APM_StatePlay || state == APM_StatePause)) {
    apm_next();
    return true;
  }
  return m_player->alp_seekForward();
}

// Steps back, or returns to the start near the beginning: at 40 s the player steps, at 12 s it
// jumps to 0. It does not go to the previous track.
bool ZQAudioPlayManager::apm_seekBackward() {
  const double duration = apm_duration();
  const quint64 state = m_state.get();
  if (duration > 0 && apm_currentTime() > kSeekEdgeSeconds) return m_player->alp_seekBackward();
  if (duration > 0 && (state == APM_StatePlay || state == APM_StatePause)) {
    m_player->alp_seekToTime(0);
    return true;
  }
  return m_player->alp_seekBackward();
}

// ---- End of a track ----

void ZQAudioPlayManager::playerDidFinishTrack() {
  amp_playerEndCount();
  summationPlayAudioCount();
  // Taken before any move, since it describes the track that has just ended.
  const qint64 position = apm_curItemPosition();
  const bool atEnd = position == 2 || position == 3;
  if (!ZQSettingManager::sharedSettingManager().isAutoPlayNext()) return;

  bool sleepStop = false;
  // A sleep timer set in chapters counts down once for a finished track, and reaching 0 stops
  // playback. It comes before the mode is read, so repeating one track uses up the count too.
  if (m_sleeper->isSleepOn() && m_sleeper->autoSleepSection()) sleepStop = m_sleeper->reduceOnceLeftSectionCount() == 0;

  const qint64 mode = apm_playMode();
  if (mode == 1) {
    // When the sleep timer stops playback, the rest prompt is not evaluated and its notice is not
    // posted.
    const bool stop = sleepStop || promptUserToRest(atEnd);
    if (!stop) m_player->alp_play();
    return;
  }
  if (mode != 0) return;
  // Stopping still selects the next track, but parks it, so that a later play goes on with that
  // one and not with the finished track.
  if (sleepStop || promptUserToRest(atEnd)) {
    apm_innerNext(false, true);
    return;
  }
  const int network = ZQNetManager::getNetworkStatus();
  if (network == ZQNetworkWiFi) {
    apm_next();
    return;
  }
  // Off Wi-Fi the next track is selected without playing, and then judged: a downloaded one plays,
  // another ends in an error that says whether there is no network or the connection is not Wi-Fi.
  const auto before = m_curPlayItem;
  apm_innerNext(false, true);
  // If the next track is still waiting on a page, the state is not paused and nothing more is done
  // here; onNextPage then parks the track, because playNow was false. An end of the list also
  // returns here.
  const bool selectedNew = m_curPlayItem && !sameTrack(m_curPlayItem.get(), before.get()) &&
                           m_state.get() == APM_StatePause;
  if (!selectedNew) return;
  configAlp_State(APM_StateLoading);
  // No purchase check is made, since ZQAudioPlayBuyer lets downloaded chapters through in any
  // case.
  if (m_curPlayItem->isDownloadToLocal()) {
    m_player->alp_play();
    return;
  }
  changeToErrorStateWithCode(network == ZQNetworkNone ? ZQAPMError::NetworkFailure : ZQAPMError::MobileNetwork);
}

// Applies to a streamed track on a mobile connection with the proxy on; otherwise nothing changes.
void ZQAudioPlayManager::convertCurrentPlayItemToFreeFlow() {
  if (!ZQNetManager::networkIsAvailable()) return;
  if (m_curPlayItem && m_curPlayItem->isDownloadToLocal()) return;
  if (!ZQProxyManager::shareManager().isProxyOn() || ZQNetManager::getNetworkStatus() != ZQNetworkMobile) return;
  // A playing track is converted in place. In other states the last stored position is kept
  // instead, so that the next start resumes there.
  if (m_state.get() == APM_StatePlay) {
    m_player->alp_convertPlayItemToFreeFlow();
  } else if (auto history = ZQDBManager::shareDBManager().queryLastPlayHistoryData()) {
    m_timeNeedSeek = history->progress;
  }
}

// ---- Errors ----

void ZQAudioPlayManager::changeToErrorStateWithCode(qint64 code, const ZQErrorPtr& lmErr) {
  qCInfo(lcPlayManager) << "play error" << code << (lmErr ? lmErr->errorCode() : code);
  // The error is stored before the state changes, because observers of the state may read it. A
  // given error supplies its text and code, while the play code tells the player what kind of
  // failure it is.
  if (lmErr)
    m_error = ZQAPMError::errorWithPlayCode(code, lmErr->errorMessage(), lmErr->errorCode());
  else
    m_error = ZQAPMError::errorWithPlayCode(code);
  configAlp_State(APM_StateError);
}

void ZQAudioPlayManager::changeToErrorStateWithCode(qint64 code, const ZQAPMErrorPtr& lmErr) {
  qCInfo(lcPlayManager) << "play error" << code << (lmErr ? lmErr->errorCode : code);
  if (lmErr)
    m_error = ZQAPMError::errorWithPlayCode(code, lmErr->errorMessage, lmErr->errorCode);
  else
    m_error = ZQAPMError::errorWithPlayCode(code);
  configAlp_State(APM_StateError);
}

void ZQAudioPlayManager::changeToErrorStateWithCode(qint64 code) {
  // The typed null picks the overload; a bare nullptr would fit both pointer types.
  changeToErrorStateWithCode(code, ZQErrorPtr());
}

// ---- Remote control ----

void ZQAudioPlayManager::handleRemoteControlEvent(int subtype) {
  // Maps the system's remote buttons to the same calls that the player screens can use. Seeking
  // acts when the button is released, with one step; subtypes not listed are ignored.
  switch (subtype) {
    case RemoteControlPlay:
      apm_play();
      break;
    case RemoteControlPause:
    case RemoteControlStop:
      apm_pause();
      break;
    case RemoteControlTogglePlayPause:
      apm_togglePlayPause();
      break;
    case RemoteControlNextTrack:
      apm_next();
      break;
    case RemoteControlPreviousTrack:
      apm_previous();
      break;
    case RemoteControlEndSeekingBackward:
      apm_seekBackward();
      break;
    case RemoteControlEndSeekingForward:
      apm_seekForward();
      break;
    default:
      break;
  }
}

// ---- Sleep timer ----

void ZQAudioPlayManager::sleepEventDidHappened() { apm_pause(); }

// ---- Play counts and the long-listening prompt ----

void ZQAudioPlayManager::anylysePlayCountWithOption(int option) {
  // Options are bits: 1 reports to the analytics service, 2 to the own server, and 3 would do
  // both. Play and move calls pass 1, a change of track passes 2.
  if (option & 1) anylysePlayCountByYmeng();
  if (option & 2) anylysePlayCountByOwnServer();
}

// Asks the database by album, type and track; without a current track the play counts as online.
bool ZQAudioPlayManager::checkCurPlayTrackIsLocal() const {
  if (!m_curPlayItem) return false;
  return ZQDBManager::shareDBManager().checkAudioIsLocal(m_curPlayItem->albumId(), m_curPlayItem->entityType,
                                                         m_curPlayItem->pId);
}

void ZQAudioPlayManager::anylysePlayCountByYmeng() {
  Analytics::shared().event(checkCurPlayTrackIsLocal() ? QStringLiteral("sum_offline_play")
                                                       : QStringLiteral("sum_online_play"));
}

void ZQAudioPlayManager::anylysePlayCountByOwnServer() {
  if (!m_curPlayItem) return;
  // Joins track id and entity type, because ids of chapters and programme audios may coincide: id
  // 57 of type 1 gives 57_1.
  const QString key = QStringLiteral("%1_%2").arg(m_curPlayItem->pId).arg(m_curPlayItem->entityType);
  // Posted for the next turn of the main loop, so receivers run after the change of track has been
  // carried through.
  NotificationCenter::defaultCenter().postOnMainNextTurn(QString::fromLatin1(kAddPlayActionCountNotice), nullptr,
                                                         QVariantMap{{QString::fromLatin1(kActionCountNoticeKey), key}});
}

// The timed event is kept paired: a begin while it runs restarts nothing, an end without
// a begin (the count is ended on every pause, load and finish) sends nothing.
void ZQAudioPlayManager::anylyseStartPlayDuration() {
  if (m_playDurationRunning) return;
  m_playDurationRunning = true;
  Analytics::shared().beginEvent(QStringLiteral("sum_playduration"));
}

void ZQAudioPlayManager::anylyseEndPlayDuration() {
  if (!m_playDurationRunning) return;
  m_playDurationRunning = false;
  Analytics::shared().endEvent(QStringLiteral("sum_playduration"));
}

bool ZQAudioPlayManager::promptUserToRest(bool reset) {
  if (reset) clearPlayAudioCount();
  // The limit is exceeded from 50 on: a count of 49 goes on, 50 asks for a rest. With reset set,
  // at the end of the list, the count is cleared before this comparison.
  const bool rest = m_autoPlayAudioCount > kLongListeningTracks;
  showMobileListentingAlertViewWithLongTimeListeningAlertView(rest);
  return rest;
}

void ZQAudioPlayManager::showMobileListentingAlertViewWithLongTimeListeningAlertView(bool show) {
  // Sent with false as well as true, so receivers hear the outcome each time the question is
  // asked.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kShowMobilNetworkListeningAlertNotification), this,
                                           QVariantMap{{QString::fromLatin1(kShowLongTimeAlertViewKey), show}});
}

// ---- History ----

void ZQAudioPlayManager::amp_playerBeginCount() {
  // Without a known duration there is no useful progress to store yet.
  if (apm_duration() > 0) amp_playerSaveHistory();
  anylyseStartPlayDuration();
  m_historySave->beginCalculatePlaySeconds();
  // Playing may be reported twice with no end in between; the old timer must go, or two would save
  // side by side.
  if (m_saveHistoryTimer) m_saveHistoryTimer->invalidate();
  // The timer does not keep the saver alive, which matters because the saver was given a pointer
  // to this manager. A tick after the saver has gone does nothing.
  std::weak_ptr<AudioPlayHistory> saver = m_historySave;
  m_saveHistoryTimer = Timer::scheduled(
      kHistorySaveIntervalMs, true,
      [saver](Timer&) {
        if (auto target = saver.lock()) target->saveHistory();
      },
      TimerMode::Default);
}

void ZQAudioPlayManager::amp_playerSaveHistory() { m_historySave->saveHistory(); }

// Closes what amp_playerBeginCount opened. It is called on stops, pauses, loads, finishes and
// errors, often with no count open, so a missing timer is accepted.
void ZQAudioPlayManager::amp_playerEndCount() {
  anylyseEndPlayDuration();
  m_historySave->endCalculatePlaySeconds();
  if (m_saveHistoryTimer) m_saveHistoryTimer->invalidate();
  m_saveHistoryTimer.reset();
}

}  // namespace zq
