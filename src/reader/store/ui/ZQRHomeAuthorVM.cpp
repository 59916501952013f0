#include "reader/ui/ZQRHomeAuthorVM.h"

#include "models/ZQCategory.h"

namespace zq {

ZQRHomeAuthorVM::ZQRHomeAuthorVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent)
    : ZQSegBarBaseVM(parent), m_category(std::move(category)) {
  if (m_category) setTitleName(m_category->cName);
}

}  // namespace zq
