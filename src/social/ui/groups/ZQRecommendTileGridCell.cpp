/*
 * Creates six tiles of one type, places them in two rows of three and passes taps to the subclass
 * through tapItem. The tile size comes from the screen width, and rowHeight uses the same formula,
 * so a table can ask for the height without having a cell.
 */
#include "social/ui/groups/ZQRecommendTileGridCell.h"

#include <QPointer>

#include "platform/foundation/Device.h"
#include "platform/ui/GestureRecognizer.h"
#include "social/ui/groups/ZQRecommendGroupItem.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}  // namespace

// The 32 is four gaps of 8: two margins and two spaces between columns. A screen 320 wide gives
// tiles of 96, and rowHeight is then (96 + 47) × 2 + 10 = 296.
double ZQRecommendTileGridCell::tileWidth() { return (Device::profile().width - 32) / 3; }

double ZQRecommendTileGridCell::rowHeight() {
  return (tileWidth() + ZQRecommendGroupItem::kTitleHeight) * 2 + kRowGap;
}

ZQRecommendTileGridCell::ZQRecommendTileGridCell(Style style, const QString& reuseIdentifier, qint64 tileType,
                                                 QObject* parent)
    : ui::TableViewCell(style, reuseIdentifier, parent) {
  setBackgroundColor(style::kPageBackground);
  contentView()->setBackgroundColor(style::kPageBackground);
  m_itemW = tileWidth();
  for (int i = 0; i < kTileCount; ++i) {
    // Made at the origin with its final size; layoutSubviews later only moves it.
    auto* item = new ZQRecommendGroupItem(QRectF(0, 0, m_itemW, m_itemW + ZQRecommendGroupItem::kTitleHeight), tileType);
    item->setTag(kFirstTag + i);
    item->setUserInteractionEnabled(true);
    QPointer<ZQRecommendTileGridCell> self(this);
    auto* tap = new ui::TapGestureRecognizer(item);
    // The recognizer belongs to the tile, so the block holds the cell weakly. It runs on a tap,
    // after construction, when tapItem reaches the subclass.
    tap->addTarget([self, i](ui::GestureRecognizer*) {
      if (self) self->tapItem(kFirstTag + i);
    });
    item->addGestureRecognizer(tap);
    addSubview(item);
    // The position in the list equals the tag minus kFirstTag; subclasses rely on this to match
    // tiles with their data.
    m_items.append(item);
  }
}

void ZQRecommendTileGridCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  for (int i = 0; i < m_items.size(); ++i) {
    ZQRecommendGroupItem* item = m_items.at(i);
    // Index 4 falls in row 1, column 1: with tiles 96 wide and 143 high it lands at x = 8 + 104 =
    // 112 and y = 153.
    const int row = i / 3;
    const int column = i % 3;
    QRectF f = item->frame();
    f.moveTo(kGap + column * (m_itemW + kGap), row * (f.height() + kRowGap));
    item->setFrame(f);
  }
}

}  // namespace zq
