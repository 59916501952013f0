/*
 * Picks the player for an address and simulates playback without producing sound. The fake's
 * position is a base in seconds plus the clock time elapsed since playing began, with -1 marking
 * that it is not playing. Playing and seeking re-arm one end timer from that position, and pausing
 * cancels it.
 */
#include "platform/media/SimplePlayer.h"

#include "platform/foundation/ServiceRegistry.h"

#include "platform/foundation/Clock.h"
#include "platform/media/MediaBackend.h"
#include "platform/media/Mp3Info.h"

namespace zq {

std::unique_ptr<SimplePlayer> SimplePlayer::create(const QUrl& url) {
  if (const auto factory = ServiceRegistry::get<Factory>()) return (*factory)(url);
  if (const auto real = MediaBackend::real().simplePlayer) return real(url);
  return std::make_unique<UnavailableSimplePlayer>();
}

void SimplePlayer::setFactory(Factory factory) {
  ServiceRegistry::install<Factory>(factory ? std::make_shared<Factory>(std::move(factory)) : nullptr);
}

FakeSimplePlayer::FakeSimplePlayer(const QUrl& url) : m_url(url) {}
FakeSimplePlayer::~FakeSimplePlayer() { m_end.cancel(); }

bool FakeSimplePlayer::prepare() {
  if (m_prepared) return true;
  // Only local files with readable MP3 info can be prepared; a failed attempt is not remembered,
  // so it can be retried.
  const auto info = m_url.isLocalFile() ? readMp3InfoFromFile(m_url.toLocalFile()) : std::nullopt;
  if (!info) return false;
  m_duration = info->durationSeconds;
  m_prepared = true;
  return true;
}

double FakeSimplePlayer::currentTime() const {
  double t = m_baseSeconds;
  // With a base of 2 s, started at 1000 ms and read at 2500 ms, this gives 3.5 s.
  if (m_playingSinceMs >= 0) t += double(Clock::current()->mediaTimeMs() - m_playingSinceMs) / 1000.0;
  return std::min(t, m_duration);
}

void FakeSimplePlayer::play() {
  if (!prepare()) {
    reportFinished(false);
    return;
  }
  if (m_playingSinceMs >= 0) return;
  // The initial time applies only from position 0, so resuming after a pause keeps its place.
  if (m_baseSeconds == 0 && initialTime() > 0) m_baseSeconds = initialTime();
  m_playingSinceMs = Clock::current()->mediaTimeMs();
  scheduleEnd();
}

void FakeSimplePlayer::scheduleEnd() {
  m_end.cancel();
  const qint64 remaining = qint64((m_duration - currentTime()) * 1000);
  m_end = dispatchAfter(std::max<qint64>(0, remaining), [this] {
    // State is reset before reporting, so the finished handler sees a stopped player and may call
    // play() again.
    m_baseSeconds = 0;
    m_playingSinceMs = -1;
    reportFinished(true);
  });
}

void FakeSimplePlayer::pause() {
  if (m_playingSinceMs < 0) return;
  // Must come before the marker is cleared, or the time elapsed since play() would be lost.
  m_baseSeconds = currentTime();
  m_playingSinceMs = -1;
  m_end.cancel();
}

void FakeSimplePlayer::stop() {
  pause();
  m_baseSeconds = 0;
}

void FakeSimplePlayer::setCurrentTime(double seconds) {
  // Before prepare() succeeds the duration is 0, so every position clamps to 0.
  m_baseSeconds = std::clamp(seconds, 0.0, m_duration);
  if (m_playingSinceMs >= 0) {
    // The base now holds the new position, so elapsed time must count from here and the end timer
    // must be moved.
    m_playingSinceMs = Clock::current()->mediaTimeMs();
    scheduleEnd();
  }
}

}  // namespace zq
