#pragma once
// Hosting a page or views below the app's own bars, for pictures of what a user sees: many of
// the app's pages (a store's category pages, the rows of the reader's store) have no bar of
// their own and show inside a screen that has one, and sheets open over such a screen.
// AppBarScreen is one: the app's base screen with its green bar and title, its page (if any)
// below the bar.
#include <QPointer>
#include <QString>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/base/ZQRBaseViewController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "support/UnderStatusBar.h"

namespace zq::test {

class AppBarScreen : public ZQBaseVC {
 public:
  // `page` (a child screen, owned from then on) fills the screen below the bar; without one
  // the screen is a bare page under its bar.
  explicit AppBarScreen(const QString& title, ui::ViewController* page = nullptr) : m_title(title), m_page(page) {}

  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    setTitle(m_title);
    addCustomNavigationBar(this);
    setVCTitle(this, m_title);
    if (m_page) {
      addChildViewController(m_page);
      view()->addSubview(m_page->view());
      m_page->didMoveToParentViewController(this);
    }
    placeBelowBar();
    bringNavigationBarToFront(this);
  }
  void viewWillAppear(bool animated) override {
    ZQBaseVC::viewWillAppear(animated);
    // Pushed over another screen, it has the way back the app's screens have.
    if (!m_backAdded && navigationController() && navigationController()->viewControllers().size() > 1) {
      addLeftBackBarItem(this);
      m_backAdded = true;
    }
  }
  void viewDidLayoutSubviews() override {
    ZQBaseVC::viewDidLayoutSubviews();
    placeBelowBar();
  }

  // The bar's title as it shows.
  QString barTitle() { return customNavigationBarTitleView(this) ? customNavigationBarTitleView(this)->text() : QString(); }
  // The area below the bar, in the screen's view.
  QRectF belowBar() { return isViewLoaded() ? view()->bounds().adjusted(0, customBarHeight(), 0, 0) : QRectF(); }

 private:
  void placeBelowBar() {
    if (m_page && m_page->isViewLoaded()) m_page->view()->setFrame(belowBar());
  }
  QString m_title;
  QPointer<ui::ViewController> m_page;
  bool m_backAdded = false;
};

// Shows `screen` at the root of `window` in a navigation controller, as the app's tabs show
// their first screens, and returns the navigation controller.
inline ui::NavigationController* showAtRoot(ui::Window& window, ui::ViewController* screen) {
  auto* nav = new ui::NavigationController(screen);
  ui::ViewController::setRootViewController(&window, nav);
  return nav;
}

// `page` below the app's bar titled `title`, at the root of `window`.
inline AppBarScreen* belowAppBar(ui::Window& window, const QString& title, ui::ViewController* page) {
  auto* host = new AppBarScreen(title, page);
  showAtRoot(window, host);
  return host;
}

// A reader screen titled `title` with its bar shown, at the root of `window`, as the reader's
// store and shelf show their rows and filters; returns the view below the bar that the
// caller's views go on, and the screen in `screenOut` when given.
inline ui::View* belowReaderBar(ui::Window& window, const QString& title, ZQRBaseViewController** screenOut = nullptr) {
  auto* screen = new ZQRBaseViewController;
  screen->setZqrTitle(title);
  screen->setForceShowZqrNavigationBar(true);
  showAtRoot(window, screen);
  auto* below = new ui::View(screen->view()->bounds().adjusted(0, ZQRBaseViewController::kZqrNavigationBarHeight, 0, 0));
  screen->view()->addSubview(below);
  if (screenOut) *screenOut = screen;
  return below;
}

}  // namespace zq::test
