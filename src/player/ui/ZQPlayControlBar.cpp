/*
 * Builds the main player bar from constraints and turns touches into delegate calls. The slider
 * and both times sit in a clipped row at the top, the five buttons in a strip near the bottom.
 * Drags and progress updates meet in one shared value, the pending drag result: slider movement
 * sets it, and progress updates are checked against it before they reach the base class. The play
 * button's hidden flag serves as the loading state, and button taps are told apart by tag in a
 * single handler.
 */
#include "player/ui/ZQPlayControlBar.h"

#include "base/DeviceAddition.h"
#include "base/ViewLayout.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQLoadingPlayButton.h"
#include "player/ui/ZQPlayerArt.h"
#include "player/ui/ZQPlayerStyle.h"
#include "player/ui/ZQSlider.h"
#include "widgets/ui/ZQAppStyle.h"

#include <cmath>

namespace zq {

namespace {

constexpr double kSliderLeft = 40;
constexpr double kSliderRight = 45;
constexpr double kSliderHeight = 38;
constexpr double kThumbDrop = 1;  // the thumb lies a point lower than the slider
constexpr double kTimeFont = style::kMiniFontSize;
constexpr double kTimeFontTracking = style::kSubheadFontSize;
constexpr double kTimeHeight = 15;
// With the slider starting 40 points in, the elapsed label is 40 + 10 = 50 points wide; the
// remaining label at the other end is 45 + 10 = 55.
constexpr double kTimeInset = 10;  // how far each time label reaches over the slider's end
constexpr double kStripHeight = 66;
constexpr double kStripBottom = 24;
constexpr double kSmallStripHeight = 55;  // screen class 2
constexpr double kSmallStripBottom = 12;
constexpr double kSmallButton = 40;
constexpr double kStripSideOffset = 20;

ui::Image named(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }

ui::Label* timeLabel(const QString& text) {
  auto* label = new ui::Label(text);
  label->setFont(ui::TextMetrics::shared().font(kTimeFont));
  label->setTextColor(style::player::kTime);
  label->setTextAlignment(ui::TextAlignment::Center);
  label->setLineBreakMode(ui::LineBreakMode::Clip);
  label->setTranslatesAutoresizingMaskIntoConstraints(false);
  if (!Device::systemVersionAtLeast(QStringLiteral("7.0"))) label->setBackgroundColor(style::kClear);
  return label;
}

// Only the highlighted name may be null, which leaves that state without a picture of its own; the
// normal and disabled names are used unchecked.
ui::Button* smallButton(int tag, const char* normal, const char* highlighted, const char* disabled) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setTag(tag);
  button->setImage(named(normal), ui::StateNormal);
  if (highlighted) button->setImage(named(highlighted), ui::StateHighlighted);
  button->setImage(named(disabled), ui::StateDisabled);
  button->setTranslatesAutoresizingMaskIntoConstraints(false);
  return button;
}

// The band of the slider and its two times, as high as the slider and the thumb's drop below
// it. It clips to its bounds, which nothing in it reaches past: what changes there while a
// track plays (a time, the thumb) is drawn again within the band alone.
class ProgressRow : public ui::View {
 public:
  ProgressRow() { setClipsToBounds(true); }
  void layoutSubviews() override {
    // The base layout goes first because the label is centred from the slider's frame.
    ui::View::layoutSubviews();
    // The elapsed time sits centred between the band's edge and the slider's track start.
    if (!slider || !elapsed) return;
    const QRectF track = slider->frame();
    // With the slider's left edge at 40 this gives (40 + 14) / 2 = 27, where the constraints alone
    // would centre the 50-point label at 25. Truncating keeps the centre on a whole point.
    elapsed->setCenter(QPointF(std::trunc((track.left() + 14) / 2), track.center().y()));
  }
  ZQSlider* slider = nullptr;
  ui::Label* elapsed = nullptr;
};

}  // namespace

