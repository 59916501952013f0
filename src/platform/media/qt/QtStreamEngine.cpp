/*
 * Drives a QMediaPlayer and translates its signals into stream states and failures. setUrl() only
 * records the address and clears the bookkeeping; the first preload() or play() hands the source
 * to the player and looks up its length in bytes. From then on media status, playback state,
 * position and error signals lead to setState() or fail(), while a timer looks for an audio output
 * that has stopped moving. The seeking, failed and early-end flags decide which backend signals
 * are passed on, so they must be set before the player call that triggers those signals.
 */
#include "platform/media/qt/QtStreamEngine.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMediaTimeRange>
#include <QTimer>

#include "platform/foundation/ServiceRegistry.h"
#include "platform/media/qt/EarlyEndReplay.h"

#include "platform/net/HttpClient.h"
#include "platform/net/UrlInterceptor.h"

Q_LOGGING_CATEGORY(lcStreamEngine, "zq.media.stream")

namespace zq {

namespace {
// How often a playing stream's position is looked at for a stalled output.
constexpr int kStallCheckMs = 1000;
}  // namespace

QtStreamEngine::QtStreamEngine(const StreamEngineConfiguration& configuration)
    : m_configuration(configuration),
      m_player(new QMediaPlayer(this)),
      m_output(new QAudioOutput(this)),
      m_earlyEnds(new EarlyEndReplay(m_player, [this] { return m_failed; }, this)),
      m_stallTimer(new QTimer(this)) {
  m_clock.start();
  m_player->setAudioOutput(m_output);
  connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this] { onMediaStatus(); });
  connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { onPlaybackState(); });
  connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { onError(); });
  connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
    // The first position away from where a seek went ends it: the backend reports the
    // position asked for at once, before the stream plays from there (or fails to).
    if (m_seeking && !m_failed && position != m_seekTarget && m_player->playbackState() == QMediaPlayer::PlayingState &&
        m_player->mediaStatus() != QMediaPlayer::StalledMedia) {
      // Playing is held back while m_seeking is set, so this is where a seek made during playback
      // reports it.
      m_seeking = false;
      setState(StreamState::Playing);
    }
  });
  m_stallTimer->setInterval(kStallCheckMs);
  connect(m_stallTimer, &QTimer::timeout, this, [this] { checkStall(); });
}

QtStreamEngine::~QtStreamEngine() {
  *m_alive = false;
  m_stallTimer->stop();
  // Signals are cut before the stop, which would otherwise report a state from an engine being
  // destroyed.
  m_player->disconnect();
  m_player->stop();
}

// The player keeps its old source until ensureSource() runs. This is the one place that clears a
// failure and the count of bounces.
void QtStreamEngine::setUrl(const QUrl& url) {
  m_url = url;
  m_earlyEnds->cancel();
  m_sourceSet = false;
  m_failed = false;
  m_seeking = false;
  m_stalls.reset();
  m_bounces = 0;
  m_sourceReached = false;
  m_readStart = 0;
  m_contentLength = -1;
}

void QtStreamEngine::ensureSource() {
  if (m_sourceSet) return;
  m_sourceSet = true;
  m_endReported = false;
  m_earlyEnds->restart();
  if (m_url.isLocalFile()) {
    // A missing file leaves the length at -1 and m_sourceReached false, so its failure is not put
    // down to the audio output.
    const QFileInfo info(m_url.toLocalFile());
    m_contentLength = info.exists() ? info.size() : -1;
    m_sourceReached = info.exists();
  } else if (m_url.scheme().startsWith(QLatin1String("http"))) {
    // The length comes from a HEAD request through the net layer.
    HttpRequest head;
    head.path = m_url.toString(QUrl::FullyEncoded);
    head.method = HttpMethod::Head;
    head.jsonMode = JsonMode::None;
    head.timeoutMs = 10000;
    // The request can outlive the engine. The engine holds the one strong reference, so lock()
    // yields null once it is destroyed.
    std::weak_ptr<bool> alive = m_alive;
    const QUrl asked = m_url;
    HttpClient::shared().start(
        head,
        [this, alive, asked](const HttpOperation&, const HttpResponse& response) {
          // An answer for an address that setUrl() has since replaced is dropped, or its length
          // would be taken for the new stream's.
          if (!alive.lock() || asked != m_url) return;
          m_sourceReached = true;
          bool ok = false;
          // Without a readable header the length stays -1, and prebufferedByteCount() then reports
          // 0.
          const qint64 length = response.header("Content-Length").toLongLong(&ok);
          if (ok) m_contentLength = length;
        },
        nullptr);
  }
  // Loading does not wait for the HEAD answer, so the byte figures may become known only after
  // playback has begun.
  m_player->setSource(UrlInterceptors::rewriteUrl(m_url));
}

