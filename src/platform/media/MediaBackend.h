#pragma once
// The audio output's real implementations live in the media module (platform/media/qt/,
// loaded on first use; see platform/foundation/Module.h), so a launch that plays nothing
// loads no audio library. The create and shared calls of the media core ask here when
// no stand-in is installed. Without the module each of them gets an implementation that
// fails plainly (nothing plays, the recorder does not start, a sound ends at once).
#include <functional>
#include <memory>

#include "platform/media/RecorderInput.h"
#include "platform/media/SimplePlayer.h"
#include "platform/media/StreamEngine.h"
#include "platform/media/SystemAudio.h"

namespace zq {

class AudioSession;

struct MediaBackend {
  StreamEngine::Factory streamEngine;
  SimplePlayer::Factory simplePlayer;
  RecorderInput::Factory recorderInput;
  std::function<std::shared_ptr<AudioSession>()> audioSession;
  std::function<std::shared_ptr<SystemSound>()> systemSound;

  // The module's implementations, loading it on the first call; empty members when it
  // cannot be loaded.
  static MediaBackend real();
  // Called by the module's entry.
  static void install(MediaBackend backend);
};

// What the core makes when the module is missing.
class UnavailableStreamEngine final : public StreamEngine {
 public:
  void setUrl(const QUrl& url) override { m_url = url; }
  QUrl url() const override { return m_url; }
  void preload() override {}
  void play() override;
  void pause() override {}
  void stop() override {}
  void seekToFraction(double) override {}
  float volume() const override { return m_volume; }
  void setVolume(float volume) override { m_volume = volume; }
  StreamPosition duration() const override { return {}; }
  StreamPosition position() const override { return {}; }
  qint64 contentLength() const override { return -1; }
  qint64 readStartOffset() const override { return 0; }
  qint64 prebufferedByteCount() const override { return 0; }
  bool isPlaying() const override { return false; }
  StreamState state() const override { return m_state; }

 private:
  QUrl m_url;
  float m_volume = 1;
  StreamState m_state = StreamState::Stopped;
};

class UnavailableSimplePlayer final : public SimplePlayer {
 public:
  bool prepare() override { return false; }
  void play() override;
  void pause() override {}
  void stop() override {}
  double currentTime() const override { return 0; }
  void setCurrentTime(double) override {}
  double duration() const override { return 0; }
  double playableDuration() const override { return 0; }
  PlaybackState playbackState() const override { return PlaybackState::Stopped; }
};

class UnavailableRecorderInput final : public RecorderInput {
 public:
  std::optional<RecorderInputError> start(BlockHandler) override {
    return RecorderInputError{RecorderInputError::Kind::Start, QStringLiteral("the audio input is not available")};
  }
  void stop() override {}
  bool isRunning() const override { return false; }
};

class SilentSystemSound final : public SystemSound {
 public:
  void play(const QString& path, Completion completion) override;
};

}  // namespace zq
