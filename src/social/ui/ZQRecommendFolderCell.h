#pragma once
// The grid row of the collection square: six collection tiles, three a row, each as wide
// as a third of the screen less the 8-point margins and gaps.
#include "platform/ui/TableViewCell.h"

#include <functional>
#include <memory>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenCollection;
class ZQRecommendGroupItem;

class ZQRecommendFolderCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kTileCount = 6;
  static constexpr int kFirstTag = 100;
  static constexpr double kGap = 8;
  static constexpr double kRowGap = 10;

  explicit ZQRecommendFolderCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                 QObject* parent = nullptr);

  // (screen width − 32) / 3.
  static double tileWidth();
  // The row's height: two rows of tiles and the gap under them.
  static double rowHeight();
  // The cover address of a tile: "bookpic" addresses take the 180x254 size.
  static QString tileCoverUrl(const QString& cover);

  double itemW() const { return m_itemW; }
  const ZQList<ZQListenCollection>& dataSource() const { return m_dataSource; }
  // Fewer than six collections change nothing.
  void setDataSource(const ZQList<ZQListenCollection>& collections);
  using SelectItemHandler = std::function<void(const std::shared_ptr<ZQListenCollection>&)>;
  void setSelectItemHandler(SelectItemHandler handler) { m_selectItemHandler = std::move(handler); }
  void tapItem(int tag);
  const QList<ZQRecommendGroupItem*>& items() const { return m_items; }

  void layoutSubviews() override;

 private:
  double m_itemW = 0;
  ZQList<ZQListenCollection> m_dataSource;
  SelectItemHandler m_selectItemHandler;
  QList<ZQRecommendGroupItem*> m_items;
};

}  // namespace zq
