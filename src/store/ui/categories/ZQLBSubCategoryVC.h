#pragma once
// A category's screen: its recommend page and sub-category lists.
#include "app/ui/ZQBaseVC.h"

#include <memory>

namespace zq {

class ZQCategory;

class ZQLBSubCategoryVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQLBSubCategoryVC(std::shared_ptr<ZQCategory> category, QObject* parent = nullptr)
      : ZQBaseVC(parent), m_category(std::move(category)) {}

  std::shared_ptr<ZQCategory> category() const { return m_category; }

 private:
  std::shared_ptr<ZQCategory> m_category;
};

}  // namespace zq
