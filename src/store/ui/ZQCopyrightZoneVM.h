#pragma once
// A copyright zone's page set: the category's `pt` is the route type (25 opens the
// first tab, 26 the tab whose identifier is the category's `url`), `cName` the title.
#include "widgets/ui/segments/ZQSegBarBaseVM.h"

#include <memory>

namespace zq {

class ZQBaseCategory;

class ZQCopyrightZoneVM : public ZQSegBarBaseVM {
  Q_OBJECT
 public:
  explicit ZQCopyrightZoneVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent = nullptr);

  std::shared_ptr<ZQBaseCategory> category() const { return m_category; }

 private:
  std::shared_ptr<ZQBaseCategory> m_category;
};

}  // namespace zq
