/*
 * Turns 16-bit PCM into half-second recorder blocks and measures their level. The scripted source
 * gets its samples from a WAV file or a generated sine, already at the recorder's rate in mono,
 * and start() arms a timer that hands out one block per tick. Each tick updates the shared meter
 * under its mutex before calling the handler, so the handler can read the level of the block it
 * holds. create() picks which input the program gets.
 */
#include "platform/media/RecorderInput.h"

#include <QFile>
#include <QIODevice>
#include <algorithm>
#include <cmath>

#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/ServiceRegistry.h"
#include "platform/media/MediaBackend.h"
#include "platform/media/Mp3Info.h"

namespace zq {
namespace {

// The logarithm of 0 is minus infinity, so silence returns the floor directly, and very small
// levels are held at the same -160.
float toDb(double level) { return level <= 0 ? -160.0f : std::max(-160.0f, float(20.0 * std::log10(level))); }
}  // namespace

// Average power is the root mean square against full scale, peak the largest magnitude. Samples
// alternating between 16384 and -16384 give 0.5 for both, about -6 dB. An empty block returns the
// default -160 readings and avoids dividing by zero.
RecorderMeter meterForBlock(const QByteArray& pcm16) {
  const auto* samples = reinterpret_cast<const qint16*>(pcm16.constData());
  const qsizetype n = pcm16.size() / 2;
  if (n == 0) return {};
  double sumSquares = 0;
  int peak = 0;
  for (qsizetype i = 0; i < n; ++i) {
    // Widened to int because the magnitude of -32768 does not fit in 16 bits.
    const int s = samples[i];
    sumSquares += double(s) * s;
    peak = std::max(peak, std::abs(s));
  }
  return {toDb(std::sqrt(sumSquares / double(n)) / 32768.0), toDb(double(peak) / 32768.0)};
}

RecorderMeter RecorderInput::meter() const {
  std::lock_guard lock(m_meterMutex);
  return m_meter;
}

void RecorderInput::updateMeter(const QByteArray& block) {
  // Computed before locking, so readers of meter() wait only for the copy.
  const RecorderMeter m = meterForBlock(block);
  std::lock_guard lock(m_meterMutex);
  m_meter = m;
}

// An installed factory wins over the real backend, and the unavailable input is the last resort.
std::unique_ptr<RecorderInput> RecorderInput::create() {
  if (const auto factory = ServiceRegistry::get<Factory>()) return (*factory)();
  if (const auto real = MediaBackend::real().recorderInput) return real();
  return std::make_unique<UnavailableRecorderInput>();
}

void RecorderInput::setFactory(Factory factory) {
  // An empty function is stored as a null pointer, since create() tests just the pointer and
  // calling an empty std::function throws.
  ServiceRegistry::install<Factory>(factory ? std::make_shared<Factory>(std::move(factory)) : nullptr);
}

QByteArray convertToRecorderFormat(const QByteArray& pcm16, int channels, int rate) {
  if (channels <= 0 || rate <= 0) return {};
  const auto* in = reinterpret_cast<const qint16*>(pcm16.constData());
  // Integer division drops an incomplete trailing frame.
  const qsizetype frames = pcm16.size() / 2 / channels;
  // Mix to mono.
  std::vector<double> mono(static_cast<size_t>(frames));
  for (qsizetype f = 0; f < frames; ++f) {
    double sum = 0;
    for (int c = 0; c < channels; ++c) sum += in[f * channels + c];
    mono[size_t(f)] = sum / channels;
  }
  // No clamping is needed here: the mean of 16-bit samples stays within the 16-bit range.
  if (rate == kRecorderSampleRate) {
    QByteArray out(frames * 2, Qt::Uninitialized);
    auto* o = reinterpret_cast<qint16*>(out.data());
    for (qsizetype f = 0; f < frames; ++f) o[f] = qint16(std::lround(mono[size_t(f)]));
    return out;
  }
  // Resample: average the input frames that fall into each output frame (a box filter
  // that keeps down-sampling free of the worst aliasing), interpolate when up-sampling.
  const double step = double(rate) / kRecorderSampleRate;
  // Step is the number of input frames per output frame; a fractional output frame at the end is
  // dropped.
  const qsizetype outFrames = qsizetype(double(frames) / step);
  QByteArray out(outFrames * 2, Qt::Uninitialized);
  auto* o = reinterpret_cast<qint16*>(out.data());
  for (qsizetype i = 0; i < outFrames; ++i) {
    const double from = double(i) * step;
    double value;
    if (step >= 1) {
      // At 44100 Hz the step is 5.5125, so output frame 1 averages input frames 5 to 10.
      const qsizetype a = qsizetype(from), b = std::min(frames, qsizetype(from + step));
      double sum = 0;
      for (qsizetype k = a; k < b; ++k) sum += mono[size_t(k)];
      value = b > a ? sum / double(b - a) : 0;
    } else {
      const qsizetype a = qsizetype(from);
      // The last input frame has no successor and is blended with itself. At 4000 Hz the step is
      // 0.5, so output frame 1 is the midpoint of input frames 0 and 1.
      const qsizetype b = std::min(frames - 1, a + 1);
      const double t = from - double(a);
      value = mono[size_t(a)] * (1 - t) + mono[size_t(b)] * t;
    }
    o[i] = qint16(std::clamp<long>(std::lround(value), -32768, 32767));
  }
  return out;
}

std::unique_ptr<PcmFileSource> PcmFileSource::fromWavFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  const QByteArray data = file.readAll();
  const auto wav = readWavFormat(data);
  if (!wav || wav->format != 1 || wav->bitsPerSample != 16 || wav->channels <= 0 || wav->sampleRate <= 0) {
    return nullptr;  // 16-bit PCM only
  }
  // The header may declare more data than the file holds, so the size is cut to what follows the
  // data offset.
  const QByteArray pcm = data.mid(wav->dataOffset, qsizetype(std::min(wav->dataSize, qint64(data.size() - wav->dataOffset))));
  return std::unique_ptr<PcmFileSource>(new PcmFileSource(convertToRecorderFormat(pcm, wav->channels, wav->sampleRate)));
}

