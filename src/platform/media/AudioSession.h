#pragma once
// The app's audio session: its category, activation, interruption and route-change
// notices, and the output volume. Notices may be posted from any thread.
#include <QObject>
#include <QStringList>
#include <memory>
#include <optional>

namespace zq {

class SerialQueue;

inline constexpr const char* kAudioSessionInterruptionNotification = "AudioSessionInterruptionNotification";
inline constexpr const char* kAudioSessionRouteChangeNotification = "AudioSessionRouteChangeNotification";
// User-info keys: "type" (1 began, 0 ended) and "option" (1 should resume) for an
// interruption; "reason" and "previousPortTypes" (a list of port types) for a route change.
inline constexpr int kAudioSessionRouteChangeReasonOldDeviceUnavailable = 2;
inline constexpr const char* kAudioSessionPortHeadphones = "Headphones";
inline constexpr const char* kAudioSessionPortBluetoothA2DP = "BluetoothA2DPOutput";
inline constexpr const char* kAudioSessionPortBuiltInSpeaker = "Speaker";

class AudioSession : public QObject {
 public:
  enum class Category { Playback, PlayAndRecord };

  // False with a description in `error` when the session refuses.
  virtual bool setCategory(Category category, QString* error = nullptr) = 0;
  virtual bool setActive(bool active, QString* error = nullptr) = 0;
  virtual Category category() const = 0;
  virtual bool isActive() const = 0;
  // 0 to 1.
  virtual float outputVolume() const = 0;
  // Whether the machine lists an audio output to play into (none: every stream is silent
  // or fails, whatever the network does).
  virtual bool hasOutput() const = 0;

  static AudioSession& shared();
  static void install(std::shared_ptr<AudioSession> session);

 protected:
  // Any thread; observers run on the posting thread.
  void postInterruption(bool began, bool shouldResume);
  void postRouteChange(int reason, const QStringList& previousPortTypes);
};

// Categories are bookkeeping on the desktop. The disappearance of the default output
// becomes an "old device unavailable" route change, its port type guessed from the
// device's description. Its list of outputs is settable: one built-in speaker unless
// told otherwise.
class FakeAudioSession final : public AudioSession {
 public:
  explicit FakeAudioSession(QStringList outputs = {QString::fromLatin1(kAudioSessionPortBuiltInSpeaker)});
  ~FakeAudioSession() override;
  bool setCategory(Category category, QString* error) override;
  bool setActive(bool active, QString* error) override;
  Category category() const override { return m_category; }
  bool isActive() const override { return m_active; }
  float outputVolume() const override { return m_volume; }
  bool hasOutput() const override { return !m_outputs.isEmpty(); }

  void setOutputVolume(float volume) { m_volume = volume; }
  void setOutputs(const QStringList& outputs) { m_outputs = outputs; }
  QStringList outputs() const { return m_outputs; }
  void failNextCategory(const QString& description) { m_categoryFailure = description; }
  void failNextActivation(const QString& description) { m_activationFailure = description; }
  // Posts from a worker thread when asked (returning at once; observers run there).
  void interrupt(bool began, bool shouldResume, bool fromWorker = false);
  void changeRoute(int reason, const QStringList& previousPortTypes, bool fromWorker = false);
  // "category:1", "active:0", … in call order.
  QStringList calls() const { return m_calls; }

 private:
  Category m_category = Category::Playback;
  bool m_active = false;
  float m_volume = 0.5f;
  QStringList m_outputs;
  std::optional<QString> m_categoryFailure;
  std::optional<QString> m_activationFailure;
  QStringList m_calls;
  SerialQueue& worker();
  std::unique_ptr<SerialQueue> m_worker;
};

}  // namespace zq
