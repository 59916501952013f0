/*
 * Fills and lays out a list row for one listen collection. The constructor creates the picture and
 * the two labels without frames; setListenCollection puts in the data and requests a layout, and
 * layoutSubviews computes the frames from the current content size. The separator methods share
 * the left text edge with the labels.
 */
#include "social/ui/ZQBigListenCollectionCell.h"

#include "base/ImageWebCache.h"
#include "models/ZQListenCollection.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
// The text starts at 10 + 65 + 10 = 85, which is also the separator's normal left margin.
constexpr double kCover = 65, kLeft = 10, kTextLeft = kLeft + kCover + 10;
}

ZQBigListenCollectionCell::ZQBigListenCollectionCell(Style style, const QString& reuseIdentifier, QObject* parent)
    : ZQBaseLineCell(style, reuseIdentifier, parent) {
  contentView()->setBackgroundColor(Qt::white);
  m_cover = new ui::ImageView(ui::ImageStore::named(QStringLiteral("square_default")));
  m_nameLabel = new ui::Label;
  m_nameLabel->setFont(ui::TextMetrics::shared().font(15));
  m_nameLabel->setTextColor(QColor(31, 31, 31));
  m_detailLabel = new ui::Label;
  m_detailLabel->setFont(ui::TextMetrics::shared().font(12));
  m_detailLabel->setTextColor(QColor(135, 135, 135));
  contentView()->addSubview(m_cover);
  contentView()->addSubview(m_nameLabel);
  contentView()->addSubview(m_detailLabel);
  setLineLeftMargin(kTextLeft);
  showBottomPartLine();
}

void ZQBigListenCollectionCell::setListenCollection(const std::shared_ptr<ZQListenCollection>& collection) {
  m_collection = collection;
  // Null is remembered, but the picture and texts stay as they were.
  if (!collection) return;
  zq_setImageWithURL(m_cover, collection->collectionCover, ui::ImageStore::named(QStringLiteral("square_default")));
  m_nameLabel->setText(collection->collectionName);
  m_detailLabel->setText(QStringLiteral("%1 · %2个内容").arg(collection->nickName).arg(collection->itemsCount));
  setNeedsLayout();
}

void ZQBigListenCollectionCell::setBottomLineHidden(bool hidden) { bottomPartLine()->setHidden(hidden); }

// True starts the line at the cell's left edge, false puts it back at 85 under the text.
void ZQBigListenCollectionCell::setFullLongBottomLine(bool full) {
  showBottomLineWithLeftMargin(full ? 0 : kTextLeft);
}

// Worked example for a content view of 320 by 85: the cover sits at y 10, both labels are 320 - 85
// - 10 = 225 wide, the name starts at y 20.5 and the detail at 46.5.
void ZQBigListenCollectionCell::layoutSubviews() {
  ZQBaseLineCell::layoutSubviews();
  const QRectF b = contentView()->bounds();
  m_cover->setFrame(QRectF(kLeft, (b.height() - kCover) / 2, kCover, kCover));
  const double w = b.width() - kTextLeft - 10;
  m_nameLabel->setFrame(QRectF(kTextLeft, b.height() / 2 - 22, w, 20));
  m_detailLabel->setFrame(QRectF(kTextLeft, b.height() / 2 + 4, w, 16));
}

}  // namespace zq
