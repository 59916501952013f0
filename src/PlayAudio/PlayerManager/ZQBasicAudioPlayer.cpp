/*
 * Plays one URL through a streaming engine and condenses the engine's callbacks into the simpler
 * BP_ states. Control calls go down to the engine, while most state changes come back through
 * onEngineState and onEngineFailure, so a call such as play usually shows its effect only later.
 * Starts and seeks run muted, and the playing state is set only once the volume is up again. The
 * engine is replaced whenever the stream is prepared anew, so code that runs later must look it up
 * again and recheck the state.
 */
#include "PlayAudio/PlayerManager/ZQBasicAudioPlayer.h"

#include "platform/foundation/Dispatch.h"

namespace zq {

namespace {
// The engine is kept silent this long after it starts or lands on a seek, so the first
// decoded frames (often a click or a stale buffer) are not heard.
constexpr qint64 kSoundDelayMs = 250;
}  // namespace

// Preparation is a separate step after construction because the engine callbacks hold
// weak_from_this(), which is empty until a shared_ptr owns the object; called from the
// constructor, it would leave them with no player to reach.
std::shared_ptr<ZQFSAudioPlayer> ZQFSAudioPlayer::basicPlayerWithUrlString(const QString& url) {
  std::shared_ptr<ZQFSAudioPlayer> player(new ZQFSAudioPlayer(url));
  player->prepare();
  return player;
}

ZQFSAudioPlayer::~ZQFSAudioPlayer() { dropEngine(); }

bool ZQFSAudioPlayer::isFileUrl() const { return m_url.contains(QLatin1String("file://")); }

void ZQFSAudioPlayer::dropEngine() {
  if (!m_inner) return;
  // Silence the callbacks first: stopping reports "stopped", which must not reach a
  // player that is replacing or destroying its stream.
  m_inner->setStateCallback({});
  m_inner->setFailureCallback({});
  m_inner->stop();
  m_inner.reset();
}

void ZQFSAudioPlayer::prepare() {
  dropEngine();
  StreamEngineConfiguration configuration;
  configuration.automaticAudioSessionHandling = false;
  configuration.cacheEnabled = false;
  configuration.maxBounceCount = isFileUrl() ? 60 : 10;
  configuration.maxPrebufferedByteCount = 80000000;
  m_inner = StreamEngine::create(configuration);
  std::weak_ptr<ZQFSAudioPlayer> weak = weak_from_this();
  m_inner->setStateCallback([weak](StreamState state) {
    if (auto self = weak.lock()) self->onEngineState(state);
  });
  m_inner->setFailureCallback([weak](StreamErrorKind kind, const QString& description) {
    if (auto self = weak.lock()) self->onEngineFailure(kind, description);
  });
  m_inner->setUrl(QUrl(m_url));
  m_inner->preload();
  // Starting at volume 0 sends the first Playing report into the muted branch of applySoundRule,
  // which raises the volume after the delay.
  m_inner->setVolume(0);
}

// Pending calls are not cancelled. A player destroyed in the meantime is skipped, but one that was
// paused, stopped or given a new engine still gets the call, so each callback has to check the
// engine and state itself.
void ZQFSAudioPlayer::later(std::function<void(ZQFSAudioPlayer&)> fn) {
  std::weak_ptr<ZQFSAudioPlayer> weak = weak_from_this();
  dispatchAfter(kSoundDelayMs, [weak, fn = std::move(fn)] {
    if (auto self = weak.lock()) fn(*self);
  });
}

void ZQFSAudioPlayer::setState(int state) { m_state.set(state); }

void ZQFSAudioPlayer::basicPlayer_play() {
  m_error.reset();
  if (!m_inner) return;
  // A stopped stream cannot be resumed by the pause toggle, so it takes the other branch and is
  // started with play().
  if (m_isPaused && m_inner->state() != StreamState::Stopped) {
    m_inner->pause();  // pausing a paused stream resumes it
    m_isPaused = false;
    // Value 2 means the stream reached the end of its data after a pause and its next Playing
    // report was swallowed, so the playing state is set here instead.
    if (m_loadFileState == 2) {
      setState(BP_StatePlaying);
      m_loadFileState = 0;
    }
  } else {
    m_isPaused = false;
    m_inner->play();
  }
}

void ZQFSAudioPlayer::basicPlayer_pause() {
  if (!m_isPaused && m_inner) {
    m_inner->pause();
    m_isPaused = true;
    setState(BP_StatePaused);
  }
  if (!m_pauseOnceUsed) {
    m_pauseOnceUsed = true;
    m_isEverPaused = true;
  }
}

// Sets no state itself: BP_StateStopped follows from the engine's own report. The engine is kept,
// so a later play can start it again.
void ZQFSAudioPlayer::basicPlayer_stop() {
  if (m_inner) m_inner->stop();
  m_isPaused = false;
  m_isEverPaused = false;
  m_isEverPlayed = false;
}

// The engine seeks by fraction: 50 s of a 200 s track gives 0.25. An unknown duration or a target
// outside the track, such as 250 s of 200 s (1.25), just plays on from where it is. A seek made
// while buffering is ignored, so a second seek cannot overtake one still waiting.
void ZQFSAudioPlayer::basicPlayer_seekToTime(double seconds) {
  if (m_state.get() == BP_StateBuffering) return;
  const double duration = basicPlayerDuration();
  const float fraction = duration > 0 ? float(seconds) / float(duration) : -1.0f;
  if (duration <= 0 || fraction < 0 || fraction > 1) {
    basicPlayer_play();
    return;
  }
  if (m_isPaused && m_inner) {
    m_inner->pause();
    m_isPaused = false;
  }
  setState(BP_StateBuffering);
  if (m_inner) m_inner->setVolume(0);
  later([fraction](ZQFSAudioPlayer& self) {
    // A pause or stop during the delay has changed the state, and the seek is then dropped rather
    // than moving a stream the user has halted.
    const int state = self.m_state.get();
    if (self.m_inner && (state == BP_StateBuffering || state == BP_StatePlaying))
      self.m_inner->seekToFraction(double(fraction));
  });
}

void ZQFSAudioPlayer::basicPlayer_mute() {
  if (m_inner && m_inner->volume() > 0) m_inner->setVolume(0);
}

void ZQFSAudioPlayer::basicPlayer_sound() {
  if (m_inner && m_inner->volume() < 1) m_inner->setVolume(1);
}

double ZQFSAudioPlayer::basicPlayerDuration() const { return m_inner ? m_inner->duration().totalSeconds() : 0; }

double ZQFSAudioPlayer::basicPlayerCurrentTime() const {
  // The finished state reports the full duration, since the engine is replaced soon after
  // completion and its position would no longer show the end.
  if (m_state.get() == BP_StateFinished) return basicPlayerDuration();
  if (!m_inner) return 0;
  const double position = m_inner->position().totalSeconds();
  if (position > 0) {
    m_innerCurrentTime = position;
    return position;
  }
  // A zero position from a stopped or playing engine is answered with the last positive one, so
  // the shown time does not jump back to 0; in other states 0 is returned.
  const StreamState state = m_inner->state();
  if (state == StreamState::Stopped || state == StreamState::Playing) return m_innerCurrentTime;
  return 0;
}

double ZQFSAudioPlayer::basicPlayerLoadedTime() const {
  if (!m_inner) return 0;
  const qint64 length = m_inner->contentLength();
  if (length <= 0) return 0;
  // Bytes before the read start count as loaded too. With an offset of 2,000,000, 1,000,000
  // prebuffered and a length of 12,000,000, the share is 0.25, which is 100 s of a 400 s track.
  const float share = float(m_inner->readStartOffset() + m_inner->prebufferedByteCount()) / float(length);
  return double(share) * basicPlayerDuration();
}

// Decides when playing may be announced. Audible and already played: at once. Audible but not yet
// played, as after a stop that left the volume up: mute, then wait. Muted, as after prepare or a
// seek: wait, then unmute. Both waits recheck the engine, so a stream that paused meanwhile stays
// silent and is not reported as playing.
void ZQFSAudioPlayer::applySoundRule() {
  if (m_inner->volume() > 0) {
    if (m_isEverPlayed) {
      setState(BP_StatePlaying);
      return;
    }
    m_inner->setVolume(0);
    m_isEverPlayed = true;
    later([](ZQFSAudioPlayer& self) {
      if (self.m_inner && self.m_inner->state() == StreamState::Playing) {
        self.m_inner->setVolume(1);
        self.setState(BP_StatePlaying);
      }
    });
    return;
  }
  later([](ZQFSAudioPlayer& self) {
    if (!self.m_inner) return;
    const StreamState state = self.m_inner->state();
    if (state == StreamState::Playing || state == StreamState::RetrySucceeded) {
      self.m_inner->setVolume(1);
      self.m_isEverPlayed = true;
      self.setState(BP_StatePlaying);
    }
  });
}

void ZQFSAudioPlayer::onEngineState(StreamState engineState) {
  m_innerPlayerState = engineState;
  switch (engineState) {
    case StreamState::Buffering:
    case StreamState::Seeking:
      if (!m_isEverError) setState(BP_StateBuffering);
      break;
    case StreamState::RetrievingURL:
    case StreamState::RetryStarted:
      // A retry while audio is still running from the buffer is not shown as buffering, and a
      // local file never shows it here.
      if (!isFileUrl() && !m_inner->isPlaying()) setState(BP_StateBuffering);
      break;
    case StreamState::Stopped:
      // The engine has stopped already: only the flags of a stop are cleared (stopping
      // it again would report "stopped" once more, without end).
      m_isPaused = false;
      m_isEverPaused = false;
      m_isEverPlayed = false;
      setState(BP_StateStopped);
      break;
    case StreamState::Playing:
      if (m_loadFileState == 1) {
        m_loadFileState = 2;
        break;
      }
      applySoundRule();
      break;
    case StreamState::RetrySucceeded:
      applySoundRule();
      break;
    case StreamState::Paused:
      setState(BP_StatePaused);
      break;
    case StreamState::PlaybackCompleted:
      setState(BP_StateFinished);
      // Ready to play again from the start. Deferred: the engine is still inside its
      // own callback.
      dispatchMain([weak = weak_from_this()] {
        if (auto self = weak.lock()) {
          // The state is checked again because a play or stop may have come in before this runs,
          // and preparing would then throw away the engine in use.
          if (self->m_state.get() == BP_StateFinished) self->prepare();
        }
      });
      break;
    case StreamState::EndOfData:
      if (m_isEverPaused) m_loadFileState = 1;
      break;
    case StreamState::Failed:
      // Only the flag is set, which keeps later buffering reports from replacing the error state;
      // the error and its state come from onEngineFailure.
      m_isEverError = true;
      break;
    case StreamState::RetryFailed:
    case StreamState::Unknown:
      break;
  }
}

// The error is stored before the state changes, so whoever reacts to BP_StateError can already
// read it.
void ZQFSAudioPlayer::onEngineFailure(StreamErrorKind kind, const QString& description) {
  m_isEverError = true;
  const bool file = isFileUrl();
  switch (kind) {
    case StreamErrorKind::NetworkError:
    case StreamErrorKind::OpenFailed:
      m_error = ZQError::errorWithMessage(QStringLiteral("网络异常，无法继续播放。"), 10);
      break;
    case StreamErrorKind::UnsupportedFormat:
      m_error = ZQError::errorWithMessage(
          file ? QStringLiteral("资源错误，请反馈客服。") : QStringLiteral("资源错误，请尝试下载播放。"), 110);
      break;
    case StreamErrorKind::OutputFailed:
      m_error = ZQError::errorWithMessage(QStringLiteral("系统音频不可用"), kBasicPlayerNoAudioOutputCode);
      break;
    case StreamErrorKind::StreamBouncing:
      // A local file never fails for want of data.
      if (file) return;
      m_error = ZQError::errorWithMessage(QStringLiteral("当前网络差，请检查网络设置。"), 404);
      break;
    default:
      m_error = ZQError::errorWithMessage(description, 3000);
      break;
  }
  setState(BP_StateError);
}

}  // namespace zq
