#include "platform/media/qt/QtStreamEngine.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMediaTimeRange>
#include <QTimer>

#include "platform/foundation/ServiceRegistry.h"

#include "platform/net/HttpClient.h"
#include "platform/net/UrlInterceptor.h"

namespace zq {

namespace {
// An end of media this far or more before the known duration did not come from playing
// the stream out (see replayEarlyEnd).
constexpr qint64 kEarlyEndMs = 1000;
// Replays of early ends per source; after the first, only a stream that got at least
// this much further than where the last replay began is replayed again.
constexpr int kMaxReplays = 3;
constexpr qint64 kMinProgressMs = 500;
// How long a replay waits for the backend to learn the duration before it plays on anyway.
constexpr int kDurationWaitMs = 3000;
}  // namespace

QtStreamEngine::QtStreamEngine(const StreamEngineConfiguration& configuration)
    : m_configuration(configuration), m_player(new QMediaPlayer(this)), m_output(new QAudioOutput(this)) {
  m_player->setAudioOutput(m_output);
  connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this] { onMediaStatus(); });
  connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { onPlaybackState(); });
  connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { onError(); });
  connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
    if (m_replayAwaitsDuration && duration > 0) playOnFromEarlyEnd();
  });
  connect(m_player, &QMediaPlayer::positionChanged, this, [this] {
    // The first position after a seek ends it.
    if (m_seeking && m_player->playbackState() == QMediaPlayer::PlayingState &&
        m_player->mediaStatus() != QMediaPlayer::StalledMedia) {
      m_seeking = false;
      setState(StreamState::Playing);
    }
  });
}

QtStreamEngine::~QtStreamEngine() {
  *m_alive = false;
  m_player->disconnect(this);
  m_player->stop();
}

void QtStreamEngine::setUrl(const QUrl& url) {
  m_url = url;
  m_replayPending = false;
  m_replayAwaitsDuration = false;
  m_sourceSet = false;
  m_failed = false;
  m_bounces = 0;
  m_readStart = 0;
  m_contentLength = -1;
}

void QtStreamEngine::ensureSource() {
  if (m_sourceSet) return;
  m_sourceSet = true;
  m_endReported = false;
  m_replays = 0;
  m_replayedAt = -1;
  if (m_url.isLocalFile()) {
    const QFileInfo info(m_url.toLocalFile());
    m_contentLength = info.exists() ? info.size() : -1;
  } else if (m_url.scheme().startsWith(QLatin1String("http"))) {
    // The length comes from a HEAD request through the net layer.
    HttpRequest head;
    head.path = m_url.toString(QUrl::FullyEncoded);
    head.method = HttpMethod::Head;
    head.jsonMode = JsonMode::None;
    head.timeoutMs = 10000;
    std::weak_ptr<bool> alive = m_alive;
    const QUrl asked = m_url;
    HttpClient::shared().start(
        head,
        [this, alive, asked](const HttpOperation&, const HttpResponse& response) {
          if (!alive.lock() || asked != m_url) return;
          bool ok = false;
          const qint64 length = response.header("Content-Length").toLongLong(&ok);
          if (ok) m_contentLength = length;
        },
        nullptr);
  }
  m_player->setSource(UrlInterceptors::rewriteUrl(m_url));
}

void QtStreamEngine::preload() { ensureSource(); }

void QtStreamEngine::play() {
  ensureSource();
  if (m_endReported) {
    m_endReported = false;
    m_player->setPosition(0);
  }
  m_player->play();
}

void QtStreamEngine::pause() {
  m_replayPending = false;
  m_replayAwaitsDuration = false;
  if (m_player->playbackState() == QMediaPlayer::PausedState) {
    m_player->play();
  } else {
    m_player->pause();
  }
}

void QtStreamEngine::stop() {
  m_replayPending = false;
  m_replayAwaitsDuration = false;
  m_player->stop();
}

void QtStreamEngine::seekToFraction(double fraction) {
  const qint64 duration = m_player->duration();
  if (duration <= 0 || fraction < 0 || fraction > 1) return;
  if (m_contentLength > 0) m_readStart = qint64(fraction * double(m_contentLength));
  m_seeking = true;
  setState(StreamState::Seeking);
  m_player->setPosition(qint64(fraction * double(duration)));
}

float QtStreamEngine::volume() const { return m_output->volume(); }
void QtStreamEngine::setVolume(float volume) { m_output->setVolume(std::clamp(volume, 0.0f, 1.0f)); }

StreamPosition QtStreamEngine::duration() const { return StreamPosition::fromMs(m_player->duration()); }
StreamPosition QtStreamEngine::position() const { return StreamPosition::fromMs(m_player->position()); }

qint64 QtStreamEngine::prebufferedByteCount() const {
  const qint64 duration = m_player->duration();
  if (duration <= 0 || m_contentLength <= 0) return 0;
  const qint64 aheadMs = std::max<qint64>(0, m_player->bufferedTimeRange().latestTime() - m_player->position());
  return std::min(m_configuration.maxPrebufferedByteCount, qint64(double(aheadMs) / double(duration) * double(m_contentLength)));
}

bool QtStreamEngine::isPlaying() const { return m_state == StreamState::Playing; }

void QtStreamEngine::setState(StreamState state) {
  if (m_state == state && state != StreamState::Buffering) return;
  m_state = state;
  reportState(state);
}

