// A bounded walk of the app's screens for its memory: the app launched headless against
// the local service (its demo catalogue), then round after round every tab shown and drawn
// once its requests are answered and its pictures shown, and on the first tab a book's
// detail pushed, drawn and popped. After each round (its
// deferred deletions and posted work run) the resident set is read from /proc/self/status
// and printed with the round's number, so growth shows as a rising column.
//
// The walk fails (exit status 1) when the resident set keeps growing: the mean of the
// last third of the rounds may lie at most --allowed-growth MB (default 2) above the mean
// of the middle third (the first third is the warm-up: caches filling to their bounds).
//
// The peak resident memory on the home page (the first tab drawn in the first round) is
// also compared with the peak of the minimal Qt program that draws the app's first frame
// (bench/startup/floor), started beside the walk, and with the peak of a plain-Qt program
// that draws the same home screen (bench/app/homefloor): the walk writes what that screen
// shows (the store home page's records, its pictures at their shown sizes, the bars around
// it as bands of pixels) for the program, which must draw the walk's frame before its
// memory is read. The aim is counted against the plain-Qt home screen, which does the same
// work; the figure against the minimal program is shown without an aim, beside the
// per-library breakdown of what the home page keeps more of. The pictures the page shows
// from the network (the carousel's banner, covers) go to the floor as the app draws them.
//
//   bench_app_walk [--rounds N] [--allowed-growth MB]      (default 30 rounds)
//   ZQ_WALK_SMAPS=<file> [ZQ_WALK_STOP=1]: the home page's mappings (see keepHomePageMaps)
#include "support/FrameDump.h"
#include "support/FloorPicture.h"
#include "support/HomeRecordsOf.h"
#include "support/SameScreen.h"
#include "support/MainLoopTurn.h"
#include "support/ServiceProcess.h"
#include "app/ZQTools.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "app/ui/ZQTBViewController.h"
#include "ads/ui/ZQOpenAdWindow.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQBook.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/MemoryPolicy.h"
#include "platform/foundation/Paths.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/FirstFrame.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Render.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/home/ZQListenBarRecommendVC.h"

#include "support/PairReport.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>
#include <numeric>
#include <vector>

namespace {

using namespace zq;

// The resident set now, in MB (VmRSS), or -1.
double residentMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return -1;
}

// The peak resident set of `pid` so far, in MB (VmHWM), or -1.
double peakMb(const QString& pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return -1;
}

// The minimal Qt program's peak once it has written its first frame, or -1.
// What a process keeps resident, by kind of mapping (/proc/<pid>/smaps), in MB: its own
// executable's pages, the other files' (shared libraries), the fonts' and the anonymous
// memory (heap, stacks, images, caches). Read beside the peak, it says where the app's
// memory goes beyond the minimal program's.
struct ResidentSplit {
  double executable = 0, libraries = 0, fonts = 0, anonymous = 0;
  std::map<QByteArray, double> byFile;  // MB by mapped file ("[anonymous]" for the rest; the
                                        // program's own file as "[own executable]")
};

ResidentSplit residentSplit(const QString& pid) {
  ResidentSplit split;
  QFile smaps(QStringLiteral("/proc/%1/smaps").arg(pid));
  if (!smaps.open(QIODevice::ReadOnly)) return split;
  const QByteArray executable = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid)).toLocal8Bit();
  double* kind = &split.anonymous;
  double* file = &split.byFile["[anonymous]"];
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    if (line.startsWith("Rss:")) {
      const double mb = line.mid(4).trimmed().split(' ').value(0).toDouble() / 1024;
      *kind += mb;
      *file += mb;
    } else if (!line.isEmpty() && line.indexOf(':') > line.indexOf(' ')) {
      // A mapping's first line: "start-end perms offset dev inode [path]".
      const QList<QByteArray> fields = line.simplified().split(' ');
      const QByteArray path = fields.value(5);
      kind = !path.startsWith('/')           ? &split.anonymous
             : path == executable            ? &split.executable
             : path.contains("/fonts/")      ? &split.fonts
                                             : &split.libraries;
      file = &split.byFile[!path.startsWith('/') ? QByteArray("[anonymous]")
                           : path == executable  ? QByteArray("[own executable]")
                                                 : path];
    }
  }
  return split;
}

void printSplit(const char* who, const ResidentSplit& s) {
  std::printf("%s: own executable %.1f, libraries %.1f, fonts %.1f, anonymous %.1f MB resident\n", who, s.executable,
              s.libraries, s.fonts, s.anonymous);
}