ZQPlayControlBar::ZQPlayControlBar(const QRectF& frame, QObject* parent) : ZQPlayControlBaseBar(frame, parent) {
  // The pictures below are looked up by name, so the art is registered before any view is made.
  registerPlayerArt();
  using ui::LayoutConstraint;

  auto* row = new ProgressRow;
  row->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(row);
  // The row is 38 + 1 = 39 points high, leaving room for the thumb's drop inside the clipped area.
  LayoutConstraint::activate({row->leftAnchor().constraintEqualTo(leftAnchor()),
                              row->rightAnchor().constraintEqualTo(rightAnchor()),
                              row->topAnchor().constraintEqualTo(topAnchor()),
                              row->heightAnchor().constraintEqualToConstant(kSliderHeight + kThumbDrop)});

  // The slider.
  m_slider = new ZQSlider(QRectF(0, 0, 0, kSliderHeight));
  m_slider->setTrackBufferedColor(style::player::kTrackBuffered);
  m_slider->setTrackBackgroundColor(style::player::kTrackBackground);
  m_slider->setTrackProgressColor(style::kOrange);
  m_slider->setThumbImage(named("slider_thumb"));
  m_slider->setSliderTrackHeight(2);
  m_slider->setTouchChangeValueEnable(true);
  m_slider->setTranslatesAutoresizingMaskIntoConstraints(false);
  row->addSubview(m_slider);
  // The row's layout does nothing until it has both this pointer and the label's.
  row->slider = m_slider;
  LayoutConstraint::activate({m_slider->leftAnchor().constraintEqualTo(row->leftAnchor(), kSliderLeft),
                              m_slider->rightAnchor().constraintEqualTo(row->rightAnchor(), -kSliderRight),
                              m_slider->topAnchor().constraintEqualTo(row->topAnchor()),
                              m_slider->heightAnchor().constraintEqualToConstant(kSliderHeight)});
  m_slider->addTarget(this, ui::TouchDown, [this](ui::Control*) { onSliderTouchDown(); });
  // Lifting outside the slider counts as well, since a finger often drifts off it during a drag;
  // the time's font is put back there.
  m_slider->addTarget(this, ui::TouchUpInside | ui::TouchUpOutside,
                      [this](ui::Control*) { onSliderTouchUpInsideAndOutside(); });
  m_slider->addTarget(this, ui::ValueChanged, [this](ui::Control*) { onSliderValueChanged(); });

  // The times on either side of it.
  m_elapsedTimeLabel = timeLabel(QStringLiteral("00:00"));
  row->addSubview(m_elapsedTimeLabel);
  row->elapsed = m_elapsedTimeLabel;
  LayoutConstraint::activate({m_elapsedTimeLabel->heightAnchor().constraintEqualToConstant(kTimeHeight),
                              m_elapsedTimeLabel->centerYAnchor().constraintEqualTo(m_slider->centerYAnchor()),
                              m_elapsedTimeLabel->leftAnchor().constraintEqualTo(row->leftAnchor()),
                              m_elapsedTimeLabel->rightAnchor().constraintEqualTo(m_slider->leftAnchor(), kTimeInset)});
  m_remainTimeLabel = timeLabel(QStringLiteral("-00:00"));
  row->addSubview(m_remainTimeLabel);
  // Mirrors the elapsed label at the right end, but sits one point above the slider's centre line.
  LayoutConstraint::activate({m_remainTimeLabel->heightAnchor().constraintEqualToConstant(kTimeHeight),
                              m_remainTimeLabel->centerYAnchor().constraintEqualTo(m_slider->centerYAnchor(), -1),
                              m_remainTimeLabel->leftAnchor().constraintEqualTo(m_slider->rightAnchor(), -kTimeInset),
                              m_remainTimeLabel->rightAnchor().constraintEqualTo(row->rightAnchor())});

  // The button strip.
  const bool small = currentResolution() == ZQDeviceResolution960;
  // The small screen class gets a strip 55 points high, 12 above the bar's bottom edge, in place
  // of 66 and 24. The play button is a square of the same height.
  const double stripHeight = small ? kSmallStripHeight : kStripHeight;
  m_buttonStrip = new ui::View;
  m_buttonStrip->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_buttonStrip);
  // The bottom offset is negative because the strip's edge lies above the bar's.
  LayoutConstraint::activate(
      {m_buttonStrip->leftAnchor().constraintEqualTo(leftAnchor()),
       m_buttonStrip->rightAnchor().constraintEqualTo(rightAnchor()),
       m_buttonStrip->bottomAnchor().constraintEqualTo(bottomAnchor(), -(small ? kSmallStripBottom : kStripBottom)),
       m_buttonStrip->heightAnchor().constraintEqualToConstant(stripHeight)});

  m_playButton = new ui::Button(ui::Button::Type::Custom);
  m_playButton->setTag(PlayTag);
  m_playButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_buttonStrip->addSubview(m_playButton);
  // Nothing here fixes the horizontal place; that is left to the distribution call below, which
  // takes all five buttons.
  LayoutConstraint::activate({m_playButton->widthAnchor().constraintEqualToConstant(stripHeight),
                              m_playButton->heightAnchor().constraintEqualToConstant(stripHeight),
                              m_playButton->centerYAnchor().constraintEqualTo(m_buttonStrip->centerYAnchor())});
  // Gives the new button its play pictures. It has to follow the button's creation, as the method
  // uses the pointer unchecked.
  changePlayButtonState(0);

  m_loadingButton = new ZQLoadingPlayButton(QRectF(0, 0, stripHeight, stripHeight));
  m_loadingButton->setHidden(true);
  // While a track loads the spinner stands in for the play button, its face a stop: a tap
  // on it is the play button's tap, which ends the load.
  auto* stopTap = new ui::TapGestureRecognizer;
  stopTap->addTarget([this](ui::GestureRecognizer*) { onButtonClicked(m_playButton); });
  m_loadingButton->addGestureRecognizer(stopTap);
  m_loadingButton->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_buttonStrip->addSubview(m_loadingButton);
  // Tied to the play button's edges and size, the spinner covers the same spot wherever the strip
  // places that button.
  LayoutConstraint::activate({m_loadingButton->leftAnchor().constraintEqualTo(m_playButton->leftAnchor()),
                              m_loadingButton->topAnchor().constraintEqualTo(m_playButton->topAnchor()),
                              m_loadingButton->widthAnchor().constraintEqualTo(m_playButton->widthAnchor()),
                              m_loadingButton->heightAnchor().constraintEqualTo(m_playButton->heightAnchor())});

  m_prevButton = smallButton(PrevTag, "player_previous_icon", "player_previous_click_icon", "player_previous_lose_icon");
  m_nextButton = smallButton(NextTag, "player_next_icon", "player_next_click_icon", "player_next_lose_icon");
  m_seekBackwardButton = smallButton(SeekBackwardTag, "player_seek_backward", nullptr, "player_seek_backward_disable");
  m_seekForwardButton = smallButton(SeekForwardTag, "player_seek_forward", nullptr, "player_seek_forward_disable");
  for (ui::Button* button : {m_prevButton, m_nextButton, m_seekBackwardButton, m_seekForwardButton}) {
    m_buttonStrip->addSubview(button);
    LayoutConstraint::activate({button->widthAnchor().constraintEqualToConstant(kSmallButton),
                                button->heightAnchor().constraintEqualToConstant(kSmallButton),
                                button->centerYAnchor().constraintEqualTo(m_playButton->centerYAnchor())});
  }
  // This list sets the order from left to right, which is not the order of the tag numbers.
  zq_distributeSpacingHorizontallyWith(
      m_buttonStrip, {m_seekBackwardButton, m_prevButton, m_playButton, m_nextButton, m_seekForwardButton},
      kStripSideOffset);
  // One handler serves all five. The cast holds because only buttons are registered with it.
  for (ui::Button* button : {m_seekBackwardButton, m_prevButton, m_playButton, m_nextButton, m_seekForwardButton})
    button->addTarget(this, ui::TouchUpInside, [this](ui::Control* sender) {
      onButtonClicked(static_cast<ui::Button*>(sender));
    });
}

