#pragma once
// The bar docked at the bottom of a group main screen while one of its recordings plays: a
// thin progress slider with a buffered part, the recording's title and a play/stop
// button. It draws, toggles its own playing flag and images, and reports the button and
// slider touches to its delegate, which owns the player and writes the progress.
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQListenerGroupPlayBar;
class ZQSlider;

// Every method is sent only where the delegate overrides it.
class ZQListenerGroupPlayBarDelegate {
 public:
  virtual ~ZQListenerGroupPlayBarDelegate() = default;
  // The button was tapped; isPlaying already holds the new state.
  virtual void listenerGroupAudioPlayOrPause(ZQListenerGroupPlayBar*) {}
  // The finger left the slider inside it; progressValue is the chosen fraction.
  virtual void listenerGroupAudioToggleToPlayTime(ZQListenerGroupPlayBar*) {}
  virtual void listenerGroupAudioPlayTouchDownSlider(ZQListenerGroupPlayBar*) {}
};

class ZQListenerGroupPlayBar : public ui::View {
 public:
  static constexpr double kHeight = 46;
  explicit ZQListenerGroupPlayBar(const QRectF& frame, QObject* parent = nullptr);

  bool isPlaying() const { return m_isPlaying; }
  // The images follow only with resetPlayButtons.
  void setIsPlaying(bool playing) { m_isPlaying = playing; }
  // Stop images while playing, play images otherwise.
  void resetPlayButtons();
  // Progress to 0 (the buffered part stays), not playing, play images.
  void setToZero();

  ZQSlider* progressSlider() const { return m_progressSlider; }
  ui::Label* audioTitle() const { return m_audioTitle; }
  ui::Button* playButton() const { return m_playButton; }
  ZQListenerGroupPlayBarDelegate* playDelegate() const { return m_delegate.get(); }
  void setPlayDelegate(ZQListenerGroupPlayBarDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

 private:
  void setButtonImages(bool stop);
  void onPlayButton();
  void onSliderTouchDown();
  void onSliderTouchUpInside();

  bool m_isPlaying = false;
  ZQSlider* m_progressSlider = nullptr;
  ui::Label* m_audioTitle = nullptr;
  ui::Button* m_playButton = nullptr;
  ui::WeakDelegate<ZQListenerGroupPlayBarDelegate> m_delegate;
};

}  // namespace zq
