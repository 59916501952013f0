/*
 * Wraps records in item models and settles one cell type for the whole row, either inferred from
 * the items or given by the caller, who can get it from cellTypeForPublishType.
 */
#include "store/ui/home/ZQGroupCellModel.h"

namespace zq {

ZQGroupCellModel::ZQGroupCellModel(const ZQList<ZQBaseModel>& dataSources) {
  m_itemModels.reserve(dataSources.size());
  for (const auto& record : dataSources) m_itemModels.append(std::make_shared<ZQGroupCellItemModel>(record));
  configrateCellType();
}

ZQGroupCellModel::ZQGroupCellModel(const ZQList<ZQBaseModel>& dataSources, quint64 cellModelType)
    : m_type(cellModelType) {
  m_itemModels.reserve(dataSources.size());
  for (const auto& record : dataSources) {
    m_itemModels.append(std::make_shared<ZQGroupCellItemModel>(record, cellModelType));
  }
}

// Compares every item with the first: types 1, 1, 1 give 1, while 1, 1, 3 give 5.
void ZQGroupCellModel::configrateCellType() {
  if (m_itemModels.isEmpty()) {
    m_type = 0;
    return;
  }
  m_type = m_itemModels.first()->type();
  for (const auto& item : m_itemModels) {
    if (item->type() != m_type) {
      m_type = 5;
      return;
    }
  }
}

// Unlisted publish types, negative ones included, fall back to 0, the square layout.
quint64 ZQGroupCellModel::cellTypeForPublishType(qint64 publishType) {
  switch (publishType) {
    case 0: case 5: case 8: case 20: case 32: return 1;
    case 2: case 6: case 14: return 2;
    case 3: case 15: return 4;
    case 4: case 16: return 3;
    case 9: case 13: case 17: case 18: return 5;
    default: return 0;
  }
}

}  // namespace zq
