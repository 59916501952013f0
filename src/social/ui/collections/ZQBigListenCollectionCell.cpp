/*
 * Builds a list row for one listen collection and fills it from the model. The constructor creates
 * the subviews without frames; setListenCollection and the bottom-line setters then change texts
 * and flags, and layoutSubviews turns those into frames. Because the second count starts where the
 * first ends, a text or inset change takes effect in the geometry only at the next layout pass,
 * which the setters request.
 */
#include "social/ui/collections/ZQBigListenCollectionCell.h"

#include <algorithm>

#include "app/ZQTools.h"
#include "base/ImageWebCache.h"
#include "models/ZQListenCollection.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "social/ui/collections/ZQListenCollectionArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
// Ends at x = 73, ten points short of kTextLeft, and at y = 74, so an 85-point row has 11 points
// above and below the cover.
const QRectF kCoverFrame(10, 11, 63, 63);
constexpr int kBlankTag = 1001;

ui::Label* makeLabel(double size, const QColor& color) {
  auto* label = new ui::Label;
  label->setFont(ui::TextMetrics::shared().font(size));
  label->setTextColor(color);
  return label;
}
}  // namespace

ZQBigListenCollectionCell::ZQBigListenCollectionCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  registerListenCollectionArt();
  ui::View* content = contentView();
  content->setBackgroundColor(style::kWhite);
  m_cover = new ui::ImageView(ui::ImageStore::named(QStringLiteral("deficiency_photo")));
  m_cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  m_cover->setClipsToBounds(true);
  m_name = makeLabel(style::kBodyFontSize, style::kTextBlack);
  m_author = makeLabel(style::kCaptionFontSize, style::kTextGrey);
  m_bookCount = makeLabel(style::kCaptionFontSize, style::kTextGrey);
  m_collectCount = makeLabel(style::kCaptionFontSize, style::kTextGrey);
  m_bottomLine = new ui::View;
  m_bottomLine->setBackgroundColor(style::kSeparator);
  auto* blank = new ui::View;
  blank->setTag(kBlankTag);
  for (ui::View* v : {static_cast<ui::View*>(m_cover), static_cast<ui::View*>(m_name), static_cast<ui::View*>(m_author),
                      static_cast<ui::View*>(m_bookCount), static_cast<ui::View*>(m_collectCount), m_bottomLine, blank}) {
    content->addSubview(v);
  }
}

void ZQBigListenCollectionCell::setListenCollection(const std::shared_ptr<ZQListenCollection>& collection) {
  // The record is stored even when null; in that case the labels and cover keep what they showed
  // before.
  m_collection = collection;
  if (!collection) return;
  zq_setImageWithURL(m_cover, collection->collectionCover, ui::ImageStore::named(QStringLiteral("deficiency_photo")));
  m_name->setText(collection->collectionName);
  m_author->setText(QStringLiteral("创建: %1").arg(collection->nickName));
  m_bookCount->setText(QStringLiteral("收录%1本书").arg(collection->itemsCount));
  m_collectCount->setText(QStringLiteral("%1人收藏").arg(collection->collectedCount));
  // The width of the book count depends on its new text, so the collector count beside it has to
  // be placed again.
  setNeedsLayout();
}

void ZQBigListenCollectionCell::setBottomLineHidden(bool hidden) {
  m_bottomLineHidden = hidden;
  m_bottomLine->setHidden(hidden);
}

void ZQBigListenCollectionCell::setFullLongBottomLine(bool full) {
  m_fullLongBottomLine = full;
  // Only the inset changes here; layoutSubviews applies it to the line's frame.
  m_bottomLineLeft = full ? 0 : kTextLeft;
  setNeedsLayout();
}

void ZQBigListenCollectionCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_cover->setFrame(kCoverFrame);
  // Ten points stay free at the right edge, and a very narrow row gives 0 rather than a negative
  // width.
  const double w = std::max(0.0, b.width() - kTextLeft - 10);
  m_name->setFrame(QRectF(kTextLeft, 12, w, 20));
  m_author->setFrame(QRectF(kTextLeft, 38, w, 15));
  // The book count is measured so that the collector count can follow it with a 15-point gap. In a
  // row 320 wide, w is 227; a text 60 wide ends at 143, the next label starts at 158 and gets 320
  // - 158 - 10 = 152 points.
  const double countWidth =
      ui::TextMetrics::shared().singleLineSize(m_bookCount->text(), m_bookCount->font()).width();
  m_bookCount->setFrame(QRectF(kTextLeft, 58, std::min(countWidth, w), 15));
  const double x = m_bookCount->frame().right() + 15;
  m_collectCount->setFrame(QRectF(x, 58, std::max(0.0, b.width() - x - 10), 15));
  const double pixel = ZQTools::lineWidthBaseDevice();
  // Subtracting the thickness from the height puts the line flush with the row's bottom edge.
  m_bottomLine->setFrame(QRectF(m_bottomLineLeft, b.height() - pixel, b.width() - m_bottomLineLeft, pixel));
}

}  // namespace zq
