/*
 * Builds a row of equal-width title buttons with an indicator marking the selected one, in four
 * forms that differ in colours, font, indicator and badges. The factories all go through build,
 * which applies the form's settings, measures the titles, places indicator, items and badges, and
 * ends by selecting item 0. A tap goes to the delegate and then to setSelectedIndex, which
 * restyles the buttons, moves the indicator and reports to the delegate and the tracking. Each
 * layout refits the titles so that they keep clear of a bar at the top or bottom. A second button
 * type shows a count beside its title.
 */
#include "widgets/ui/segments/ZQSegement.h"

#include <QtMath>

#include "app/ZQTools.h"
#include "base/DeviceAddition.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQWidgetStyle.h"
#include "widgets/ui/controls/ZQBadge.h"
#include "widgets/ui/segments/ZQSegmentArt.h"
#include "widgets/ui/status/AccessibilityTexts.h"

namespace zq {

namespace {

constexpr double kRowHeight = 40;
constexpr double kBadgeInset = 34;  // a badge's origin, left of its item's right edge
constexpr double kBadgeHeight = 20;
constexpr double kBadgeFontSize = style::kFootnoteFontSize;
// The smallest size a title is set in to fit beside the bar, and the step down to it.
constexpr double kMinFittedTitleSize = 10;
constexpr double kFittedTitleStep = 0.5;

}  // namespace

// ---- ZQSegmentBadgeButton ----

ZQSegmentBadgeButton::ZQSegmentBadgeButton(const QRectF& frame, QObject* parent) : ui::Button(Type::Custom, parent) {
  setFrame(frame);
  const double w = frame.width(), h = frame.height();
  const QFont font = ui::TextMetrics::shared().font(style::kBodyFontSize);
  m_myTitleLabel = new ui::Label;
  // The right-aligned title takes 60% of the width and the left-aligned count the other 40%, so
  // the two texts meet: in a button 100 wide, at x = 60.
  m_myTitleLabel->setFrame(QRectF(0, 5, 0.6 * w, h - 10));
  m_myTitleLabel->setBackgroundColor(style::kWhite);
  m_myTitleLabel->setFont(font);
  m_myTitleLabel->setTextColor(style::kTextGrey102);
  m_myTitleLabel->setTextAlignment(ui::TextAlignment::Right);
  m_myTitleLabel->setHidden(true);
  m_badgeLabel = new ui::Label;
  m_badgeLabel->setFrame(QRectF(0.6 * w, 5, 0.4 * w, h - 10));
  m_badgeLabel->setBackgroundColor(style::kWhite);
  m_badgeLabel->setFont(font);
  m_badgeLabel->setTextColor(style::kOrange);
  m_badgeLabel->setTextAlignment(ui::TextAlignment::Left);
  m_badgeLabel->setHidden(true);
  addSubview(m_myTitleLabel);
  addSubview(m_badgeLabel);
}

bool ZQSegmentBadgeButton::showsCount() const { return !m_myTitleLabel->isHidden() && !m_badgeLabel->isHidden(); }

void ZQSegmentBadgeButton::setBadgeCount(int count) {
  m_badgeCount = count;
  // Zero and negative counts bring back the button's own title, which stays hidden only if it is
  // empty.
  if (count <= 0) {
    m_myTitleLabel->setHidden(true);
    m_badgeLabel->setHidden(true);
    titleLabel()->setHidden(titleLabel()->text().isEmpty());
    return;
  }
  m_myTitleLabel->setHidden(false);
  m_badgeLabel->setHidden(false);
  titleLabel()->setHidden(true);
  bringSubviewToFront(m_myTitleLabel);
  bringSubviewToFront(m_badgeLabel);
  // A count of 9 gives "(9)" and 10 gives "(9+)", so the text is at most four characters long.
  m_badgeLabel->setText(count < 10 ? QStringLiteral("(%1)").arg(count) : QStringLiteral("(9+)"));
  m_myTitleLabel->setText(currentTitle());
}

void ZQSegmentBadgeButton::setSelected(bool selected) {
  ui::Button::setSelected(selected);
  if (!showsCount()) return;
  titleLabel()->setHidden(true);
  m_myTitleLabel->setTextColor(selected ? style::kThemeGreen : style::kTextGrey102);
}

void ZQSegmentBadgeButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  // A change of state or title colour shows the button's own title again; while the count
  // shows, the two labels stand in for it.
  if (showsCount()) titleLabel()->setHidden(true);
}

