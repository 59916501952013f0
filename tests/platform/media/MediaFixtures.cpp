/*
 * Synthesizes 440 Hz sine tones in memory, so the media tests need no audio files of their own.
 * The MP3 goes through LAME, while the WAV header is written by hand around 16-bit samples. In
 * both, the length is the duration times the sample rate, cut to whole frames.
 */
#include "MediaFixtures.h"

#include <lame/lame.h>

#include <cmath>
#include <vector>

namespace zq::test {

QByteArray makeMp3(double seconds, int sampleRate) {
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, sampleRate);
  lame_set_out_samplerate(lame, sampleRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 32);
  lame_set_VBR(lame, vbr_off);
  lame_set_write_id3tag_automatic(lame, 0);
  lame_init_params(lame);
  const int n = int(seconds * sampleRate);
  std::vector<short> pcm(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) pcm[size_t(i)] = short(8000 * std::sin(2 * M_PI * 440.0 * i / sampleRate));
  // LAME's worst case is 1.25 × samples + 7200 bytes for an encode call; the second 7200 leaves
  // room for the flush.
  std::vector<unsigned char> out(size_t(1.25 * n + 7200 + 7200));
  int written = lame_encode_buffer(lame, pcm.data(), pcm.data(), n, out.data(), int(out.size()));
  written += lame_encode_flush(lame, out.data() + written, int(out.size()) - written);
  lame_close(lame);
  return QByteArray(reinterpret_cast<const char*>(out.data()), written);
}

QByteArray makeWav(double seconds, int sampleRate, int channels, double amplitude) {
  const int frames = int(seconds * sampleRate);
  QByteArray data;
  for (int i = 0; i < frames; ++i) {
    const qint16 s = qint16(std::lround(amplitude * 32767 * std::sin(2 * M_PI * 440.0 * i / sampleRate)));
    for (int c = 0; c < channels; ++c) data.append(reinterpret_cast<const char*>(&s), 2);
  }
  auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
  auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data chunk's header make 36.
  QByteArray wav = "RIFF" + le32(quint32(36 + data.size())) + "WAVE";
  wav += "fmt " + le32(16) + le16(1) + le16(quint16(channels)) + le32(quint32(sampleRate)) +
         le32(quint32(sampleRate * channels * 2)) + le16(quint16(channels * 2)) + le16(16);
  wav += "data" + le32(quint32(data.size())) + data;
  return wav;
}

}  // namespace zq::test