void QtStreamEngine::preload() { ensureSource(); }

void QtStreamEngine::play() {
  ensureSource();
  // After a reported end, play() starts over from the beginning. The rewind is not a seek, so
  // m_seeking is cleared to let Playing be reported straight away.
  if (m_endReported) {
    m_endReported = false;
    m_seeking = false;
    m_player->setPosition(0);
  }
  m_player->play();
}

void QtStreamEngine::pause() {
  m_earlyEnds->cancel();
  // Works as a toggle: a second pause() resumes a paused stream.
  if (m_player->playbackState() == QMediaPlayer::PausedState) {
    m_player->play();
  } else {
    m_player->pause();
  }
}

void QtStreamEngine::stop() {
  m_earlyEnds->cancel();
  m_seeking = false;
  m_player->stop();
}

void QtStreamEngine::seekToFraction(double fraction) {
  const qint64 duration = m_player->duration();
  // Until the duration is known a fraction has no position, and the request is dropped without a
  // state change.
  if (duration <= 0 || fraction < 0 || fraction > 1) return;
  // With 200000 ms and 4000000 bytes, a fraction of 0.25 sets the read start to byte 1000000 and
  // seeks to 50000 ms. The byte offset assumes an even bit rate.
  if (m_contentLength > 0) m_readStart = qint64(fraction * double(m_contentLength));
  m_stalls.reset();
  setState(StreamState::Seeking);
  seekTo(qint64(fraction * double(duration)));
}

void QtStreamEngine::seekTo(qint64 positionMs) {
  // Flag and target are set first because setPosition() may report the new position before it
  // returns, and that report must be recognised as the target.
  m_seeking = true;
  m_seekTarget = positionMs;
  m_player->setPosition(positionMs);
}

void QtStreamEngine::replaceOutput() {
  auto* fresh = new QAudioOutput(this);
  fresh->setVolume(m_output->volume());
  fresh->setMuted(m_output->isMuted());
  // The player moves to the new output before the old one is deleted, so it never refers to a
  // deleted object. A pointer taken earlier from audioOutput() is invalid after this.
  m_player->setAudioOutput(fresh);
  delete m_output;
  m_output = fresh;
}

void QtStreamEngine::checkStall() {
  const auto status = m_player->mediaStatus();
  const bool atHand = status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::LoadedMedia;
  if (m_failed || m_earlyEnds->isReloading() || m_player->playbackState() != QMediaPlayer::PlayingState ||
      !atHand) {
    // Standing still is normal in these cases. Holding makes the next check take a new position
    // and time, so the pause is not counted as a stall.
    m_stalls.hold();
    return;
  }
  // A stream stuck at 5000 ms and first seen there at 0 s is Still at 1 s and 2 s and restarted at
  // 3 s from 5001 ms. If it then stays at 5001 ms with its data at hand, restarts follow at 6 s
  // and 9 s, and it is given up at 12 s.
  switch (m_stalls.check(m_player->position(), m_clock.elapsed())) {
    case OutputStallWatch::Verdict::Moving:
    case OutputStallWatch::Verdict::Still:
      break;
    case OutputStallWatch::Verdict::Restart:
      qCWarning(lcStreamEngine).noquote()
          << QStringLiteral("the audio output stopped taking the stream at %1 ms; starting it again (%2 of %3)")
                 .arg(m_player->position())
                 .arg(m_stalls.restarts())
                 .arg(OutputStallWatch::kMaxRestarts);
      // Reported as a stream filling again until it plays from there. The stalled sink
      // does not recover by itself, nor with a flush: a new output takes its place.
      setState(StreamState::Buffering);
      // The output is replaced before the seek, so the stream starts again on the new one.
      replaceOutput();
      seekTo(m_stalls.restartPosition());
      break;
    case OutputStallWatch::Verdict::GiveUp:
      fail(StreamErrorKind::OutputFailed, QStringLiteral("the audio output stopped taking the stream"));
      break;
  }
}

float QtStreamEngine::volume() const { return m_output->volume(); }
void QtStreamEngine::setVolume(float volume) { m_output->setVolume(std::clamp(volume, 0.0f, 1.0f)); }

