// Start to the first frame written: the app started headless with --first-frame, against a
// minimal Qt program that opens a window of the same size, draws the same first frame with
// QPainter and writes a PNG of the same size (bench/startup/floor). Two cases of the app: a
// first start (a fresh root each time: the database and settings are created; the frame is
// the first-run guide) and a normal start (a root that an earlier start left, as every
// later launch finds it; the frame is the launch cover), each against the floor drawing its
// frame. Before timing, each pair's two PNGs are compared (the same picture, as writing a
// gradient costs the PNG writer far more than a flat colour). Each start is one process,
// timed until it reports the PNG written on its output; the wait for its exit is not timed.
//
// The two sides are timed start by start: each iteration starts the app and the floor one
// after the other (the app first in one iteration, the floor first in the next), and the
// ratio is that of the two starts of one iteration, which met the same moment of the
// machine's load. A pair's ratio is the median of its iterations' ratios; its range runs
// from the lowest to the highest median of one repetition's ratios.
//
// The app's roots and both sides' PNGs lie in a folder beside this program (on the disk of
// the build, whatever TMPDIR says), as a user's files lie on a disk: a start that waits on
// the disk before its first frame shows it here.
//
// Beside the wall time, which follows the machine's load, each start's CPU time is taken
// twice: up to the first frame (the run time of the process's threads, read from
// /proc/<pid>/task/*/schedstat when the frame is reported; the starts end no thread
// before it) and for the whole run up to its exit (the child's rusage, as `perf stat`
// counts it). Their ratios are printed as well, and so is the ratio of the peak resident
// memory at the first frame (the process's high-water mark, /proc/<pid>/status VmHWM, read
// when it reports the frame).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "support/RatioReporter.h"
#include "support/SameScreen.h"

#include <QImage>

namespace {

QProcessEnvironment childEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

// The CPU seconds the live threads of `pid` have run so far (0 when it cannot be read).
double threadsCpuSeconds(qint64 pid) {
  const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
  double nanoseconds = 0;
  for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile file(tasks + u'/' + task + QStringLiteral("/schedstat"));
    if (!file.open(QIODevice::ReadOnly)) continue;
    nanoseconds += file.readAll().split(' ').value(0).toDouble();  // first field: time on a CPU
  }
  return nanoseconds / 1e9;
}

