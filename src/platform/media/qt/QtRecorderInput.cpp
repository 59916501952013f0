/*
 * Captures the default microphone on a serial queue and hands out recorder-format audio in blocks
 * of one fixed size. start() opens the source on that queue, where arriving data is then
 * converted, gathered in a pending buffer, metered and passed to the handler. stop() tears the
 * source down on the same queue, so capture and teardown cannot overlap.
 */
#include "platform/media/qt/QtRecorderInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include "platform/foundation/SerialQueue.h"

namespace zq {

struct QtRecorderInput::Impl {
  std::unique_ptr<SerialQueue> queue;
  QAudioSource* source = nullptr;  // lives on the queue's thread
  QIODevice* device = nullptr;
  QAudioFormat format;
  QByteArray pending;  // converted bytes not yet making a whole block
  BlockHandler handler;
  bool stopped = true;
};

QtRecorderInput::QtRecorderInput() : d(std::make_unique<Impl>()) {}

QtRecorderInput::~QtRecorderInput() { stop(); }

std::optional<RecorderInputError> QtRecorderInput::start(BlockHandler handler) {
  if (m_running) return std::nullopt;
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull()) {
    return RecorderInputError{RecorderInputError::Kind::QueueCreation, QStringLiteral("no audio input device")};
  }
  if (!d->queue) d->queue = std::make_unique<SerialQueue>(QStringLiteral("recorder-capture"));
  std::optional<RecorderInputError> error;
  // Waiting for the queue lets the block use the caller's locals by reference and lets start()
  // return the outcome of opening the device.
  d->queue->sync([&] {
    QAudioFormat wanted;
    wanted.setSampleRate(kRecorderSampleRate);
    wanted.setChannelCount(1);
    wanted.setSampleFormat(QAudioFormat::Int16);
    d->format = device.isFormatSupported(wanted) ? wanted : device.preferredFormat();
    // The conversion is told the channel count and rate but no sample type, so samples must be
    // Int16: a preferred 48000 Hz stereo float format becomes 48000 Hz stereo Int16.
    if (d->format.sampleFormat() != QAudioFormat::Int16) d->format.setSampleFormat(QAudioFormat::Int16);
    d->source = new QAudioSource(device, d->format);
    d->handler = std::move(handler);
    d->pending.clear();
    d->stopped = false;
    d->device = d->source->start();
    if (!d->device || d->source->error() != QAudio::NoError) {
      error = RecorderInputError{RecorderInputError::Kind::Start, QStringLiteral("audio input could not start")};
      delete d->source;
      d->source = nullptr;
      d->device = nullptr;
      d->stopped = true;
      return;
    }
    // With the device as context object the slot runs on the device's thread, and the connection
    // ends when the device is destroyed with its source.
    QObject::connect(d->device, &QIODevice::readyRead, d->device, [this] {
      if (d->stopped) return;
      const QByteArray raw = d->device->readAll();
      d->pending += convertToRecorderFormat(raw, d->format.channelCount(), d->format.sampleRate());
      // Data arrives in pieces of any size: two and a half blocks pending give two handler calls,
      // and the half waits for the next read.
      while (d->pending.size() >= kRecorderBlockBytes && !d->stopped) {
        const QByteArray block = d->pending.left(kRecorderBlockBytes);
        d->pending.remove(0, kRecorderBlockBytes);
        updateMeter(block);
        d->handler(block);
      }
    });
  });
  if (!error) m_running = true;
  return error;
}

void QtRecorderInput::stop() {
  if (!d->queue) return;
  // Runs on the capture thread: once it returns, no block handler can be running or follow.
  d->queue->sync([this] {
    d->stopped = true;
    if (d->source) {
      d->source->stop();
      delete d->source;
      d->source = nullptr;
      d->device = nullptr;
    }
    d->handler = nullptr;
  });
  m_running = false;
}

}  // namespace zq
