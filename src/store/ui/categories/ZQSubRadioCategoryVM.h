#pragma once
// The view model of a radio category's programme lists, for the chosen category.
#include "app/ui/ZQBaseVCModel.h"
#include "models/ZQCategory.h"

#include <memory>

namespace zq {

class ZQSubRadioCategoryVM : public ZQBaseVCModel {
  Q_OBJECT
 public:
  explicit ZQSubRadioCategoryVM(std::shared_ptr<ZQRadioCategory> category, QObject* parent = nullptr)
      : ZQBaseVCModel(parent), m_category(std::move(category)) {}
  // The programme categories of a group with the one at `selectIndex` chosen.
  ZQSubRadioCategoryVM(ZQList<ZQBaseCategory> categories, qint64 selectIndex, QObject* parent = nullptr)
      : ZQBaseVCModel(parent), m_categories(std::move(categories)), m_selectIndex(selectIndex) {
    if (selectIndex >= 0 && selectIndex < m_categories.size())
      m_category = std::dynamic_pointer_cast<ZQRadioCategory>(m_categories.at(int(selectIndex)));
  }

  const ZQList<ZQBaseCategory>& categories() const { return m_categories; }
  qint64 selectIndex() const { return m_selectIndex; }

  std::shared_ptr<ZQRadioCategory> selectCategory() const { return m_category; }

 private:
  std::shared_ptr<ZQRadioCategory> m_category;
  ZQList<ZQBaseCategory> m_categories;
  qint64 m_selectIndex = 0;
};

}  // namespace zq
