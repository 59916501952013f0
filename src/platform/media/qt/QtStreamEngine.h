#pragma once
// The stream engine on Qt Multimedia. The player is handed the address directly (after
// the URL interceptor); the byte figures are derived from the content length (the file
// size, or "Content-Length" of a HEAD request) and the player's buffered time range.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/media/StreamEngine.h"
#include "platform/media/qt/OutputStallWatch.h"

class QMediaPlayer;
class QAudioOutput;
class QTimer;

namespace zq {

class EarlyEndReplay;

class QtStreamEngine final : public QObject, public StreamEngine {
 public:
  explicit QtStreamEngine(const StreamEngineConfiguration& configuration);
  ~QtStreamEngine() override;

  void setUrl(const QUrl& url) override;
  QUrl url() const override { return m_url; }
  void preload() override;
  void play() override;
  void pause() override;
  void stop() override;
  void seekToFraction(double fraction) override;
  float volume() const override;
  void setVolume(float volume) override;
  StreamPosition duration() const override;
  StreamPosition position() const override;
  qint64 contentLength() const override { return m_contentLength; }
  qint64 readStartOffset() const override { return m_readStart; }
  qint64 prebufferedByteCount() const override;
  bool isPlaying() const override;
  StreamState state() const override { return m_state; }

  QAudioOutput* audioOutput() const { return m_output; }
  int bounceCount() const { return m_bounces; }

  // What a failure of the player means: a failure of a stream that could be read (a file
  // that is there, an address whose server answered) while this machine lists no audio
  // output is the output's, not the stream's.
  static StreamErrorKind failureKind(int playerError, bool localFile, bool sourceReached, bool outputListed);

 private:
  void ensureSource();
  void setState(StreamState state);
  void onMediaStatus();
  void onPlaybackState();
  void onError();
  void fail(StreamErrorKind kind, const QString& description);
  void seekTo(qint64 positionMs);
  void checkStall();
  void replaceOutput();

  StreamEngineConfiguration m_configuration;
  QUrl m_url;
  QMediaPlayer* m_player;
  QAudioOutput* m_output;
  EarlyEndReplay* m_earlyEnds;  // the backend's early ends, played on
  QTimer* m_stallTimer;         // runs while the backend plays
  OutputStallWatch m_stalls;
  QElapsedTimer m_clock;
  bool m_sourceSet = false;
  bool m_seeking = false;
  qint64 m_seekTarget = 0;  // where the seek under way goes
  bool m_failed = false;
  bool m_endReported = false;
  bool m_sourceReached = false;  // the file is there, or the server answered for the address
  int m_bounces = 0;
  qint64 m_contentLength = -1;
  qint64 m_readStart = 0;
  StreamState m_state = StreamState::Stopped;
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Installs the Qt Multimedia implementations in the media core (what the media module's
// entry does; a program that links them itself may call it instead of loading the module).
void installQtMultimedia();

}  // namespace zq
