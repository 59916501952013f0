#pragma once
// Presents a view-layer controller to the page tracking hooks, and wires the hooks into
// every controller's appearance calls. The tracking state lives in the controller's
// property bag, so it follows the controller and dies with it.
#include "tracking/ZQPageTracking.h"

#include <QPointer>
#include <memory>
#include <vector>

class QObject;

namespace zq::ui {
class View;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQTrackableViewController : public ZQTrackablePage {
 public:
  explicit ZQTrackableViewController(ui::ViewController* controller);
  ~ZQTrackableViewController() override;

  ui::ViewController* controller() const;

  // The controller's class name without its namespace ("ZQBookDetailVC"): every screen
  // class declares Q_OBJECT so that its meta-object carries its own name.
  QString trackClassName() const override;
  bool isNavigationController() const override;
  ZQPageTrackingState& trackingState() override;
  // Adapters of the child controllers, owned by this adapter.
  QList<ZQTrackablePage*> trackChildViewControllers() const override;
  // The view with `tag` in the controller's view (when it is loaded) that is a segment view.
  ZQTrackableSegment* trackSegmentViewWithTag(int tag) override;

 private:
  QPointer<ui::ViewController> m_controller;
  ZQPageTrackingState m_detached;  // used once the controller is gone
  mutable std::vector<std::unique_ptr<ZQTrackableViewController>> m_children;
};

// The tracking state kept for `controller` (created on first use). Screens set their
// `trackingParams` here.
ZQPageTrackingState& pageTrackingState(ui::ViewController* controller);

// Runs track_viewDidAppear / track_viewDidDisappear after every controller's own
// did-appear / did-disappear, for as long as `owner` lives (null: for the process).
void attachPageTrackingHooks(QObject* owner);

// For a segment view's selection setter: reports `index` with the controller that holds
// `segmentView` (found through getContainedViewController) as owner; nothing without one.
void trackSegmentViewSelection(const ui::View* segmentView, int index);

}  // namespace zq
