/*
 * Builds the panel once in the constructor and afterwards only changes button faces and the
 * slider's value. Controls are created in the order their constraints need: the wrapper before its
 * row buttons, the play-mode button before the three that copy its size, and the slider before the
 * volume buttons beside it. Taps and slider events all pass through three small handlers, which
 * hand them to the delegate and keep no state of their own.
 */
#include "player/ui/ZQPlayMoreView.h"

#include "base/ViewLayout.h"
#include "models/ZQEntityType.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlayerArt.h"
#include "player/ui/ZQPlayerStyle.h"
#include "widgets/ui/controls/ZQAlignHorizontalButton.h"

namespace zq {

namespace {

// The button row spans 19 to 97 from the top, and the slider takes the 40 points that end 8 above
// the bottom. The two rows therefore stay apart only in a panel at least 97 + 48 = 145 high.
constexpr double kRowTop = 19;
constexpr double kPlayMoreViewRowHeight = 78;
constexpr double kPlayMoreViewRowButtonWidth = 60;
constexpr double kRowSideOffset = 18;
constexpr double kIconTitleSpace = 9;
constexpr double kPlayMoreViewSliderHeight = 40;
// Each side must leave room for a volume button, so this inset has to grow along with
// kVolumeButtonSide.
constexpr double kSliderInset = 50;
constexpr double kSliderBottom = 8;
constexpr double kVolumeButtonSide = 40;


ui::Image playMoreViewNamed(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }

}  // namespace

ZQPlayMoreView::ZQPlayMoreView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerPlayerArt();
  using ui::LayoutConstraint;
  setBackgroundColor(style::kWhite);

  // The wrapper has a fixed height and the panel's full width, which lets the row be spaced on its
  // own, apart from the volume controls below.
  m_topWrapper = new ui::View;
  m_topWrapper->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_topWrapper);
  LayoutConstraint::activate({m_topWrapper->topAnchor().constraintEqualTo(topAnchor(), kRowTop),
                              m_topWrapper->leftAnchor().constraintEqualTo(leftAnchor()),
                              m_topWrapper->rightAnchor().constraintEqualTo(rightAnchor()),
                              m_topWrapper->heightAnchor().constraintEqualToConstant(kPlayMoreViewRowHeight)});

  // Makes one button of the top row, without any position or size; the caller adds those
  // constraints. A null icon or an empty title is skipped, which lets the play-mode button start
  // bare and get its face from setupPlayModeButtonWithState.
  const auto rowButton = [this](int tag, const char* icon, const QString& title) {
    auto* button = new ZQAlignHorizontalButton(ui::Button::Type::Custom);
    button->setTag(tag);
    if (icon) button->setImage(playMoreViewNamed(icon), ui::StateNormal);
    if (!title.isEmpty()) button->setTitle(title, ui::StateNormal);
    button->setTitleColor(style::player::kMoreTitle, ui::StateNormal);
    button->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
    button->setInnerSpace(kIconTitleSpace);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_topWrapper->addSubview(button);
    return button;
  };
  m_playModeButton = rowButton(PlayModeTag, nullptr, QString());
  m_announcerButton = rowButton(AnnouncerTag, "player_popup_announcer", QStringLiteral("主播主页"));
  m_correctWrongButton = rowButton(CorrectWrongTag, "player_popup_correct_error", QStringLiteral("内容纠错"));
  m_detailButton = rowButton(DetailTag, "player_popup_detail", QStringLiteral("书籍详情"));
  LayoutConstraint::activate({m_playModeButton->widthAnchor().constraintEqualToConstant(kPlayMoreViewRowButtonWidth),
                              m_playModeButton->heightAnchor().constraintEqualTo(m_topWrapper->heightAnchor()),
                              m_playModeButton->topAnchor().constraintEqualTo(m_topWrapper->topAnchor())});
  // Needs m_playModeButton to exist, since the method writes to it unchecked. State 0 gives the
  // panel a valid face before its owner reports the real mode.
  setupPlayModeButtonWithState(0);
  // The other three copy top, width and height from the play-mode button, so a change to its
  // constraints resizes the whole row.
  for (ui::View* other : {static_cast<ui::View*>(m_announcerButton), static_cast<ui::View*>(m_correctWrongButton),
                          static_cast<ui::View*>(m_detailButton)}) {
    LayoutConstraint::activate({other->topAnchor().constraintEqualTo(m_playModeButton->topAnchor()),
                                other->widthAnchor().constraintEqualTo(m_playModeButton->widthAnchor()),
                                other->heightAnchor().constraintEqualTo(m_playModeButton->heightAnchor())});
  }
  // The constraints so far fix no horizontal position; this call supplies it for all four buttons,
  // and a button left out of the list would have none.
  zq_distributeSpacingHorizontallyWith(
      m_topWrapper, {m_playModeButton, m_announcerButton, m_correctWrongButton, m_detailButton}, kRowSideOffset);

  m_volumeSlider = new ui::Slider;
  // Only the height matters here; the width of 0 is replaced once the left and right constraints
  // below are laid out.
  m_volumeSlider->setFrame(QRectF(0, 0, 0, kPlayMoreViewSliderHeight));
  m_volumeSlider->setThumbImage(playMoreViewNamed("volume_slider_thumb"), ui::StateNormal);
  m_volumeSlider->setMinimumTrackTintColor(style::kThemeGreen);
  m_volumeSlider->setMaximumTrackTintColor(style::player::kVolumeOff);
  m_volumeSlider->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_volumeSlider);
  LayoutConstraint::activate({m_volumeSlider->leftAnchor().constraintEqualTo(leftAnchor(), kSliderInset),
                              m_volumeSlider->rightAnchor().constraintEqualTo(rightAnchor(), -kSliderInset),
                              m_volumeSlider->heightAnchor().constraintEqualToConstant(kPlayMoreViewSliderHeight),
                              m_volumeSlider->bottomAnchor().constraintEqualTo(bottomAnchor(), -kSliderBottom)});

  // Makes a square volume button centred on the slider's height. It reads m_volumeSlider, so the
  // slider must be created first; the caller still has to pin the button's left or right edge.
  const auto volumeButton = [this](int tag, const char* icon) {
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setTag(tag);
    button->setImage(playMoreViewNamed(icon), ui::StateNormal);
    button->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(button);
    ui::LayoutConstraint::activate({button->widthAnchor().constraintEqualToConstant(kVolumeButtonSide),
                                    button->heightAnchor().constraintEqualToConstant(kVolumeButtonSide),
                                    button->centerYAnchor().constraintEqualTo(m_volumeSlider->centerYAnchor())});
    return button;
  };
  m_volumeDown = volumeButton(VolumeDownTag, "player_popup_volumedown");
  m_volumeDown->rightAnchor().constraintEqualTo(m_volumeSlider->leftAnchor(), 2)->setActive(true);
  m_volumeUp = volumeButton(VolumeUpTag, "player_popup_volumeup");
  // The button starts 2 points past the slider's end. In a panel 375 wide the slider ends at 325
  // and the button covers 327 to 367, leaving 8 points to the edge.
  m_volumeUp->leftAnchor().constraintEqualTo(m_volumeSlider->rightAnchor(), 2)->setActive(true);

  // Touch-down and touch-up-inside are registered apart because the callback receives only the
  // control; each lambda supplies the event that the delegate is to see.
  m_volumeSlider->addTarget(this, ui::TouchDown,
                            [this](ui::Control* c) { onSliderEvent(static_cast<ui::Slider*>(c), ui::TouchDown); });
  m_volumeSlider->addTarget(this, ui::TouchUpInside,
                            [this](ui::Control* c) { onSliderEvent(static_cast<ui::Slider*>(c), ui::TouchUpInside); });
  m_volumeSlider->addTarget(this, ui::ValueChanged,
                            [this](ui::Control* c) { onSliderValueChanged(static_cast<ui::Slider*>(c)); });
  // The casts give the list a single element type, which a braced list in a range-for requires; it
  // mixes two button classes. Every button shares one handler, so the tag set at creation is what
  // tells them apart.
  for (ui::Button* button : {static_cast<ui::Button*>(m_playModeButton), static_cast<ui::Button*>(m_announcerButton),
                             static_cast<ui::Button*>(m_correctWrongButton), static_cast<ui::Button*>(m_detailButton),
                             m_volumeUp, m_volumeDown})
    button->addTarget(this, ui::TouchUpInside, [this](ui::Control* c) { onButtonClicked(static_cast<ui::Button*>(c)); });
}

