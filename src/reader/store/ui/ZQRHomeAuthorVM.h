#pragma once
// The reader store's author columns, a page set.
#include "widgets/ui/segments/ZQSegBarBaseVM.h"

#include <memory>

namespace zq {

class ZQBaseCategory;

class ZQRHomeAuthorVM : public ZQSegBarBaseVM {
  Q_OBJECT
 public:
  explicit ZQRHomeAuthorVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent = nullptr);

  std::shared_ptr<ZQBaseCategory> category() const { return m_category; }

 private:
  std::shared_ptr<ZQBaseCategory> m_category;
};

}  // namespace zq
