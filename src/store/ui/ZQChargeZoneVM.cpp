#include "store/ui/ZQChargeZoneVM.h"

#include "models/ZQCategory.h"

namespace zq {

ZQChargeZoneVM::ZQChargeZoneVM(std::shared_ptr<ZQChargeCategory> category, QObject* parent)
    : ZQSegBarBaseVM(parent), m_category(std::move(category)) {
  if (m_category) setTitleName(m_category->cName);
}

}  // namespace zq
