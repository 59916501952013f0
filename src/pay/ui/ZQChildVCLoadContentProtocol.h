#pragma once
// The points page hosts two child pages (the task list and the points exchange) side by
// side under one collapsing header. A child reports its loads to the container and hands
// it every scroll of its table; the container tells the children apart by identity (the
// page itself or its table). The child side is kept once, in ZQPointsChildVC.

namespace zq::ui {
class ScrollView;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQChildVCLoadContentProtocol {
 public:
  virtual ~ZQChildVCLoadContentProtocol() = default;
  // A load that covers the page with the loading state has started.
  virtual void childVCLoadStart(ui::ViewController* child) = 0;
  // A load succeeded; the child's table is reloaded and its content size synced.
  virtual void childVCLoadFinish(ui::ViewController* child) = 0;
  virtual void childVCLoadErrorOccur(ui::ViewController* child) = 0;
  // Mirrors one child's vertical offset onto the other child's table.
  virtual void syncContentOffset(ui::ScrollView* scrollView) = 0;
  // After a successful load, before childVCLoadFinish.
  virtual void syncContentSize(ui::ScrollView* scrollView) = 0;
};

// What a child asks of its container beyond the reports: show the balance the child has
// just changed in memory, and fetch it again from the service.
class ZQPointsBalanceHolder {
 public:
  virtual ~ZQPointsBalanceHolder() = default;
  virtual void updateUI() = 0;
  virtual void loadUserExtralInfo() = 0;
};

}  // namespace zq