void ZQPlayMoreView::setupPlayModeButtonWithState(qint64 state) {
  const char* icon = nullptr;
  QString title;
  if (state == 0) {
    icon = "player_popup_mode_cycle";
    title = QStringLiteral("顺序播放");
  } else if (state == 1) {
    icon = "player_popup_mode_one";
    title = QStringLiteral("单集循环");
  } else {
    // Leaving here keeps the old icon and title together, and a null icon never reaches the image
    // lookup.
    return;
  }
  m_playModeButton->setImage(playMoreViewNamed(icon), ui::StateNormal);
  m_playModeButton->setTitle(title, ui::StateNormal);
}

// The constructor has already given the button its book title, so that text stands until a
// programme is reported here.
void ZQPlayMoreView::setupDetailButtonWithEntityType(qint64 entityType) {
  if (entityType == ZQPlayerEntityBook)
    m_detailButton->setTitle(QStringLiteral("书籍详情"), ui::StateNormal);
  else if (entityType == ZQPlayerEntityProgramme)
    m_detailButton->setTitle(QStringLiteral("节目详情"), ui::StateNormal);
}

// The constructor sets no range on the slider, so the volume is taken on the slider's default one.
void ZQPlayMoreView::setupVolume(float volume) { m_volumeSlider->setValue(volume, true); }

void ZQPlayMoreView::onButtonClicked(ui::Button* button) {
  // The delegate is read once and tested, so a tap with no delegate set, or after its owner has
  // gone, is dropped. The view passes itself along, which lets one receiver serve several panels.
  if (auto* d = delegate()) d->didClickedButtonInMoreView(this, button);
}

void ZQPlayMoreView::onSliderEvent(ui::Slider* slider, ui::ControlEvents event) {
  if (auto* d = delegate()) d->sliderEventsInMoreView(this, slider, event);
}

void ZQPlayMoreView::onSliderValueChanged(ui::Slider* slider) {
  // Runs for each change during a drag, so work done by the receiver here is repeated many times
  // per gesture.
  if (auto* d = delegate()) d->sliderValueChangedInMoreView(this, slider);
}

}  // namespace zq
