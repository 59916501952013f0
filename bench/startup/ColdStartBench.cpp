// Cold start to the first frame written: the app started headless with --screenshot into
// a fresh root, against a minimal Qt program that opens a window of the same size, draws
// the same title and writes a PNG of the same size (bench/startup/floor). Each iteration
// starts one process and is timed until the process reports the PNG written on its
// output; the wait for its exit is not timed. The ratio of the medians is printed.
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
double startOnce(benchmark::State& state, const QString& program, bool app) {
  QTemporaryDir root;
  const QString png = root.filePath(QStringLiteral("first.png"));
  const QStringList args = app ? QStringList{QStringLiteral("--root"), root.path(), QStringLiteral("--screenshot"), png}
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

void run(benchmark::State& state, const QString& program, bool app) {
  for (auto _ : state) {
    const double seconds = startOnce(state, program, app);
    if (seconds < 0) break;
    state.SetIterationTime(seconds);
  }
}

void BM_ColdStart_App(benchmark::State& state) { run(state, QStringLiteral(ZQ_APP_BINARY), true); }
BENCHMARK(BM_ColdStart_App)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(5);

void BM_ColdStart_Floor(benchmark::State& state) { run(state, QStringLiteral(ZQ_FLOOR_BINARY), false); }
BENCHMARK(BM_ColdStart_Floor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  zq::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double ours = reporter.time("BM_ColdStart_App"), floor = reporter.time("BM_ColdStart_Floor");
  if (ours > 0 && floor > 0)
    std::printf("cold start to the first frame ratio (app / minimal Qt program): %.2f (%.1f ms / %.1f ms)\n",
                ours / floor, ours, floor);
  benchmark::Shutdown();
  return 0;
}
