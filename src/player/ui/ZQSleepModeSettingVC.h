#pragma once
// "睡眠模式": stops playback after a chosen time or after a chosen number of tracks. The
// player's sleep timer does the counting; this screen configures it, shows which option is
// active and, while it is the timer's UI delegate, the time or tracks left. The last option
// chosen in each mode is remembered across launches; the countdown itself is not.
#include "PlayAudio/PlayerManager/AudioPlaySleep.h"
#include "player/ui/ZQSleepModeChooseView.h"
#include "screen/ui/ZQBaseVC.h"

namespace zq::ui {
class Label;
class ScrollView;
}  // namespace zq::ui

namespace zq {

inline constexpr const char* kLastSleepTimeKey = "last_sleepTime";
inline constexpr const char* kLastSleepSectionKey = "last_sleepSection";

class ZQSleepModeSettingVC : public ZQBaseVC, public ZQSleepModeChooseViewDelegate, public AudioPlaySleepUIDelegate {
  Q_OBJECT
 public:
  enum ShowState { ShowNothing = 0, ShowTime = 1, ShowSection = 2 };
  static constexpr double kTopViewHeight = 55;

  explicit ZQSleepModeSettingVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  // Configure the sleep timer, then redraw from it.
  void setTimeSleep(double seconds);
  void setSectionSleep(qint64 tracks);
  // Shows or hides the count area (animated).
  void showTopView(bool show);
  // Redraws every part from the sleep timer.
  void decorateUIAccordingSet();

  void sleepModeView(ZQSleepModeChooseView* view, int selectedIndex) override;
  void sleepModeViewSwitchOnorOff(ZQSleepModeChooseView* view, bool on) override;
  void doSleepConfigUIChange() override;

  int showState() const { return m_showState; }
  ZQSleepModeChooseView* timeSleepView() const { return m_timeSleepView; }
  ZQSleepModeChooseView* sectionSleepView() const { return m_sectionSleepView; }
  ui::ScrollView* contentScrollView() const { return m_contentScrollView; }
  ui::View* topView() const { return m_topView; }
  ui::Label* countingLabel() const { return m_countingLabel; }

  // The stored option index for the key, or `fallback` when absent or not an option.
  static int storedOptionIndex(const char* key, int fallback);
  // "%02d:%02d" of whole minutes and seconds ("240:00" for four hours).
  static QString timeText(double seconds);

 private:
  AudioPlaySleep& sleeper() const;
  void setTopInset(double top);
  void showTimeLeft();
  void showSectionsLeft();

  int m_showState = ShowNothing;
  ZQSleepModeChooseView* m_timeSleepView = nullptr;
  ZQSleepModeChooseView* m_sectionSleepView = nullptr;
  ui::ScrollView* m_contentScrollView = nullptr;
  ui::View* m_topView = nullptr;
  ui::Label* m_countingLabel = nullptr;
};

}  // namespace zq