void ZQPlayControlBar::changePlayButtonState(quint64 state) {
  switch (state) {
    case 0:
    case 3:
    case 7:
      m_playButton->setImage(named("player_play"), ui::StateNormal);
      m_playButton->setImage(named("player_play_high"), ui::StateHighlighted);
      break;
    case 1:
      m_playButton->setImage(named("player_pause"), ui::StateNormal);
      m_playButton->setImage(named("player_pause_high"), ui::StateHighlighted);
      break;
    default:
      break;
  }
}

// Example: a drag ending at 0.6 leaves 0.6 pending. An update of 0.31 is dropped, so the thumb
// stays; 0.6 or more is shown and sets the guard back to 0. With nothing pending, every value from
// 0 up passes and a negative one is dropped.
void ZQPlayControlBar::changeProgressValue(double value) {
  // NaN fails the comparison too, and is dropped like a stale value.
  if (!(value >= m_seekProgress)) return;
  ZQPlayControlBaseBar::changeProgressValue(value);
  m_seekProgress = 0;
}

void ZQPlayControlBar::resetPlayControlBar() {
  // Must come first: with 0.6 pending, the 0 sent next would fail the comparison and the thumb
  // would stay where it was.
  m_seekProgress = 0;
  changeProgressValue(0);
  // The buffered part has no guard and is set directly.
  changeBufferValue(0);
}

