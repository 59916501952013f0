#pragma once
// The turn of the minute on the process clock, for what shows the time: the status bar's
// clock and texts that say how long ago something was ("3分钟前"). One timer serves the
// whole process: it is set while anything listens, for the next whole minute of the
// clock, so that a screen where nothing else moves wakes once a minute for all of them.
// Main thread only.
#include <QObject>
#include <functional>

namespace zq::ui {

class MinuteTurn {
 public:
  // Calls `fn` at each turn of the minute until `owner` goes away or stopObserving(owner).
  // An owner has one call: observing again replaces it.
  static void observe(QObject* owner, std::function<void()> fn);
  static void stopObserving(QObject* owner);
  // How many owners listen (the timer is set only while there is one).
  static int observerCount();
};

}  // namespace zq::ui
