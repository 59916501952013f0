#pragma once
// The sleep timer: stops playback after a chosen time (a 1-second countdown that keeps
// ticking while a list is dragged) or after a chosen number of finished tracks (counted
// by the play manager). Main thread only.
#include "PlayAudio/PlayerManager/AudioPlaySleep.h"

#include <memory>

namespace zq {

class Timer;

class AudioPlaySleeper final : public AudioPlaySleep {
 public:
  AudioPlaySleeper();
  ~AudioPlaySleeper() override;
  AudioPlaySleeper(const AudioPlaySleeper&) = delete;
  AudioPlaySleeper& operator=(const AudioPlaySleeper&) = delete;

  void configureLeftTimeInterval(double seconds) override;
  void configureLeftSectionCount(qint64 count) override;
  void clearAutoSleepConf() override;
  bool isSleepOn() const override;
  qint64 reduceOnceLeftSectionCount() override;

  bool autoSleepSection() const override { return m_autoSleepSection; }
  void setAutoSleepSection(bool value) override { m_autoSleepSection = value; }
  double leftSleepTime() const override { return m_leftSleepTime; }
  qint64 leftSleepSection() const override { return m_leftSleepSection; }

  void setDelegate(AudioPlaySleepDelegate* delegate) override;
  AudioPlaySleepDelegate* delegate() const override;
  void setUiDelegate(AudioPlaySleepUIDelegate* uiDelegate) override;
  AudioPlaySleepUIDelegate* uiDelegate() const override;

  // The countdown timer, present only while a time countdown runs.
  const std::shared_ptr<Timer>& timer() const { return m_timer; }

 private:
  void startTimer();
  void stopTimer();
  void tick();
  void notifyUi();

  std::shared_ptr<Timer> m_timer;
  bool m_autoSleepSection = false;
  double m_leftSleepTime = -1.0;
  qint64 m_leftSleepSection = -1;
  AudioPlaySleepDelegate* m_delegate = nullptr;
  std::weak_ptr<void> m_delegateAlive;
  AudioPlaySleepUIDelegate* m_uiDelegate = nullptr;
  std::weak_ptr<void> m_uiDelegateAlive;
};

}  // namespace zq
