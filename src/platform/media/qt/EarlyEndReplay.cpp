#include "platform/media/qt/EarlyEndReplay.h"

#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

namespace zq {

namespace {
// An end of media this far or more before the known duration did not come from playing
// the stream out.
constexpr qint64 kEarlyEndMs = 1000;
// Replays of early ends per source; after the first, only a stream that got at least
// this much further than where the last replay began is replayed again.
constexpr int kMaxReplays = 3;
constexpr qint64 kMinProgressMs = 500;
// How long a replay waits for the backend to learn the duration before it plays on anyway.
constexpr int kDurationWaitMs = 3000;
}  // namespace

EarlyEndReplay::EarlyEndReplay(QMediaPlayer* player, std::function<bool()> failed, QObject* parent)
    : QObject(parent), m_player(player), m_failed(std::move(failed)) {
  connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
    if (m_awaitsDuration && duration > 0) playOn();
  });
}

bool EarlyEndReplay::isEarlyEnd(qint64 durationMs, qint64 atMs, int replays, qint64 lastReplayAtMs) {
  const bool early = durationMs > 0 ? atMs + kEarlyEndMs <= durationMs : atMs < kEarlyEndMs;
  const bool movedOn = replays == 0 || atMs > lastReplayAtMs + kMinProgressMs;
  return early && movedOn && replays < kMaxReplays;
}

void EarlyEndReplay::restart() {
  cancel();
  m_replays = 0;
  m_replayedAt = -1;
}

void EarlyEndReplay::cancel() {
  m_pending = false;
  m_awaitsDuration = false;
}

bool EarlyEndReplay::playOnIfEarly() {
  const qint64 at = m_player->position();
  if (!isEarlyEnd(m_player->duration(), at, m_replays, m_replayedAt)) return false;
  ++m_replays;
  m_replayedAt = at;
  m_from = at;
  // On the next turn, outside the backend's own end-of-media signal. From the end of media
  // the backend starts again at 0 with a whole segment once it knows the duration.
  m_pending = true;
  const int generation = ++m_generation;
  QMetaObject::invokeMethod(
      this,
      [this, generation] {
        if (generation != m_generation || !m_pending) return;
        if (m_player->duration() > 0) {
          playOn();
          return;
        }
        // Played now, the flush would end the stream at 0 again: wait for the duration,
        // a bounded time (a backend that never learns it is played on all the same).
        m_awaitsDuration = true;
        QTimer::singleShot(kDurationWaitMs, this, [this, generation] {
          if (generation == m_generation && m_awaitsDuration) playOn();
        });
      },
      Qt::QueuedConnection);
  return true;
}

void EarlyEndReplay::playOn() {
  m_awaitsDuration = false;
  if (!m_pending || (m_failed && m_failed()) || m_player->mediaStatus() != QMediaPlayer::EndOfMedia) return;
  m_pending = false;
  if (m_player->duration() <= 0) {
    // Still without a duration, the backend does not learn it at its end of media, and
    // played on from there it ends the stream at once in the same way: the source is
    // loaded anew, and the new pipeline's start can keep the whole stream.
    const QUrl source = m_player->source();
    m_reloading = true;
    m_player->setSource(QUrl());
    m_player->setSource(source);
    m_reloading = false;
  }
  m_player->play();
  if (m_from > 0) m_player->setPosition(m_from);
}

}  // namespace zq