// ---- ZQSegement ----

ZQSegement::ZQSegement(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  // build overwrites these colours and the animation flag for every form; the tag and the clipping
  // stay, except that NaviBar turns clipping off.
  m_background = style::kWhite;
  m_highlightTitleColor = style::widgets::kSegmentOrange;
  m_normalTitleColor = style::kWhite;
  m_selectedAnimate = true;
  setTag(kSegementTag);
  setClipsToBounds(true);
}

ZQSegement* ZQSegement::initInstanceForNaviBarWithFrame(const QRectF& frame, const QStringList& titles) {
  return build(Form::NaviBar, frame, titles, {});
}

ZQSegement* ZQSegement::initInstanceForSegmentWithFrame(const QRectF& frame, const QStringList& titles) {
  return build(Form::Segment, frame, titles, {});
}

ZQSegement* ZQSegement::initInstanceForPersonCenterWithFrame(const QRectF& frame, const QStringList& titles,
                                                             const QSet<int>& badgeIndexes) {
  return build(Form::PersonCenter, frame, titles, badgeIndexes);
}

ZQSegement* ZQSegement::initInstanceForBookDetailWithFrame(const QRectF& frame, const QStringList& titles) {
  return build(Form::BookDetail, frame, titles, {});
}

ZQSegement* ZQSegement::segmentedWithTitles(const QStringList& titles) {
  ZQSegement* s = initInstanceForSegmentWithFrame(QRectF(0, 0, Device::profile().width, kRowHeight), titles);
  s->heightAnchor().constraintEqualToConstant(kRowHeight)->setActive(true);
  return s;
}

ZQSegement* ZQSegement::segmentedBookDetailWithTitles(const QStringList& titles) {
  ZQSegement* s = initInstanceForBookDetailWithFrame(QRectF(0, 0, Device::profile().width, kRowHeight), titles);
  s->heightAnchor().constraintEqualToConstant(kRowHeight)->setActive(true);
  return s;
}

