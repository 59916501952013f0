#pragma once
// The history saver as the play manager drives it.
namespace zq {

class AudioPlayHistory {
 public:
  virtual ~AudioPlayHistory() = default;
  // Writes the current track's position to the play history and announces the change.
  virtual void saveHistory() = 0;
  // Starts counting listened seconds.
  virtual void beginCalculatePlaySeconds() = 0;
  // Stops counting and adds the seconds listened to the history row.
  virtual void endCalculatePlaySeconds() = 0;
};

}  // namespace zq
