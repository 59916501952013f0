#pragma once
// The player's more-menu panel: a row of four labelled buttons (play mode, announcer page,
// content correction, detail page) over a volume row (a slider between volume-down and
// volume-up buttons). It only shows what it is told and reports every tap and slider event
// to its delegate, which decides what they do.
#include "platform/ui/Control.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class Slider;
}  // namespace zq::ui

namespace zq {

class ZQAlignHorizontalButton;
class ZQPlayMoreView;

// Receiver of the panel's events. A method left as it is here does nothing.
class ZQPlayMoreViewDelegate {
 public:
  virtual ~ZQPlayMoreViewDelegate() = default;
  // Any of the six buttons; the receiver tells them apart by tag (ZQPlayMoreView::Tag).
  virtual void didClickedButtonInMoreView(ZQPlayMoreView* view, ui::Button* button) {
    Q_UNUSED(view);
    Q_UNUSED(button);
  }
  // Touch-down and touch-up-inside of the volume slider.
  virtual void sliderEventsInMoreView(ZQPlayMoreView* view, ui::Slider* slider, ui::ControlEvents event) {
    Q_UNUSED(view);
    Q_UNUSED(slider);
    Q_UNUSED(event);
  }
  // Every value change of the volume slider.
  virtual void sliderValueChangedInMoreView(ZQPlayMoreView* view, ui::Slider* slider) {
    Q_UNUSED(view);
    Q_UNUSED(slider);
  }
};

class ZQPlayMoreView : public ui::View {
 public:
  enum Tag { PlayModeTag = 1, AnnouncerTag = 2, CorrectWrongTag = 3, DetailTag = 4, VolumeUpTag = 5, VolumeDownTag = 6 };

  explicit ZQPlayMoreView(const QRectF& frame = QRectF(), QObject* parent = nullptr);

  // 0 plays on in sequence, 1 repeats the track; other values change nothing.
  void setupPlayModeButtonWithState(qint64 state);
  // 4 (book) or 2 (programme) names the detail button; other values change nothing.
  void setupDetailButtonWithEntityType(qint64 entityType);
  // Moves the volume slider there, animated.
  void setupVolume(float volume);

  ZQPlayMoreViewDelegate* delegate() const { return m_delegate.get(); }
  // Held weakly: with an owner the delegate reads as null once the owner is gone.
  void setDelegate(ZQPlayMoreViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  ZQAlignHorizontalButton* playModeButton() const { return m_playModeButton; }
  ZQAlignHorizontalButton* announcerButton() const { return m_announcerButton; }
  ZQAlignHorizontalButton* correctWrongButton() const { return m_correctWrongButton; }
  ZQAlignHorizontalButton* detailButton() const { return m_detailButton; }
  ui::Button* volumeDown() const { return m_volumeDown; }
  ui::Button* volumeUp() const { return m_volumeUp; }
  ui::Slider* volumeSlider() const { return m_volumeSlider; }
  ui::View* topWrapper() const { return m_topWrapper; }

  void onButtonClicked(ui::Button* button);
  void onSliderEvent(ui::Slider* slider, ui::ControlEvents event);
  void onSliderValueChanged(ui::Slider* slider);

 private:
  ZQAlignHorizontalButton* m_playModeButton = nullptr;
  ZQAlignHorizontalButton* m_announcerButton = nullptr;
  ZQAlignHorizontalButton* m_correctWrongButton = nullptr;
  ZQAlignHorizontalButton* m_detailButton = nullptr;
  ui::Button* m_volumeDown = nullptr;
  ui::Button* m_volumeUp = nullptr;
  ui::Slider* m_volumeSlider = nullptr;
  ui::WeakDelegate<ZQPlayMoreViewDelegate> m_delegate;
  ui::View* m_topWrapper = nullptr;
};

}  // namespace zq
