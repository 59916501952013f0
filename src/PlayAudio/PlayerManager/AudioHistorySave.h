#pragma once
// Keeps the play-history row of the current book or programme up to date: the current
// chapter or audio, its position and length, the kind of list, and the seconds actually
// listened. Listened seconds are measured on the monotonic clock, so a change of the wall
// clock neither adds nor subtracts time; a run longer than five hours is discarded.
// Main thread only.
#include "PlayAudio/PlayerManager/AudioPlayHistory.h"
#include "platform/foundation/NotificationCenter.h"

namespace zq {

class AudioPlayCurrent;

// Posted after each periodic save, with no object and no user information.
inline constexpr const char* kZQPlayManagerNotificationPlayHistoryChanged =
    "ZQPlayManagerNotificationPlayHistoryChanged";
// Posted by the application delegate just before the process ends.
inline constexpr const char* kNotifyApplicationWillTerminate = "notifyApplicationWillTerminate";

class AudioHistorySave final : public AudioPlayHistory {
 public:
  // Longest run that is counted, in seconds.
  static constexpr double kMaxCountedRunSeconds = 18000.0;

  // `manager` owns the saver and outlives it.
  explicit AudioHistorySave(const AudioPlayCurrent* manager);
  ~AudioHistorySave() override;
  AudioHistorySave(const AudioHistorySave&) = delete;
  AudioHistorySave& operator=(const AudioHistorySave&) = delete;

  void saveHistory() override;
  void beginCalculatePlaySeconds() override;
  void endCalculatePlaySeconds() override;

  // Monotonic seconds of the running count's start and of the last count's end; both 0
  // when no count runs.
  double beginTime() const { return m_beginTime; }
  double endTime() const { return m_endTime; }
  bool isCounting() const { return m_counting; }

 private:
  void resetCount();

  const AudioPlayCurrent* m_manager;
  double m_beginTime = 0;
  double m_endTime = 0;
  // A monotonic reading may itself be 0, so the running count has its own flag.
  bool m_counting = false;
  ObserverToken m_terminateObserver;
};

}  // namespace zq
