// Start to the first frame written: the app started headless with --first-frame, against a
// minimal Qt program that opens a window of the same size, draws the same first frame with
// QPainter and writes a PNG of the same size (bench/startup/floor). Two cases of the app: a
// first start (a fresh root each time: the database and settings are created; the frame is
// the first-run guide) and a normal start (a root that an earlier start left, as every
// later launch finds it; the frame is the launch cover), each against the floor drawing its
// frame. Before timing, each pair's two PNGs are compared (the same picture, as writing a
// gradient costs the PNG writer far more than a flat colour). Each iteration starts one
// process and is timed until the process reports the PNG written on its output; the wait
// for its exit is not timed. The ratios of the medians are printed.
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
#include <map>
#include <string>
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

// Per benchmark, per repetition: the CPU seconds of each start.
std::map<std::string, std::vector<std::vector<CpuTimes>>> g_cpu;

// Starts `program` once and returns the seconds until it reported the PNG written, or a
// negative number (with the reason in the state) when it failed. `cpu` gets its CPU times.
// `root` is the app's root folder (empty for the floor).
// `frame` is the floor's picture ("guide" or "cover"). With `kept` the PNG is read back
// into it.
double startOnce(benchmark::State* state, const QString& program, const QString& root, CpuTimes* cpu = nullptr,
                 const char* frame = "guide", QImage* kept = nullptr) {
  QTemporaryDir pngDir;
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

enum class Start { GuideFloor, CoverFloor, First, Normal };

void run(benchmark::State& state, const char* name, const QString& program, Start start) {
  // The normal start's root is made by one untimed start before the timed ones.
  QTemporaryDir warmRoot;
  if (start == Start::Normal && startOnce(&state, program, warmRoot.path()) < 0) return;
  std::vector<CpuTimes>& cpu = g_cpu[name].emplace_back();
  const bool floor = start == Start::GuideFloor || start == Start::CoverFloor;
  for (auto _ : state) {
    QTemporaryDir freshRoot;
    const QString root = floor ? QString() : start == Start::First ? freshRoot.path() : warmRoot.path();
    CpuTimes times;
    const double seconds = startOnce(&state, program, root, &times, start == Start::CoverFloor ? "cover" : "guide");
    if (seconds < 0) break;
    cpu.push_back(times);
    state.SetIterationTime(seconds);
  }
}

// The first start's ratio spread by more than a quarter within a run at 9 repetitions, and
// met its aim in one run and missed it in the next: its pair takes 15, on both sides alike.
void BM_FirstStart_App(benchmark::State& state) { run(state, "BM_FirstStart_App", QStringLiteral(ZQ_APP_BINARY), Start::First); }
BENCHMARK(BM_FirstStart_App)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(zq::bench::kNoisyRepetitions);

void BM_NormalStart_App(benchmark::State& state) { run(state, "BM_NormalStart_App", QStringLiteral(ZQ_APP_BINARY), Start::Normal); }
BENCHMARK(BM_NormalStart_App)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(zq::bench::kSteadyRepetitions);

void BM_FirstStart_Floor(benchmark::State& state) {
  run(state, "BM_FirstStart_Floor", QStringLiteral(ZQ_FLOOR_BINARY), Start::GuideFloor);
}
BENCHMARK(BM_FirstStart_Floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(zq::bench::kNoisyRepetitions);

void BM_NormalStart_Floor(benchmark::State& state) {
  run(state, "BM_NormalStart_Floor", QStringLiteral(ZQ_FLOOR_BINARY), Start::CoverFloor);
}
BENCHMARK(BM_NormalStart_Floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(zq::bench::kSteadyRepetitions);

// Both pairs write the same picture: the app's first frame of each start and its floor's.
bool sameFrames() {
  QTemporaryDir fresh, warm;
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

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t half = values.size() / 2;
  return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The median of one repetition's starts, for each repetition of `name`.
std::vector<double> repetitionMedians(const std::string& name, double CpuTimes::*field) {
  std::vector<double> medians;
  for (const auto& repetition : g_cpu[name]) {
    std::vector<double> values;
    for (const CpuTimes& times : repetition) values.push_back(times.*field);
    if (!values.empty()) medians.push_back(median(values));
  }
  return medians;
}

// "<name> CPU time <what>, ratio (app / minimal Qt program): median m, repetitions lo to hi".
void printCpuRatio(const std::string& name, const char* what, double CpuTimes::*field) {
  const std::vector<double> ours = repetitionMedians(name, field);
  const std::string floorName = name.substr(0, name.rfind('_')) + "_Floor";
  const std::vector<double> floor = repetitionMedians(floorName, field);
  const double a = median(ours), b = median(floor);
  if (a <= 0 || b <= 0) return;
  std::vector<double> ratios;
  for (size_t i = 0; i < std::min(ours.size(), floor.size()); ++i)
    if (floor[i] > 0) ratios.push_back(ours[i] / floor[i]);
  const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
  std::printf("%s CPU time %s, ratio (app / minimal Qt program): median %.2f, repetitions %.2f to %.2f "
              "(%.1f ms / %.1f ms)\n",
              name.c_str() + 3, what, a / b, *low, *high, a * 1e3, b * 1e3);
}

// "<name> peak resident memory at the first frame: ours MiB / floor MiB", and its pair.
void printPeakRatio(const std::string& name) {
  const std::string floorName = name.substr(0, name.rfind('_')) + "_Floor";
  const double a = median(repetitionMedians(name, &CpuTimes::peakMiB));
  const double b = median(repetitionMedians(floorName, &CpuTimes::peakMiB));
  if (a <= 0 || b <= 0) return;
  std::printf("%s peak resident memory at the first frame: %.1f MiB / %.1f MiB, ratio %.2f\n", name.c_str() + 3, a, b,
              a / b);
  zq::bench::reportPair(name.substr(3) + " peak memory at the first frame", a / b, 1.6);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (!sameFrames()) {
    std::fprintf(stderr, "a floor did not write the same first frame: its ratio would not compare like with like\n");
    return 1;
  }
  // The repetitions of the app and of the floor run interleaved, so that a change in the
  // machine's load during the run falls on both sides alike (a flag given overrides it).
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* name : {"BM_FirstStart_App", "BM_NormalStart_App"}) {
    const std::string floorName = std::string(name).substr(0, std::string(name).rfind('_')) + "_Floor";
    const double ours = reporter.time(name), floor = reporter.time(floorName);
    if (ours > 0 && floor > 0) {
      const auto [low, high] = reporter.range(name, floorName);
      std::printf("%s to the first frame, ratio (app / minimal Qt program): median %.2f, repetitions %.2f to %.2f "
                  "(%.1f ms / %.1f ms)\n",
                  name + 3, ours / floor, low, high, ours, floor);
      // A process start carries the app's libraries and its database: its own aim.
      zq::bench::reportPair(std::string(name + 3) + " to the first frame", ours / floor, 1.5, low, high);
    }
  }
  for (const char* name : {"BM_FirstStart_App", "BM_NormalStart_App"}) {
    printCpuRatio(name, "to the first frame", &CpuTimes::toFirstFrame);
    printCpuRatio(name, "of the whole run", &CpuTimes::wholeRun);
    printPeakRatio(name);
  }
  benchmark::Shutdown();
  return 0;
}
