#pragma once
// Audio file headers: the duration of an MP3 read from its frame headers (every frame is
// counted, so variable bit rates come out right; an ID3v2 tag at the start is skipped), and
// the format of a WAV file.
#include <QByteArray>
#include <QString>
#include <optional>

namespace zq {

struct Mp3Info {
  double durationSeconds = 0;
  int sampleRate = 0;
  int channels = 0;
  int frameCount = 0;
};

// Nothing when no valid frame is found.
std::optional<Mp3Info> readMp3Info(const QByteArray& data);
std::optional<Mp3Info> readMp3InfoFromFile(const QString& path);

// The format chunk of a WAV file and where its sample data starts.
struct WavFormat {
  int format = 0;  // 1: integer PCM
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  quint32 byteRate = 0;
  qsizetype dataOffset = 0;
  qint64 dataSize = 0;  // as the header announces it; `head` may hold less
};

// Walks the RIFF chunks of `head` (the file's start) up to the data chunk. Nothing when it
// is not a WAVE file or the data chunk does not start within `head`; the format fields
// stay 0 when no whole format chunk comes before it.
std::optional<WavFormat> readWavFormat(const QByteArray& head);

}  // namespace zq