ZQSegement* ZQSegement::build(Form form, QRectF frame, const QStringList& titles, const QSet<int>& badgeIndexes) {
  registerSegmentArt();
  // These two forms have a fixed height, set before the view is made because the indicator, item,
  // badge and hairline geometry is computed from it; NaviBar and PersonCenter keep the caller's
  // height.
  if (form == Form::Segment || form == Form::BookDetail) frame.setHeight(kRowHeight);
  auto* s = new ZQSegement(frame);
  ui::TextMetrics& metrics = ui::TextMetrics::shared();

  // 1. Titles, flags, colours, font and indicator place.
  s->m_titles = titles;
  switch (form) {
    case Form::NaviBar:
      s->setClipsToBounds(false);
      s->m_isNaviBarSegment = true;
      s->m_selectedAnimate = false;
      s->m_background = style::kClear;
      s->m_normalTitleColor = style::kWhite;
      s->m_highlightTitleColor = style::kWhite;
      s->m_titleFont = metrics.font(currentResolution() == 5 ? style::kTitle2FontSize : style::kTitleFontSize, true);
      s->m_highlightImage = ui::ImageStore::named(QStringLiteral("nav_item_highlight"))
                                .resizable(ui::EdgeInsets{0, 16, 0, 16}, ui::Image::ResizingMode::Stretch);
      s->m_alignOption = 0;
      break;
    case Form::Segment:
    case Form::PersonCenter:
      // With this flag set the indicator keeps one width for all items; without it, as in
      // PersonCenter, setSelectedIndex fits it to the width of each title.
      s->m_isNaviBarSegment = form == Form::Segment;
      s->m_selectedAnimate = false;
      s->m_background = style::kWhite;
      s->m_normalTitleColor = style::kTextGrey102;
      s->m_highlightTitleColor = style::kThemeGreen;
      s->m_titleFont = metrics.font(style::kBodyFontSize);
      s->m_highlight = style::kThemeGreen;
      s->m_alignOption = 2;
      break;
    case Form::BookDetail:
      s->m_isNaviBarSegment = true;
      s->m_selectedAnimate = true;
      s->m_background = style::kWhite;
      s->m_normalTitleColor = style::kTextGrey102;
      s->m_highlightTitleColor = style::kThemeGreen;
      s->m_titleFont = metrics.font(style::kBodyFontSize);
      s->m_highlightImage = ui::ImageStore::named(QStringLiteral("triangle_white"));
      s->m_alignOption = 2;
      break;
  }

  // 2. Title widths on one line.
  for (const QString& title : titles) {
    const double w = metrics.singleLineSize(title, s->m_titleFont).width();
    s->m_titleWidths.append(w);
    s->m_maxTitleWidth = std::max(s->m_maxTitleWidth, w);
  }

  // 3. Item and indicator sizes.
  s->m_itemWidth = titles.isEmpty() ? 0 : frame.width() / titles.size();
  switch (form) {
    case Form::NaviBar:
      s->m_highlightViewH = 29;
      s->m_highlightViewW = s->m_maxTitleWidth + 15;
      break;
    case Form::Segment:
    case Form::PersonCenter:
      s->m_highlightViewH = 2;
      s->m_highlightViewW = s->m_itemWidth;
      break;
    case Form::BookDetail:
      s->m_highlightViewH = 7;
      s->m_highlightViewW = 15;
      break;
  }

  // 4. Background.
  s->setBackgroundColor(s->m_background);

  // 5. Indicator.
  const double h = frame.height(), H = s->m_highlightViewH;
  if (s->m_highlight.isValid()) {
    // Option 1 puts the bar at the top, 0 in the middle and any other value at the bottom: 2 high
    // in a row of 40, it starts at y = 0, 19 or 38.
    const double y = s->m_alignOption == 1 ? 0 : s->m_alignOption == 0 ? std::floor((h - H) / 2) : h - H;
    s->m_highlightView = new ui::View(QRectF(0, y, s->m_itemWidth, H));
    s->m_highlightView->setBackgroundColor(s->m_highlight);
    s->addSubview(s->m_highlightView);
  } else if (!s->m_highlightImage.isNull()) {
    // Centres the image in its item: 15 wide in an item of 125, it starts at 55. setSelectedIndex
    // adds this offset to the item's left edge.
    s->m_highlightViewOffset = (s->m_itemWidth - s->m_highlightViewW) / 2;
    // With option 2 the image goes one point past the row: 7 high in a row of 40, it starts at 34
    // and ends at 41, and the view's clipping cuts off the last point.
    const double y = s->m_alignOption == 1 ? 0 : s->m_alignOption == 2 ? h - H + 1 : std::floor((h - H) / 2);
    s->m_highlightImageView = new ui::ImageView(s->m_highlightImage);
    s->m_highlightImageView->setFrame(QRectF(s->m_highlightViewOffset, y, s->m_highlightViewW, H));
    s->addSubview(s->m_highlightImageView);
  }

  // 6. Items.
  s->setupItems(form == Form::PersonCenter && !badgeIndexes.isEmpty() ? &badgeIndexes : nullptr);

  // 7. Count badges and the bottom hairline.
  if (form == Form::Segment || form == Form::PersonCenter) {
    for (int i = 0; i < titles.size(); ++i) {
      auto* badge = new ZQBadge(QPointF((i + 1) * s->m_itemWidth - kBadgeInset, (h - kBadgeHeight) / 2), kBadgeFontSize);
      // Badges lie above the buttons; as they take no touches, a tap on one still reaches its
      // item.
      badge->setUserInteractionEnabled(false);
      s->m_badgeViews.append(badge);
      s->addSubview(badge);
    }
    const double w = ZQTools::lineWidthBaseDevice();
    auto* hairline = new ui::View(QRectF(0, h - w, frame.width(), w));
    hairline->setBackgroundColor(style::kSeparator);
    // The indicator was added before the items, so a hairline below it also lies beneath the
    // buttons, and the bar stays visible where both meet at the bottom edge.
    if (s->m_highlightView) s->insertSubviewBelow(hairline, s->m_highlightView);
    else s->addSubview(hairline);
  }

  // 8. The first item (no delegate yet).
  s->setSelectedIndex(0);
  return s;
}

