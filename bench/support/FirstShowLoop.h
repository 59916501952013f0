#pragma once
// The timed loop of a screen's first show: each round makes the screen and draws its first
// frame (`show`), checks that it was built as it should (`built`, else the run stops with
// `notBuilt`), and closes it untimed, with the main loop's turn that lets its deferred
// deletions and picture requests end.
#include "support/MainLoopTurn.h"

#include <QImage>
#include <QString>
#include <benchmark/benchmark.h>

namespace zq::bench {

template <class Screen, class Show, class Built>
void timeFirstShows(benchmark::State& state, const QString& setupError, Show show, Built built, const char* notBuilt) {
  if (!setupError.isEmpty()) {
    state.SkipWithError(setupError.toStdString().c_str());
    return;
  }
  for (auto _ : state) {
    QImage frame;
    Screen* screen = show(&frame);
    if (!built(*screen)) {
      state.SkipWithError(notBuilt);
      delete screen;
      break;
    }
    benchmark::DoNotOptimize(frame.constBits());
    state.PauseTiming();
    delete screen;
    mainLoopTurn();
    state.ResumeTiming();
  }
}

}  // namespace zq::bench
