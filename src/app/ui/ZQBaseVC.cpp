/*
 * Gives a screen its common lifecycle setup: loading fixes the background, layout and playing
 * button, appearing refreshes the bar and touch handling, and the appeared and disappearing steps
 * switch remote control events on and off. With m_notBuiltYet set, the screen also gets a
 * placeholder line and a left bar item that closes or goes back. That flag is read at load and
 * again at each appearance, so it must be set before the view loads for the line to be built.
 */
#include "app/ui/ZQBaseVC.h"

#include "app/ui/CustomNavigationBar.h"
#include "app/ui/ZQColorSetting.h"
#include "app/ui/ZQNavigationBarItem.h"
#include "app/ui/ZQTBViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace zq {

ZQBaseVC::ZQBaseVC(QObject* parent) : ui::ViewController(parent) {}

void ZQBaseVC::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setViewBackgroundColor(this);
  // The qualifier selects the free function; inside the class the bare name would find the member
  // of the same name, which takes no argument.
  zq::adpatIOS_Seven(this);
  setAutomaticallyAdjustsScrollViewInsets(false);
  setHidesBottomBarWhenPushed(true);
  setPlayingButtonAlwaysRight(this, true);
  if (m_notBuiltYet) buildNotBuiltYetPage();
}

void ZQBaseVC::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  if (m_notBuiltYet) {
    placeNotBuiltYetLeftItem();
    // Pushed on a tab's stack, it shows without the tab bar, as the built pages do.
    ui::NavigationController* nav = navigationController();
    // A stack of one means this screen is the root, so the tab bar is left alone.
    if (nav && nav->viewControllers().size() > 1)
      if (ZQTBViewController* tabs = ZQTBViewController::shareCustomTBVC()) tabs->hiddenTabBar();
  }
  setExclusiveTouchForButtons(view());
  if (rightPlayingItem(this)) detectPlayManagerPlayState(this);
  if (!m_showNavigationBar && navigationController()) navigationController()->setNavigationBarHidden(true, false);
  bringNavigationBarToFront(this);
}

QString ZQBaseVC::notBuiltYetText() { return QStringLiteral("该页面暂未开放，敬请期待"); }

void ZQBaseVC::buildNotBuiltYetPage() {
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  const QRectF bounds = view()->bounds();
  const double top = customBarHeight();
  auto* line = new ui::Label(notBuiltYetText());
  line->setFont(ui::TextMetrics::shared().font(15));
  line->setTextColor(QColor(135, 135, 135));
  line->setTextAlignment(ui::TextAlignment::Center);
  // Puts the label's top 40 above the middle of the area under the bar: height 568 with a bar of
  // 64 gives 64 + 252 - 40 = 276.
  line->setFrame(QRectF(0, top + (bounds.height() - top) / 2 - 40, bounds.width(), 24));
  line->setAutoresizingMask(ui::FlexibleWidth);
  view()->addSubview(line);
}

void ZQBaseVC::placeNotBuiltYetLeftItem() {
  // A screen presented by itself closes; one pushed onto a stack goes back.
  ui::NavigationController* nav = navigationController();
  // Inside a navigation controller only the stack's first screen can count as presented; value(0)
  // gives null for an empty stack, so that case falls through to going back.
  const bool presented = nav ? nav->viewControllers().value(0) == this && nav->presentingViewController()
                             : presentingViewController() != nullptr;
  setVCTitle(this, title());  // a title given after the view loaded
  // Later appearances keep the item already placed, and it is replaced only when the screen
  // changes between presented and pushed.
  if (m_notBuiltYetItemPlaced && presented == m_notBuiltYetClose) return;
  m_notBuiltYetItemPlaced = true;
  m_notBuiltYetClose = presented;
  QPointer<ZQBaseVC> self(this);
  if (presented) {
    ui::Button* close = setLeftBarItemWithTitle(this, QStringLiteral("关闭"), this, [self] {
      if (self) self->dismissViewController(true);
    });
    close->setAccessibilityLabel(QStringLiteral("关闭"));
  } else {
    setBackBarButtonItemWithTarget(this, this, [self] {
      if (self) doPopAction(self);
    });
  }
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

// Walks the tree below the given view and marks each subview, but not the view itself. Views added
// later are marked at the next appearance.
void ZQBaseVC::setExclusiveTouchForButtons(ui::View* view) {
  if (!view) return;
  for (ui::View* sub : view->subviews()) {
    sub->setExclusiveTouch(true);
    // A button's own parts (its title and image) are left as they are.
    if (!qobject_cast<ui::Button*>(sub)) setExclusiveTouchForButtons(sub);
  }
}

}  // namespace zq