void QtStreamEngine::onMediaStatus() {
  if (m_failed) return;
  switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadingMedia: setState(StreamState::RetrievingURL); break;
    case QMediaPlayer::StalledMedia:
      // A stall while playing: the stream ran dry. Too many end the stream.
      if (m_player->playbackState() == QMediaPlayer::PlayingState && ++m_bounces > m_configuration.maxBounceCount) {
        fail(StreamErrorKind::StreamBouncing, QStringLiteral("stream ran dry %1 times").arg(m_bounces));
        return;
      }
      setState(StreamState::Buffering);
      break;
    case QMediaPlayer::BufferingMedia: setState(StreamState::Buffering); break;
    case QMediaPlayer::BufferedMedia:
    case QMediaPlayer::LoadedMedia:
      if (m_player->playbackState() == QMediaPlayer::PlayingState && !m_seeking) setState(StreamState::Playing);
      break;
    case QMediaPlayer::EndOfMedia:
      if (replayEarlyEnd()) break;
      m_endReported = true;
      setState(StreamState::EndOfData);
      setState(StreamState::PlaybackCompleted);
      break;
    case QMediaPlayer::InvalidMedia: fail(StreamErrorKind::UnsupportedFormat, m_player->errorString()); break;
    case QMediaPlayer::NoMedia: break;
  }
}

// The GStreamer backend flushes the pipeline when it starts playing a stream whose track it
// connected while paused (the source was set, and the decoder found its track, before
// play). Its flushing seek ends the segment at the duration it knows at that moment,
// which is 0 while the decoder has not worked it out yet, so the pipeline plays an empty
// segment and reports the end of the media at position 0, the real duration known only a
// moment later (on a busy machine it may still be unknown when the end arrives). Reported
// as it stands, the track would count as played out and a list would move on to the next
// one. An end that comes a second or more before the known duration, or within the first
// second while no duration is known, is therefore played on from where it stopped, once the
// backend knows the duration, so that its seek keeps the whole stream. A stream that really
// stops short of its duration (a cut file) ends again at about the same place, and that end
// is reported.
bool QtStreamEngine::isEarlyEnd(qint64 durationMs, qint64 atMs, int replays, qint64 lastReplayAtMs) {
  const bool early = durationMs > 0 ? atMs + kEarlyEndMs <= durationMs : atMs < kEarlyEndMs;
  const bool movedOn = replays == 0 || atMs > lastReplayAtMs + kMinProgressMs;
  return early && movedOn && replays < kMaxReplays;
}

bool QtStreamEngine::replayEarlyEnd() {
  const qint64 at = m_player->position();
  if (!isEarlyEnd(m_player->duration(), at, m_replays, m_replayedAt)) return false;
  ++m_replays;
  m_replayedAt = at;
  m_replayFrom = at;
  // On the next turn, outside the backend's own end-of-media signal. From the end of media
  // the backend starts again at 0 with a whole segment once it knows the duration.
  // A call from the owner in between (stop, pause, another address) cancels it.
  m_replayPending = true;
  const int generation = ++m_replayGeneration;
  QMetaObject::invokeMethod(
      this,
      [this, generation] {
        if (generation != m_replayGeneration || !m_replayPending) return;
        if (m_player->duration() > 0) {
          playOnFromEarlyEnd();
          return;
        }
        // Played now, the flush would end the stream at 0 again: wait for the duration,
        // a bounded time (a backend that never learns it is played on all the same).
        m_replayAwaitsDuration = true;
        QTimer::singleShot(kDurationWaitMs, this, [this, generation] {
          if (generation == m_replayGeneration && m_replayAwaitsDuration) playOnFromEarlyEnd();
        });
      },
      Qt::QueuedConnection);
  return true;
}

void QtStreamEngine::playOnFromEarlyEnd() {
  m_replayAwaitsDuration = false;
  if (!m_replayPending || m_failed || m_player->mediaStatus() != QMediaPlayer::EndOfMedia) return;
  m_replayPending = false;
  m_player->play();
  if (m_replayFrom > 0) m_player->setPosition(m_replayFrom);
}

void QtStreamEngine::onPlaybackState() {
  if (m_failed) return;
  switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState: {
      const auto status = m_player->mediaStatus();
      if (status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::LoadedMedia) {
        if (!m_seeking) setState(StreamState::Playing);
      } else {
        setState(StreamState::Buffering);
      }
      break;
    }
    case QMediaPlayer::PausedState: setState(StreamState::Paused); break;
    case QMediaPlayer::StoppedState:
      if (m_player->mediaStatus() != QMediaPlayer::EndOfMedia) setState(StreamState::Stopped);
      break;
  }
}

void QtStreamEngine::onError() {
  if (m_player->error() == QMediaPlayer::NoError) return;
  StreamErrorKind kind = StreamErrorKind::OpenFailed;
  switch (m_player->error()) {
    case QMediaPlayer::FormatError: kind = StreamErrorKind::UnsupportedFormat; break;
    case QMediaPlayer::NetworkError: kind = StreamErrorKind::NetworkError; break;
    case QMediaPlayer::ResourceError:
      kind = m_url.isLocalFile() ? StreamErrorKind::OpenFailed : StreamErrorKind::NetworkError;
      break;
    default: kind = StreamErrorKind::OpenFailed; break;
  }
  fail(kind, m_player->errorString());
}

void QtStreamEngine::fail(StreamErrorKind kind, const QString& description) {
  if (m_failed) return;
  m_failed = true;
  m_state = StreamState::Failed;
  m_player->stop();
  reportFailure(kind, description);
}

}  // namespace zq
