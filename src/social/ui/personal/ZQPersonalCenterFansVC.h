#pragma once
// The fans page of a personal centre: the person's followers, twenty a page, the newest marked as new.
#include "social/ui/personal/ZQPersonalCenterChildVC.h"

namespace zq {

class ZQPersonalCenterFansVC : public ZQPersonalCenterChildVC {
  Q_OBJECT
 public:
  using ZQPersonalCenterChildVC::ZQPersonalCenterChildVC;

  void requestDataSource() override { ++m_requestCount; }
  int requestCount() const { return m_requestCount; }
  // Marks the first `count` fans as new (0 clears the marks).
  void requestDataSourceWithNewFansCount(int count) { m_newFansCount = count; }
  int newFansCount() const { return m_newFansCount; }

 private:
  int m_requestCount = 0;
  int m_newFansCount = 0;
};

}  // namespace zq