void ZQPlayControlBar::setupProgressSliderEnable(bool enable) {
  // Swaps the thumb picture and both time colours along with the enabled flag, so the row looks as
  // it behaves.
  m_slider->setThumbImage(named(enable ? "slider_thumb" : "slider_thumb-disable"));
  const QColor color = enable ? style::player::kTime : style::player::kDisabledTime;
  m_elapsedTimeLabel->setTextColor(color);
  m_remainTimeLabel->setTextColor(color);
  m_slider->setEnabled(enable);
}

void ZQPlayControlBar::startLoading() {
  // A hidden play button means loading is already shown; returning here keeps a repeated call from
  // restarting the ring at angle 0.
  if (m_playButton->isHidden()) return;
  m_playButton->setHidden(true);
  m_loadingButton->setHidden(false);
  m_loadingButton->startAnimation();
}

void ZQPlayControlBar::stopLoading() {
  // Needs no check of its own: when nothing is loading, all three steps leave things as they are.
  m_loadingButton->stopAnimation();
  m_playButton->setHidden(false);
  m_loadingButton->setHidden(true);
}

void ZQPlayControlBar::onSliderTouchDown() {
  // The elapsed time has its own font while the finger is down; the touch-up handler restores the
  // usual one.
  m_elapsedTimeLabel->setFont(ui::TextMetrics::shared().font(kTimeFontTracking));
  if (auto* d = delegate()) d->playBarSliderTouchDown(this, m_slider);
}

void ZQPlayControlBar::onSliderValueChanged() {
  // Recorded before the delegate is told, so that a progress update it makes in reply is already
  // compared with the new position.
  m_seekProgress = m_slider->progressValue();
  if (auto* d = delegate()) d->playBarSliderValueChanged(this, m_slider);
}

// The pending drag result is kept here on purpose of the guard: it must outlast the touch until
// progress catches up or it is dropped.
void ZQPlayControlBar::onSliderTouchUpInsideAndOutside() {
  m_elapsedTimeLabel->setFont(ui::TextMetrics::shared().font(kTimeFont));
  if (auto* d = delegate()) d->playBarSliderTouchUp(this, m_slider);
}

// Maps the tag to its delegate call. The spinner's tap also comes through here with the play
// button passed in, so both end in the same report. Without a delegate, or with a null button,
// nothing happens.
void ZQPlayControlBar::onButtonClicked(ui::Button* button) {
  ZQPlayControlBaseBarDelegate* d = delegate();
  if (!d || !button) return;
  switch (button->tag()) {
    case PlayTag:
      d->playBarPlayButtonClicked(this);
      break;
    case PrevTag:
      d->playBarPrevButtonClicked(this);
      break;
    case NextTag:
      d->playBarNextButtonClicked(this);
      break;
    case SeekForwardTag:
      d->playBarSeekForwardButtonClicked(this);
      break;
    case SeekBackwardTag:
      d->playBarSeekBackwardButtonClicked(this);
      break;
    default:
      break;
  }
}

}  // namespace zq
