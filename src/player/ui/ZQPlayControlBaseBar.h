#pragma once
// What every play bar shares: the progress slider, the five playback buttons, the two time
// labels and the delegate that hears the user's actions. The bar is passive: it shows what
// its owner sets and never talks to the player. Only concrete bars are created.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQSlider;
class ZQPlayControlBaseBar;

// Reports of a play bar. Every operation has an empty default, so a delegate overrides
// only what it handles; nothing is sent while no delegate is set.
class ZQPlayControlBaseBarDelegate {
 public:
  virtual ~ZQPlayControlBaseBarDelegate() = default;
  virtual void playBarSliderTouchDown(ZQPlayControlBaseBar* /*bar*/, ZQSlider* /*slider*/) {}
  virtual void playBarSliderTouchUp(ZQPlayControlBaseBar* /*bar*/, ZQSlider* /*slider*/) {}
  virtual void playBarSliderValueChanged(ZQPlayControlBaseBar* /*bar*/, ZQSlider* /*slider*/) {}
  virtual void playBarPlayButtonClicked(ZQPlayControlBaseBar* /*bar*/) {}
  virtual void playBarNextButtonClicked(ZQPlayControlBaseBar* /*bar*/) {}
  virtual void playBarPrevButtonClicked(ZQPlayControlBaseBar* /*bar*/) {}
  virtual void playBarSeekForwardButtonClicked(ZQPlayControlBaseBar* /*bar*/) {}
  virtual void playBarSeekBackwardButtonClicked(ZQPlayControlBaseBar* /*bar*/) {}
};

class ZQPlayControlBaseBar : public ui::View {
 public:
  // Button tags, naming the action each button reports.
  enum Tag { PlayTag = 1, PrevTag = 2, NextTag = 3, SeekForwardTag = 4, SeekBackwardTag = 5 };

  ZQSlider* slider() const { return m_slider; }
  ui::Button* playButton() const { return m_playButton; }
  ui::Button* prevButton() const { return m_prevButton; }
  ui::Button* nextButton() const { return m_nextButton; }
  ui::Button* seekBackwardButton() const { return m_seekBackwardButton; }
  ui::Button* seekForwardButton() const { return m_seekForwardButton; }
  ui::Label* remainTimeLabel() const { return m_remainTimeLabel; }
  ui::Label* elapsedTimeLabel() const { return m_elapsedTimeLabel; }

  ZQPlayControlBaseBarDelegate* delegate() const { return m_delegate.get(); }
  // Held without ownership; with an owner object it reads as empty once that owner is gone.
  void setDelegate(ZQPlayControlBaseBarDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  // Times in seconds; anything not above 0 (NaN too) shows as 0, and times beyond
  // kMaxShownSeconds show as that.
  void changeElapsedDurationTextWithTime(double seconds);
  void changeRemainDurationTextWithTime(double seconds);
  virtual void changeProgressValue(double value);
  void changeBufferValue(double value);
  virtual void changePlayButtonState(quint64 /*state*/) {}
  virtual void resetPlayControlBar() {}

  // "minutes:seconds" of a time as the labels show it.
  static QString timeText(double seconds);
  static constexpr double kMaxShownSeconds = 999999 * 60.0;

 protected:
  explicit ZQPlayControlBaseBar(const QRectF& frame, QObject* parent = nullptr);

  ZQSlider* m_slider = nullptr;
  ui::Button* m_playButton = nullptr;
  ui::Button* m_prevButton = nullptr;
  ui::Button* m_nextButton = nullptr;
  ui::Button* m_seekBackwardButton = nullptr;
  ui::Button* m_seekForwardButton = nullptr;
  ui::Label* m_remainTimeLabel = nullptr;
  ui::Label* m_elapsedTimeLabel = nullptr;

 private:
  ui::WeakDelegate<ZQPlayControlBaseBarDelegate> m_delegate;
};

}  // namespace zq
