// Start to the first frame written: the app started headless with --first-frame, against a
// minimal Qt program that opens a window of the same size, draws the same title and
// writes a PNG of the same size (bench/startup/floor). Two cases of the app: a first start
// (a fresh root each time: the database and settings are created) and a normal start (a
// root that an earlier start left, as every later launch finds it). Each iteration starts
// one process and is timed until the process reports the PNG written on its output; the
// wait for its exit is not timed. The ratios of the medians are printed.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "support/RatioReporter.h"

namespace {

QProcessEnvironment childEnvironment() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

// Starts `program` once and returns the seconds until it reported the PNG written, or a
// negative number (with the reason in the state) when it failed.
// `root` is the app's root folder (empty for the floor).
double startOnce(benchmark::State& state, const QString& program, const QString& root) {
  QTemporaryDir pngDir;
  const QString png = pngDir.filePath(QStringLiteral("first.png"));
  const QStringList args = !root.isEmpty()
                               ? QStringList{QStringLiteral("--root"), root, QStringLiteral("--first-frame"), png}
                               : QStringList{png};
  QProcess process;
  process.setProcessEnvironment(childEnvironment());
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer timer;
  timer.start();
  process.start(program, args);
  QByteArray out;
  double seconds = -1;
  while (process.waitForReadyRead(30000)) {
    out += process.readAllStandardOutput();
    if (out.contains("written")) {
      seconds = double(timer.nsecsElapsed()) / 1e9;
      break;
    }
  }
  const bool finished = process.waitForFinished(30000);
  if (seconds < 0 || !finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    state.SkipWithError("the program failed");
    return -1;
  }
  if (QFileInfo(png).size() <= 0) {
    state.SkipWithError("no PNG written");
    return -1;
  }
  return seconds;
}

enum class Start { Floor, First, Normal };

void run(benchmark::State& state, const QString& program, Start start) {
  // The normal start's root is made by one untimed start before the timed ones.
  QTemporaryDir warmRoot;
  if (start == Start::Normal && startOnce(state, program, warmRoot.path()) < 0) return;
  for (auto _ : state) {
    QTemporaryDir freshRoot;
    const QString root = start == Start::Floor    ? QString()
                         : start == Start::First ? freshRoot.path()
                                                 : warmRoot.path();
    const double seconds = startOnce(state, program, root);
    if (seconds < 0) break;
    state.SetIterationTime(seconds);
  }
}

void BM_FirstStart_App(benchmark::State& state) { run(state, QStringLiteral(ZQ_APP_BINARY), Start::First); }
BENCHMARK(BM_FirstStart_App)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(5);

void BM_NormalStart_App(benchmark::State& state) { run(state, QStringLiteral(ZQ_APP_BINARY), Start::Normal); }
BENCHMARK(BM_NormalStart_App)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(5);

void BM_ColdStart_Floor(benchmark::State& state) { run(state, QStringLiteral(ZQ_FLOOR_BINARY), Start::Floor); }
BENCHMARK(BM_ColdStart_Floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double floor = reporter.time("BM_ColdStart_Floor");
  for (const char* name : {"BM_FirstStart_App", "BM_NormalStart_App"}) {
    const double ours = reporter.time(name);
    if (ours > 0 && floor > 0) {
      const auto [low, high] = reporter.range(name, "BM_ColdStart_Floor");
      std::printf("%s to the first frame, ratio (app / minimal Qt program): median %.2f, repetitions %.2f to %.2f "
                  "(%.1f ms / %.1f ms)\n",
                  name + 3, ours / floor, low, high, ours, floor);
    }
  }
  benchmark::Shutdown();
  return 0;
}
