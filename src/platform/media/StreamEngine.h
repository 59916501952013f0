#pragma once
// The streaming audio engine: plays one address (HTTP or file) and reports its state and
// failures through callbacks on the main thread. The app's basic player sits on it.
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

namespace zq {

struct StreamEngineConfiguration {
  bool automaticAudioSessionHandling = false;
  bool cacheEnabled = false;
  int maxBounceCount = 10;  // the app uses 60 for files
  qint64 maxPrebufferedByteCount = 80000000;
};

enum class StreamState {
  RetrievingURL,
  Stopped,
  Buffering,
  Playing,
  Paused,
  Seeking,
  EndOfData,
  Failed,
  RetryStarted,
  RetrySucceeded,
  RetryFailed,
  PlaybackCompleted,
  Unknown
};

// OutputFailed: the stream could be read, but there is no audio output to play it into
// (this machine's, known here; the stream itself may be fine).
enum class StreamErrorKind {
  OpenFailed,
  StreamParseError,
  NetworkError,
  UnsupportedFormat,
  StreamBouncing,
  Terminated,
  OutputFailed
};

struct StreamPosition {
  int minute = 0;
  int second = 0;
  int totalSeconds() const { return minute * 60 + second; }
  static StreamPosition fromMs(qint64 ms);
};

class StreamEngine {
 public:
  using StateCallback = std::function<void(StreamState)>;
  using FailureCallback = std::function<void(StreamErrorKind, const QString& description)>;
  using Factory = std::function<std::unique_ptr<StreamEngine>(const StreamEngineConfiguration&)>;

  virtual ~StreamEngine() = default;

  virtual void setUrl(const QUrl& url) = 0;
  virtual QUrl url() const = 0;
  virtual void preload() = 0;
  virtual void play() = 0;
  // Pausing a paused stream resumes it.
  virtual void pause() = 0;
  virtual void stop() = 0;
  // 0 to 1 of the stream; ignored while the duration is unknown.
  virtual void seekToFraction(double fraction) = 0;
  virtual float volume() const = 0;
  virtual void setVolume(float volume) = 0;

  virtual StreamPosition duration() const = 0;
  virtual StreamPosition position() const = 0;
  // Bytes: the whole stream (-1 unknown), where the current read started, read ahead.
  virtual qint64 contentLength() const = 0;
  virtual qint64 readStartOffset() const = 0;
  virtual qint64 prebufferedByteCount() const = 0;
  virtual bool isPlaying() const = 0;
  virtual StreamState state() const = 0;

  void setStateCallback(StateCallback callback) { m_stateCallback = std::move(callback); }
  void setFailureCallback(FailureCallback callback) { m_failureCallback = std::move(callback); }

  // A new engine from the installed factory (the Qt Multimedia engine unless a test
  // installed another).
  static std::unique_ptr<StreamEngine> create(const StreamEngineConfiguration& configuration);
  static void setFactory(Factory factory);

 protected:
  void reportState(StreamState state) {
    if (m_stateCallback) m_stateCallback(state);
  }
  void reportFailure(StreamErrorKind kind, const QString& description) {
    if (m_failureCallback) m_failureCallback(kind, description);
  }

 private:
  StateCallback m_stateCallback;
  FailureCallback m_failureCallback;
};

}  // namespace zq
