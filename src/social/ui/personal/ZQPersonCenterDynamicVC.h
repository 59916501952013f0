#pragma once
// The dynamics page of a personal centre: the person's activity, ten a page.
#include "social/ui/personal/ZQPersonalCenterChildVC.h"

namespace zq {

class ZQPersonCenterDynamicVC : public ZQPersonalCenterChildVC {
  Q_OBJECT
 public:
  using ZQPersonalCenterChildVC::ZQPersonalCenterChildVC;

  void requestDataSource() override { ++m_requestCount; }
  int requestCount() const { return m_requestCount; }

 private:
  int m_requestCount = 0;
};

}  // namespace zq
