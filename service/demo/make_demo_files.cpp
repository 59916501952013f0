// Writes the files that the local service serves:
//   - the audio of every chapter and programme audio of the demo catalogue: tone sequences
//     of the catalogue's lengths encoded to MP3 with LAME. One encoding is kept per length
//     and voice under audio/encoded/ (named by what it holds, so a later run encodes only
//     what is new), and each chapter's file is a link to it;
//   - a picture of every book, programme, topic, collection, category and person (drawn
//     with its name), again cached by what it shows and linked under every size tail;
//   - the short tones, covers and banners that test fixtures name (tone-440.mp3,
//     cover-1.bmp, ...), and the open-screen ad's pictures (ad/splash_1080x1530.png, ...).
//   - a picture of every book, ranking, book list and author of the reader's store;
//   - the tile picture of each of the catalogue's web pages (images/<picture>);
//   - a cover of every listener group of the community (the people's avatars are the
//     catalogue's person pictures, drawn round);
//   zq_demo_files OUTPUT_DIR CATALOGUE_JSON [READER_CATALOGUE_JSON [COMMUNITY_JSON]]
// The output is the same on every run, so a build can compare it. The last file written is
// OUTPUT_DIR/catalogue.stamp.
#include "DemoArt.h"
#include "DemoCatalogue.h"
#include "DemoCommunity.h"
#include "ReaderCatalogue.h"

#include <lame/lame.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace zqs::demo;

