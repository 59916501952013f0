#pragma once
// Microphone input for recording: 16-bit signed mono PCM at 8000 Hz, delivered in blocks
// of 8000 bytes (half a second) on the capture thread, with per-block metering.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/foundation/Dispatch.h"

namespace zq {

class SerialQueue;

inline constexpr int kRecorderSampleRate = 8000;
inline constexpr int kRecorderBlockBytes = 8000;

struct RecorderInputError {
  enum class Kind { QueueCreation, BufferAllocation, Enqueue, Start };
  Kind kind;
  QString description;
};

// Power of one block in dB (0 is full scale; silence reads -160).
struct RecorderMeter {
  float averagePower = -160;
  float peakPower = -160;
};
RecorderMeter meterForBlock(const QByteArray& pcm16);

class RecorderInput {
 public:
  using BlockHandler = std::function<void(const QByteArray& block)>;
  virtual ~RecorderInput() = default;

  // Starts capturing; nothing on success.
  virtual std::optional<RecorderInputError> start(BlockHandler handler) = 0;
  // Synchronous: no block is delivered after it returns. Safe to call twice.
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;
  // The meter of the last block delivered, per channel (one channel). Any thread.
  RecorderMeter meter() const;

  using Factory = std::function<std::unique_ptr<RecorderInput>()>;
  static std::unique_ptr<RecorderInput> create();
  static void setFactory(Factory factory);

 protected:
  void updateMeter(const QByteArray& block);

 private:
  mutable std::mutex m_meterMutex;
  RecorderMeter m_meter;
};

// A test source: a WAV file (16-bit PCM, converted to 8000 Hz mono) or a synthetic tone,
// delivered one block per half second of the process clock, so a virtual clock reaches
// long recordings in milliseconds. After the source ends it delivers silence.
class PcmFileSource final : public RecorderInput {
 public:
  static std::unique_ptr<PcmFileSource> fromWavFile(const QString& path);  // null when unreadable
  static std::unique_ptr<PcmFileSource> tone(double frequencyHz, double amplitude, double seconds);
  ~PcmFileSource() override;

  std::optional<RecorderInputError> start(BlockHandler handler) override;
  void stop() override;
  bool isRunning() const override { return m_running; }
  // Makes the next start fail with `kind` (the recorder's error paths).
  void failNextStart(RecorderInputError::Kind kind) { m_failure = kind; }
  int blocksDelivered() const { return m_blocks; }

 private:
  explicit PcmFileSource(QByteArray pcm) : m_pcm(std::move(pcm)) {}
  void deliverNext();
  QByteArray m_pcm;  // 8000 Hz mono 16-bit
  qsizetype m_offset = 0;
  bool m_running = false;
  int m_blocks = 0;
  BlockHandler m_handler;
  DispatchHandle m_next;
  std::optional<RecorderInputError::Kind> m_failure;
};

// Mixes interleaved 16-bit `channels` to mono and resamples `rate` to 8000 Hz.
QByteArray convertToRecorderFormat(const QByteArray& pcm16, int channels, int rate);

}  // namespace zq
