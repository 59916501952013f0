#pragma once
// The grid row of recommended listener groups: six group tiles (cover stretched to the
// square, the name under it). A list of fewer than six groups is ignored and the tiles keep
// what they showed; of a longer one the first six show. A tap on a tile hands its group to
// the handler, or no group when the row was never filled.
#include "social/ui/groups/ZQRecommendTileGridCell.h"

#include <functional>
#include <memory>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenerGroupDetail;

class ZQRecommendGroupCell : public ZQRecommendTileGridCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "recommendGroupCell";
  explicit ZQRecommendGroupCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                                QObject* parent = nullptr);

  // The row's height at the screen's width: ((W − 32) / 3 + 47) × 2 + 10.
  static double cellHeight() { return rowHeight(); }

  const ZQList<ZQListenerGroupDetail>& dataSource() const { return m_dataSource; }
  void setDataSource(const ZQList<ZQListenerGroupDetail>& groups);
  using SelectItemHandler = std::function<void(const std::shared_ptr<ZQListenerGroupDetail>&)>;
  void setSelectItemHandler(SelectItemHandler handler) { m_selectItemHandler = std::move(handler); }
  void tapItem(int tag) override;

 private:
  ZQList<ZQListenerGroupDetail> m_dataSource;
  SelectItemHandler m_selectItemHandler;
};

}  // namespace zq