// The CPU seconds of every child process reaped so far (user and system).
double reapedChildrenCpuSeconds() {
  rusage usage = {};
  ::getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The peak resident memory of `pid` so far, in MiB (0 when it cannot be read).
double peakResidentMiB(qint64 pid) {
  QFile file(QStringLiteral("/proc/%1/status").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

struct CpuTimes {
  double toFirstFrame = 0;
  double wholeRun = 0;
  double peakMiB = 0;  // at the first frame
};

// A folder beside this program for the roots and PNGs (a QTemporaryDir template).
QString scratchTemplate() { return QCoreApplication::applicationDirPath() + QStringLiteral("/startup-XXXXXX"); }

// Starts `program` once and returns the seconds until it reported the PNG written, or a
// negative number (with the reason in the state) when it failed. `cpu` gets its CPU times.
// `root` is the app's root folder (empty for the floor).
// `frame` is the floor's picture ("guide" or "cover"). With `kept` the PNG is read back
// into it.
double startOnce(benchmark::State* state, const QString& program, const QString& root, CpuTimes* cpu = nullptr,
                 const char* frame = "guide", QImage* kept = nullptr) {
  QTemporaryDir pngDir(scratchTemplate());
  const QString png = pngDir.filePath(QStringLiteral("first.png"));
  QStringList args;
  if (!root.isEmpty()) args << QStringLiteral("--root") << root << QStringLiteral("--first-frame") << png;
  else args << png << QString::fromLatin1(frame);
  QProcess process;
  process.setProcessEnvironment(childEnvironment());
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer timer;
  const double reapedBefore = reapedChildrenCpuSeconds();
  timer.start();
  process.start(program, args);
  QByteArray out;
  double seconds = -1;
  double toFirstFrame = 0, peak = 0;
  while (process.waitForReadyRead(30000)) {
    out += process.readAllStandardOutput();
    if (out.contains("written")) {
      seconds = double(timer.nsecsElapsed()) / 1e9;
      toFirstFrame = threadsCpuSeconds(process.processId());
      peak = peakResidentMiB(process.processId());
      break;
    }
  }
  const bool finished = process.waitForFinished(30000);
  if (cpu) *cpu = {toFirstFrame, reapedChildrenCpuSeconds() - reapedBefore, peak};
  if (seconds < 0 || !finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    if (state) state->SkipWithError("the program failed");
    return -1;
  }
  if (QFileInfo(png).size() <= 0) {
    if (state) state->SkipWithError("no PNG written");
    return -1;
  }
  if (kept) *kept = QImage(png);
  return seconds;
}

// One iteration: a start of the app and one of the floor, at the same moment of the load.
struct StartPair {
  double ours = 0, floor = 0;  // seconds to the first frame
  CpuTimes oursCpu, floorCpu;
};

// Per pair, per repetition: its iterations.
std::map<std::string, std::vector<std::vector<StartPair>>> g_pairs;

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

enum class Start { First, Normal };

void run(benchmark::State& state, const char* name, Start start) {
  const QString app = QStringLiteral(ZQ_APP_BINARY), floor = QStringLiteral(ZQ_FLOOR_BINARY);
  const char* frame = start == Start::First ? "guide" : "cover";
  // The normal start's root is made by one untimed start before the timed ones.
  QTemporaryDir warmRoot(scratchTemplate());
  if (start == Start::Normal && startOnce(&state, app, warmRoot.path()) < 0) return;
  std::vector<StartPair>& pairs = g_pairs[name].emplace_back();
  for (auto _ : state) {
    QTemporaryDir freshRoot(scratchTemplate());
    const QString root = start == Start::First ? freshRoot.path() : warmRoot.path();
    StartPair pair;
    // Neither side always comes first: a start that follows the other's end finds what
    // that one left to the system (its files' pages on their way to the disk, say).
    const bool oursFirst = pairs.size() % 2 == 0;
    for (const bool ours : {oursFirst, !oursFirst}) {
      double& seconds = ours ? pair.ours : pair.floor;
      seconds = ours ? startOnce(&state, app, root, &pair.oursCpu) : startOnce(&state, floor, QString(), &pair.floorCpu, frame);
      if (seconds < 0) return;
    }
    pairs.push_back(pair);
    state.SetIterationTime(pair.ours);
  }
  std::vector<double> floors, ratios;
  for (const StartPair& pair : pairs) {
    floors.push_back(pair.floor * 1e3);
    ratios.push_back(pair.ours / pair.floor);
  }
  state.counters["floor_ms"] = median(floors);
  state.counters["ratio"] = median(ratios);
}

// Each iteration starts both sides: the time shown is the app's, the floor's beside it.
// At 10 iterations a repetition's ratio still reached a quarter and more off the median in
// one run at a load of 60 on 15 cores (a burst of the machine's load over a whole
// repetition): each takes in twice as many of the machine's moments.
constexpr int kStartPairs = 20;

void BM_FirstStart(benchmark::State& state) { run(state, "BM_FirstStart", Start::First); }
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kStartPairs)->Repetitions(zq::bench::kNoisyRepetitions);

void BM_NormalStart(benchmark::State& state) { run(state, "BM_NormalStart", Start::Normal); }
BENCHMARK(BM_NormalStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kStartPairs)->Repetitions(zq::bench::kNoisyRepetitions);

// Both pairs write the same picture: the app's first frame of each start and its floor's.
bool sameFrames() {
  QTemporaryDir fresh(scratchTemplate()), warm(scratchTemplate());
  QImage first, normal, guide, cover;
  const QString app = QStringLiteral(ZQ_APP_BINARY), floor = QStringLiteral(ZQ_FLOOR_BINARY);
  if (startOnce(nullptr, app, fresh.path(), nullptr, "guide", &first) < 0 ||
      startOnce(nullptr, app, warm.path()) < 0 ||  // leaves the root a later start finds
      startOnce(nullptr, app, warm.path(), nullptr, "guide", &normal) < 0 ||
      startOnce(nullptr, floor, QString(), nullptr, "guide", &guide) < 0 ||
      startOnce(nullptr, floor, QString(), nullptr, "cover", &cover) < 0) {
    std::fprintf(stderr, "a start failed\n");
    return false;
  }
  const bool a = zq::bench::sameScreen("first start: the first-run guide", first, guide);
  const bool b = zq::bench::sameScreen("normal start: the launch cover", normal, cover);
  return a && b;
}

// One figure of both sides of a pair, start by start: the medians of each side, the median
// of the iterations' ratios and the lowest and highest median of one repetition's ratios.
struct PairFigure {
  double ours = 0, floor = 0, ratio = 0, low = 0, high = 0;
};

PairFigure pairFigure(const std::string& name, const std::function<std::pair<double, double>(const StartPair&)>& of) {
  PairFigure figure;
  std::vector<double> ours, floor, ratios, repetitionRatios;
  for (const auto& repetition : g_pairs[name]) {
    std::vector<double> inRepetition;
    for (const StartPair& pair : repetition) {
      const auto [a, b] = of(pair);
      if (a <= 0 || b <= 0) continue;
      ours.push_back(a);
      floor.push_back(b);
      ratios.push_back(a / b);
      inRepetition.push_back(a / b);
    }
    if (!inRepetition.empty()) repetitionRatios.push_back(median(inRepetition));
  }
  if (ratios.empty()) return figure;
  const auto [low, high] = std::minmax_element(repetitionRatios.begin(), repetitionRatios.end());
  return {median(ours), median(floor), median(ratios), *low, *high};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!sameFrames()) {
    std::fprintf(stderr, "a floor did not write the same first frame: its ratio would not compare like with like\n");
    return 1;
  }
  // Each pair's sides take turns start by start; the repetitions of the two pairs run
  // interleaved as well (a flag given overrides it).
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::ConsoleReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_FirstStart", "BM_NormalStart"}) {
    const std::string label = std::string(name + 3) + "_App";
    const PairFigure time = pairFigure(name, [](const StartPair& p) { return std::pair(p.ours, p.floor); });
    if (time.ratio <= 0) continue;
    std::printf("%s to the first frame, ratio (app / minimal Qt program) start by start: median %.2f, repetitions "
                "%.2f to %.2f (%.1f ms / %.1f ms)\n",
                label.c_str(), time.ratio, time.low, time.high, time.ours * 1e3, time.floor * 1e3);
    // A process start carries the app's libraries and its database: its own aim.
    zq::bench::reportPair(label + " to the first frame", time.ratio, 1.5, time.low, time.high);
    const auto printCpu = [&](const char* what, double CpuTimes::*field) {
      const PairFigure cpu =
          pairFigure(name, [field](const StartPair& p) { return std::pair(p.oursCpu.*field, p.floorCpu.*field); });
      if (cpu.ratio <= 0) return;
      std::printf("%s CPU time %s, ratio (app / minimal Qt program): median %.2f, repetitions %.2f to %.2f "
                  "(%.1f ms / %.1f ms)\n",
                  label.c_str(), what, cpu.ratio, cpu.low, cpu.high, cpu.ours * 1e3, cpu.floor * 1e3);
    };
    printCpu("to the first frame", &CpuTimes::toFirstFrame);
    printCpu("of the whole run", &CpuTimes::wholeRun);
    const PairFigure peak =
        pairFigure(name, [](const StartPair& p) { return std::pair(p.oursCpu.peakMiB, p.floorCpu.peakMiB); });
    if (peak.ratio <= 0) continue;
    std::printf("%s peak resident memory at the first frame: %.1f MiB / %.1f MiB, ratio %.2f\n", label.c_str(),
                peak.ours, peak.floor, peak.ratio);
    zq::bench::reportPair(label + " peak memory at the first frame", peak.ratio, 1.6);
  }
  benchmark::Shutdown();
  return 0;
}
