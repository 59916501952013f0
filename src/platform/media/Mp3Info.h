#pragma once
// Duration of an MP3 read from its frame headers (every frame is counted, so variable
// bit rates come out right). An ID3v2 tag at the start is skipped.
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

}  // namespace zq
