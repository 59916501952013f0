/*
 * A scripted stream engine that plays no sound: each player command is logged, and of these only
 * pause, stop and a valid seek change the playback state or position. Other state changes come
 * from the test through emitState and emitFailure, which keep the position bookkeeping in step
 * before notifying the owner. The position is a base plus the media time since playing began, so
 * it moves only as the process clock does.
 */
#include "platform/media/FakeStreamEngine.h"

#include <algorithm>

#include "platform/foundation/Clock.h"

namespace zq {

// Whole seconds, rounded down, and negative input counts as 0: 125900 ms becomes 2 minutes 5
// seconds.
StreamPosition StreamPosition::fromMs(qint64 ms) {
  const qint64 seconds = std::max<qint64>(0, ms) / 1000;
  return {int(seconds / 60), int(seconds % 60)};
}

FakeStreamEngine::~FakeStreamEngine() {
  // The registry is a borrowed pointer, so the vector given to installFactory must outlive the
  // engines listed in it.
  if (m_registry) m_registry->erase(std::remove(m_registry->begin(), m_registry->end(), this), m_registry->end());
}

void FakeStreamEngine::installFactory(std::vector<FakeStreamEngine*>* created) {
  StreamEngine::setFactory([created](const StreamEngineConfiguration& configuration) {
    auto engine = std::make_unique<FakeStreamEngine>(configuration);
    if (created) {
      engine->m_registry = created;
      created->push_back(engine.get());
    }
    return engine;
  });
}

qint64 FakeStreamEngine::positionMs() const {
  qint64 ms = m_positionBaseMs;
  // With a base of 2000, playing since 5000 and a clock at 5700, this gives 2700; a known duration
  // of 2500 would cap it there.
  if (m_playingSinceMs >= 0) ms += Clock::current()->mediaTimeMs() - m_playingSinceMs;
  return m_durationMs > 0 ? std::min(ms, m_durationMs) : ms;
}

void FakeStreamEngine::setUrl(const QUrl& url) {
  m_url = url;
  m_calls << "setUrl:" + url.toString();
}

void FakeStreamEngine::preload() { m_calls << "preload"; }
void FakeStreamEngine::play() { m_calls << "play"; }

void FakeStreamEngine::pause() {
  m_calls << "pause";
  // Pausing a paused stream resumes it.
  emitState(m_state == StreamState::Paused ? StreamState::Playing : StreamState::Paused);
}

void FakeStreamEngine::stop() {
  m_calls << "stop";
  m_positionBaseMs = 0;
  emitState(StreamState::Stopped);
}

void FakeStreamEngine::seekToFraction(double fraction) {
  m_calls << QStringLiteral("seek:%1").arg(fraction);
  // The call is logged even when it is rejected here; an unknown duration or a fraction outside 0
  // to 1 leaves the position alone.
  if (m_durationMs <= 0 || fraction < 0 || fraction > 1) return;
  m_positionBaseMs = qint64(fraction * double(m_durationMs));
  // Restarts the running span, otherwise the time played before the seek would be added to the new
  // base.
  if (m_playingSinceMs >= 0) m_playingSinceMs = Clock::current()->mediaTimeMs();
  if (m_contentLength > 0) m_readStart = qint64(fraction * double(m_contentLength));
}

void FakeStreamEngine::setVolume(float volume) {
  m_volume = std::clamp(volume, 0.0f, 1.0f);
  m_volumeLog.push_back({Clock::current()->mediaTimeMs(), m_volume});
}

void FakeStreamEngine::emitState(StreamState state) {
  const qint64 now = Clock::current()->mediaTimeMs();
  // A repeated Playing keeps the first start time, so no elapsed time is lost.
  if (state == StreamState::Playing && m_playingSinceMs < 0) m_playingSinceMs = now;
  if (state != StreamState::Playing && m_playingSinceMs >= 0) {
    m_positionBaseMs += now - m_playingSinceMs;
    m_playingSinceMs = -1;
  }
  m_state = state;
  reportState(state);
}

void FakeStreamEngine::emitFailure(StreamErrorKind kind, const QString& description) {
  // The engine reports a failure through its failure callback only.
  if (m_playingSinceMs >= 0) {
    m_positionBaseMs += Clock::current()->mediaTimeMs() - m_playingSinceMs;
    m_playingSinceMs = -1;
  }
  m_state = StreamState::Failed;
  reportFailure(kind, description);
}

}  // namespace zq
