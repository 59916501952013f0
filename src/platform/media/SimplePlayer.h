#pragma once
// A plain player for one recording or clip (file or network): prepare, play, pause,
// stop, the current time (settable), the duration and the playable duration.
#include <QObject>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/foundation/Dispatch.h"

namespace zq {

class SimplePlayer {
 public:
  enum class PlaybackState { Stopped, Playing };
  using FinishedHandler = std::function<void(bool successfully)>;
  using Factory = std::function<std::unique_ptr<SimplePlayer>(const QUrl&)>;

  virtual ~SimplePlayer() = default;
  virtual bool prepare() = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  virtual void stop() = 0;
  // Seconds.
  virtual double currentTime() const = 0;
  virtual void setCurrentTime(double seconds) = 0;
  virtual double duration() const = 0;
  virtual double playableDuration() const = 0;
  virtual PlaybackState playbackState() const = 0;
  double initialTime() const { return m_initialTime; }
  void setInitialTime(double seconds) { m_initialTime = seconds; }
  void setFinishedHandler(FinishedHandler handler) { m_finished = std::move(handler); }

  static std::unique_ptr<SimplePlayer> create(const QUrl& url);
  static void setFactory(Factory factory);

 protected:
  void reportFinished(bool ok) {
    if (m_finished) m_finished(ok);
  }

 private:
  double m_initialTime = 0;
  FinishedHandler m_finished;
};

// Reads the duration from the MP3's frames and lets time pass on the process clock.
class FakeSimplePlayer final : public SimplePlayer {
 public:
  explicit FakeSimplePlayer(const QUrl& url);
  ~FakeSimplePlayer() override;
  bool prepare() override;
  void play() override;
  void pause() override;
  void stop() override;
  double currentTime() const override;
  void setCurrentTime(double seconds) override;
  double duration() const override { return m_duration; }
  double playableDuration() const override { return m_prepared ? m_duration : 0; }
  PlaybackState playbackState() const override { return m_playingSinceMs >= 0 ? PlaybackState::Playing : PlaybackState::Stopped; }

 private:
  void scheduleEnd();
  QUrl m_url;
  bool m_prepared = false;
  double m_duration = 0;
  double m_baseSeconds = 0;
  qint64 m_playingSinceMs = -1;
  DispatchHandle m_end;
};

}  // namespace zq
