#pragma once
// The grid row of the collection square: six collection tiles (covers at their own size).
#include "social/ui/groups/ZQRecommendTileGridCell.h"

#include <functional>
#include <memory>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenCollection;
class ZQRecommendFolderCell : public ZQRecommendTileGridCell {
 public:
  explicit ZQRecommendFolderCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                 QObject* parent = nullptr);

  // The cover address of a tile: "bookpic" addresses take the 180x254 size.
  static QString tileCoverUrl(const QString& cover);

  const ZQList<ZQListenCollection>& dataSource() const { return m_dataSource; }
  // Fewer than six collections change nothing.
  void setDataSource(const ZQList<ZQListenCollection>& collections);
  using SelectItemHandler = std::function<void(const std::shared_ptr<ZQListenCollection>&)>;
  void setSelectItemHandler(SelectItemHandler handler) { m_selectItemHandler = std::move(handler); }
  void tapItem(int tag) override;

 private:
  ZQList<ZQListenCollection> m_dataSource;
  SelectItemHandler m_selectItemHandler;
};

}  // namespace zq
