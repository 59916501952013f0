/*
 * Lays out the player's top bar from the edges inward: the back button on the left, more and then
 * share on the right, the title in the space between, and the subtitle beneath it. Each control is
 * pinned to ones made earlier, so the order of creation matters. The constructor also decides
 * once, from system version and screen size, whether the title may take two lines, and setupTitle
 * follows that decision for each text.
 */
#include "player/ui/ZQPlayNaviBar.h"

#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQPlayerArt.h"
#include "player/ui/ZQPlayerStyle.h"
#include "widgets/ui/segments/ZQScrollTitle.h"

namespace zq {

namespace {

// With these sizes the title fills 0 to 44 from the top, level with the buttons, and the subtitle
// 44 to 62. A bar 44 high therefore needs 18 free points below it.
constexpr double kButtonSide = 44;
constexpr double kTitleHeight = 44;
constexpr double kSubtitleHeight = 18;
constexpr double kTitleFont = style::kTitle2FontSize;
constexpr double kSubtitleFont = style::kSubheadFontSize;
constexpr float kSubtitleGap = 40;
constexpr float kSubtitleSpeed = 30;

ui::Image playNaviBarNamed(const char* name) { return ui::ImageStore::named(QString::fromLatin1(name)); }

// Makes a button with its images but no parent, size or position; the caller must add it to the
// bar before activating constraints against the bar's anchors. Without a disabled image, only the
// normal one is set.
ui::Button* barButton(const char* normal, const char* disabled = nullptr) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setImage(playNaviBarNamed(normal), ui::StateNormal);
  if (disabled) button->setImage(playNaviBarNamed(disabled), ui::StateDisabled);
  button->setTranslatesAutoresizingMaskIntoConstraints(false);
  return button;
}

}  // namespace

ZQPlayNaviBar::ZQPlayNaviBar(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerPlayerArt();
  using ui::LayoutConstraint;

  m_backButton = barButton("player_sliding_down");
  ui::NavigationController::markBackControl(m_backButton);
  addSubview(m_backButton);
  LayoutConstraint::activate({m_backButton->leftAnchor().constraintEqualTo(leftAnchor()),
                              m_backButton->topAnchor().constraintEqualTo(topAnchor()),
                              m_backButton->widthAnchor().constraintEqualToConstant(kButtonSide),
                              m_backButton->heightAnchor().constraintEqualToConstant(kButtonSide)});

  // Created before share, which is pinned to its left edge, and also used as the right-hand
  // reference for the subtitle.
  m_more = barButton("top_more", "top_more_lose");
  addSubview(m_more);
  LayoutConstraint::activate({m_more->rightAnchor().constraintEqualTo(rightAnchor()),
                              m_more->topAnchor().constraintEqualTo(topAnchor()),
                              m_more->widthAnchor().constraintEqualToConstant(kButtonSide),
                              m_more->heightAnchor().constraintEqualToConstant(kButtonSide)});

  m_share = barButton("player_share", "player_share_disable");
  addSubview(m_share);
  // Share sits 2 points left of more. In a bar 375 wide, more covers 331 to 375 and share 285 to
  // 329.
  LayoutConstraint::activate({m_share->rightAnchor().constraintEqualTo(m_more->leftAnchor(), -2),
                              m_share->topAnchor().constraintEqualTo(topAnchor()),
                              m_share->widthAnchor().constraintEqualToConstant(kButtonSide),
                              m_share->heightAnchor().constraintEqualToConstant(kButtonSide)});

  m_titleLabel = new ui::Label;
  m_titleLabel->setTextColor(style::kWhite);
  m_titleLabel->setFont(ui::TextMetrics::shared().font(kTitleFont));
  m_titleLabel->setLineBreakMode(ui::LineBreakMode::CharWrap);
  // A line count of 0 means no fixed limit. It has to be set before the checks below, which read
  // it back to decide on the two-line title.
  if (Device::systemVersionAtLeast(QStringLiteral("7.0"))) m_titleLabel->setNumberOfLines(0);
  // On these screens m_twoLineTitle stays false even if the line count is 0, so setupTitle hands
  // over plain text.
  if (currentResolution() <= ZQDeviceResolution1136) {
    // Small screens cut a long name short instead of breaking it over two lines.
    m_titleLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  } else if (m_titleLabel->numberOfLines() == 0) {
    // Larger ones give a long name a second line within the title's height; a name that
    // needs more ends with "…" on it rather than losing its rest unmarked.
    m_twoLineTitle = true;
    m_titleLabel->setLineBreakMode(ui::LineBreakMode::TruncateTail);
  }
  if (!Device::systemVersionAtLeast(QStringLiteral("7.0"))) m_titleLabel->setBackgroundColor(style::kClear);
  m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_titleLabel);
  // The title takes what the buttons leave: in a bar 375 wide it runs from 44 to 281, which is 237
  // points. Its fixed height is what limits the number of lines that can show.
  LayoutConstraint::activate({m_titleLabel->topAnchor().constraintEqualTo(topAnchor()),
                              m_titleLabel->leftAnchor().constraintEqualTo(m_backButton->rightAnchor()),
                              m_titleLabel->rightAnchor().constraintEqualTo(m_share->leftAnchor(), -4),
                              m_titleLabel->heightAnchor().constraintEqualToConstant(kTitleHeight)});

  // The subtitle reaches under share and more, since it is pinned to the right edge of more and
  // not to the title's. In a bar 375 wide it runs from 44 to 363, 82 points wider than the title.
  m_subTitleLabel = new ZQScrollTitle;
  m_subTitleLabel->setTextColor(style::player::kNaviSubtitle);
  m_subTitleLabel->setFont(ui::TextMetrics::shared().font(kSubtitleFont));
  m_subTitleLabel->setLabelSpace(kSubtitleGap);
  m_subTitleLabel->setScrollSpeed(kSubtitleSpeed);
  m_subTitleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_subTitleLabel);
  // The subtitle hangs below the bar's own height; the bar does not clip it.
  LayoutConstraint::activate({m_subTitleLabel->topAnchor().constraintEqualTo(m_titleLabel->bottomAnchor()),
                              m_subTitleLabel->leftAnchor().constraintEqualTo(m_titleLabel->leftAnchor()),
                              m_subTitleLabel->rightAnchor().constraintEqualTo(m_more->rightAnchor(), -12),
                              m_subTitleLabel->heightAnchor().constraintEqualToConstant(kSubtitleHeight)});
}

// Takes one of two paths by the flag fixed in the constructor, so a title set later is treated
// like the first one.
void ZQPlayNaviBar::setupTitle(const QString& title) {
  if (!m_twoLineTitle) {
    m_titleLabel->setText(title);
    return;
  }
  // The font's own line height would let only one line into the title's height: the two
  // lines stand at half of it each.
  ui::TextAttributes attributes;
  // Half of 44 caps each line at 22 points, so two lines fill the title exactly and a third would
  // need 66. Changing kTitleHeight moves this cap with it. The break mode repeats the label's own,
  // so the paragraph style agrees with it.
  attributes.paragraph = ui::ParagraphStyle{.maximumLineHeight = kTitleHeight / 2,
                                            .lineBreakMode = ui::LineBreakMode::TruncateTail};
  m_titleLabel->setAttributedText(ui::AttributedString(title, attributes));
}

void ZQPlayNaviBar::setupSubtitle(const QString& subtitle) { m_subTitleLabel->setText(subtitle); }

}  // namespace zq