void ZQSegement::setupItems(const QSet<int>* badgeIndexes) {
  const double h = frame().height();
  for (int i = 0; i < m_titles.size(); ++i) {
    const QRectF itemFrame(i * m_itemWidth, 0, m_itemWidth, h);
    ui::Button* button = nullptr;
    // The set arrives only for PersonCenter with at least one badge index; otherwise the pointer
    // is null and every item is a plain button.
    if (badgeIndexes && badgeIndexes->contains(i)) {
      auto* counted = new ZQSegmentBadgeButton(itemFrame);
      counted->setContentMode(ui::ContentMode::Center);
      counted->titleLabel()->setContentMode(ui::ContentMode::Center);
      button = counted;
    } else {
      button = new ui::Button(ui::Button::Type::Custom);
      button->setFrame(itemFrame);
    }
    button->titleLabel()->setFont(m_titleFont);
    button->setTitleColor(m_highlightTitleColor, ui::StateSelected);
    button->setTitleColor(m_normalTitleColor, ui::StateNormal);
    button->addTarget(this, ui::TouchUpInside, [this](ui::Control* sender) {
      onItemTapped(static_cast<ui::Button*>(sender));
    });
    // setSelectedIndex and onItemTapped recover the item's index from this tag, so it must stay
    // kItemTagBase plus the position in the row.
    button->setTag(kItemTagBase + i);
    button->setTitle(m_titles.at(i), ui::StateNormal);
    m_hotAreas.append(button);
    addSubview(button);
    // A control with counted items gives none of its items spoken texts.
    if (!badgeIndexes) setupAccessibilityWithButton(button, i + 1, int(m_titles.size()));
  }
}

void ZQSegement::setupAccessibilityWithButton(ui::Button* button, int index, int count) {
  if (!button) return;
  accessibility::setupSegmentButton(button, button->titleForState(ui::StateNormal), index, count);
}

void ZQSegement::setSelectedIndex(int index) {
  // Screens pass the index of an existing item; anything else would read past the titles.
  if (index < 0 || index >= m_titles.size()) return;
  m_selectedIndex = index;
  for (ui::Button* button : m_hotAreas) {
    const bool selected = button->tag() == kItemTagBase + index;
    button->setSelected(selected);
    const ui::AccessibilityTraits traits = button->View::accessibilityTraits();
    button->setAccessibilityTraits(selected ? traits | ui::TraitSelected : traits & ~ui::TraitSelected);
    button->setTitleColor(selected ? m_highlightTitleColor : m_normalTitleColor, ui::StateNormal);
  }

  ui::View* indicator = m_highlightView ? m_highlightView : static_cast<ui::View*>(m_highlightImageView);
  if (indicator) {
    QRectF f = indicator->frame();
    double x = m_itemWidth * index + m_highlightViewOffset;
    // For an item 125 wide with a title 45 wide, x gains (125 - 45) / 2 = 40 and the indicator
    // becomes 45 wide, so it lines up with the text.
    if (!m_isNaviBarSegment) {
      const double w = index < m_titleWidths.size() ? m_titleWidths.at(index) : f.width();
      x += (m_itemWidth - w) / 2;
      f.setWidth(w);
    }
    f.moveLeft(x);
    indicator->setFrame(f);
  }

  // Runs for calls from code as well as for taps, and also when the index is unchanged, so a
  // delegate that calls setSelectedIndex from here without a condition would recurse.
  if (ZQSegementDelegate* d = delegate()) d->segement(this, index, m_selectedAnimate);
  trackSegmentViewSelection(this, index);
}

