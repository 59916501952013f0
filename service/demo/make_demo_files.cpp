// Writes the demo files that the local service serves: short sine tones encoded to MP3 with
// LAME (the chapters and programme audios of the demo catalogue) and small cover images.
//   zq_demo_files OUTPUT_DIR
// The output is the same on every run, so a build can compare it.
#include <lame/lame.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSampleRate = 22050;

bool writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// A tone of `hz` for `seconds`, faded in and out so it starts and ends quietly.
std::vector<short> tone(double hz, double seconds) {
  const size_t count = static_cast<size_t>(seconds * kSampleRate);
  const size_t fade = kSampleRate / 20;
  std::vector<short> samples(count);
  for (size_t i = 0; i < count; ++i) {
    double gain = 0.5;
    if (i < fade) gain *= static_cast<double>(i) / fade;
    if (count - i < fade) gain *= static_cast<double>(count - i) / fade;
    samples[i] = static_cast<short>(gain * 32767.0 * std::sin(2.0 * M_PI * hz * i / kSampleRate));
  }
  return samples;
}

bool encodeMp3(const std::vector<short>& pcm, std::vector<unsigned char>& mp3) {
  lame_global_flags* lame = lame_init();
  if (!lame) return false;
  lame_set_num_channels(lame, 1);
  lame_set_in_samplerate(lame, kSampleRate);
  lame_set_out_samplerate(lame, kSampleRate);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 32);
  lame_set_write_id3tag_automatic(lame, 0);
  bool ok = lame_init_params(lame) >= 0;
  mp3.assign(pcm.size() * 5 / 4 + 7200, 0);
  int written = 0;
  if (ok) {
    std::vector<short> copy = pcm;  // LAME takes non-const buffers
    written = lame_encode_buffer(lame, copy.data(), copy.data(), static_cast<int>(copy.size()), mp3.data(),
                                 static_cast<int>(mp3.size()));
    ok = written >= 0;
  }
  if (ok) {
    const int tail = lame_encode_flush(lame, mp3.data() + written, static_cast<int>(mp3.size()) - written);
    ok = tail >= 0;
    if (ok) mp3.resize(static_cast<size_t>(written + tail));
  }
  lame_close(lame);
  return ok;
}

void put16(std::vector<unsigned char>& out, uint16_t value) {
  out.push_back(value & 0xff);
  out.push_back(value >> 8);
}

void put32(std::vector<unsigned char>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back((value >> (8 * i)) & 0xff);
}

// A 24-bit BMP of width × height: a vertical gradient between two colours.
std::vector<unsigned char> picture(int width, int height, const unsigned char top[3], const unsigned char bottom[3]) {
  const uint32_t row = static_cast<uint32_t>((width * 3 + 3) & ~3);
  const uint32_t pixels = row * static_cast<uint32_t>(height);
  std::vector<unsigned char> out;
  out.push_back('B');
  out.push_back('M');
  put32(out, 54 + pixels);
  put32(out, 0);
  put32(out, 54);
  put32(out, 40);
  put32(out, static_cast<uint32_t>(width));
  put32(out, static_cast<uint32_t>(height));
  put16(out, 1);
  put16(out, 24);
  put32(out, 0);
  put32(out, pixels);
  put32(out, 2835);
  put32(out, 2835);
  put32(out, 0);
  put32(out, 0);
  for (int y = 0; y < height; ++y) {  // bottom row first
    const double t = static_cast<double>(y) / (height - 1);
    for (int x = 0; x < width; ++x) {
      for (int c = 2; c >= 0; --c) out.push_back(static_cast<unsigned char>(bottom[c] + t * (top[c] - bottom[c])));
    }
    for (uint32_t pad = static_cast<uint32_t>(width * 3); pad < row; ++pad) out.push_back(0);
  }
  return out;
}

// A square cover.
std::vector<unsigned char> cover(int size, const unsigned char top[3], const unsigned char bottom[3]) {
  return picture(size, size, top, bottom);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zq_demo_files OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::error_code error;
  std::filesystem::create_directories(root / "audio", error);
  std::filesystem::create_directories(root / "images", error);
  if (error) {
    std::fprintf(stderr, "zq_demo_files: cannot create %s\n", root.c_str());
    return 1;
  }
  const struct {
    int hz;
    double seconds;
  } tones[] = {{440, 3.0}, {523, 3.0}, {659, 3.0}, {784, 3.0}};
  for (const auto& t : tones) {
    std::vector<unsigned char> mp3;
    const auto path = root / "audio" / ("tone-" + std::to_string(t.hz) + ".mp3");
    if (!encodeMp3(tone(t.hz, t.seconds), mp3) || !writeFile(path, mp3)) {
      std::fprintf(stderr, "zq_demo_files: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  const unsigned char colours[][2][3] = {
      {{0x2b, 0x5f, 0x9e}, {0x9e, 0xc9, 0xf0}},
      {{0x8a, 0x3b, 0x2b}, {0xf0, 0xb4, 0x9e}},
      {{0x2b, 0x7a, 0x4b}, {0xa8, 0xe6, 0xbf}},
      {{0x6a, 0x3b, 0x8e}, {0xd8, 0xb4, 0xf0}},
  };
  // Each cover also under the names of the sizes the book rows, the compact topic rows and
  // the premium picks ask for.
  for (int i = 0; i < 4; ++i) {
    for (const char* tail : {"", "_180x254", "_118x162", "_326x435", "_600x600"}) {
      const auto path = root / "images" / ("cover-" + std::to_string(i + 1) + tail + ".bmp");
      if (!writeFile(path, cover(96, colours[i][0], colours[i][1]))) {
        std::fprintf(stderr, "zq_demo_files: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  // Banner pictures at the size suffix the banners ask for, and one picture larger than
  // the phone's screen for the full-screen viewer.
  struct Wide {
    const char* name;
    int width, height, colour;
  } wides[] = {{"banner-1_720x333.bmp", 720, 333, 0}, {"banner-2_720x333.bmp", 720, 333, 1},
               {"banner-1_720x238.bmp", 720, 238, 2}, {"picture-large.bmp", 900, 1400, 1}};
  for (const auto& w : wides) {
    const auto path = root / "images" / w.name;
    if (!writeFile(path, picture(w.width, w.height, colours[w.colour][0], colours[w.colour][1]))) {
      std::fprintf(stderr, "zq_demo_files: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
