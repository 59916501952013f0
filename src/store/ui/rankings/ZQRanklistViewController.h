#pragma once
// A ranking list of a custom category; view type 1 and 2 are the two topic rankings.
#include "app/ui/ZQBaseVC.h"

#include <memory>

namespace zq {

class ZQCustomCategory;

class ZQRanklistViewController : public ZQBaseVC {
  Q_OBJECT
 public:
  ZQRanklistViewController(std::shared_ptr<ZQCustomCategory> category, qint64 viewType, QObject* parent = nullptr)
      : ZQBaseVC(parent), m_category(std::move(category)), m_viewType(viewType) {}

  std::shared_ptr<ZQCustomCategory> customCategory() const { return m_category; }
  qint64 viewType() const { return m_viewType; }

 private:
  std::shared_ptr<ZQCustomCategory> m_category;
  qint64 m_viewType = 0;
};

}  // namespace zq
