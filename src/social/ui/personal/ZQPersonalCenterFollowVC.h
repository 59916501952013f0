#pragma once
// The follows page of a personal centre: the people the person follows, twenty a page.
#include "social/ui/personal/ZQPersonalCenterChildVC.h"

namespace zq {

class ZQPersonalCenterFollowVC : public ZQPersonalCenterChildVC {
  Q_OBJECT
 public:
  using ZQPersonalCenterChildVC::ZQPersonalCenterChildVC;

  void requestDataSource() override { ++m_requestCount; }
  int requestCount() const { return m_requestCount; }

 private:
  int m_requestCount = 0;
};

}  // namespace zq
