/*
 * Builds a section's title row and positions its parts by frame arithmetic in layoutSubviews.
 * Setters that affect positions store their value and ask for a new layout, while the bottom
 * line's setter just toggles visibility. The rank controls are created as a group on first use, so
 * code that touches them tests one pointer for all five. Taps go out through two replaceable
 * callbacks, which are looked up at the moment of the tap and may be empty.
 */
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/AccessibilityTexts.h"

#include <cmath>

namespace zq {

namespace {
constexpr double kRankGap = 13, kRankWidth = 28, kRankHeight = 30, kSeparatorHeight = 12;
}  // namespace

// The y positions given here are provisional, since layoutSubviews moves the parts once the row
// has its height. Widths do matter: the title runs from 20 to screenWidth - 55, which ends 5
// points before the right button's starting x.
ZQRecommendSectionHeaderCell::ZQRecommendSectionHeaderCell(Style style, const QString& reuseIdentifier,
                                                           bool showRightBtn, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  const DeviceProfile& device = Device::profile();
  const double screenWidth = device.width;
  const auto& metrics = ui::TextMetrics::shared();

  m_leftRect = new ui::View(QRectF(10, 0, 3, 15));
  m_leftRect->setBackgroundColor(style::kOrange);
  contentView()->addSubview(m_leftRect);

  m_titleLabel = new ui::Label;
  m_titleLabel->setFrame(QRectF(20, 0, screenWidth - 75, 15));
  m_titleLabel->setFont(metrics.font(style::kCalloutFontSize));
  m_titleLabel->setBackgroundColor(style::kClear);
  m_titleLabel->setTextColor(style::kTextBlack);
  contentView()->addSubview(m_titleLabel);

  // Hidden until the owner reveals it through subTitle(); layoutSubviews places it either way.
  m_subTitle = new ui::Label(QStringLiteral(" "));
  m_subTitle->setFont(metrics.font(style::kCaptionFontSize));
  m_subTitle->setTextColor(style::kTextGrey);
  m_subTitle->setHidden(true);
  contentView()->addSubview(m_subTitle);

  if (showRightBtn) {
    m_rightButton = new ui::Button(ui::Button::Type::Custom);
    m_rightButton->setFrame(QRectF(screenWidth - 50, 6, 40, 20));
    m_rightButton->setTitle(QStringLiteral("更多"));
    m_rightButton->titleLabel()->setFont(metrics.font(style::kTinyFontSize));
    m_rightButton->setTitleColor(style::kTextGrey);
    // Half the height of 20, which makes the ends fully round. The border is two device pixels at
    // any scale, for example 1 point at scale 2.
    m_rightButton->layer().setCornerRadius(10);
    m_rightButton->layer().setBorderWidth(2 / device.scale);
    m_rightButton->layer().setBorderColor(style::kTextLightGrey);
    m_rightButton->addTarget(this, ui::TouchUpInside, [this](ui::Control*) { rightButtonTapped(); });
    contentView()->addSubview(m_rightButton);
  }

  // Half a point at scale 2 is exactly one pixel; every other scale uses a full point.
  // layoutSubviews reuses the value to set the line against the bottom edge.
  m_lineThickness = device.scale == 2 ? 0.5 : 1;
  m_bottomLine = new ui::View(QRectF(0, 0, frame().width(), m_lineThickness));
  m_bottomLine->setBackgroundColor(style::kSeparator);
  m_bottomLine->setHidden(true);
  contentView()->addSubview(m_bottomLine);
}

// Makes the three buttons and two separators, all hidden; setupRankButtonsWithShow reveals them
// and placeRankControls positions them. It must run once per cell, since a second run would add
// another set and overwrite the pointers to the first.
void ZQRecommendSectionHeaderCell::buildRankControls() {
  const QFont font = ui::TextMetrics::shared().font(style::kFootnoteFontSize);
  auto makeButton = [&](const QString& title, qint64 period) {
    auto* button = new ui::Button(ui::Button::Type::Custom);
    button->setTitle(title);
    button->setTitleColor(style::kLightOrange);
    button->titleLabel()->setFont(font);
    button->setFrame(QRectF(0, 0, kRankWidth, kRankHeight));
    button->setHidden(true);
    // The period is captured by value because the handler runs long after makeButton has returned.
    // The callback is read at tap time, so it can be set before or after the buttons exist.
    button->addTarget(this, ui::TouchUpInside, [this, period](ui::Control*) {
      if (m_rankBtnTapBlock) m_rankBtnTapBlock(this, period);
    });
    contentView()->addSubview(button);
    return button;
  };
  auto makeSeparator = [&] {
    auto* line = new ui::View(QRectF(0, 0, 1, kSeparatorHeight));
    line->setBackgroundColor(style::kLightOrange);
    line->setHidden(true);
    contentView()->addSubview(line);
    return line;
  };
  m_totalButton = makeButton(QStringLiteral("总榜"), RankTotal);
  m_monthButton = makeButton(QStringLiteral("月榜"), RankMonth);
  m_weekButton = makeButton(QStringLiteral("周榜"), RankWeek);
  m_leftLine = makeSeparator();
  m_rightLine = makeSeparator();
}

// With a content width of 320, the total button starts at 279, the right line at 265, the month
// button at 224, the left line at 210 and the week button at 169. In a height of 44 the buttons
// get y 7 and the lines y 16. Hidden controls are moved as well, so they are in place when shown.
void ZQRecommendSectionHeaderCell::placeRankControls() {
  if (!m_totalButton) return;
  const QRectF content = contentView()->bounds();
  const double centreY = content.height() / 2;
  // Right to left, each 13 points left of its neighbour and centred on the same line.
  double right = content.width();
  for (ui::View* v : {static_cast<ui::View*>(m_totalButton), m_rightLine, static_cast<ui::View*>(m_monthButton),
                      m_leftLine, static_cast<ui::View*>(m_weekButton)}) {
    const QSizeF s = v->frame().size();
    right -= kRankGap;
    v->setFrame(QRectF(right - s.width(), centreY - s.height() / 2, s.width(), s.height()));
    right -= s.width();
  }
}

// A new layout is needed because the subtitle starts where the title text ends.
void ZQRecommendSectionHeaderCell::setTitleText(const QString& text) {
  m_titleLabel->setText(text);
  setNeedsLayout();
}

void ZQRecommendSectionHeaderCell::setBottomTitle(bool on) {
  m_bottomTitle = on;
  setNeedsLayout();
}

// No layout request is needed here: layoutSubviews positions the line even while it is hidden.
void ZQRecommendSectionHeaderCell::setShowBottomLine(bool on) {
  m_showBottomLine = on;
  m_bottomLine->setHidden(!on);
}

// Hiding before the first show creates nothing. Afterwards the controls are kept and only their
// hidden flag changes.
void ZQRecommendSectionHeaderCell::setupRankButtonsWithShow(bool show) {
  // Most sections never show them: they are made the first time they are shown.
  if (!m_totalButton) {
    if (!show) return;
    buildRankControls();
  }
  for (ui::View* v : {static_cast<ui::View*>(m_totalButton), static_cast<ui::View*>(m_monthButton),
                      static_cast<ui::View*>(m_weekButton), m_leftLine, m_rightLine})
    v->setHidden(!show);
  setNeedsLayout();
}

void ZQRecommendSectionHeaderCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = frame().width(), h = frame().height();
  m_bottomLine->setFrame(QRectF(0, h - m_lineThickness, w, m_lineThickness));

