#pragma once
// The microphone recorder: 16-bit linear PCM, 8000 Hz mono, captured in half-second
// buffers on the input's own thread and handed to the delegate block by block. Start,
// stop and the error report run on the main thread.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace zq {

class RecorderInput;
class ZQRecorder;

// The stream description of the capture format.
struct ZQAudioStreamFormat {
  double mSampleRate = 0;
  quint32 mFormatID = 0;
  quint32 mFormatFlags = 0;
  quint32 mBytesPerPacket = 0;
  quint32 mFramesPerPacket = 0;
  quint32 mBytesPerFrame = 0;
  quint32 mChannelsPerFrame = 0;
  quint32 mBitsPerChannel = 0;
  quint32 mReserved = 0;
};

inline constexpr quint32 kZQAudioFormatLinearPCM = 0x6C70636D;  // 'lpcm'
inline constexpr quint32 kZQAudioFormatFlagIsSignedInteger = 4;
inline constexpr quint32 kZQAudioFormatFlagIsPacked = 8;

inline constexpr const char* kZQRecordingErrorDomain = "ZQRecordingErrorDomain";

struct ZQRecordingError {
  QString domain;
  qint64 code = 0;
  QString localizedDescription;
};

// The input queue as the recorder's delegate and owner see it: the running capture.
using ZQAudioQueueRef = std::shared_ptr<RecorderInput>;

class ZQRecordingDelegate {
 public:
  enum class Operation { DidBegin, DidFinish, ReceiveData, ReceiveError };
  virtual ~ZQRecordingDelegate() = default;
  // Whether the delegate implements `operation`; a delegate lacking one of the first three
  // cannot record.
  virtual bool respondsTo(Operation) const { return true; }
  virtual void recordingDidBegin(ZQRecorder* recorder) = 0;
  virtual void recordingDidFinish(ZQRecorder* recorder) = 0;
  // Capture thread. `startTime` is the sample time of the buffer's first sample.
  virtual void recordingReceiveData(const QByteArray& data, ZQRecorder* recorder, const ZQAudioQueueRef& queue,
                                    double startTime, quint32 numPackets, const void* packetDesc) = 0;
  virtual void recordReceiveError(const ZQRecordingError& error) = 0;
};

class ZQRecorder : public QObject {
 public:
  using ErrorBlock = std::function<void(const ZQRecordingError& error)>;

  static constexpr int kNumberAudioQueueBuffers = 3;

  explicit ZQRecorder(QObject* parent = nullptr);
  ~ZQRecorder() override;

  // Clears the description and fills it for `formatId` at `sampleRate`.
  void setupAudioFormat(quint32 formatId, qint64 sampleRate);

  void recordingStart();
  void recordingStop();
  void recordingPause() {}
  void recordingResume() {}
  void postErrorWithErrorCode(qint64 code, const QString& description);

  // Any thread.
  bool isRecording() const { return m_isRecording.load(); }
  quint64 sampleRate() const { return m_sampleRate; }
  void setSampleRate(quint64 rate) { m_sampleRate = rate; }
  double bufferDurationSeconds() const { return m_bufferDurationSeconds; }
  // ceil(duration × rate) × bytes per frame.
  int bufferByteSize() const;
  const ZQAudioStreamFormat& recordFormat() const { return m_recordFormat; }
  // None before the first start and after a stop.
  const ZQAudioQueueRef& audioQueue() const { return m_audioQueue; }

  ZQRecordingDelegate* recoringDelegate() const { return m_delegate; }
  void setRecoringDelegate(ZQRecordingDelegate* delegate) { m_delegate = delegate; }
  const ErrorBlock& errorBlock() const { return m_errorBlock; }
  void setErrorBlock(ErrorBlock block) { m_errorBlock = std::move(block); }

 private:
  void disposeQueue();
  void onBuffer(const QByteArray& block);

  ZQAudioQueueRef m_audioQueue;
  ZQAudioStreamFormat m_recordFormat;
  std::atomic<bool> m_isRecording{false};
  quint64 m_sampleRate = 8000;
  double m_bufferDurationSeconds = 0.5;
  ZQRecordingDelegate* m_delegate = nullptr;
  ErrorBlock m_errorBlock;
  double m_sampleTime = 0;  // capture thread
};

}  // namespace zq
