#pragma once
// The audio output's stalls: a stream that the backend plays, with its data at hand, whose
// position stands still.
#include <QtGlobal>

namespace zq {

// The GStreamer backend's sound-server sink can stop taking a stream after a flushing seek
// (or a resume) on a busy machine: late to the server's first requests, it writes ahead of
// what the server holds, the server drops the overflow, and the sink then waits for a
// clock that no longer moves. The backend goes on reporting a playing stream with its data
// buffered while the position stands still at where the seek landed, for good. A stream
// found so is started again from where it stands, on a fresh output (a flush alone leaves
// the sink stalled: it plays a fifth of a second and stops again), a few times; one that
// still does not move is the output's failure.
class OutputStallWatch {
 public:
  enum class Verdict {
    Moving,   // the position moved since the last check (or there was none)
    Still,    // it stands still, not yet long enough to call it a stall
    Restart,  // a stall: start the stream again from where it stands
    GiveUp,   // a stall after as many restarts as are tried, the stream never moving between
  };

  static constexpr qint64 kStallMs = 3000;  // standing still this long while playing is a stall
  static constexpr int kMaxRestarts = 3;

  // At each check while the stream plays with its data at hand: its position and the time.
  Verdict check(qint64 positionMs, qint64 nowMs);
  // Not watched for a while (paused, buffering, seeking at the user's request): the next
  // check starts afresh; restarts already tried count on.
  void hold() { m_checked = false; }
  // Another source, or another position asked for: nothing tried yet.
  void reset() {
    hold();
    m_restarts = 0;
  }
  int restarts() const { return m_restarts; }
  // Where a restart starts the stream: just past where it stands, since the backend does
  // not seek to the very position it reports. The watch expects the stream there.
  qint64 restartPosition() const { return m_position; }

 private:
  bool m_checked = false;
  qint64 m_position = 0;
  qint64 m_stillSince = 0;
  int m_restarts = 0;
};

}  // namespace zq
