/*
 * Runs one microphone capture at a time: it prepares the audio session, checks the delegate,
 * starts the input and passes each block on with its sample time. Starting and stopping happen on
 * the main thread, while blocks arrive on the input's thread, so the order in which state is set
 * and torn down matters. A stop and a failure both dispose of the input first and tell the
 * delegate afterwards.
 */
#include "record/ZQRecorder.h"

#include <cmath>

#include "platform/media/AudioSession.h"
#include "platform/media/RecorderInput.h"

namespace zq {

namespace {
// Start leaves the switch, so the last return supplies its text.
QString zqRecorderInputErrorText(RecorderInputError::Kind kind) {
  switch (kind) {
    case RecorderInputError::Kind::QueueCreation:
      return QStringLiteral("音频输入队列初始化失败");
    case RecorderInputError::Kind::BufferAllocation:
      return QStringLiteral("为音频输入队列建立缓冲区失败");
    case RecorderInputError::Kind::Enqueue:
      return QStringLiteral("为音频输入队列缓冲区做准备失败");
    case RecorderInputError::Kind::Start:
      break;
  }
  return QStringLiteral("开始音频输入队列失败");
}
}  // namespace

ZQRecorder::ZQRecorder(QObject* parent) : QObject(parent) {
  setupAudioFormat(kZQAudioFormatLinearPCM, qint64(m_sampleRate));
}

// The input's callback holds a bare this, so the capture must end before the members are
// destroyed.
ZQRecorder::~ZQRecorder() {
  m_isRecording = false;
  disposeQueue();
}

void ZQRecorder::setupAudioFormat(quint32 formatId, qint64 sampleRate) {
  m_recordFormat = ZQAudioStreamFormat();
  m_recordFormat.mSampleRate = double(sampleRate);
  m_recordFormat.mChannelsPerFrame = 1;
  m_recordFormat.mFormatID = formatId;
  if (formatId == kZQAudioFormatLinearPCM) {
    m_recordFormat.mFormatFlags = kZQAudioFormatFlagIsSignedInteger | kZQAudioFormatFlagIsPacked;
    m_recordFormat.mBitsPerChannel = 16;
    m_recordFormat.mBytesPerPacket = m_recordFormat.mBytesPerFrame = m_recordFormat.mChannelsPerFrame * 2;
    m_recordFormat.mFramesPerPacket = 1;
  }
}

// With the defaults, ceil(0.5 × 8000) = 4000 frames of 2 bytes give 8000 bytes.
int ZQRecorder::bufferByteSize() const {
  return int(std::ceil(m_bufferDurationSeconds * m_recordFormat.mSampleRate)) * int(m_recordFormat.mBytesPerFrame);
}

void ZQRecorder::recordingStart() {
  auto& session = AudioSession::shared();
  if (!session.setCategory(AudioSession::Category::PlayAndRecord)) {
    postErrorWithErrorCode(2, QStringLiteral("为AVAudioSession设置Category失败"));
    return;
  }
  if (!session.setActive(true)) {
    postErrorWithErrorCode(2, QStringLiteral("Active AVAudioSession失败"));
    return;
  }
  using Op = ZQRecordingDelegate::Operation;
  if (!m_delegate || !m_delegate->respondsTo(Op::DidBegin) || !m_delegate->respondsTo(Op::DidFinish) ||
      !m_delegate->respondsTo(Op::ReceiveData)) {
    postErrorWithErrorCode(1, QStringLiteral("代理未设置或其代理方法不完整"));
    return;
  }
  // Sent before the input exists, so the delegate can get ready before the first block reaches it.
  m_delegate->recordingDidBegin(this);

  // setSampleRate leaves the format alone; a new rate enters it here.
  m_recordFormat.mSampleRate = double(m_sampleRate);
  std::shared_ptr<RecorderInput> queue(RecorderInput::create().release());
  if (!queue) {
    postErrorWithErrorCode(1, zqRecorderInputErrorText(RecorderInputError::Kind::QueueCreation));
    return;
  }
  m_audioQueue = queue;
  // Reset while no input is running, because the capture thread advances it from then on.
  m_sampleTime = 0;
  // Set before the input starts: the first buffer may arrive before start() returns.
  m_isRecording = true;
  if (const auto failure = queue->start([this](const QByteArray& block) { onBuffer(block); })) {
    postErrorWithErrorCode(1, zqRecorderInputErrorText(failure->kind));
    return;
  }
}

void ZQRecorder::onBuffer(const QByteArray& block) {
  // An 8000-byte block holds 4000 packets of 2 bytes, so successive blocks start at 0, 4000, 8000.
  // The zero check guards the division for formats whose packet size setupAudioFormat leaves at 0.
  const quint32 packets = m_recordFormat.mBytesPerPacket ? quint32(block.size()) / m_recordFormat.mBytesPerPacket : 0;
  if (packets > 0 && !block.isEmpty()) {
    ZQRecordingDelegate* delegate = m_delegate;
    if (delegate && delegate->respondsTo(ZQRecordingDelegate::Operation::ReceiveData)) {
      delegate->recordingReceiveData(block, this, m_audioQueue, m_sampleTime, packets, nullptr);
    }
  }
  m_sampleTime += packets;
}

// Does nothing without an input, so a stop after an error or a destructor after a stop is
// harmless.
void ZQRecorder::disposeQueue() {
  if (!m_audioQueue) return;
  m_audioQueue->stop();  // synchronous: no buffer arrives after it
  m_audioQueue.reset();
}

void ZQRecorder::recordingStop() {
  m_isRecording = false;
  disposeQueue();
  auto& session = AudioSession::shared();
  session.setActive(false);
  session.setCategory(AudioSession::Category::Playback);
  // The input has already stopped, so no block can follow this call and the delegate may close its
  // output.
  if (m_delegate && m_delegate->respondsTo(ZQRecordingDelegate::Operation::DidFinish)) {
    m_delegate->recordingDidFinish(this);
  }
}

// Ends the run as well as reporting it: recordingDidFinish comes first, then the error to the
// delegate, then to the block. A failure before recordingDidBegin also sends recordingDidFinish,
// so a delegate must not count on the two being paired.
void ZQRecorder::postErrorWithErrorCode(qint64 code, const QString& description) {
  m_isRecording = false;
  disposeQueue();
  AudioSession::shared().setActive(false);
  if (m_delegate && m_delegate->respondsTo(ZQRecordingDelegate::Operation::DidFinish)) {
    m_delegate->recordingDidFinish(this);
  }
  const ZQRecordingError error{QString::fromLatin1(kZQRecordingErrorDomain), code, description};
  if (m_delegate && m_delegate->respondsTo(ZQRecordingDelegate::Operation::ReceiveError)) {
    m_delegate->recordReceiveError(error);
  }
  if (m_errorBlock) m_errorBlock(error);
}

}  // namespace zq
