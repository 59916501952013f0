#pragma once
// The charge zone's page set, for its category.
#include "widgets/ui/segments/ZQSegBarBaseVM.h"

#include <memory>

namespace zq {

class ZQChargeCategory;

class ZQChargeZoneVM : public ZQSegBarBaseVM {
  Q_OBJECT
 public:
  explicit ZQChargeZoneVM(std::shared_ptr<ZQChargeCategory> category, QObject* parent = nullptr);

  std::shared_ptr<ZQChargeCategory> category() const { return m_category; }

 private:
  std::shared_ptr<ZQChargeCategory> m_category;
};

}  // namespace zq