void ZQSegement::onItemTapped(ui::Button* button) {
  ZQSegementDelegate* d = delegate();
  // Without a delegate a tap changes nothing, not even the selection.
  if (!d) return;
  const int index = button->tag() - kItemTagBase;
  // The delegate hears of the tap while m_selectedIndex still holds the former item;
  // setSelectedIndex then tells it again once the selection has moved.
  d->segement(this, index, m_selectedAnimate);
  setSelectedIndex(index);
}

// Only the button gets the new title; m_titles and the measured widths keep what build stored.
void ZQSegement::changeTitle(const QString& title, int index) {
  if (index < 0 || index >= m_titles.size() || index >= m_hotAreas.size()) return;
  ui::Button* button = m_hotAreas.at(index);
  button->setEnabled(false);
  button->setTitle(title, ui::StateNormal);
  button->setEnabled(true);
  setNeedsLayout();  // the new title may need fitting beside the bar
}

void ZQSegement::layoutSubviews() {
  ui::View::layoutSubviews();
  for (ui::Button* button : m_hotAreas) fitTitleBesideTheBar(button);
}

void ZQSegement::fitTitleBesideTheBar(ui::Button* button) {
  ui::Label* label = button->titleLabel();
  const QString text = button->currentTitle();
  // Only a coloured bar at the top or bottom takes room from the titles; with an image or a
  // centred bar the strip is 0 and the title keeps its full font without insets.
  const double strip = m_highlightView && m_alignOption != 0 ? m_highlightViewH : 0;
  const QRectF item = button->bounds();
  // Measures with room for four rows, so that a wrapped title can report a height greater than its
  // own row.
  const auto height = [&](const QFont& font) {
    ui::TextAttributes attributes;
    attributes.font = font;
    return ui::TextMetrics::shared()
        .boundingRect(ui::AttributedString(text, attributes), QSizeF(item.width(), item.height() * 4),
                      ui::LineBreakMode::WordWrap, label->numberOfLines())
        .height();
  };
  // Centred in the whole row, the title reaches the strip when it is taller than the row
  // less a strip on either side.
  const bool fits = strip <= 0 || text.isEmpty() || height(m_titleFont) <= item.height() - 2 * strip;
  ui::EdgeInsets insets;
  // Each run starts again from the full-size font, so a shorter title set later gets its size
  // back.
  QFont font = m_titleFont;
  if (!fits) {
    (m_alignOption == 1 ? insets.top : insets.bottom) = strip;
    // In a row of 40 with a bar of 2, a title up to 36 high is left alone, one 37 high is only
    // inset, and one above 38 also shrinks in half-point steps until it fits in 38. A step that
    // would go below size 10 is not taken, so a very tall title stops there even if it still does
    // not fit.
    const double band = item.height() - strip;
    while (height(font) > band && font.pointSizeF() - kFittedTitleStep >= kMinFittedTitleSize)
      font.setPointSizeF(font.pointSizeF() - kFittedTitleStep);
  }
  // Only what changes is set: an equal value would lay the row out again.
  if (label->font() != font) label->setFont(font);
  if (button->contentEdgeInsets() != insets) button->setContentEdgeInsets(insets);
}

void ZQSegement::changeBadge(qint64 count, int index) {
  // Only Segment and PersonCenter are given badges; in the other forms the list is empty and the
  // call is ignored.
  if (index < 0 || index >= m_badgeViews.size()) return;
  m_badgeViews.at(index)->setBadgeNum(count);
}

void ZQSegement::setBackground(const QColor& color) {
  m_background = color;
  setBackgroundColor(color);
}

void ZQSegement::setAlignOption(int option) {
  // The strip kept clear for the bar depends on this option, so the titles are fitted again at the
  // next layout.
  m_alignOption = option;
  setNeedsLayout();
}

}  // namespace zq