namespace {

constexpr int kSampleRate = 22050;
constexpr int kBitrate = 48;  // kbit/s, constant: a file's size follows from its length
// Part of every cached name: a change to the tone or picture drawing below must change it.
constexpr const char* kAudioVersion = "v1";
constexpr const char* kPictureVersion = "v4";

bool writeFile(const fs::path& path, const std::vector<unsigned char>& bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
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

// `seconds` of a slow melody on a pentatonic scale: half-second notes, each faded in and
// out, chosen by a small fixed generator seeded with the voice, so every voice has a tune
// of its own and every run writes the same samples.
std::vector<short> melody(int seconds, int voice) {
  static const double scale[] = {261.63, 293.66, 329.63, 392.00, 440.00, 523.25, 587.33, 659.25};
  const size_t count = static_cast<size_t>(seconds) * kSampleRate;
  const size_t note = kSampleRate / 2;
  const size_t fade = kSampleRate / 40;
  std::vector<short> samples(count);
  uint32_t state = 2463534242u + static_cast<uint32_t>(voice) * 7919u;
  double hz = scale[voice % 8];
  for (size_t start = 0; start < count; start += note) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const size_t length = std::min(note, count - start);
    for (size_t i = 0; i < length; ++i) {
      double gain = 0.3;
      if (i < fade) gain *= static_cast<double>(i) / fade;
      if (length - i < fade) gain *= static_cast<double>(length - i) / fade;
      const double t = static_cast<double>(start + i) / kSampleRate;
      samples[start + i] = static_cast<short>(gain * 32767.0 *
                                              (0.8 * std::sin(2.0 * M_PI * hz * t) + 0.2 * std::sin(4.0 * M_PI * hz * t)));
    }
    hz = scale[state % 8];
  }
  return samples;
}

bool encodeMp3(const std::vector<short>& pcm, int bitrate, std::vector<unsigned char>& mp3) {
  lame_global_flags* lame = lame_init();
  if (!lame) return false;
  lame_set_num_channels(lame, 1);
  lame_set_in_samplerate(lame, kSampleRate);
  lame_set_out_samplerate(lame, kSampleRate);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, bitrate);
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

// The short tones and plain covers that test fixtures name.
bool writeFixtureFiles(const fs::path& root) {
  for (int hz : {440, 523, 659, 784}) {
    std::vector<unsigned char> mp3;
    const auto path = root / "audio" / ("tone-" + std::to_string(hz) + ".mp3");
    if (!encodeMp3(tone(hz, 3.0), 32, mp3) || !writeFile(path, mp3)) return false;
  }
  const unsigned char colours[][2][3] = {
      {{0x2b, 0x5f, 0x9e}, {0x9e, 0xc9, 0xf0}},
      {{0x8a, 0x3b, 0x2b}, {0xf0, 0xb4, 0x9e}},
      {{0x2b, 0x7a, 0x4b}, {0xa8, 0xe6, 0xbf}},
      {{0x6a, 0x3b, 0x8e}, {0xd8, 0xb4, 0xf0}},
      {{0x9e, 0x6a, 0x1f}, {0xf5, 0xd9, 0x8c}},
      {{0x1f, 0x7a, 0x80}, {0x9c, 0xe3, 0xe6}},
      {{0x8e, 0x2b, 0x5a}, {0xf0, 0xa8, 0xc8}},
      {{0x4b, 0x5a, 0x2b}, {0xcf, 0xe0, 0x9e}},
      {{0x3b, 0x3b, 0x8e}, {0xb4, 0xb8, 0xf0}},
      {{0x7a, 0x4b, 0x2b}, {0xe6, 0xc4, 0xa8}},
  };
  // The fixtures name cover-1 to cover-10.
  // Each cover also under the names of the sizes the book rows, the compact topic rows, the
  // premium picks, the topic grid, the banners and the category icons ask for, drawn at the
  // size its name gives (as the service's resized pictures are); the bare name is 96 × 96.
  const struct {
    const char* tail;
    int width, height;
  } sizes[] = {{"", 96, 96},           {"_180x254", 180, 254}, {"_118x162", 118, 162}, {"_326x435", 326, 435},
               {"_600x600", 600, 600}, {"_338x170", 338, 170}, {"_720x333", 720, 333}, {"_720x238", 720, 238},
               {"_72x72", 72, 72},     {"_60x60", 60, 60}};
  for (int i = 0; i < 10; ++i) {
    for (const auto& size : sizes) {
      const auto path = root / "images" / ("cover-" + std::to_string(i + 1) + size.tail + ".bmp");
      if (!writeFile(path, picture(size.width, size.height, colours[i][0], colours[i][1]))) return false;
    }
  }
  // Banner pictures at the size suffix the banners ask for, and one picture larger than
  // the phone's screen for the full-screen viewer.
  const struct {
    const char* name;
    int width, height, colour;
  } wides[] = {{"banner-1_720x333.bmp", 720, 333, 0}, {"banner-2_720x333.bmp", 720, 333, 1},
               {"banner-1_720x238.bmp", 720, 238, 2}, {"picture-large.bmp", 900, 1400, 1}};
  for (const auto& w : wides) {
    if (!writeFile(root / "images" / w.name, picture(w.width, w.height, colours[w.colour][0], colours[w.colour][1]))) {
      return false;
    }
  }
  return true;
}

// Links `link` to `target` (a hard link, a copy where the file system has none).
bool linkTo(const fs::path& target, const fs::path& link) {
  std::error_code error;
  fs::create_directories(link.parent_path(), error);
  fs::remove(link, error);
  fs::create_hard_link(target, link, error);
  if (!error) return true;
  return fs::copy_file(target, link, fs::copy_options::overwrite_existing, error);
}

// Audio: one encoding per (length, voice), encoded on a few threads when it is not cached.
bool writeAudio(const fs::path& root, const Catalogue& catalogue) {
  const auto encoded = [&](int seconds, int voice) {
    return root / "audio" / "encoded" /
           (std::string(kAudioVersion) + "-" + std::to_string(seconds) + "s-" + std::to_string(voice) + ".mp3");
  };
  std::set<std::pair<int, int>> wanted;
  for (const Book& b : catalogue.books) {
    for (const Track& t : b.chapters) wanted.emplace(t.seconds, t.voice);
  }
  for (const Programme& p : catalogue.programmes) {
    for (const Track& t : p.audios) wanted.emplace(t.seconds, t.voice);
  }
  std::vector<std::pair<int, int>> jobs;
  std::error_code error;
  for (const auto& job : wanted) {
    if (fs::file_size(encoded(job.first, job.second), error) == 0 || error) jobs.push_back(job);
  }
  std::atomic<size_t> next{0};
  std::atomic<bool> failed{false};
  const auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      std::vector<unsigned char> mp3;
      const fs::path path = encoded(jobs[i].first, jobs[i].second);
      const fs::path part = path.string() + ".part";
      if (!encodeMp3(melody(jobs[i].first, jobs[i].second), kBitrate, mp3) || !writeFile(part, mp3)) {
        failed = true;
        continue;
      }
      std::error_code renameError;
      fs::rename(part, path, renameError);
      if (renameError) failed = true;
    }
  };
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  std::vector<std::thread> workers;
  for (unsigned i = 0; i < threads; ++i) workers.emplace_back(work);
  for (auto& worker : workers) worker.join();
  if (failed) return false;
  std::printf("zq_demo_files: %zu audio encodings, %zu new\n", wanted.size(), jobs.size());

  fs::remove_all(root / "audio" / "books", error);
  fs::remove_all(root / "audio" / "programmes", error);
  for (const Book& b : catalogue.books) {
    for (const Track& t : b.chapters) {
      if (!linkTo(encoded(t.seconds, t.voice), root / chapterAudioPath(b.id, t.id).toStdString())) return false;
    }
  }
  for (const Programme& p : catalogue.programmes) {
    for (const Track& t : p.audios) {
      if (!linkTo(encoded(t.seconds, t.voice), root / programmeAudioPath(p.id, t.id).toStdString())) return false;
    }
  }
  return true;
}

