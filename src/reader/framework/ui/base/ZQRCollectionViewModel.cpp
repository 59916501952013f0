/*
 * Gives a grid its starting metrics once the base class is set up.
 */
#include "reader/framework/ui/base/ZQRCollectionViewModel.h"

namespace zq {

void ZQRCollectionViewModel::initialize() {
  ZQRViewModel::initialize();
  m_rowCount = 1;
  m_itemSize = QSizeF(100, 100);
  m_miniLineSpacing = 0;
  m_miniItemSpacing = 0;
}

}  // namespace zq
