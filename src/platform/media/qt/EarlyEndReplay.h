#pragma once
// The backend's early ends of media, played on rather than reported (the stream engine's
// and the simple player's, on Qt Multimedia).
#include <QObject>
#include <functional>

class QMediaPlayer;

namespace zq {

// The GStreamer backend seeks with a flush when it starts a source (and when it starts
// playing one whose track it connected while paused), and that seek ends the segment at
// the duration it knows at that moment: 0 while the decoder has not worked it out yet.
// When the decoder's track is already linked as the seek goes out (on a busy machine the
// main thread can be late between starting the pipeline and seeking it), the pipeline plays
// an empty or short segment and reports the end of the media at or near position 0, the
// real duration known only a moment later. Reported as it stands, a track would count as
// played out (a list would move on to the next one, a clip would end at once). An end that
// comes a second or more before the known duration, or within the first second while no
// duration is known, is therefore played on from where it stopped, once the backend knows
// the duration, so that its seek keeps the whole stream (a backend that does not learn it
// then plays a source loaded anew). A stream that really stops short
// of its duration (a cut file) ends again at about the same place, and that end is
// reported.
class EarlyEndReplay final : public QObject {
 public:
  // Watches `player` (which its owner keeps, and disconnects before deleting it); `failed`
  // says whether the owner has failed since, which a replay does not play over.
  EarlyEndReplay(QMediaPlayer* player, std::function<bool()> failed, QObject* parent);

  // Whether an end of media at `atMs` is the backend's early end, played on rather than
  // reported, after `replays` replays of this source, the last from `lastReplayAtMs`.
  static bool isEarlyEnd(qint64 durationMs, qint64 atMs, int replays, qint64 lastReplayAtMs);

  // A new source: none of its ends played on yet.
  void restart();
  // A call of the owner's (stop, pause, another source): a replay still to come does not.
  void cancel();
  // At the backend's end of media: true when the end is early and will be played on (on
  // the next turn of the event loop), so that the owner does not report it.
  bool playOnIfEarly();
  // While a replay loads the source anew: what the backend reports then (no media, then
  // loading) is not the stream's, and its owner does not pass it on.
  bool isReloading() const { return m_reloading; }

 private:
  void playOn();

  QMediaPlayer* m_player;
  std::function<bool()> m_failed;
  // Early ends of the current source played on so far, and where the last one stopped.
  int m_replays = 0;
  qint64 m_replayedAt = -1;
  bool m_pending = false;
  bool m_awaitsDuration = false;  // the replay waits for the backend to learn the duration
  bool m_reloading = false;
  qint64 m_from = 0;
  int m_generation = 0;
};

}  // namespace zq
