#pragma once
// The sleep timer as the play manager and the sleep screens use it, and its two delegates.
#include <QtGlobal>
#include <memory>

namespace zq {

// Base of an object that a sleep timer refers to weakly: the timer stops calling it once
// it is destroyed, whoever owns it (the play manager or a screen).
class AudioPlaySleepWeakTarget {
 public:
  AudioPlaySleepWeakTarget() = default;
  // A copy is a new object with a life of its own.
  AudioPlaySleepWeakTarget(const AudioPlaySleepWeakTarget&) : AudioPlaySleepWeakTarget() {}
  AudioPlaySleepWeakTarget& operator=(const AudioPlaySleepWeakTarget&) { return *this; }

  std::weak_ptr<void> sleepTargetLifetime() const { return m_alive; }

 protected:
  ~AudioPlaySleepWeakTarget() = default;

 private:
  std::shared_ptr<char> m_alive = std::make_shared<char>();
};

// Told when the sleep time is up (the play manager, which pauses).
class AudioPlaySleepDelegate : public AudioPlaySleepWeakTarget {
 public:
  virtual ~AudioPlaySleepDelegate() = default;
  virtual void sleepEventDidHappened() = 0;
};

// Told after each tick of the countdown and each counted track (a screen showing it).
class AudioPlaySleepUIDelegate : public AudioPlaySleepWeakTarget {
 public:
  virtual ~AudioPlaySleepUIDelegate() = default;
  virtual void doSleepConfigUIChange() = 0;
};

class AudioPlaySleep {
 public:
  virtual ~AudioPlaySleep() = default;

  // Counts down `seconds` (above 0), replacing any countdown.
  virtual void configureLeftTimeInterval(double seconds) = 0;
  // Counts `count` finished tracks (above 0), replacing any countdown; a negative count
  // switches off; 0 is ignored.
  virtual void configureLeftSectionCount(qint64 count) = 0;
  // Switches off both countdowns.
  virtual void clearAutoSleepConf() = 0;
  virtual bool isSleepOn() const = 0;
  // One track finished: the count goes down by one and the timer switches off at 0.
  // Answers the tracks left.
  virtual qint64 reduceOnceLeftSectionCount() = 0;

  virtual bool autoSleepSection() const = 0;
  virtual void setAutoSleepSection(bool value) = 0;
  virtual double leftSleepTime() const = 0;
  virtual qint64 leftSleepSection() const = 0;

  // Weak references: a destroyed delegate is no longer called.
  virtual void setDelegate(AudioPlaySleepDelegate* delegate) = 0;
  virtual AudioPlaySleepDelegate* delegate() const = 0;
  virtual void setUiDelegate(AudioPlaySleepUIDelegate* uiDelegate) = 0;
  virtual AudioPlaySleepUIDelegate* uiDelegate() const = 0;
};

}  // namespace zq
