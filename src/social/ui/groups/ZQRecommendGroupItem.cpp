/*
 * Builds one tile and lays it out from its width: a square cover at the top, the title under it
 * and a line along the bottom edge. The type changes only how the cover image is drawn, while the
 * title is measured again on each layout and whenever the owner asks after a new text.
 */
#include "social/ui/groups/ZQRecommendGroupItem.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

#include <algorithm>

namespace zq {

namespace {
// The title area under the cover: 6 points of space, then at most 37 of text. Together they take
// 43 of the 47 points in kTitleHeight, leaving room for the bottom line.
constexpr double kRecommendGroupItemTitleTop = 6, kRecommendGroupItemTitleInset = 5,
                 kRecommendGroupItemTitleBox = 37;
}  // namespace

ZQRecommendGroupItem::ZQRecommendGroupItem(const QRectF& frame, qint64 type, QObject* parent) : ui::View(parent) {
  setFrame(frame);
  setBackgroundColor(style::kWhite);
  setClipsToBounds(true);
  // The wrapper clips the cover to the square, because an image drawn at its own size may be
  // larger than its view.
  m_coverView = new ui::View;
  m_coverView->setClipsToBounds(true);
  m_cover = new ui::ImageView;
  m_coverView->addSubview(m_cover);
  m_title = new ui::Label;
  m_title->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  m_title->setTextColor(blackTextColor());
  m_title->setNumberOfLines(2);
  m_title->setBackgroundColor(style::kWhite);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  addSubview(m_coverView);
  addSubview(m_title);
  addSubview(m_bottomLine);
  // Needs m_cover to exist, so it comes after the views are made.
  setType(type);
  layoutSubviews();
}

void ZQRecommendGroupItem::setType(qint64 type) {
  m_type = type;
  m_cover->setContentMode(type == 0 ? ui::ContentMode::ScaleToFill : ui::ContentMode::Top);
  setNeedsLayout();
}

// For a tile 100 wide the title starts at (5, 106), is 90 wide and at most 37 high, so it ends at
// 143 or above. A tile narrower than 10 points gets a width of 0 instead of a negative one.
void ZQRecommendGroupItem::sizeTitleToFit() {
  const double w = frame().width();
  const double width = std::max(0.0, w - 2 * kRecommendGroupItemTitleInset);
  // The label draws from its top: its frame is as high as its lines.
  const QSizeF fit = m_title->sizeThatFits(QSizeF(width, kRecommendGroupItemTitleBox));
  m_title->setFrame(QRectF(kRecommendGroupItemTitleInset, w + kRecommendGroupItemTitleTop, width,
                           std::min(fit.height(), kRecommendGroupItemTitleBox)));
}

void ZQRecommendGroupItem::layoutSubviews() {
  ui::View::layoutSubviews();
  const double w = frame().width(), h = frame().height();
  m_coverView->setFrame(QRectF(0, 0, w, w));
  m_cover->setFrame(QRectF(0, 0, w, w));
  sizeTitleToFit();
  // Measured from the tile's full height: in a tile 147 high the line lies at 146.
  m_bottomLine->setFrame(QRectF(0, h - 1, w, 1));
}

}  // namespace zq
