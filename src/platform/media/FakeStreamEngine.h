#pragma once
// A stream engine for state-machine tests: the test emits states and failures, the
// position advances on the process clock while playing, buffer figures are settable and
// every call and volume change is logged.
#include <QStringList>
#include <vector>

#include "platform/media/StreamEngine.h"

namespace zq {

class FakeStreamEngine final : public StreamEngine {
 public:
  explicit FakeStreamEngine(const StreamEngineConfiguration& configuration) : m_configuration(configuration) {}
  ~FakeStreamEngine() override;

  // Installs a factory making fakes; `created` (if given) receives each new engine, which
  // stays valid until the owner destroys it.
  static void installFactory(std::vector<FakeStreamEngine*>* created = nullptr);

  void setUrl(const QUrl& url) override;
  QUrl url() const override { return m_url; }
  void preload() override;
  void play() override;
  void pause() override;
  void stop() override;
  void seekToFraction(double fraction) override;
  float volume() const override { return m_volume; }
  void setVolume(float volume) override;
  StreamPosition duration() const override { return StreamPosition::fromMs(m_durationMs); }
  StreamPosition position() const override { return StreamPosition::fromMs(positionMs()); }
  qint64 contentLength() const override { return m_contentLength; }
  qint64 readStartOffset() const override { return m_readStart; }
  qint64 prebufferedByteCount() const override { return m_prebuffered; }
  bool isPlaying() const override { return m_state == StreamState::Playing; }
  StreamState state() const override { return m_state; }

  // Test controls.
  void emitState(StreamState state);
  void emitFailure(StreamErrorKind kind, const QString& description);
  void setDurationMs(qint64 ms) { m_durationMs = ms; }
  void setContentLength(qint64 bytes) { m_contentLength = bytes; }
  void setPrebufferedByteCount(qint64 bytes) { m_prebuffered = bytes; }
  qint64 positionMs() const;
  const StreamEngineConfiguration& configuration() const { return m_configuration; }
  // "play", "pause", "stop", "preload", "seek:0.5", "setUrl:…".
  const QStringList& calls() const { return m_calls; }
  struct VolumeChange {
    qint64 atMs;
    float volume;
  };
  const std::vector<VolumeChange>& volumeLog() const { return m_volumeLog; }

 private:
  StreamEngineConfiguration m_configuration;
  QUrl m_url;
  StreamState m_state = StreamState::Stopped;
  float m_volume = 1;
  qint64 m_durationMs = 0;
  qint64 m_contentLength = -1;
  qint64 m_readStart = 0;
  qint64 m_prebuffered = 0;
  qint64 m_positionBaseMs = 0;
  qint64 m_playingSinceMs = -1;  // media time when playing began, -1 when not playing
  QStringList m_calls;
  std::vector<VolumeChange> m_volumeLog;
  std::vector<FakeStreamEngine*>* m_registry = nullptr;
};

}  // namespace zq
