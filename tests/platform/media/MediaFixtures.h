#pragma once
// Audio made at test time: a short MP3 encoded with LAME and PCM WAV files.
#include <QByteArray>
#include <QString>

namespace zq::test {

// A sine tone of `seconds` as an MP3 at `sampleRate`, mono, constant bit rate.
QByteArray makeMp3(double seconds, int sampleRate = 22050);
// A 16-bit PCM WAV of a sine tone.
QByteArray makeWav(double seconds, int sampleRate, int channels, double amplitude = 0.5);

}  // namespace zq::test