// Every picture of the world, drawn once per content and linked under each size tail.
bool writePictures(const fs::path& root, const Catalogue& c, const ReaderCatalogue* reader, const Community* community) {
  const std::vector<Drawing> drawings = worldDrawings(c, reader, community);

  std::error_code error;
  for (const char* folder : {"books", "programmes", "topics", "collections", "categories", "channels", "people", "banners",
                             "reader", "groups"}) {
    fs::remove_all(root / "images" / folder, error);
  }
  int drawn = 0;
  for (const Drawing& d : drawings) {
    const QByteArray key = QCryptographicHash::hash(
        QStringLiteral("%1|%2|%3|%4|%5|%6x%7|%8")
            .arg(QLatin1String(kPictureVersion), d.folder)
            .arg(d.id)
            .arg(d.title, d.line)
            .arg(d.size.width())
            .arg(d.size.height())
            .arg(static_cast<int>(d.shape))
            .toUtf8(),
        QCryptographicHash::Md5).toHex();
    const fs::path cached = root / "images" / "drawn" / (key.toStdString() + ".png");
    if (fs::file_size(cached, error) == 0 || error) {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      if (!draw(d).save(&buffer, "PNG")) return false;
      if (!writeFile(cached, std::vector<unsigned char>(png.begin(), png.end()))) return false;
      ++drawn;
    }
    const QString path = picturePath(d.folder, d.id);
    if (!linkTo(cached, root / path.toStdString())) return false;
    for (const char* tail : kCoverTails) {
      QString sized = path;
      sized.insert(sized.size() - 4, QLatin1Char('_') + QLatin1String(tail));
      if (!linkTo(cached, root / sized.toStdString())) return false;
    }
  }
  std::printf("zq_demo_files: %zu pictures, %d new\n", drawings.size(), drawn);
  return true;
}

