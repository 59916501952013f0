/*
 * Turns blocks of 16-bit mono samples into MP3 data and appends it to one file, within a time and
 * a size limit. A run is create, then a write per captured block, then complete, which drains LAME
 * and closes the file. These steps share the encoder handle, the file handle and two counters,
 * which are atomic because threads other than the capture thread also touch them.
 */
#include "record/ZQMp3Encoder.h"

#include <QDebug>
#include <QFile>
#include <QPointer>
#include <lame/lame.h>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq {

ZQMp3Encoder::ZQMp3Encoder(QString filePath) : m_filePath(std::move(filePath)) {}

ZQMp3Encoder::~ZQMp3Encoder() {
  if (m_file) std::fclose(m_file);
  if (m_lame) lame_close(m_lame);
}

// An earlier encoder and file are closed before their handles are replaced, so starting over leaks
// neither.
bool ZQMp3Encoder::createFileWithRecorder(ZQRecorder*) {
  if (m_lame) lame_close(m_lame);
  m_lame = lame_init();
  if (m_lame) {
    lame_set_num_channels(m_lame, 1);
    lame_set_in_samplerate(m_lame, 8000);
    lame_set_out_samplerate(m_lame, 8000);
    lame_set_brate(m_lame, 128);
    lame_set_mode(m_lame, MPEG_mode(1));
    lame_set_quality(m_lame, 2);
    if (lame_init_params(m_lame) < 0) {
      lame_close(m_lame);
      m_lame = nullptr;
    }
  }
  if (m_file) std::fclose(m_file);
  m_file = std::fopen(QFile::encodeName(m_filePath).constData(), "wb+");
  if (!m_file) {
    qDebug().noquote() << QStringLiteral("建立文件失败:%1").arg(QStringLiteral("fopen"));
    return false;
  }
  m_recordedFileSize = 0;
  m_recordedSecondCount = 0;
  return true;
}

bool ZQMp3Encoder::append(const unsigned char* bytes, size_t count) {
  if (!m_file || count == 0) return m_file != nullptr;
  const size_t written = std::fwrite(bytes, 1, count, m_file);
  if (written == 0) return false;
  m_recordedFileSize += written;
  return true;
}

bool ZQMp3Encoder::writeIntoFileWithData(const QByteArray& data, ZQRecorder* recorder, const ZQAudioQueueRef&,
                                         double, quint32, const void*) {
  const double step = recorder ? recorder->bufferDurationSeconds() : 0.5;
  // With a limit of 60 and half-second blocks, a count of 59 passes (59.5) and 60 does not (60.5).
  // The block is dropped, yet the result is true because nothing failed to write.
  if (m_maxSecondCount > 0 && m_recordedSecondCount.load() + step > m_maxSecondCount) {
    dispatchMain([] { NotificationCenter::defaultCenter().post(QString::fromLatin1(kRecordingTimeoutNotification)); });
    return true;
  }
  if (data.size() < 2) return true;
  if (!m_lame || !m_file) return true;  // no file could be created: blocks are dropped
  const int samples = int(data.size() / 2);
  // 4000 samples need 4000 + 1000 + 7200 = 12200 bytes; the buffer is reused and only grows.
  const size_t capacity = outputBufferSize(size_t(samples));
  if (m_scratch.size() < capacity) m_scratch.resize(capacity);
  auto* pcm = const_cast<short*>(reinterpret_cast<const short*>(data.constData()));
  const int produced = lame_encode_buffer(m_lame, pcm, pcm, samples, m_scratch.data(), int(capacity));
  // LAME returns 0 while it is still gathering samples for a frame.
  if (produced < 1) return true;
  if (m_maxFileSize > 0 && m_recordedFileSize.load() + quint64(produced) > m_maxFileSize) {
    qDebug().noquote() << QStringLiteral("录音文件过大");
    QPointer<ZQRecorder> target(recorder);
    // By the time this runs on the main thread the recorder may be gone; the QPointer is then
    // null.
    dispatchMain([target] {
      if (target) target->recordingStop();
    });
    return true;
  }
  return append(m_scratch.data(), size_t(produced));
}

bool ZQMp3Encoder::completeWriteWithRecorder(ZQRecorder*, bool) {
  // Flushing needs both handles, so it comes before either is closed.
  if (m_lame && m_file) {
    // The samples LAME still holds, and the padding of the last frame.
    unsigned char tail[7200];
    const int flushed = lame_encode_flush(m_lame, tail, int(sizeof tail));
    if (flushed > 0) append(tail, size_t(flushed));
  }
  if (m_file) {
    std::fclose(m_file);
    m_file = nullptr;
  }
  if (m_lame) {
    lame_close(m_lame);
    m_lame = nullptr;
  }
  m_recordedFileSize = 0;
  m_recordedSecondCount = 0;
  return true;
}

}  // namespace zq
