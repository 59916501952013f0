/*
 * Builds a small player bar and keeps its button images in step with one flag, m_isPlaying. A tap
 * on the button flips the flag, redraws the images and then tells the delegate, so the delegate
 * reads the new state from the bar. Slider touches are passed on with no change to the flag. Code
 * that sets the flag from outside must also call resetPlayButtons to bring the images along.
 */
#include "social/ui/groups/ZQListenerGroupPlayBar.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQSlider.h"
#include "social/ui/ZQSocialStyle.h"
#include "social/ui/groups/ZQGroupsArt.h"

namespace zq {

namespace {
constexpr double kLGPlayBarButtonWidth = 49;
}  // namespace

ZQListenerGroupPlayBar::ZQListenerGroupPlayBar(const QRectF& frame, QObject* parent) : ui::View(parent) {
  registerGroupsArt();
  setFrame(frame);
  setBackgroundColor(style::kWhite);
  const double w = Device::profile().width;
  const double h = frame.height();

  // The slider leaves 69 points of the screen width. At 375 points it is 306 wide, the button
  // starts at 326 and its 49 points end at 375, flush with the right edge.
  m_progressSlider = new ZQSlider(QRectF(10, 3, w - 69, 20));
  m_progressSlider->setTrackProgressColor(style::kProgressOrange);
  m_progressSlider->setTrackBufferedColor(style::social::kBufferedTrack);
  m_progressSlider->setTrackBackgroundColor(style::kLine);
  m_progressSlider->setThumbImage(ui::ImageStore::named(QStringLiteral("slider_thumb")));
  m_progressSlider->setSliderTrackHeight(2);
  m_progressSlider->setTouchChangeValueEnable(true);
  m_progressSlider->setProgressValue(0);
  m_progressSlider->addTarget(this, ui::TouchDown, [this](ui::Control*) { onSliderTouchDown(); });
  m_progressSlider->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onSliderTouchUpInside(); });
  addSubview(m_progressSlider);

  m_audioTitle = new ui::Label;
  m_audioTitle->setFrame(QRectF(10, 24, 251, 15));
  m_audioTitle->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_audioTitle->setTextColor(blackTextColor());
  m_audioTitle->setBackgroundColor(style::kWhite);
  addSubview(m_audioTitle);

  const double sliderWidth = m_progressSlider->frame().width();
  m_playButton = new ui::Button(ui::Button::Type::Custom);
  m_playButton->setFrame(QRectF(sliderWidth + 20, 0, kLGPlayBarButtonWidth, h));
  // Stop images go in although the flag starts false; they follow the flag from the first
  // resetPlayButtons or setToZero on.
  setButtonImages(true);
  m_playButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { onPlayButton(); });
  addSubview(m_playButton);

  auto* separator = new ui::View;
  separator->setFrame(QRectF(sliderWidth + 18, 0, 0.5, h));
  separator->setBackgroundColor(style::kSeparator);
  addSubview(separator);
  auto* top = new ui::View;
  top->setFrame(QRectF(0, 0, frame.width(), 0.5));
  top->setBackgroundColor(style::kSeparator);
  addSubview(top);
}

void ZQListenerGroupPlayBar::setButtonImages(bool stop) {
  const QString base = stop ? QStringLiteral("LG_stop_icon") : QStringLiteral("LG_play_icon");
  m_playButton->setImage(ui::ImageStore::named(base), ui::StateNormal);
  m_playButton->setImage(ui::ImageStore::named(base + QStringLiteral("_hover")), ui::StateHighlighted);
}

void ZQListenerGroupPlayBar::resetPlayButtons() { setButtonImages(m_isPlaying); }

void ZQListenerGroupPlayBar::setToZero() {
  m_progressSlider->setProgressValue(0);
  // The flag has to fall before resetPlayButtons, which picks the images from it.
  m_isPlaying = false;
  resetPlayButtons();
}

void ZQListenerGroupPlayBar::onPlayButton() {
  m_isPlaying = !m_isPlaying;
  resetPlayButtons();
  // The delegate comes last because it chooses between play and pause by reading isPlaying.
  if (auto* d = m_delegate.get()) d->listenerGroupAudioPlayOrPause(this);
}

void ZQListenerGroupPlayBar::onSliderTouchDown() {
  if (auto* d = m_delegate.get()) d->listenerGroupAudioPlayTouchDownSlider(this);
}

void ZQListenerGroupPlayBar::onSliderTouchUpInside() {
  if (auto* d = m_delegate.get()) d->listenerGroupAudioToggleToPlayTime(this);
}

}  // namespace zq
