#pragma once
// The view model of a radio category's programme lists, for the chosen category.
#include "app/ui/ZQBaseVCModel.h"

#include <memory>

namespace zq {

class ZQRadioCategory;

class ZQSubRadioCategoryVM : public ZQBaseVCModel {
  Q_OBJECT
 public:
  explicit ZQSubRadioCategoryVM(std::shared_ptr<ZQRadioCategory> category, QObject* parent = nullptr)
      : ZQBaseVCModel(parent), m_category(std::move(category)) {}

  std::shared_ptr<ZQRadioCategory> selectCategory() const { return m_category; }

 private:
  std::shared_ptr<ZQRadioCategory> m_category;
};

}  // namespace zq
