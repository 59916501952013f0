#pragma once
// The items of one grid row, its cell type (which sets the layout) and its group title.
#include "store/ui/home/ZQGroupCellItemModel.h"

namespace zq {

class ZQGroupCellModel {
 public:
  // Items by inference; the cell type is the items' common type, 5 when they differ, 0
  // for none.
  explicit ZQGroupCellModel(const ZQList<ZQBaseModel>& dataSources);
  ZQGroupCellModel(const ZQList<ZQBaseModel>& dataSources, quint64 cellModelType);

  const ZQList<ZQGroupCellItemModel>& itemModels() const { return m_itemModels; }
  quint64 type() const { return m_type; }
  QString groupTitle;

  // The cell type of a server recommendation section by its head's publish type.
  static quint64 cellTypeForPublishType(qint64 publishType);

 private:
  void configrateCellType();

  ZQList<ZQGroupCellItemModel> m_itemModels;
  quint64 m_type = 0;
};

}  // namespace zq
