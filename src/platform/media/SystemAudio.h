#pragma once
// System-wide audio services: the output volume, short system sounds, and call events.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>


namespace zq {

inline constexpr const char* kSystemVolumeDidChangeNotification = "AVSystemController_SystemVolumeDidChangeNotification";

// The output volume, 0 to 1. Every change, including one made through set(), posts
// kSystemVolumeDidChangeNotification with user info {"volume": value}. The value is
// applied to every attached audio output of the app.
class SystemVolume {
 public:
  using Apply = std::function<void(float volume)>;
  static SystemVolume& shared();
  float volume() const;
  // Clamped to [0, 1].
  void set(float volume);
  // An output that follows the volume: `apply` runs now with the current value and on
  // every change, until `owner` is destroyed.
  void attach(QObject* owner, Apply apply);

 private:
  struct Output {
    QPointer<QObject> owner;
    Apply apply;
  };
  mutable std::mutex m_mutex;
  float m_volume = 1.0f;
  QList<Output> m_outputs;
};

// Short sounds (the recorder's start and stop cues).
class SystemSound {
 public:
  using Completion = std::function<void()>;
  virtual ~SystemSound() = default;
  // Plays the sound file at `path` (WAV); `completion` runs on the main thread when it ended
  // (at once, on a later turn, when it cannot be played).
  virtual void play(const QString& path, Completion completion) = 0;

  static SystemSound& shared();
  static void install(std::shared_ptr<SystemSound> sound);
};

// Completes after the WAV file's duration on the process clock; records what it played.
class FakeSystemSound final : public SystemSound {
 public:
  void play(const QString& path, Completion completion) override;
  QStringList played() const { return m_played; }

 private:
  QStringList m_played;
};

// Seconds of audio in a PCM WAV file; 0 when it is not one.
double wavDurationSeconds(const QString& path);

// Telephone call events. The desktop has no source: tests inject them.
class CallCenter {
 public:
  enum class CallState { Incoming, Dialing, Connected, Disconnected };
  using Handler = std::function<void(CallState)>;
  static CallCenter& shared();
  // `handler` runs on a background thread.
  void setCallEventHandler(Handler handler);
  void inject(CallState state);

 private:
  std::mutex m_mutex;
  Handler m_handler;
};

}  // namespace zq
