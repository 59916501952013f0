#pragma once
// The control bar of the main player page: the progress slider between the elapsed and
// the remaining time, and a strip of five buttons (seek backward, previous, play/pause,
// next, seek forward). While a track loads a spinning loading button stands in for the
// play button. After a drag the thumb stays where the finger left it until the owner's
// progress updates reach that point (the drag guard), so it does not jump back.
#include "player/ui/ZQPlayControlBaseBar.h"

namespace zq {

class ZQLoadingPlayButton;

class ZQPlayControlBar : public ZQPlayControlBaseBar {
 public:
  // The only way to build the bar.
  explicit ZQPlayControlBar(const QRectF& frame, QObject* parent = nullptr);

  ZQLoadingPlayButton* loadingButton() const { return m_loadingButton; }
  ui::View* buttonStrip() const { return m_buttonStrip; }
  // The slider value of the last drag movement; 0 when no drag result is pending.
  double seekProgress() const { return m_seekProgress; }

  // Play images for 0, 3 and 7, pause images for 1; other states keep the current ones.
  void changePlayButtonState(quint64 state) override;
  // Ignores a value below the pending drag result; any other value is shown and clears it.
  void changeProgressValue(double value) override;
  // Clears the drag result, then the played and buffered parts.
  void resetPlayControlBar() override;
  // Forgets the pending drag result (the seek it asked for will not be made), so that the
  // next progress shown moves the thumb wherever play is.
  void dropSeekProgress() { m_seekProgress = 0; }
  void setupProgressSliderEnable(bool enable);
  void startLoading();
  void stopLoading();

  // Handlers of the slider's and the buttons' events.
  void onSliderTouchDown();
  void onSliderValueChanged();
  void onSliderTouchUpInsideAndOutside();
  void onButtonClicked(ui::Button* button);

 private:
  ZQLoadingPlayButton* m_loadingButton = nullptr;
  ui::View* m_buttonStrip = nullptr;
  double m_seekProgress = 0;
};

}  // namespace zq