// The files (and the anonymous memory) the home page keeps more of than the minimal program
// does, the largest first, down to a tenth of a MB.
void printExcess(const char* floorName, const ResidentSplit& home, const ResidentSplit& floor) {
  std::vector<std::pair<double, QByteArray>> excess;
  for (const auto& [file, mb] : home.byFile) {
    const auto other = floor.byFile.find(file);
    const double more = mb - (other == floor.byFile.end() ? 0 : other->second);
    if (more >= 0.1) excess.emplace_back(more, file);
  }
  std::sort(excess.begin(), excess.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::printf("resident MB the home page keeps beyond %s, by file:\n", floorName);
  for (const auto& [more, file] : excess) std::printf("  %+6.2f  %s\n", more, file.constData());
}

// The peak of a floor program started with `arguments` (it is held at its frame until its
// input closes: read as it is then, not while it exits), or -1; its split in `split`.
double floorPeakMb(const QString& program, const QStringList& arguments, ResidentSplit* split) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  QByteArray out;
  double peak = -1;
  while (process.waitForReadyRead(30000)) {
    out += process.readAllStandardOutput();
    if (out.contains("written")) {
      peak = peakMb(QString::number(process.processId()));
      *split = residentSplit(QString::number(process.processId()));
      break;
    }
  }
  process.closeWriteChannel();
  process.waitForFinished(30000);
  if (peak < 0) std::fprintf(stderr, "%s: %s\n", qPrintable(program), process.readAllStandardError().constData());
  return peak;
}

