#pragma once
// The timed loops of a screen's first show, ours and its floor's, which time the same span:
// each round makes the screen and draws its first frame (`show`), checks what it made, and
// then, untimed, lets the screen and its frame go, with the main loop's turn that lets
// deferred deletions and picture requests end.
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
    frame = QImage();
    mainLoopTurn();
    state.ResumeTiming();
  }
}

// The floor's loop: `show` draws the first frame directly; a null frame stops the run with
// `notDrawn`.
template <class Show>
void timeFloorFirstShows(benchmark::State& state, Show show, const char* notDrawn) {
  for (auto _ : state) {
    QImage frame = show();
    if (frame.isNull()) {
      state.SkipWithError(notDrawn);
      break;
    }
    benchmark::DoNotOptimize(frame.constBits());
    state.PauseTiming();
    frame = QImage();
    mainLoopTurn();
    state.ResumeTiming();
  }
}

}  // namespace zq::bench
