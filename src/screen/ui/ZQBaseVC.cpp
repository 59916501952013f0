/*
 * Runs the shared set-up along the view life cycle: viewDidLoad makes the one-time settings,
 * viewWillAppear repeats what has to match the views and player of the moment, and viewDidAppear
 * and viewWillDisappear switch remote-control delivery and first-responder status on and off as a
 * pair. An override has to call up to these methods, or its screen loses that part.
 */
#include "screen/ui/ZQBaseVC.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQColorSetting.h"
#include "screen/ui/ZQNavigationBarItem.h"

namespace zq {

ZQBaseVC::ZQBaseVC(QObject* parent) : ui::ViewController(parent) {}

void ZQBaseVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setViewBackgroundColor(this);
  // The qualifier picks the free function: inside the class the bare name finds the member, which
  // takes no argument.
  zq::adpatIOS_Seven(this);
  setAutomaticallyAdjustsScrollViewInsets(false);
  setHidesBottomBarWhenPushed(true);
  setPlayingButtonAlwaysRight(this, true);
}

void ZQBaseVC::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  // Repeated on each appearance, so that buttons added since the last one are covered too.
  setExclusiveTouchForButtons(view());
  if (rightPlayingItem(this)) detectPlayManagerPlayState(this);
  if (!m_showNavigationBar && navigationController()) navigationController()->setNavigationBarHidden(true, false);
  bringNavigationBarToFront(this);
}

void ZQBaseVC::viewDidAppear(bool animated) {
  ui::ViewController::viewDidAppear(animated);
  Application::shared().beginReceivingRemoteControlEvents();
  becomeFirstResponder();
}

void ZQBaseVC::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  Application::shared().endReceivingRemoteControlEvents();
  resignFirstResponder();
}

void ZQBaseVC::adpatIOS_Seven() {
  if (Device::systemVersionFloat() >= 7.0f) setEdgesForExtendedLayout(this, ZQRectEdgeAll);
}

void ZQBaseVC::setExclusiveTouchForButtons(ui::View* view) {
  if (!view) return;
  for (ui::View* sub : view->subviews()) {
    sub->setExclusiveTouch(true);
    // A button's own parts (its title and image) are left as they are.
    if (!qobject_cast<ui::Button*>(sub)) setExclusiveTouchForButtons(sub);
  }
}

}  // namespace zq