// What the home screen shows, written for the plain-Qt floor (bench/app/homefloor) into
// `folder`: the store home page's records, rect and fonts, each picture the page draws as
// the app drew it at its shown size, and the rest of the screen (the bars, the notice over
// the page) as bands of pixels: the screen's rows that differ from the page's own frame.
// False when the screen holds no store home page.
bool writeHomeScreen(const QDir& folder, ZQTBViewController* tabs, const QImage& screen) {
  ui::NavigationController* nav = tabs->currentSelectedNavigationController();
  auto* online = nav ? dynamic_cast<ZQAllOnlineViewController*>(nav->topViewController()) : nullptr;
  ZQListenBarRecommendVC* page = online ? online->recommendVC() : nullptr;
  if (!page || !page->isViewLoaded() || !page->vcModel()) return false;
  const double scale = Device::profile().scale;
  ui::View* view = page->view();
  const QRectF rect = view->convertRectTo(view->bounds(), nullptr);
  // The page's own frame without the notice strip over it (one of its views, holding the
  // notice's lane and its close button): the strip goes with the bars.
  ui::View* strip = online->notice() ? online->notice()->superview() : nullptr;
  if (strip && strip->isDescendantOf(view))
    while (strip->superview() && strip->superview() != view) strip = strip->superview();
  const bool stripHidden = !strip || strip->isHidden();
  if (strip) strip->setHidden(true);
  const QImage own = ui::renderView(view, scale, true).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (strip) strip->setHidden(stripHidden);
  const bench::HomeRecords records = bench::recordsOf(*page->vcModel());

  // The pictures as the page's drawing asks for them, each kept at the size it is drawn at.
  struct Recorded {
    QString name;
    ui::Image image;
    std::map<QString, std::pair<QSize, QImage>>* kept = nullptr;
    double scale = 2;
    bool isNull() const { return image.isNull(); }
    void draw(QPainter& p, const QRectF& r) const {
      if (image.isNull() || !kept) return;
      const QSize size(int(std::lround(r.width() * scale)), int(std::lround(r.height() * scale)));
      const QString key = name + QStringLiteral("@%1x%2").arg(size.width()).arg(size.height());
      if (!kept->count(key)) (*kept)[key] = {size, bench::floorPicture(image, r.size(), scale)};
      image.draw(p, r);
    }
  };
  std::map<QString, std::pair<QSize, QImage>> kept;
  const auto named = [&](const QString& name) { return Recorded{name, ui::ImageStore::named(name), &kept, scale}; };
  // The image views that show a picture from the network (one that is no named art), by
  // their rect on the page; such a picture is drawn as its view draws it.
  std::vector<std::pair<QRectF, ui::View*>> fromNetwork;
  const std::function<void(ui::View*)> collect = [&](ui::View* v) {
    if (v->isHidden() || v->alpha() <= 0) return;
    if (auto* shown = dynamic_cast<ui::ImageView*>(v); shown && !shown->image().isNull() && shown->image().name().isEmpty())
      fromNetwork.emplace_back(shown->convertRectTo(shown->bounds(), view), shown);
    for (ui::View* sub : v->subviews()) collect(sub);
  };
  collect(view);
  const auto shownAt = [&](const QRectF& r) {
    for (const auto& [rect, shown] : fromNetwork) {
      if (std::abs(rect.x() - r.x()) < 0.5 && std::abs(rect.y() - r.y()) < 0.5 && std::abs(rect.width() - r.width()) < 0.5 &&
          std::abs(rect.height() - r.height()) < 0.5)
        return Recorded{bench::shownPictureName(r), ui::Image(ui::renderView(shown, scale), scale), &kept, scale};
    }
    return Recorded{};
  };
  const auto art = bench::homeArt<Recorded>(named, bench::appFont, shownAt);
  QImage scratch = bench::floorFrame(rect.size(), scale);
  {
    QPainter p(&scratch);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.scale(scale, scale);
    bench::drawHome(p, records, art, rect.width(), rect.height());
  }
  QJsonArray pictures;
  int n = 0;
  for (const auto& [key, picture] : kept) {
    const QString file = QStringLiteral("picture-%1.png").arg(n++);
    if (!picture.second.save(folder.filePath(file))) return false;
    pictures.append(QJsonObject{{"name", key.section(QLatin1Char('@'), 0, -2)},
                                {"w", picture.first.width()},
                                {"h", picture.first.height()},
                                {"file", file}});
  }

  // The screen less the page's own pixels where they show unchanged.
  QImage bars = screen.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QPoint at(int(std::lround(rect.x() * scale)), int(std::lround(rect.y() * scale)));
  for (int y = std::max(0, at.y()); y < std::min(bars.height(), at.y() + own.height()); ++y) {
    auto* row = reinterpret_cast<QRgb*>(bars.scanLine(y));
    const auto* mine = reinterpret_cast<const QRgb*>(own.constScanLine(y - at.y()));
    for (int x = std::max(0, at.x()); x < std::min(bars.width(), at.x() + own.width()); ++x)
      if (row[x] == mine[x - at.x()]) row[x] = 0;
  }
  QJsonArray strips;
  for (int y = 0; y < bars.height();) {
    const auto used = [&](int r) {
      const auto* row = reinterpret_cast<const QRgb*>(bars.constScanLine(r));
      return std::any_of(row, row + bars.width(), [](QRgb c) { return c != 0; });
    };
    if (!used(y)) {
      ++y;
      continue;
    }
    int end = y;
    while (end < bars.height() && used(end)) ++end;
    const QString file = QStringLiteral("strip-%1.png").arg(strips.size());
    if (!bars.copy(0, y, bars.width(), end - y).save(folder.filePath(file))) return false;
    strips.append(QJsonObject{{"y", y}, {"file", file}});
    std::printf("the home screen's bars: a band of %d rows at row %d\n", end - y, y);
    y = end;
  }

  const QJsonObject out{{"family", bench::appFont(12, false).family()},
                        {"scale", scale},
                        {"width", Device::profile().width},
                        {"height", Device::profile().height},
                        {"page", QJsonObject{{"x", rect.x()}, {"y", rect.y()}, {"w", rect.width()}, {"h", rect.height()}}},
                        {"records", bench::toJson(records)},
                        {"pictures", pictures},
                        {"strips", strips}};
  QFile json(folder.filePath(QStringLiteral("page.json")));
  return json.open(QIODevice::WriteOnly) && json.write(QJsonDocument(out).toJson()) > 0;
}

// The aim of the home page's peak against the plain-Qt program that draws the same screen:
// the app holds more than that screen's drawing (its database, caches, the service clients),
// but at most this much more.
constexpr double kMemoryAim = 1.6;

// With ZQ_WALK_SMAPS naming a file, the process's mappings and what each keeps resident
// (/proc/self/smaps) on the home page are written there; with ZQ_WALK_STOP set as well, the
// walk then stops itself (SIGSTOP), so that a tool outside can read its pages
// (/proc/<pid>/pagemap) as they are.
void keepHomePageMaps() {
  if (qEnvironmentVariableIsEmpty("ZQ_WALK_SMAPS")) return;
  QFile in(QStringLiteral("/proc/self/smaps")), out(qEnvironmentVariable("ZQ_WALK_SMAPS"));
  if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) out.write(in.readAll());
  out.close();
  std::fflush(stdout);
  if (qEnvironmentVariableIsSet("ZQ_WALK_STOP")) ::raise(SIGSTOP);
}

