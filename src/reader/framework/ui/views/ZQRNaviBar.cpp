/*
 * Lays out the reader's top bar with constraints and forwards button taps to replaceable commands.
 * The constructor builds the controls and constraints once; colours, font and day or night
 * pictures arrive later through `setupAppearance`, which can be called again when the look
 * changes. The now-playing item takes two independent calls: `addPlayintBarItem` places it, and
 * `hidePlayingBarItem` makes room by changing the title's width. That second call depends on the
 * stored flag and the width constraint staying in step.
 */
#include "reader/framework/ui/views/ZQRNaviBar.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "reader/framework/appearance/ZQRScreenClass.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/ui/ZQReaderArt.h"

#include <QPointer>

namespace zq {

namespace {
// In a bar 64 high the centre is at 32, so the content centres at 42, the middle of the range 20
// to 64.
constexpr double kZQRNaviBarContentDrop = 10;  // below the bar's vertical centre
constexpr double kZQRNaviBarButtonWidth = 44;
constexpr double kZQRNaviBarButtonHeight = 48;
constexpr double kZQRNaviBarBackLeft = 8;
constexpr double kZQRNaviBarTitleHeight = 16;
constexpr double kZQRNaviBarTitleNarrowing = 20;  // while the now-playing item shows

// Gives a button its size and vertical place; the caller pins it horizontally. Callers add the
// button to the bar first, so that the vertical constraint links a view with its own superview.
void zqrNaviBarPlaceButton(ui::View* button, ui::View* bar) {
  button->setTranslatesAutoresizingMaskIntoConstraints(false);
  button->widthAnchor().constraintEqualToConstant(kZQRNaviBarButtonWidth)->setActive(true);
  button->heightAnchor().constraintEqualToConstant(kZQRNaviBarButtonHeight)->setActive(true);
  button->centerYAnchor().constraintEqualTo(bar->centerYAnchor(), kZQRNaviBarContentDrop)->setActive(true);
}
}  // namespace

ZQRNaviBar::ZQRNaviBar(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerReaderArt();
  createContentView();
  // Matches the full title width set in `createContentView`; the first `hidePlayingBarItem(false)`
  // relies on this to narrow the title once.
  m_playingButtonHidden = true;
}

QSizeF ZQRNaviBar::intrinsicContentSize() const { return {Device::profile().width, kHeight}; }

void ZQRNaviBar::createContentView() {
  const bool large = zqrScreenClass() == ZQRScreenClass::Large;

  m_backButton = new ui::Button(ui::Button::Type::Custom);
  m_backButton->setImage(ui::ImageStore::named(QStringLiteral("back_icon")), ui::StateNormal);
  m_backButton->setImage(ui::ImageStore::named(QStringLiteral("back_click")), ui::StateHighlighted);
  // The negative left inset shifts the picture towards the bar's edge without moving the button's
  // 44-point touch area.
  m_backButton->setImageEdgeInsets(ui::EdgeInsets{8, -22, 8, 0});
  m_backButton->setAccessibilityLabel(QStringLiteral("返回"));
  ui::NavigationController::markBackControl(m_backButton);
  addSubview(m_backButton);
  zqrNaviBarPlaceButton(m_backButton, this);
  m_backButton->leftAnchor().constraintEqualTo(leftAnchor(), kZQRNaviBarBackLeft)->setActive(true);

  m_titleLabel = new ui::Label;
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_titleLabel);
  // Kept as a member because `hidePlayingBarItem` later changes its constant; the other
  // constraints stay as built.
  m_titleWidthConstraint = m_titleLabel->widthAnchor().constraintEqualToConstant(large ? 195 : 185);
  m_titleWidthConstraint->setActive(true);
  m_titleLabel->heightAnchor().constraintEqualToConstant(kZQRNaviBarTitleHeight)->setActive(true);
  m_titleLabel->centerXAnchor().constraintEqualTo(centerXAnchor())->setActive(true);
  m_titleLabel->centerYAnchor().constraintEqualTo(centerYAnchor(), kZQRNaviBarContentDrop)->setActive(true);

  // The button has no picture until `setupAppearance` chooses the day or night one.
  m_moreButton = new ui::Button(ui::Button::Type::Custom);
  m_moreButton->setAccessibilityLabel(QStringLiteral("更多"));
  addSubview(m_moreButton);
  zqrNaviBarPlaceButton(m_moreButton, this);
  m_moreButton->rightAnchor().constraintEqualTo(rightAnchor(), large ? -8 : 0)->setActive(true);

  // The handlers hold a guarded pointer that turns null when the bar is destroyed. They look up
  // the command at tap time, so a command set or replaced after construction takes effect without
  // wiring the buttons again.
  QPointer<ZQRNaviBar> self(this);
  m_backButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->m_didClickedBackCommand) self->m_didClickedBackCommand->execute();
  });
  m_moreButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self && self->m_didClickeMoreCommand) self->m_didClickeMoreCommand->execute();
  });
}

void ZQRNaviBar::setupAppearance() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  setBackgroundColor(look.readNaviBGColor());
  const ZQRStyle style = look.readNaviBarItem();
  m_titleLabel->setTextColor(style.fColor);
  // A style without a font leaves the label's current font in place.
  if (style.font) m_titleLabel->setFont(*style.font);
  m_titleLabel->setText(m_titleLabel->text());
  const bool night = look.visibleMode() == 1;
  m_moreButton->setImage(ui::ImageStore::named(night ? QStringLiteral("more-dot-night") : QStringLiteral("more-dot-day")),
                         ui::StateNormal);
  // Replaces just the normal picture; the highlighted one from `createContentView` serves both
  // modes.
  m_backButton->setImage(ui::ImageStore::named(night ? QStringLiteral("back-gray") : QStringLiteral("back_icon")),
                         ui::StateNormal);
}

// A null item is ignored. The title width and the hidden flag are untouched here, so the host also
// calls `hidePlayingBarItem(false)` to narrow the title.
void ZQRNaviBar::addPlayintBarItem(ui::View* item) {
  if (!item) return;
  addSubview(item);
  item->setTranslatesAutoresizingMaskIntoConstraints(false);
  item->widthAnchor().constraintEqualToConstant(kZQRNaviBarButtonWidth)->setActive(true);
  item->heightAnchor().constraintEqualToConstant(kZQRNaviBarButtonHeight)->setActive(true);
  // Tied to the more button rather than the bar, so the item follows that button if its position
  // changes.
  item->centerYAnchor().constraintEqualTo(m_moreButton->centerYAnchor())->setActive(true);
  const double overlap = zqrScreenClass() == ZQRScreenClass::Small ? 5 : 0;
  item->rightAnchor().constraintEqualTo(m_moreButton->leftAnchor(), overlap)->setActive(true);
}

// Applies the narrowing on a change of state, not on each call. From 185, showing gives 165,
// showing again keeps 165, and hiding returns to 185. The width is worked out from the present
// constant, so a different base width is kept too.
void ZQRNaviBar::hidePlayingBarItem(bool hide) {
  double w = m_titleWidthConstraint->constant();
  if (!hide && m_playingButtonHidden)
    w -= kZQRNaviBarTitleNarrowing;
  else if (hide && !m_playingButtonHidden)
    w += kZQRNaviBarTitleNarrowing;
  // Must follow the comparisons above, which need the previous state.
  m_playingButtonHidden = hide;
  m_titleWidthConstraint->setConstant(w);
}

}  // namespace zq
