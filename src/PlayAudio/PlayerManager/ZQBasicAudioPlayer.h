#pragma once
// The basic player: plays one stream address (HTTP or file) on the platform's stream
// engine and reports it as six simple states, times and an error.
#include <QString>
#include <memory>

#include "API/ZQError.h"
#include "platform/foundation/Observable.h"
#include "platform/media/StreamEngine.h"

namespace zq {

enum BasicPlayerState : int {
  BP_StateStopped = 0,
  BP_StatePlaying = 1,
  BP_StateBuffering = 2,
  BP_StatePaused = 3,
  BP_StateFinished = 4,
  BP_StateError = 5,
};

// The error code of a basic player that has no audio output to play into (the stream
// engine's output failure); any other code is the stream's.
inline constexpr qint64 kBasicPlayerNoAudioOutputCode = 120;

class ZQBasicAudioPlayerProtocol {
 public:
  virtual ~ZQBasicAudioPlayerProtocol() = default;
  virtual void basicPlayer_play() = 0;
  virtual void basicPlayer_pause() = 0;
  virtual void basicPlayer_stop() = 0;
  virtual void basicPlayer_seekToTime(double seconds) = 0;
  virtual void basicPlayer_mute() = 0;
  virtual void basicPlayer_sound() = 0;
  virtual QString basicPlayerId() const = 0;
  virtual void setBasicPlayerId(const QString& id) = 0;
  virtual QString basicPlayerUrlStr() const = 0;
  // Observed by the owner; every report is a real change.
  virtual Observable<int>& basicPlayerState() = 0;
  virtual ZQErrorPtr basicPlayerError() const = 0;
  virtual double basicPlayerDuration() const = 0;
  virtual double basicPlayerLoadedTime() const = 0;
  virtual double basicPlayerCurrentTime() const = 0;
};

class ZQFSAudioPlayer final : public ZQBasicAudioPlayerProtocol, public std::enable_shared_from_this<ZQFSAudioPlayer> {
 public:
  // A player for the address with its stream prepared (preloaded, muted).
  static std::shared_ptr<ZQFSAudioPlayer> basicPlayerWithUrlString(const QString& url);
  ~ZQFSAudioPlayer() override;

  void basicPlayer_play() override;
  void basicPlayer_pause() override;
  void basicPlayer_stop() override;
  void basicPlayer_seekToTime(double seconds) override;
  void basicPlayer_mute() override;
  void basicPlayer_sound() override;
  QString basicPlayerId() const override { return m_id; }
  void setBasicPlayerId(const QString& id) override { m_id = id; }
  QString basicPlayerUrlStr() const override { return m_url; }
  Observable<int>& basicPlayerState() override { return m_state; }
  ZQErrorPtr basicPlayerError() const override { return m_error; }
  double basicPlayerDuration() const override;
  double basicPlayerLoadedTime() const override;
  double basicPlayerCurrentTime() const override;

  bool isPaused() const { return m_isPaused; }
  bool isEverPaused() const { return m_isEverPaused; }
  bool isEverPlayed() const { return m_isEverPlayed; }
  bool isEverError() const { return m_isEverError; }
  int loadFileState() const { return m_loadFileState; }
  StreamEngine* innerPlayer() const { return m_inner.get(); }

 private:
  explicit ZQFSAudioPlayer(QString url) : m_url(std::move(url)) {}
  void prepare();
  void dropEngine();
  void setState(int state);
  bool isFileUrl() const;
  void onEngineState(StreamState engineState);
  void onEngineFailure(StreamErrorKind kind, const QString& description);
  void applySoundRule();
  void later(std::function<void(ZQFSAudioPlayer&)> fn);

  bool m_isPaused = false;
  bool m_isEverPaused = false;
  bool m_pauseOnceUsed = false;
  bool m_isEverPlayed = false;
  bool m_isEverError = false;
  QString m_id;
  std::unique_ptr<StreamEngine> m_inner;
  QString m_url;
  Observable<int> m_state{BP_StateStopped};
  ZQErrorPtr m_error;
  StreamState m_innerPlayerState = StreamState::Unknown;
  int m_loadFileState = 0;
  mutable double m_innerCurrentTime = 0;
};

}  // namespace zq