double mean(const std::vector<double>& v, size_t from, size_t to) {
  return std::accumulate(v.begin() + long(from), v.begin() + long(to), 0.0) / double(to - from);
}

// What a user's turn shows: the screen drawn as the window shows it, once the requests it
// made have been answered and the pictures it asked for have come (fetched or read from
// disk, and decoded) and are shown. Read earlier, its memory would depend on how far the
// pictures had come, and its frame too.
// It is drawn into `frame`, the one screen image a window keeps and draws every paint into
// (ui::WindowHost), resident from its first paint on.
// With ZQ_BENCH_FRAMES naming a folder, the first round's screens are kept there.
void drawScreen(ui::UiDriver& driver, QImage& frame, int round, const QString& name) {
  if (!driver.runUntil([] { return HttpClient::shared().operationCount() == 0; }, 10000))
    std::fprintf(stderr, "requests of %s still in flight after 10 s\n", qPrintable(name));
  if (!driver.runUntil([] { return ImageDownloader::shared().pendingCount() == 0; }, 10000))
    std::fprintf(stderr, "pictures of %s still on their way after 10 s\n", qPrintable(name));
  driver.settle();
  ui::renderScreenInto(frame, Device::profile().scale);
  if (round == 1) bench::keepFrame(qPrintable(QStringLiteral("walk-") + name), frame);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 30;
  double allowedGrowth = 2;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(3, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--allowed-growth")) allowedGrowth = std::atof(argv[++i]);
  }
  memory::mapLargeBlocksApart();  // as the app's own start does
  Device::setProfile(DeviceProfile::phone375x667());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir root(QDir::tempPath() + QStringLiteral("/zq-walk-XXXXXX"));
  Paths::setRoot(root.path());

  bench::ServiceProcess service;
  if (!service.isRunning()) {
    std::fprintf(stderr, "the local service did not start\n");
    return 1;
  }
  service.pointTheAppHere();

  ui::UiDriver driver;
  ZQAppDelegate delegate;
  Application::shared().setDelegate(&delegate);
  Application::shared().finishLaunching();
  Application::shared().becomeActive();
  driver.settle();
  // The launch's first frame is on the screen, as a window's first paint reports it: what
  // the launch left until then (the listen tab's pages among it) is built now.
  QImage frame;
  ui::renderScreenInto(frame, Device::profile().scale);
  ui::FirstFrame::markShown();
  driver.settle();
  // The launch's first-run guide and open-screen cover go, as a user passes them.
  ZQLaunchGuideWindow::shareInstance()->hideGuideViews();
  if (!driver.runUntil([] { return ZQOpenAdWindow::shareInstance()->isHidden(); }, 30000)) {
    std::fprintf(stderr, "the launch cover did not leave\n");
    return 1;
  }
  ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC();
  if (!tabs) {
    std::fprintf(stderr, "the launch showed no tabs\n");
    return 1;
  }
  const int tabCount = int(tabs->viewControllers().size());
  auto book = std::make_shared<ZQBook>();
  book->bId = 101;  // a book of the demo catalogue
  book->name = QStringLiteral("青石街旧事");

  std::vector<double> resident;
  double homePeak = -1;
  ResidentSplit homeSplit, floorSplit, homeFloorSplit;
  QTemporaryDir homeFolder;
  bool homeWritten = false;
  std::printf("round  resident MB   (%d tabs, a book's detail pushed and popped each round)\n", tabCount);
  for (int round = 1; round <= rounds; ++round) {
    for (int tab = 0; tab < tabCount; ++tab) {
      tabs->setSelectedIndex(tab);
      ui::NavigationController* nav = tabs->currentSelectedNavigationController();
      if (!driver.runUntil([&] { return nav && nav->topViewController() && nav->topViewController()->isViewLoaded(); }, 5000))
        std::fprintf(stderr, "tab %d showed no screen\n", tab);
      driver.settle();
      drawScreen(driver, frame, round, QStringLiteral("tab-%1").arg(tab));
      if (round == 1 && tab == 0) {
        // Read after the screen is drawn: the frame (4 MB at scale 2) is the app's as much
        // as the walk's, since the window draws each paint into the same full-screen image
        // (ui::WindowHost::paintEvent), and the minimal program's peak holds its frame.
        homePeak = peakMb(QStringLiteral("self"));
        homeSplit = residentSplit(QStringLiteral("self"));
        keepHomePageMaps();
        // The screen for the floor, kept on disk until the floor's frame is compared with it.
        homeWritten = homeFolder.isValid() && writeHomeScreen(QDir(homeFolder.path()), tabs, frame) &&
                      frame.save(homeFolder.filePath(QStringLiteral("screen.png")));
      }
      if (tab == 0 && nav) {
        auto* detail = new ZQBBookDetailVC(book);
        nav->pushViewController(detail, false);
        if (!driver.runUntil([&] { return detail->isViewLoaded(); }, 5000)) std::fprintf(stderr, "the book's detail did not load\n");
        driver.settle();
        drawScreen(driver, frame, round, QStringLiteral("book"));
        nav->popViewController(false);
        driver.settle();
      }
    }
    bench::mainLoopTurn();
    driver.settle();
    resident.push_back(residentMb());
    std::printf("%5d  %8.1f\n", round, resident.back());
    std::fflush(stdout);
  }
  const size_t third = resident.size() / 3;
  const double middle = mean(resident, third, 2 * third), last = mean(resident, 2 * third, resident.size());
  std::printf("resident MB: first round %.1f, middle third %.1f, last third %.1f (growth %.1f, allowed %.1f)\n",
              resident.front(), middle, last, last - middle, allowedGrowth);
  QTemporaryDir floorFolder;
  const double floor = floorPeakMb(QStringLiteral(ZQ_FLOOR_BINARY),
                                   {floorFolder.filePath(QStringLiteral("first.png")), QStringLiteral("guide"),
                                    QStringLiteral("--hold")},
                                   &floorSplit);
  if (homePeak > 0 && floor > 0) {
    std::printf("peak resident MB on the home page %.1f, the minimal Qt program's at its first frame %.1f\n", homePeak,
                floor);
    printSplit("the home page", homeSplit);
    printSplit("the minimal program at its first frame", floorSplit);
    printExcess("the minimal program's", homeSplit, floorSplit);
    bench::reportPair("peak memory on the home page / minimal Qt program", homePeak / floor, bench::kFigure);
  }
  // The plain-Qt program drawing the same home screen: its frame must be the walk's.
  bool homeFloorDrew = false;
  if (!homeWritten) {
    std::fprintf(stderr, "the home tab showed no store home page to draw\n");
  } else {
    const QString frame = homeFolder.filePath(QStringLiteral("floor.png"));
    const double homeFloor = floorPeakMb(QStringLiteral(ZQ_HOME_FLOOR_BINARY),
                                         {homeFolder.filePath(QStringLiteral("page.json")), frame, QStringLiteral("--hold")},
                                         &homeFloorSplit);
    const QImage drawn(frame);
    bench::keepFrame("walk-home-floor", drawn);
    homeFloorDrew = homeFloor > 0 && bench::sameScreen("the home screen drawn in plain Qt",
                                                              QImage(homeFolder.filePath(QStringLiteral("screen.png"))), drawn);
    if (homeFloorDrew && homePeak > 0) {
      std::printf("peak resident MB on the home page %.1f, the plain-Qt home screen's at its frame %.1f\n", homePeak,
                  homeFloor);
      printSplit("the plain-Qt home screen at its frame", homeFloorSplit);
      printExcess("the plain-Qt home screen's", homeSplit, homeFloorSplit);
      bench::reportPair("peak memory on the home page / the same screen in plain Qt", homePeak / homeFloor, kMemoryAim);
    } else {
      std::fprintf(stderr, "the plain-Qt floor did not draw the home screen: its peak would not compare like with like\n");
    }
  }

  tabs = nullptr;
  Application::shared().setDelegate(nullptr);
  ZQLaunchGuideWindow::releaseSharedInstance();
  ZQOpenAdWindow::releaseSharedInstance();
  driver.settle();
  if (last - middle > allowedGrowth) {
    std::printf("the resident set grew over the walk\n");
    return 1;
  }
  // A pair left out would go unseen in the table: a run without both peaks is a failure.
  if (homePeak <= 0 || floor <= 0) {
    std::printf("no peak memory pair: %s\n",
                homePeak <= 0 ? "the home page's peak was not read" : "the minimal Qt program wrote no first frame");
    return 1;
  }
  return homeFloorDrew ? 0 : 1;
}
