#pragma once
// A sub-page of a group's main screen whose list is not built yet: one row saying so. It
// answers the group screen's hooks like any page (they change nothing).
#include "social/ui/groups/ZQLGBaseVC.h"

namespace zq {

class ZQLGPlaceholderPageVC : public ZQLGBaseVC {
  Q_OBJECT
 public:
  using ZQLGBaseVC::ZQLGBaseVC;
  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  void setGroupDetail(const std::shared_ptr<ZQListenerGroupDetail>& detail) override { m_groupDetail = detail; }

  int numberOfRowsInSection(ui::TableView*, int) override { return 1; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 120; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;

 private:
  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
};

}  // namespace zq