  // In a row 44 high, a part 15 high gets ceil(14.5) = 15, or 24 in bottom-title mode, which
  // leaves 5 points below it. Rounding up keeps the edge on a whole point.
  auto placeY = [&](ui::View* v) {
    QRectF f = v->frame();
    f.moveTop(m_bottomTitle ? h - 20 : std::ceil((h - f.height()) / 2));
    v->setFrame(f);
  };
  placeY(m_leftRect);
  placeY(m_titleLabel);

  // The title's frame is much wider than its text, so the text itself is measured: 60 points of
  // text put the subtitle at 20 + 60 + 5 = 85. This has to follow placeY, whose y it copies.
  const QRectF title = m_titleLabel->frame();
  const QSizeF natural = ui::TextMetrics::shared().singleLineSize(m_titleLabel->text(), m_titleLabel->font());
  m_subTitle->setFrame(QRectF(title.x() + natural.width() + 5, title.y(), 150, natural.height()));

  // The x comes from the right edge with a margin of 10. The y set first is then replaced by the
  // title's centre, so the button follows the title in bottom-title mode too; the title must
  // already be placed.
  if (m_rightButton) {
    QRectF f = m_rightButton->frame();
    f.moveTopLeft(QPointF(w - 10 - f.width(), std::ceil((h - f.height()) / 2)));
    m_rightButton->setFrame(f);
    m_rightButton->setCenter(QPointF(m_rightButton->center().x(), m_titleLabel->center().y()));
  }
  placeRankControls();
  // Reapplied on every layout, so another background colour set from outside lasts only until the
  // next pass.
  setBackgroundColor(style::kWhite);
  if (backgroundView()) backgroundView()->setBackgroundColor(style::kWhite);
}

// The tag is read at the tap, so a reused cell reports the section it stands for now.
void ZQRecommendSectionHeaderCell::rightButtonTapped() {
  if (m_rightBtnTapBlock) m_rightBtnTapBlock(tag());
}

ui::AccessibilityTraits ZQRecommendSectionHeaderCell::accessibilityTraits() const {
  return accessibility::sectionHeaderTraits();
}

}  // namespace zq
