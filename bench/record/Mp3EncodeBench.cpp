// Encoding a 60-second recording to MP3 as the recorder does: the encoder set up and its
// file opened, the capture's 120 half-second blocks of 8 kHz mono PCM handed to it, the
// rest flushed and the file closed; against LAME called directly on the same samples with
// the same settings, writing the same file with stdio (the floor). Before timing, both
// files must hold the same bytes.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <lame/lame.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "record/ZQMp3Encoder.h"
#include "support/RatioReporter.h"

namespace {

constexpr int kRate = 8000, kSeconds = 60;
constexpr int kBlockSamples = kRate / 2;  // the capture's half-second buffers

// A voice-like signal: two tones whose loudness rises and falls, and a little noise.
const QList<QByteArray>& blocks() {
  static const QList<QByteArray> out = [] {
    QList<QByteArray> list;
    quint32 noise = 12345;
    for (int b = 0; b < kRate * kSeconds / kBlockSamples; ++b) {
      QByteArray block(kBlockSamples * 2, Qt::Uninitialized);
      auto* pcm = reinterpret_cast<qint16*>(block.data());
      for (int i = 0; i < kBlockSamples; ++i) {
        const double t = double(b * kBlockSamples + i) / kRate;
        noise = noise * 1664525u + 1013904223u;
        const double envelope = 0.5 + 0.5 * std::sin(2 * M_PI * 0.7 * t);
        const double v = envelope * (0.45 * std::sin(2 * M_PI * 220 * t) + 0.2 * std::sin(2 * M_PI * 1330 * t)) +
                         0.02 * (double(noise >> 16) / 32768.0 - 1);
        pcm[i] = qint16(std::lround(v * 32767));
      }
      list.append(block);
    }
    return list;
  }();
  return out;
}

QTemporaryDir& scratch() {
  static QTemporaryDir dir;
  return dir;
}

[[gnu::noinline]] bool encodeOurs(const QString& path) {
  zq::ZQMp3Encoder encoder(path);
  if (!encoder.createFileWithRecorder(nullptr)) return false;
  for (const QByteArray& block : blocks())
    if (!encoder.writeIntoFileWithData(block, nullptr, {}, 0, 0, nullptr)) return false;
  return encoder.completeWriteWithRecorder(nullptr, false);
}

[[gnu::noinline]] bool encodeFloor(const QString& path) {
  lame_global_flags* lame = lame_init();
  if (!lame) return false;
  lame_set_num_channels(lame, 1);
  lame_set_in_samplerate(lame, kRate);
  lame_set_out_samplerate(lame, kRate);
  lame_set_brate(lame, 128);
  lame_set_mode(lame, JOINT_STEREO);  // as the recorder sets it (LAME encodes one channel)
  lame_set_quality(lame, 2);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return false;
  }
  std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
  if (!file) {
    lame_close(lame);
    return false;
  }
  std::vector<unsigned char> out(size_t(kBlockSamples + kBlockSamples / 4 + 7200));
  bool ok = true;
  for (const QByteArray& block : blocks()) {
    auto* pcm = const_cast<short*>(reinterpret_cast<const short*>(block.constData()));
    const int n = lame_encode_buffer(lame, pcm, pcm, kBlockSamples, out.data(), int(out.size()));
    if (n > 0 && std::fwrite(out.data(), 1, size_t(n), file) != size_t(n)) ok = false;
  }
  const int n = lame_encode_flush(lame, out.data(), int(out.size()));
  if (n > 0 && std::fwrite(out.data(), 1, size_t(n), file) != size_t(n)) ok = false;
  std::fclose(file);
  lame_close(lame);
  return ok;
}

void BM_Mp3Encode60s_Ours(benchmark::State& state) {
  const QString path = scratch().filePath(QStringLiteral("ours.mp3"));
  for (auto _ : state)
    if (!encodeOurs(path)) state.SkipWithError("the recording was not written");
}

void BM_Mp3Encode60s_Floor(benchmark::State& state) {
  const QString path = scratch().filePath(QStringLiteral("floor.mp3"));
  for (auto _ : state)
    if (!encodeFloor(path)) state.SkipWithError("the recording was not written");
}

BENCHMARK(BM_Mp3Encode60s_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_Mp3Encode60s_Floor)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool sameFiles() {
  const QString ours = scratch().filePath(QStringLiteral("check-ours.mp3"));
  const QString floor = scratch().filePath(QStringLiteral("check-floor.mp3"));
  if (!encodeOurs(ours) || !encodeFloor(floor)) return false;
  const QByteArray a = contents(ours), b = contents(floor);
  std::printf("60 s recording: ours %lld bytes, floor %lld bytes, %s\n", static_cast<long long>(a.size()),
              static_cast<long long>(b.size()), a == b ? "the same bytes" : "different bytes");
  return a.size() > 1000 && a == b;
}

}  // namespace

int main(int argc, char** argv) {
  if (!sameFiles()) {
    std::fprintf(stderr, "the two sides wrote different files: the ratio would not compare like with like\n");
    return 1;
  }
  return zq::bench::runPairedBenchmarks(argc, argv);
}
