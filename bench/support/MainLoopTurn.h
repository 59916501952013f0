#pragma once
// The main loop's turn after a timed fill, as the app takes one between two frames: what
// the rows posted while they were filled runs there (the answers to the picture addresses
// they asked for, given on a later turn; deferred deletions). It is part of the fill's
// cost, so it is timed; without it a benchmark that never returns to the main loop keeps
// every posted answer and its timed loop runs in a growing heap.
#include <QCoreApplication>
#include <QEvent>

namespace zq::bench {

inline void mainLoopTurn() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

}  // namespace zq::bench
