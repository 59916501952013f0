#pragma once
// The turn of the minute on the process clock, for what shows the time: the status bar's
// clock and texts that say how long ago something was ("3分钟前"). One timer serves the
// whole process: it is set while anything listens, for the next whole minute of the
// clock, so that a screen where nothing else moves wakes once a minute for all of them.
// A text that counts seconds ("11秒前") changes before the minute turns: while one such
// listener shows, the same timer is set for each whole second instead, and the listeners
// that count seconds are called at each; the others still only at the minute's turn. Main
// thread only.
#include <QObject>
#include <functional>

namespace zq::ui {

class MinuteTurn {
 public:
  // Calls `fn` at each turn of the minute until `owner` goes away or stopObserving(owner),
  // and at each turn of the second too while `seconds` (what it shows counts seconds).
  // An owner has one call: observing again replaces it (and its cadence).
  static void observe(QObject* owner, std::function<void()> fn, bool seconds = false);
  static void stopObserving(QObject* owner);
  // How many owners listen (the timer is set only while there is one).
  static int observerCount();
  // Whether any listener counts seconds (the timer is then set for the next second).
  static bool countsSeconds();

  // Says, while a text is worked out, that it counts seconds: the text that formats "11秒前"
  // calls it, and whoever reads a text inside a Reading learns it.
  static void noteSecondsShown();
  // The span in which a text is worked out: `countsSeconds()` tells whether what was read in
  // it said it counts seconds. Readings nest: an inner one's note reaches the outer too.
  class Reading {
   public:
    Reading();
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;
    bool countsSeconds() const;

   private:
    bool m_outer;
  };
};

}  // namespace zq::ui
