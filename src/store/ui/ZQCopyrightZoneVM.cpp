#include "store/ui/ZQCopyrightZoneVM.h"

#include "models/ZQCategory.h"

namespace zq {

ZQCopyrightZoneVM::ZQCopyrightZoneVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent)
    : ZQSegBarBaseVM(parent), m_category(std::move(category)) {
  if (m_category) setTitleName(m_category->cName);
}

}  // namespace zq