// The picture of each tile that opens one of the catalogue's web pages, under the file
// name the app asks the image host for (two to one, as the tiles are).
bool writeWebPagePictures(const fs::path& root, const Catalogue& c) {
  for (size_t i = 0; i < c.webPages.size(); ++i) {
    const WebPage& page = c.webPages[i];
    const Drawing d{QStringLiteral("web"), static_cast<qint64>(i + 1), page.title, page.line, QSize(352, 176),
                    Drawing::Shape::Wide};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!draw(d).save(&buffer, "PNG")) return false;
    if (!writeFile(root / "images" / page.picture.toStdString(), std::vector<unsigned char>(png.begin(), png.end())))
      return false;
  }
  return true;
}

// The open-screen ad's picture at the two sizes the app asks for by screen class (and the
// plain address), and a file under a picture's name that holds no picture.
bool writeAdPictures(const fs::path& root) {
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"splash.png", 640, 765}, {"splash_640x765.png", 640, 765}, {"splash_1080x1530.png", 1080, 1530}};
  for (const auto& size : sizes) {
    const Drawing d{QStringLiteral("ad"), 301, QStringLiteral("新书上架"), QStringLiteral("墨鲸听书 · 开屏推荐"),
                    QSize(size.width, size.height), Drawing::Shape::Cover};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!draw(d).save(&buffer, "PNG")) return false;
    if (!writeFile(root / "ad" / size.name, std::vector<unsigned char>(png.begin(), png.end()))) return false;
  }
  const std::string text = "this is not a picture\n";
  for (const char* name : {"broken.png", "broken_640x765.png", "broken_1080x1530.png"}) {
    if (!writeFile(root / "ad" / name, std::vector<unsigned char>(text.begin(), text.end()))) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 5) {
    std::fprintf(stderr, "usage: zq_demo_files OUTPUT_DIR CATALOGUE_JSON [READER_CATALOGUE_JSON [COMMUNITY_JSON]]\n");
    return 2;
  }
  // Text is drawn with the system's fonts; no window is ever shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int qtArgc = 1;
  QGuiApplication app(qtArgc, argv);

  const fs::path root = argv[1];
  QString error;
  const std::optional<Catalogue> catalogue = Catalogue::load(QString::fromLocal8Bit(argv[2]), &error);
  if (!catalogue) {
    std::fprintf(stderr, "zq_demo_files: %s\n", qPrintable(error));
    return 1;
  }
  std::optional<ReaderCatalogue> reader;
  if (argc >= 4) {
    reader = ReaderCatalogue::load(QString::fromLocal8Bit(argv[3]), &error);
    if (!reader) {
      std::fprintf(stderr, "zq_demo_files: %s\n", qPrintable(error));
      return 1;
    }
  }
  std::optional<Community> community;
  if (argc == 5) {
    community = Community::load(QString::fromLocal8Bit(argv[4]), *catalogue, reader ? &*reader : nullptr, &error);
    if (!community) {
      std::fprintf(stderr, "zq_demo_files: %s\n", qPrintable(error));
      return 1;
    }
  }
  if (!writeFixtureFiles(root)) {
    std::fprintf(stderr, "zq_demo_files: cannot write the fixture files in %s\n", root.c_str());
    return 1;
  }
  if (!writeAudio(root, *catalogue)) {
    std::fprintf(stderr, "zq_demo_files: cannot write the catalogue's audio in %s\n", root.c_str());
    return 1;
  }
  if (!writePictures(root, *catalogue, reader ? &*reader : nullptr, community ? &*community : nullptr)) {
    std::fprintf(stderr, "zq_demo_files: cannot write the catalogue's pictures in %s\n", root.c_str());
    return 1;
  }
  if (!writeWebPagePictures(root, *catalogue)) {
    std::fprintf(stderr, "zq_demo_files: cannot write the web pages' pictures in %s\n", root.c_str());
    return 1;
  }
  if (!writeAdPictures(root)) {
    std::fprintf(stderr, "zq_demo_files: cannot write the ad pictures in %s\n", root.c_str());
    return 1;
  }
  if (!writeFile(root / "catalogue.stamp", {'o', 'k', '\n'})) return 1;
  return 0;
}
