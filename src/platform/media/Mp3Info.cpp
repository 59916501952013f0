/*
 * Reads durations and formats straight from the bytes, without decoding audio. For MP3,
 * readMp3Info skips a leading tag, searches byte by byte for the first believable frame, then hops
 * from frame to frame by the length parseHeader computes, adding up play time. For WAV,
 * readWavFormat walks the chunks, collecting the format until it meets the data chunk.
 */
#include "platform/media/Mp3Info.h"

#include <QFile>

namespace zq {
namespace {

struct FrameHeader {
  int length = 0;
  int samples = 0;
  int sampleRate = 0;
  int channels = 0;
};

// Parses the 4-byte header at `p`; length 0 when it is not a valid frame header.
FrameHeader parseHeader(const uchar* p) {
  FrameHeader h;
  // A frame starts with eleven set bits, the sync pattern: all of the first byte and the top three
  // of the second.
  if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return h;
  const int versionBits = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
  const int layerBits = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
  const int bitrateIndex = (p[2] >> 4) & 15;
  const int rateIndex = (p[2] >> 2) & 3;
  const int padding = (p[2] >> 1) & 1;
  // Reserved version, layer and sample rate values are refused, as are bitrate index 0 (free
  // format, which gives no length) and 15 (invalid). This also keeps the table lookups and the
  // divisions below valid.
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) return h;
  static const int rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
  static const int v1[3][16] = {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},  // I
                                {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},     // II
                                {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}};     // III
  static const int v2[2][16] = {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},     // I
                                {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};         // II, III
  const bool mpeg1 = versionBits == 3;
  const int layer = 4 - layerBits;  // 1, 2 or 3
  // Versions 2 and 2.5 share a table, in which layers II and III share a row. Index 9 in layer III
  // means 128 kbps for version 1 but 80 for the others.
  const int kbps = mpeg1 ? v1[layer - 1][bitrateIndex] : v2[layer == 1 ? 0 : 1][bitrateIndex];
  h.sampleRate = rates[versionBits][rateIndex];
  h.channels = ((p[3] >> 6) & 3) == 3 ? 1 : 2;
  if (layer == 1) {
    h.samples = 384;
    h.length = (12 * kbps * 1000 / h.sampleRate + padding) * 4;
  } else {
    h.samples = (layer == 3 && !mpeg1) ? 576 : 1152;
    // Version 1, layer III, 128 kbps at 44100 Hz: 1152 / 8 * 128 * 1000 / 44100 is 417 after
    // integer division, or 418 with padding.
    h.length = h.samples / 8 * kbps * 1000 / h.sampleRate + padding;
  }
  return h;
}

}  // namespace

std::optional<Mp3Info> readMp3Info(const QByteArray& data) {
  const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
  const qsizetype size = data.size();
  qsizetype pos = 0;
  if (size >= 10 && data.startsWith("ID3")) {
    // Synch-safe size: 7 bits per byte.
    const qsizetype tag = (qsizetype(bytes[6] & 0x7f) << 21) | (qsizetype(bytes[7] & 0x7f) << 14) |
                          (qsizetype(bytes[8] & 0x7f) << 7) | qsizetype(bytes[9] & 0x7f);
    // The tag size leaves out the 10-byte header and the optional 10-byte footer flagged by 0x10.
    // Size bytes 0, 0, 2, 1 mean 2 * 128 + 1 = 257, so the search starts at 267 without a footer.
    pos = 10 + tag + ((bytes[5] & 0x10) ? 10 : 0);
  }
  Mp3Info info;
  double seconds = 0;
  while (pos + 4 <= size) {
    const FrameHeader h = parseHeader(bytes + pos);
    if (h.length < 4) {
      if (info.frameCount > 0) break;  // trailing data (a tag) after the frames
      ++pos;                            // look for the first frame
      continue;
    }
    // A first frame must be followed by another (or the end) to count as a real one.
    if (info.frameCount == 0 && pos + h.length + 4 <= size && parseHeader(bytes + pos + h.length).length < 4) {
      // Moves on one byte rather than a frame length, since the real first frame may begin inside
      // the false one.
      ++pos;
      continue;
    }
    if (info.frameCount == 0) {
      info.sampleRate = h.sampleRate;
      info.channels = h.channels;
    }
    seconds += double(h.samples) / h.sampleRate;
    ++info.frameCount;
    // May pass the end of the data: a last frame that is cut short still counts in full.
    pos += h.length;
  }
  if (info.frameCount == 0) return std::nullopt;
  info.durationSeconds = seconds;
  return info;
}

std::optional<Mp3Info> readMp3InfoFromFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Audio of a recording or a group clip is small; a cap keeps a hostile file bounded.
  return readMp3Info(file.read(256 * 1024 * 1024));
}

std::optional<WavFormat> readWavFormat(const QByteArray& head) {
  if (head.size() < 44 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return std::nullopt;
  // Little-endian; the uchar casts stop bytes above 0x7F from being sign-extended.
  auto u16 = [&](qsizetype at) { return quint16(uchar(head[at])) | quint16(uchar(head[at + 1])) << 8; };
  auto u32 = [&](qsizetype at) { return quint32(u16(at)) | quint32(u16(at + 2)) << 16; };
  WavFormat wav;
  qsizetype pos = 12;
  while (pos + 8 <= head.size()) {
    const QByteArray id = head.mid(pos, 4);
    const qsizetype size = qsizetype(u32(pos + 4));
    // 24 bytes cover the 8-byte chunk header and the 16 bytes of basic format fields read here.
    if (id == "fmt " && pos + 24 <= head.size()) {
      wav.format = u16(pos + 8);
      wav.channels = u16(pos + 10);
      wav.sampleRate = int(u32(pos + 12));
      wav.byteRate = u32(pos + 16);
      wav.bitsPerSample = u16(pos + 22);
    } else if (id == "data") {
      wav.dataOffset = pos + 8;
      wav.dataSize = size;
      return wav;
    }
    // Chunks are padded to an even length that their size field leaves out: a size of 5 advances 8
    // + 5 + 1 = 14 bytes.
    pos += 8 + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace zq
