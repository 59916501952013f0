/*
 * Drives a single audio stream for the current track and turns its reports into the list state.
 * Play, next, previous and seek requests meet in playCurrentTrackNow, which reuses the stream,
 * opens the track's own address or asks for one, and then goes through startPreparedPlayer. The
 * stream answers through onBasicPlayerState, and list state changes pass through configAlp_state.
 * The pending seek time, the reset mark and the watchdog link these steps, so their order matters.
 */
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"

#include <QLoggingCategory>
#include <QPointer>

#include "PlayAudio/PlayerManager/ZQALPDataSource.h"
#include "PlayAudio/PlayerManager/ZQBasicAudioPlayer.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/media/AudioSession.h"
#include "platform/media/NowPlaying.h"

Q_LOGGING_CATEGORY(lcListPlayer, "zq.play.list")

namespace zq {

namespace {
// A refresh made before the stream knows its length waits this long once.
constexpr qint64 kNowPlayingRetryMs = 200;
// How often a start that waits for the stream's length to seek looks again.
constexpr qint64 kLengthPollMs = 100;
}  // namespace

// A null source is replaced here, so the other methods use m_dataSource without a null check.
ZQAudioListPlayer::ZQAudioListPlayer(std::unique_ptr<ZQALPDataSource> dataSource)
    : m_dataSource(dataSource ? std::move(dataSource) : std::make_unique<ZQALPDataSource>()) {}

ZQAudioListPlayer::~ZQAudioListPlayer() {
  removeBasicPlayerObservers();
  stopLoadWatchdog();
  m_dataSource->cancelUrlRequest();
  m_dataSource->cancelLoadArtwork();
}

// The times are the current track's: the stream of the track before it (still there while
// a move chooses the next one, which is saved to the history at once) counts as none.
const ZQBasicAudioPlayerProtocol* ZQAudioListPlayer::currentTrackPlayer() const {
  const auto track = m_currentTrack.get();
  // The id is the one createBasicPlayer gave the stream. Once another track is current the ids
  // differ, and all three times read 0 until that track has its own stream.
  if (!m_basicPlayer || !track || m_basicPlayer->basicPlayerId() != track->trackUniqId()) return nullptr;
  return m_basicPlayer.get();
}
double ZQAudioListPlayer::alp_duration() const {
  const auto* player = currentTrackPlayer();
  return player ? player->basicPlayerDuration() : 0;
}
double ZQAudioListPlayer::alp_currentTime() const {
  const auto* player = currentTrackPlayer();
  return player ? player->basicPlayerCurrentTime() : 0;
}
double ZQAudioListPlayer::alp_loadTime() const {
  const auto* player = currentTrackPlayer();
  return player ? player->basicPlayerLoadedTime() : 0;
}
bool ZQAudioListPlayer::isLoadWatchdogRunning() const { return m_loadOverTimer && m_loadOverTimer->isValid(); }

// ---- Choosing the current track ----

void ZQAudioListPlayer::setAlp_tracks(const AudioTrackList& tracks) {
  // The current track is found again by its id, because its place can shift. If it was at index 2
  // and ten tracks are put before it, its index becomes 12. Neither the track nor its stream is
  // touched.
  m_tracks = tracks;
  const auto current = m_currentTrack.get();
  if (!current) return;
  for (int i = 0; i < m_tracks.size(); ++i) {
    if (m_tracks[i] && m_tracks[i]->trackId() == current->trackId()) {
      m_curIndexInList = i;
      return;
    }
  }
}

void ZQAudioListPlayer::chooseTrackAt(int index) {
  const auto& track = m_tracks[index];
  // Choosing the track that is already current changes nothing, so its pending seek and its reset
  // mark survive.
  if (sameTrack(track.get(), m_currentTrack.get().get())) return;
  setAlp_currentTrack(track);
  m_curIndexInList = index;
}

// Takes the track at exactly this position, else the first in array order with a higher one, else
// the last. With positions 1, 3 and 5, a request for 3 gives index 1, 4 gives index 2 (position
// 5), and 9 also ends at index 2. m_curTrackIndex keeps the requested position even when another
// track is chosen. An empty array leaves no current track.
void ZQAudioListPlayer::setAlp_curTrackIndex(qint64 position) {
  m_curTrackIndex = position;
  for (int i = 0; i < m_tracks.size(); ++i) {
    if (m_tracks[i] && m_tracks[i]->trackIndex() == position) return chooseTrackAt(i);
  }
  for (int i = 0; i < m_tracks.size(); ++i) {
    if (m_tracks[i] && m_tracks[i]->trackIndex() > position) return chooseTrackAt(i);
  }
  if (m_tracks.isEmpty()) {
    setAlp_currentTrack(nullptr);
    m_curIndexInList = kNotFound;
    return;
  }
  chooseTrackAt(int(m_tracks.size()) - 1);
}

void ZQAudioListPlayer::setAlp_curIndexInList(int index) {
  if (index == m_curIndexInList) return;
  if (index < 0 || index >= m_tracks.size() || !m_tracks[index]) {
    reportMisuse("list player", QStringLiteral("no track at index %1 of %2").arg(index).arg(m_tracks.size()));
    return;
  }
  // The index is stored before the lookup because chooseTrackAt leaves it alone when the track is
  // already current.
  m_curIndexInList = index;
  setAlp_curTrackIndex(m_tracks[index]->trackIndex());
}

void ZQAudioListPlayer::setAlp_currentTrack(const std::shared_ptr<AudioTrack>& track) {
  if (sameTrack(track.get(), m_currentTrack.get().get())) return;
  m_currentTrack.set(track);
  m_curTrackId = track ? track->trackId() : 0;
  // The pending seek and the reset mark belong to the track being left; kept, they would start the
  // new one at a foreign position. The old stream is not stopped here: the next play replaces it
  // because its id no longer matches.
  m_timeNeedSeek.reset();
  m_isNeedResetBasicPlayer = false;
  updateNowPlayingInfoCenter();
}

void ZQAudioListPlayer::setAlp_currentAlbum(const std::shared_ptr<AudioAlbum>& album) {
  const qint64 oldId = m_currentAlbum ? m_currentAlbum->albumId() : 0;
  const qint64 newId = album ? album->albumId() : 0;
  // An album with the id of the held one is ignored, so the held object stays even if the new one
  // carries other details. Passing null clears a held album whose id is not 0.
  if (!m_currentAlbum || oldId != newId) m_currentAlbum = album;
}

// ---- Playing ----

void ZQAudioListPlayer::alp_play() { playCurrentTrackNow(true, m_timeNeedSeek); }
void ZQAudioListPlayer::alp_playFromTime(double seconds) { playCurrentTrackNow(true, seconds); }

// With no index chosen yet (-1) and a non-empty array this is true, as -1 + 1 = 0, and alp_next
// then moves to the first track.
bool ZQAudioListPlayer::alp_canNext() const { return m_curIndexInList + 1 < m_tracks.size(); }
bool ZQAudioListPlayer::alp_canPrev() const { return m_curIndexInList > 0; }

bool ZQAudioListPlayer::alp_next(bool playNow) {
  if (!alp_canNext()) return false;
  setAlp_curIndexInList(m_curIndexInList + 1);
  // With playNow false the move still takes place, but the old stream is stopped and no new one is
  // opened.
  playCurrentTrackNow(playNow, std::nullopt);
  return true;
}

bool ZQAudioListPlayer::alp_previous(bool playNow) {
  if (m_curIndexInList < 1) return false;
  setAlp_curIndexInList(m_curIndexInList - 1);
  playCurrentTrackNow(playNow, std::nullopt);
  return true;
}

void ZQAudioListPlayer::playCurrentTrackNow(bool playNow, std::optional<double> time) {
  // Cancelled first, so that an address asked for by an earlier play does not start a stream after
  // this request.
  m_dataSource->cancelUrlRequest();
  if (!playNow) {
    stopPlayer();
    return;
  }
  const auto track = m_currentTrack.get();
  if (!track) return;
  // The stream is reused only if it belongs to this track, has an address and was not marked after
  // an error or a timeout. Otherwise a new one is opened below.
  if (m_basicPlayer && m_basicPlayer->basicPlayerId() == track->trackUniqId() &&
      !m_basicPlayer->basicPlayerUrlStr().isEmpty() && !m_isNeedResetBasicPlayer) {
    startPreparedPlayer(time);
    // A stream that does not play at once (one stopped while it was still opening) loads
    // again, under the watchdog, until it plays.
    if (m_basicPlayer && m_basicPlayer->basicPlayerState().get() != BP_StatePlaying && m_state.get() != ALP_StatePlaying)
      configAlp_state(ALP_StateLoading);
    return;
  }
  const QUrl url = track->audioURL();
  if (!url.isEmpty()) {
    // The stream is created before the state turns to loading, because the watchdog looks at the
    // stream's address and does not start for a local file.
    createBasicPlayer(url.toString(QUrl::FullyEncoded));
    configAlp_state(ALP_StateLoading);
    startPreparedPlayer(time);
    return;
  }
  // Loading is set before the request because both answers below check for it: a pause or a stop
  // in the meantime changes the state, and the late answer is then dropped.
  configAlp_state(ALP_StateLoading);
  QPointer<ZQAudioListPlayer> weak(this);
  m_dataSource->requestUrlForTrack(
      track,
      [weak, time](const QString& address) {
        if (!weak || weak->m_state.get() != ALP_StateLoading) return;
        weak->createBasicPlayer(address);
        weak->startPreparedPlayer(time);
      },
      [weak](const ZQErrorPtr& error) {
        if (!weak || weak->m_state.get() != ALP_StateLoading) return;
        // The previous stream is replaced only once an address arrives, so it may still be there
        // when the request fails and has to be paused.
        if (weak->m_basicPlayer) weak->m_basicPlayer->basicPlayer_pause();
        weak->setAlp_errorWithLmError(error);
      });
}

void ZQAudioListPlayer::createBasicPlayer(const QString& url) {
  stopPlayer();
  m_basicPlayer = ZQFSAudioPlayer::basicPlayerWithUrlString(url);
  // The id is set before observing starts, since the first state report may already ask for the
  // current track's times, which are matched by id.
  if (const auto track = m_currentTrack.get()) m_basicPlayer->setBasicPlayerId(track->trackUniqId());
  addBasicPlayerObservers();
}

// Keeps a seek at least 2 s away from the end. With a length of 100 s, a seek to 99 becomes 98,
// while 97 stays 97. It needs a stream with a known length, which both callers check first.
double ZQAudioListPlayer::clampedSeekTime(double time) const {
  const double duration = m_basicPlayer->basicPlayerDuration();
  return duration - time < 2 ? duration - 2 : time;
}

void ZQAudioListPlayer::startPreparedPlayer(std::optional<double> time) {
  // On failure initAudioSession has already published the error state, so there is nothing left to
  // do here.
  if (!initAudioSession()) return;
  if (!m_basicPlayer) return;
  startLoadWatchdog();
  const int basicState = m_basicPlayer->basicPlayerState().get();
  if (time) {
    // A direct seek needs a known length and a stream that has neither finished nor stopped. In
    // other cases the stream is started first and the seek waits for its playing report.
    if (m_basicPlayer->basicPlayerDuration() > 0 && basicState != BP_StateFinished && basicState != BP_StateStopped) {
      m_basicPlayer->basicPlayer_seekToTime(clampedSeekTime(*time));
    } else {
      // Muted so that the beginning is not heard before the jump; configAlp_state turns the sound
      // on again when the list state becomes playing.
      m_basicPlayer->basicPlayer_mute();
      m_basicPlayer->basicPlayer_play();
      m_timeNeedSeek = time;
    }
  } else {
    // The stream may report states before this call returns, and a finished report empties
    // m_basicPlayer, hence the null test that follows.
    m_basicPlayer->basicPlayer_play();
  }
  // The watchdog guards the load until the stream plays or fails; a stream that already
  // plays (a seek, a resume) needs none.
  if (!m_basicPlayer || (m_basicPlayer->basicPlayerState().get() != BP_StateBuffering && m_state.get() != ALP_StateLoading))
    stopLoadWatchdog();
}

void ZQAudioListPlayer::onBasicPlayerState(int state) {
  switch (state) {
    case BP_StatePlaying:
      m_isNeedResetBasicPlayer = false;
      if (m_timeNeedSeek && m_basicPlayer->basicPlayerDuration() <= 0) {
        // A stream can play before it knows its length, and no position can be sought
        // without it (the seek would only play on, from the start, and no playing report
        // would follow): the start waits, silent and under the watchdog, for the length.
        m_basicPlayer->basicPlayer_mute();
        seekOnceLengthKnown();
        startLoadWatchdog();
        return;
      }
      if (m_timeNeedSeek) {
        const double target = *m_timeNeedSeek;
        // Cleared before the seek, so that the playing report that follows it takes the other
        // branch and publishes the playing state instead of seeking again.
        m_timeNeedSeek.reset();
        m_basicPlayer->basicPlayer_seekToTime(clampedSeekTime(target));
      } else {
        configAlp_state(ALP_StatePlaying);
      }
      break;
    case BP_StateError: {
      // Makes the next play open a new stream instead of reusing the failed one.
      m_isNeedResetBasicPlayer = true;
      const ZQErrorPtr error = m_basicPlayer->basicPlayerError();
      m_basicPlayer->basicPlayer_pause();
      if (error && error->errorCode() == kBasicPlayerNoAudioOutputCode) {
        // Nothing to play into on this machine: the system audio, not the network.
        m_error = std::make_shared<ZQAPMError>(
            ZQAPMError{error->errorMessage(), error->errorCode(), ZQAPMError::AudioUnavailable});
        configAlp_state(ALP_StateError);
        break;
      }
      setAlp_errorWithLmError(error ? error : ZQError::defaultNetworkError());
      break;
    }
    case BP_StateBuffering:
      // A paused stream goes on filling its buffer (one paused while it was opening does
      // so at once): it stays paused until a play or a seek.
      if (m_state.get() == ALP_StatePaused) return;
      configAlp_state(ALP_StateLoading);
      // The stream may report buffering only after play returned (the engine opens it
      // asynchronously): the load is guarded from here on as well.
      startLoadWatchdog();
      return;
    // These reports leave the list state alone: whoever paused or stopped the stream sets it, as
    // alp_pause does.
    case BP_StatePaused:
    case BP_StateStopped:
      break;
    case BP_StateFinished:
      // With the stream dropped, playing the same track again opens a new one. At index 9 of 10
      // tracks, 9 + 1 = 10 means the list is finished; at index 4 only the track is.
      stopPlayer();
      configAlp_state(m_curIndexInList + 1 == m_tracks.size() ? ALP_StateFinishList : ALP_StateFinishTrack);
      break;
    default:
      break;
  }
  // The cases that still wait for data or for the length return earlier, so the watchdog they have
  // just started goes on running.
  stopLoadWatchdog();
}

// Looks again by handing the playing state back to onBasicPlayerState, which either seeks or
// schedules another look. A length that arrives after 250 ms is thus noticed at about 300 ms. The
// weak pointer keeps the wait from holding a dropped stream alive, and the watchdog ends a wait
// that lasts too long.
void ZQAudioListPlayer::seekOnceLengthKnown() {
  QPointer<ZQAudioListPlayer> weak(this);
  std::weak_ptr<ZQBasicAudioPlayerProtocol> waiting = m_basicPlayer;
  dispatchAfter(kLengthPollMs, [weak, waiting] {
    if (!weak) return;
    const auto basic = waiting.lock();
    // A pause, another track or another position in between ends the wait.
    if (!basic || basic != weak->m_basicPlayer || !weak->m_timeNeedSeek || weak->m_state.get() != ALP_StateLoading ||
        basic->basicPlayerState().get() != BP_StatePlaying)
      return;
    weak->onBasicPlayerState(BP_StatePlaying);
  });
}

void ZQAudioListPlayer::configAlp_state(int state) {
  // Repeating the present state has no side effects, so code that needs the watchdog while already
  // loading starts it itself.
  if (state == m_state.get()) return;
  // Set before the now-playing refresh, which derives the playback rate from m_state.
  m_state.set(state);
  if (state == ALP_StatePlaying || state == ALP_StatePaused) updateNowPlayingInfoCenter();
  if (state == ALP_StatePlaying && m_basicPlayer) m_basicPlayer->basicPlayer_sound();
  if (m_state.get() == ALP_StateLoading)
    startLoadWatchdog();
  else
    stopLoadWatchdog();
}

// Refused while loading. Otherwise it also starts a paused track, and true means only that the
// seek was requested, not that the position was reached.
bool ZQAudioListPlayer::alp_seekToTime(double seconds) {
  if (m_state.get() == ALP_StateLoading) return false;
  playCurrentTrackNow(true, seconds);
  return true;
}

bool ZQAudioListPlayer::alp_seekForward() {
  m_timeNeedSeek.reset();
  const double duration = alp_duration();
  const double target = alp_currentTime() + kSeekStep;
  // The target must leave more than 1 s to the end. With a length of 100 s, a step from 80 goes to
  // 95, but one from 84 is refused because 99 + 1 is not below 100. An unknown length reads 0 and
  // is refused too.
  if (duration > 1 && target > 1 && target + 1 < duration && m_state.get() != ALP_StateLoading) {
    playCurrentTrackNow(true, target);
    return true;
  }
  return false;
}

bool ZQAudioListPlayer::alp_seekBackward() {
  m_timeNeedSeek.reset();
  const double duration = alp_duration();
  const double target = alp_currentTime() - kSeekStep;
  // Near the start the step is refused rather than cut to 0: from 10 s the target would be -5, and
  // from 16 s it is exactly 1, which is not enough.
  if (duration > 1 && target > 1 && target + 1 < duration && m_state.get() != ALP_StateLoading) {
    playCurrentTrackNow(true, target);
    return true;
  }
  return false;
}

void ZQAudioListPlayer::alp_pause() {
  const int state = m_state.get();
  if (state != ALP_StatePlaying && state != ALP_StateLoading) return;
  // The paused state comes before the stream's own pause, because onBasicPlayerState ignores
  // buffering reports only when it already finds this state. It also makes a late address answer
  // void.
  configAlp_state(ALP_StatePaused);
  m_dataSource->cancelUrlRequest();
  stopLoadWatchdog();
  if (m_basicPlayer) m_basicPlayer->basicPlayer_pause();
}

void ZQAudioListPlayer::stopPlayer() {
  // Observers go first, so the stop does not come back as a state report. The list state is left
  // as it is; callers that need another one set it themselves.
  removeBasicPlayerObservers();
  if (m_basicPlayer) {
    m_basicPlayer->basicPlayer_stop();
    // Released on the next turn: this may run inside the player's own engine callback.
    dispatchMain([player = std::move(m_basicPlayer)] {});
    m_basicPlayer.reset();
  }
  stopLoadWatchdog();
}

void ZQAudioListPlayer::alp_convertPlayItemToFreeFlow() {
  if (m_state.get() == ALP_StatePlaying) {
    // Read before stopPlayer, since without a stream the current time is 0. A track that is not
    // playing merely loses its stream, and the next play opens a new one.
    const double position = alp_currentTime();
    stopPlayer();
    playCurrentTrackNow(true, position);
  } else {
    stopPlayer();
  }
}

void ZQAudioListPlayer::alp_cleanCurrentTrack() {
  stopPlayer();
  setAlp_currentTrack(nullptr);
  // Besides reporting the stop, leaving the loading state makes an address answer that is still on
  // its way get dropped.
  configAlp_state(ALP_StateStoped);
  stopLoadWatchdog();
}

void ZQAudioListPlayer::alp_reset() {
  m_timeNeedSeek.reset();
  m_tracks.clear();
  alp_cleanCurrentTrack();
}

void ZQAudioListPlayer::alp_mute() {
  if (m_basicPlayer) m_basicPlayer->basicPlayer_mute();
}
void ZQAudioListPlayer::alp_sound() {
  if (m_basicPlayer) m_basicPlayer->basicPlayer_sound();
}

// ---- Observations and watchdog ----

void ZQAudioListPlayer::addBasicPlayerObservers() {
  // The flag pairs each registration with one removal; registering twice would handle every notice
  // twice. Audio session notices are followed only while a stream exists. A pause keeps the
  // stream, so the end of an interruption still arrives.
  if (!m_basicPlayer || m_isAddedObserver) return;
  m_isAddedObserver = true;
  m_basicStateObservation = m_basicPlayer->basicPlayerState().observe(
      this, [this](const int& state, const int&) { onBasicPlayerState(state); }, int(ObserveOption::Initial));
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(this, QString::fromLatin1(kAudioSessionInterruptionNotification), nullptr,
                     [this](const Notification& n) { handleAudioInterruption(n); });
  center.addObserver(this, QString::fromLatin1(kAudioSessionRouteChangeNotification), nullptr,
                     [this](const Notification& n) { handleAudioRouteChanged(n); });
}

void ZQAudioListPlayer::removeBasicPlayerObservers() {
  if (!m_isAddedObserver) return;
  m_isAddedObserver = false;
  m_basicStateObservation.cancel();
  auto& center = NotificationCenter::defaultCenter();
  center.removeObserver(this, QString::fromLatin1(kAudioSessionInterruptionNotification));
  center.removeObserver(this, QString::fromLatin1(kAudioSessionRouteChangeNotification));
}

void ZQAudioListPlayer::startLoadWatchdog() {
  // A running watchdog is not extended: if it started at 0 s and buffering is reported at 40 s, it
  // still fires at 60 s. Files on the device need none.
  if (isLoadWatchdogRunning()) return;
  if (m_basicPlayer && m_basicPlayer->basicPlayerUrlStr().contains(QLatin1String("file://"))) return;
  QPointer<ZQAudioListPlayer> weak(this);
  m_loadOverTimer = Timer::scheduled(
      kLoadTimeoutMs, false,
      [weak](Timer&) {
        if (weak) weak->onLoadWatchdog();
      },
      TimerMode::Common);
}

void ZQAudioListPlayer::stopLoadWatchdog() {
  if (m_loadOverTimer) m_loadOverTimer->invalidate();
  m_loadOverTimer.reset();
}

void ZQAudioListPlayer::onLoadWatchdog() {
  stopLoadWatchdog();
  // A stream that did not open in that time is not tried again: the next play opens a new one.
  m_isNeedResetBasicPlayer = true;
  if (m_basicPlayer) m_basicPlayer->basicPlayer_pause();
  if (!AudioSession::shared().hasOutput()) {
    // With no audio output listed the stream may never have had anything to play into:
    // the system audio is to blame, not the network.
    m_error = std::make_shared<ZQAPMError>(
        ZQAPMError{QStringLiteral("系统音频不可用"), kBasicPlayerNoAudioOutputCode, ZQAPMError::AudioUnavailable});
  } else {
    // The general code is 10 but the play code is 0 (Other), unlike an error with code 10 that
    // passes through setAlp_errorWithLmError and gets play code 6.
    m_error = std::make_shared<ZQAPMError>(ZQAPMError{QStringLiteral("当前网络差，无法继续播放。"), 10, 0});
  }
  // The error is stored before the state changes, so an observer of the error state already finds
  // it in alp_error.
  configAlp_state(ALP_StateError);
}

void ZQAudioListPlayer::setAlp_errorWithLmError(const ZQErrorPtr& error) {
  const qint64 code = error ? error->errorCode() : 0;
  int playCode = 0;
  // Maps general codes to play codes: 2 gives NotBought, 6 MembersOnly and 10 NetworkFailure. Any
  // other code, or no error at all, stays 0, which is Other.
  if (code == 2) playCode = 2;
  else if (code == 6) playCode = 3;
  else if (code == 10) playCode = 6;
  m_error = std::make_shared<ZQAPMError>(ZQAPMError{error ? error->errorMessage() : QString(), code, playCode});
  configAlp_state(ALP_StateError);
}

// ---- Audio session ----

bool ZQAudioListPlayer::initAudioSession() {
  auto& session = AudioSession::shared();
  QString description;
  // Runs before each start of a stream; activation is tried only when the category was accepted,
  // and the description comes from the step that failed.
  bool ok = session.setCategory(AudioSession::Category::Playback, &description);
  if (ok) {
    ok = session.setActive(true, &description);
    if (!ok) qCWarning(lcListPlayer).noquote() << QStringLiteral("Activation error | %1").arg(description);
  }
  if (ok) return true;
  m_error = std::make_shared<ZQAPMError>(ZQAPMError{description, 0, 1});
  configAlp_state(ALP_StateError);
  return false;
}

void ZQAudioListPlayer::onMain(const std::function<void()>& fn) {
  // On the main thread the function runs directly, since a synchronous dispatch from there would
  // wait for itself. From another thread the caller blocks until it has run.
  if (isMainThread())
    fn();
  else
    dispatchMainSync(fn);
}

void ZQAudioListPlayer::handleAudioInterruption(const Notification& notification) {
  if (!notification.userInfo) return;
  const QVariantMap info = *notification.userInfo;
  // A missing type becomes -1 and is ignored; with 0 as the default it would pass for the end of
  // an interruption.
  const int type = info.value(QStringLiteral("type"), -1).toInt();
  const int option = info.value(QStringLiteral("option"), 0).toInt();
  QPointer<ZQAudioListPlayer> weak(this);
  onMain([weak, type, option] {
    if (!weak) return;
    ZQAudioListPlayer& self = *weak;
    if (type == 1) {
      const int state = self.m_state.get();
      // A track that was not playing or loading does not get the resume mark, so the end of the
      // interruption does not start it.
      if (state != ALP_StatePlaying && state != ALP_StateLoading) return;
      self.alp_pause();
      self.stopLoadWatchdog();
      // Remembers the position for a play made by hand before the interruption ends.
      self.m_timeNeedSeek = self.alp_currentTime();
      self.m_isNeedResume = true;
    } else if (type == 0) {
      if (option == 1 && self.m_isNeedResume) {
        // The paused stream still holds its position, so an automatic resume plays on without a
        // seek.
        self.m_timeNeedSeek.reset();
        self.alp_play();
      }
      // Cleared at every end, resumed or not, so that the mark cannot carry over to a later
      // interruption.
      self.m_isNeedResume = false;
    }
  });
}

void ZQAudioListPlayer::handleAudioRouteChanged(const Notification& notification) {
  if (!notification.userInfo) return;
  const QVariantMap info = *notification.userInfo;
  // Only the loss of an output device matters here. Playback pauses when the first former port was
  // headphones or Bluetooth A2DP, and as no resume mark is set, it does not restart when the
  // device returns.
  if (info.value(QStringLiteral("reason")).toInt() != kAudioSessionRouteChangeReasonOldDeviceUnavailable) return;
  const QStringList ports = info.value(QStringLiteral("previousPortTypes")).toStringList();
  if (ports.isEmpty()) return;
  const QString& port = ports.first();
  if (port != QLatin1String(kAudioSessionPortHeadphones) && port != QLatin1String(kAudioSessionPortBluetoothA2DP))
    return;
  QPointer<ZQAudioListPlayer> weak(this);
  onMain([weak] {
    if (weak) weak->alp_pause();
  });
}

// ---- Now-playing information ----

void ZQAudioListPlayer::updateNowPlayingInfoCenter() {
  Application::shared().beginReceivingRemoteControlEvents();
  // Artwork still loading for an earlier refresh is given up, so that it does not publish that
  // refresh's texts over the new ones.
  m_dataSource->cancelLoadArtwork();
  const auto track = m_currentTrack.get();
  const QString album = track ? track->audioAlbumName() : QString();
  const QString artist = track ? track->audioArtist() : QString();
  const QString title = track ? track->audioTitle() : QString();
  QPointer<ZQAudioListPlayer> weak(this);
  m_dataSource->loadArtworkForTrack(track, [weak, album, artist, title](const std::optional<QImage>& image) {
    if (!weak) return;
    const QImage artwork = image.value_or(QImage());
    if (weak->alp_duration() > 0) {
      weak->publishNowPlaying(album, artist, title, artwork);
      return;
    }
    // There is just this one delay: afterwards the information is published even if the length is
    // still 0.
    dispatchAfter(kNowPlayingRetryMs, [weak, album, artist, title, artwork] {
      if (weak) weak->publishNowPlaying(album, artist, title, artwork);
    });
  });
}

void ZQAudioListPlayer::publishNowPlaying(const QString& album, const QString& artist, const QString& title,
                                          const QImage& artwork) {
  // The rate tells the system whether the elapsed time runs on: it stands still while paused.
  const double rate = m_state.get() == ALP_StatePaused ? 0.0 : 1.0;
  // Length and elapsed time are read now, not when the refresh was asked for, so they include what
  // the stream learned while the artwork loaded.
  NowPlaying::shared().set(QVariantMap{
      {QString::fromLatin1(kNowPlayingPlaybackDuration), alp_duration()},
      {QString::fromLatin1(kNowPlayingPlaybackRate), rate},
      {QString::fromLatin1(kNowPlayingElapsedPlaybackTime), alp_currentTime()},
      {QString::fromLatin1(kNowPlayingAlbumTitle), album},
      {QString::fromLatin1(kNowPlayingArtist), artist},
      {QString::fromLatin1(kNowPlayingTitle), title},
      {QString::fromLatin1(kNowPlayingArtwork), artwork},
  });
}

}  // namespace zq