StreamPosition QtStreamEngine::duration() const { return StreamPosition::fromMs(m_player->duration()); }
StreamPosition QtStreamEngine::position() const { return StreamPosition::fromMs(m_player->position()); }

qint64 QtStreamEngine::prebufferedByteCount() const {
  const qint64 duration = m_player->duration();
  if (duration <= 0 || m_contentLength <= 0) return 0;
  // Time buffered ahead is scaled to bytes: of 200000 ms and 4000000 bytes, buffered to 30000 ms
  // and playing at 10000 ms, 20000 ms lie ahead, which is 400000 bytes unless the configured
  // maximum is lower.
  const qint64 aheadMs = std::max<qint64>(0, m_player->bufferedTimeRange().latestTime() - m_player->position());
  return std::min(m_configuration.maxPrebufferedByteCount, qint64(double(aheadMs) / double(duration) * double(m_contentLength)));
}

bool QtStreamEngine::isPlaying() const { return m_state == StreamState::Playing; }

void QtStreamEngine::setState(StreamState state) {
  // Repeated states are swallowed except Buffering, which is reported each time it is set.
  if (m_state == state && state != StreamState::Buffering) return;
  m_state = state;
  reportState(state);
}

void QtStreamEngine::onMediaStatus() {
  if (m_failed || m_earlyEnds->isReloading()) return;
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
      m_sourceReached = true;
      // The data can be at hand while a seek is still under way; Playing then waits for the
      // position handler in the constructor.
      if (m_player->playbackState() == QMediaPlayer::PlayingState && !m_seeking) setState(StreamState::Playing);
      break;
    case QMediaPlayer::EndOfMedia:
      // When the helper plays on, nothing is reported and the stream counts as still running.
      if (m_earlyEnds->playOnIfEarly()) break;
      m_endReported = true;
      setState(StreamState::EndOfData);
      setState(StreamState::PlaybackCompleted);
      break;
    case QMediaPlayer::InvalidMedia: fail(StreamErrorKind::UnsupportedFormat, m_player->errorString()); break;
    case QMediaPlayer::NoMedia: break;
  }
}

void QtStreamEngine::onPlaybackState() {
  if (m_player->playbackState() == QMediaPlayer::PlayingState) {
    // The timer is handled before the early return below, so it follows the backend even after a
    // failure or during a reload.
    if (!m_stallTimer->isActive()) m_stallTimer->start();
  } else {
    m_stallTimer->stop();
    m_stalls.hold();
  }
  if (m_failed || m_earlyEnds->isReloading()) return;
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
      // A stop at the end of the media is left to onMediaStatus(), which reports PlaybackCompleted
      // for it.
      if (m_player->mediaStatus() != QMediaPlayer::EndOfMedia) setState(StreamState::Stopped);
      break;
  }
}

StreamErrorKind QtStreamEngine::failureKind(int playerError, bool localFile, bool sourceReached, bool outputListed) {
  switch (playerError) {
    case QMediaPlayer::FormatError: return StreamErrorKind::UnsupportedFormat;
    case QMediaPlayer::NetworkError:
    case QMediaPlayer::ResourceError:
      // A source that was reached on a machine with no output gives OutputFailed. Otherwise a
      // ResourceError is NetworkError for an address and OpenFailed for a local file.
      if (sourceReached && !outputListed) return StreamErrorKind::OutputFailed;
      if (playerError == QMediaPlayer::NetworkError || !localFile) return StreamErrorKind::NetworkError;
      return StreamErrorKind::OpenFailed;
    default: return sourceReached && !outputListed ? StreamErrorKind::OutputFailed : StreamErrorKind::OpenFailed;
  }
}

void QtStreamEngine::onError() {
  if (m_player->error() == QMediaPlayer::NoError) return;
  fail(failureKind(m_player->error(), m_url.isLocalFile(), m_sourceReached, !QMediaDevices::audioOutputs().isEmpty()),
       m_player->errorString());
}

void QtStreamEngine::fail(StreamErrorKind kind, const QString& description) {
  // One problem can arrive both as an error and as InvalidMedia; the first is reported and the
  // rest are ignored until setUrl().
  if (m_failed) return;
  // Set before the stop below, whose state change would otherwise replace Failed with Stopped.
  m_failed = true;
  m_state = StreamState::Failed;
  // A seek that failed has ended: the position the stop reports is no end of it.
  m_seeking = false;
  m_player->stop();
  reportFailure(kind, description);
}

}  // namespace zq
