#pragma once
// A grid row of six recommendation tiles, three a row, each (screen width − 32) / 3 wide
// with 8-point margins and gaps and 10 points between the rows; a tap on a tile calls
// `tapItem` with the tile's tag (100 + its index). The rows of recommended groups and of
// recommended collections fill the tiles.
#include "platform/ui/TableViewCell.h"

#include <QList>

namespace zq {

class ZQRecommendGroupItem;

class ZQRecommendTileGridCell : public ui::TableViewCell {
 public:
  static constexpr int kTileCount = 6;
  static constexpr int kFirstTag = 100;
  static constexpr double kGap = 8;
  static constexpr double kRowGap = 10;

  // (screen width − 32) / 3.
  static double tileWidth();
  // The row's height: two rows of tiles and the gap between them.
  static double rowHeight();

  double itemW() const { return m_itemW; }
  const QList<ZQRecommendGroupItem*>& items() const { return m_items; }
  virtual void tapItem(int tag) = 0;

  void layoutSubviews() override;

 protected:
  // Tiles of `tileType` (see ZQRecommendGroupItem).
  ZQRecommendTileGridCell(Style style, const QString& reuseIdentifier, qint64 tileType, QObject* parent);

 private:
  double m_itemW = 0;
  QList<ZQRecommendGroupItem*> m_items;
};

}  // namespace zq
