#pragma once
// Encodes the recorder's PCM blocks to one MP3 file as they arrive (LAME), within a time
// and a size limit. Writing runs on the capture thread only; set-up and completion on the
// main thread while the recorder is stopped.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdio>
#include <vector>

#include "record/ZQRecorder.h"

struct lame_global_struct;

namespace zq {

inline constexpr const char* kRecordingTimeoutNotification = "RecordingTimeoutNotification";

class ZQMp3Encoder {
 public:
  explicit ZQMp3Encoder(QString filePath = QString());
  ~ZQMp3Encoder();
  ZQMp3Encoder(const ZQMp3Encoder&) = delete;
  ZQMp3Encoder& operator=(const ZQMp3Encoder&) = delete;

  // Sets up the encoder and opens the file (truncated); false when it cannot be created.
  bool createFileWithRecorder(ZQRecorder* recorder);
  // False only when writing to the file failed.
  bool writeIntoFileWithData(const QByteArray& data, ZQRecorder* recorder, const ZQAudioQueueRef& queue,
                             double startTime, quint32 numPackets, const void* packetDesc);
  // Drains the encoder into the file, closes it and releases the encoder. Always true.
  bool completeWriteWithRecorder(ZQRecorder* recorder, bool isError);

  const QString& filePath() const { return m_filePath; }
  void setFilePath(const QString& path) { m_filePath = path; }
  quint64 maxFileSize() const { return m_maxFileSize; }
  void setMaxFileSize(quint64 bytes) { m_maxFileSize = bytes; }
  double maxSecondCount() const { return m_maxSecondCount; }
  void setMaxSecondCount(double seconds) { m_maxSecondCount = seconds; }
  // Advanced by the owner's one-second timer; read on the capture thread.
  double recordedSecondCount() const { return m_recordedSecondCount.load(); }
  void setRecordedSecondCount(double seconds) { m_recordedSecondCount = seconds; }
  quint64 recordedFileSize() const { return m_recordedFileSize.load(); }
  bool isFileOpen() const { return m_file != nullptr; }

  // LAME's worst case for `samples` input samples.
  static size_t outputBufferSize(size_t samples) { return samples + samples / 4 + 7200; }

 private:
  bool append(const unsigned char* bytes, size_t count);

  QString m_filePath;
  std::FILE* m_file = nullptr;
  lame_global_struct* m_lame = nullptr;
  quint64 m_maxFileSize = 0;
  double m_maxSecondCount = 0;
  std::atomic<double> m_recordedSecondCount{0};
  std::atomic<quint64> m_recordedFileSize{0};
  std::vector<unsigned char> m_scratch;  // capture thread
};

}  // namespace zq