std::unique_ptr<PcmFileSource> PcmFileSource::tone(double frequencyHz, double amplitude, double seconds) {
  const qsizetype n = qsizetype(seconds * kRecorderSampleRate);
  QByteArray pcm(n * 2, Qt::Uninitialized);
  auto* s = reinterpret_cast<qint16*>(pcm.data());
  for (qsizetype i = 0; i < n; ++i) {
    s[i] = qint16(std::lround(std::clamp(amplitude, 0.0, 1.0) * 32767.0 *
                              std::sin(2 * M_PI * frequencyHz * double(i) / kRecorderSampleRate)));
  }
  return std::unique_ptr<PcmFileSource>(new PcmFileSource(pcm));
}

PcmFileSource::~PcmFileSource() { stop(); }

std::optional<RecorderInputError> PcmFileSource::start(BlockHandler handler) {
  // A scripted failure is used up by one start, and the next call can succeed.
  if (m_failure) {
    const auto kind = *m_failure;
    m_failure.reset();
    return RecorderInputError{kind, QStringLiteral("scripted failure")};
  }
  // Starting a running source reports success but keeps the handler already set.
  if (m_running) return std::nullopt;
  m_handler = std::move(handler);
  m_running = true;
  // The first block comes half a second after the start, as if it had just been captured: 8000
  // bytes are 4000 samples, or 500 ms.
  m_next = dispatchAfter(500, [this] { deliverNext(); });
  return std::nullopt;
}

void PcmFileSource::deliverNext() {
  if (!m_running) return;
  QByteArray block = m_pcm.mid(m_offset, kRecorderBlockBytes);
  m_offset += block.size();
  // Past the end of the samples the slice is short or empty, and zeros fill it to full size. With
  // 10000 bytes of audio, the second block has 2000 bytes of sound and 6000 of silence.
  block.append(QByteArray(kRecorderBlockBytes - block.size(), '\0'));
  ++m_blocks;
  updateMeter(block);
  // Re-armed before the handler runs, so a handler that stops the source cancels it.
  m_next = dispatchAfter(500, [this] { deliverNext(); });
  m_handler(block);
}

// The read offset is kept, so a later start continues from there.
void PcmFileSource::stop() {
  m_running = false;
  m_next.cancel();
}

}  // namespace zq
