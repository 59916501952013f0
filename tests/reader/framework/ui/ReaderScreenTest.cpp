// The reader screen bases through the test driver: the bar of their own, what runs on a
// view load and when the remote fetch runs, the loading view, the error views and tips
// after a fetch by data on screen, outcome and network, their retries, the empty state,
// the back button through the services and the login check.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "ReaderScreenSupport.h"
#include "account/ui/login/ZQLoginViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/ui/navigation/ZQRNavigationController.h"
#include "screen/ui/LoadingView.h"
#include "screen/ui/NavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq::test::reader_screen {
namespace {

// These strings are looked up as text on the screen, so they have to match the app's wording
// exactly. After a change of wording the checks that a text shows fail, but the checks that it
// does not show keep passing without testing anything.
const QString kNoNetworkTitle = QStringLiteral("网络连接失败");
const QString kServerTitle = QStringLiteral("获取数据失败");
const QString kNoDataTitle = QStringLiteral("数据为空，请重新加载");
const QString kNoNetworkTip = QStringLiteral("无可用网络，请检查您的网络!");
const QString kServerTip = QStringLiteral("无法连接服务器，请检查您的网络!");

// Turns what is on the window into values the tests can compare. It holds no state and reads
// through the driver that SetUp creates, so the answers describe the screen at the moment of the
// call. After an action that needs layout or queued work, settle the driver first.
class ReaderScreens : public ReaderScreenTest {
 protected:
  // A view can be in the tree and still be hidden or off the window, so finding the text is not
  // enough; a text that is not found counts as not showing.
  bool shows(const QString& text) const {
    ui::View* view = driver->findByText(text);
    return view && driver->isVisibleOnScreen(view);
  }
  // Which of the three error views shows ("" for none).
  QString errorView() const {
    // The first title that shows wins, so if two error views were up at once the later one would
    // go unreported.
    for (const QString& title : {kNoNetworkTitle, kServerTitle, kNoDataTitle})
      if (shows(title)) return title;
    // A null QString compares equal to an empty one, so the result can be compared with QString()
    // directly.
    return QString();
  }
  // False covers both a screen that has no loading view and one whose loading view is not visible.
  bool loadingShows(TestReaderVC* screen) const {
    ZQRLoadingView* loading = zqr_loadingView(screen);
    return loading && driver->isVisibleOnScreen(loading);
  }
};

TEST_F(ReaderScreens, TheBarOfTheirOwnWithTitleAndNowPlayingButton) {
  TestReaderVC* screen = pushThroughServices(makeModel());
  ASSERT_TRUE(screen);
  // The controller's own bar stays hidden because the screen draws one itself.
  EXPECT_TRUE(nav->isNavigationBarHidden());
  ui::NavigationBar* bar = screen->zqrNavigationBar();
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->frame(), QRectF(0, 0, 375, 64));
  EXPECT_FALSE(bar->isTranslucent());
  EXPECT_EQ(bar->barTintColor(), zqrColor1BBC9B());
  EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
  EXPECT_EQ(bar->titleFont().pointSizeF(), 18);
  EXPECT_EQ(screen->zqrTitle(), "书城");
  EXPECT_EQ(screen->preferredStatusBarStyle(), ui::StatusBarStyle::Light);

  // Left: the -23 spacer, then the back button; right: the -15 spacer and the 40-point
  // now-playing button, shown and turning while the player plays.
  const auto left = screen->zqrNavigationItem()->leftBarButtonItems();
  ASSERT_EQ(left.size(), 2);
  EXPECT_TRUE(left[0]->isFixedSpace());
  EXPECT_EQ(left[0]->width(), -23);
  // Compares pointers: it has to be the very item the helper returns, not one that looks the same.
  EXPECT_EQ(left[1], customBackButtonItem(screen));
  const auto right = screen->zqrNavigationItem()->rightBarButtonItems();
  ASSERT_EQ(right.size(), 2);
  EXPECT_EQ(right[0]->width(), -15);
  ZQNavigationBarPlayingButton* playing = rightPlayingItem(screen);
  ASSERT_TRUE(playing);
  EXPECT_EQ(right[1]->customView(), playing);
  EXPECT_EQ(playing->frame().size(), QSizeF(40, 40));
  EXPECT_TRUE(driver->isVisibleOnScreen(playing));

  // Items put in after the load are tinted white at the next layout; the bar stays on top.
  auto* late = new ui::BarButtonItem(ui::Image(), [](ui::BarButtonItem*) {});
  // The setter takes the whole list, so the spacer and the now-playing button are passed again to
  // keep them.
  screen->zqrNavigationItem()->setRightBarButtonItems({right[0], right[1], late});
  // This view is 200 high and is added last, so it lies over the 64-high bar until a layout brings
  // the bar back to the front. Marking the layout is not enough; settling the driver runs it.
  screen->view()->addSubview(new ui::View(QRectF(0, 0, 375, 200)));
  screen->view()->setNeedsLayout();
  driver->settle();
  EXPECT_EQ(screen->view()->subviews().last(), bar);
  // Three items give two views, since the fixed spacer has none, so the last view belongs to the
  // late item.
  ASSERT_EQ(bar->rightItemViews().size(), 2);
  EXPECT_EQ(bar->rightItemViews().last()->tintColor(), QColor(Qt::white));
  auto* lateButton = qobject_cast<ui::Button*>(bar->rightItemViews().last());
  ASSERT_TRUE(lateButton);
  EXPECT_EQ(lateButton->imageEdgeInsets(), (ui::EdgeInsets{1, 0, -1, 0}));

  // Hidden: height 0; shown again: 64.
  screen->setHideZqrNavigationBar(true);
  EXPECT_EQ(bar->frame().height(), 0);
  EXPECT_TRUE(bar->isHidden());
  screen->setHideZqrNavigationBar(false);
  EXPECT_EQ(bar->frame().height(), 64);
  screen->zqrNavigationItem()->setRightBarButtonItems({right[0], right[1]});
  // The first appearance has started a fetch that is still pending. Ending it with data on screen
  // keeps the loading and error views out of the picture.
  screen->model()->complete({}, false);
  save(QStringLiteral("bar-title-now-playing"));
}

TEST_F(ReaderScreens, AScreenWithoutANavigationControllerHidesItsBarUnlessForced) {
  auto* bare = new TestReaderVC(makeModel());
  auto* forced = new TestReaderVC(makeModel());
  // Set before view() is asked for, because neither screen is pushed and that call is what loads
  // it.
  forced->setForceShowZqrNavigationBar(true);
  bare->view();
  forced->view();
  EXPECT_TRUE(bare->zqrNavigationBar()->isHidden());
  EXPECT_EQ(bare->zqrNavigationBar()->frame().height(), 0);
  EXPECT_FALSE(forced->zqrNavigationBar()->isHidden());
  EXPECT_EQ(forced->zqrNavigationBar()->frame().height(), 64);
  // Neither screen was given a parent or handed to a navigation controller, so the test deletes
  // both itself.
  delete bare;
  delete forced;
}

TEST_F(ReaderScreens, OnAViewLoadTheBodiesThenTitleThenLocalThenRemote) {
  auto model = makeModel();
  model->setShouldRequestRemoteDataOnViewDidLoad(true);
  TestReaderVC* screen = pushThroughServices(model);
  ASSERT_TRUE(screen);
  // The test screen logs each entry after its base class call returns, so "viewDidLoad" ahead of
  // the title means that the binding does not run inside the base viewDidLoad. The single "remote"
  // shows that the appearance following the load starts no second fetch.
  EXPECT_EQ(journal(), (QStringList{"viewDidLoad", "title 书城", "local", "remote"}));
  // The automatic fetch passes 0 as its input, while the retry of an error view passes a map.
  EXPECT_EQ(model->remoteInputs.front(), QVariant(0));

  // The title follows the view model.
  model->setTitle(QStringLiteral("排行"));
  EXPECT_EQ(screen->zqrTitle(), "排行");
}

TEST_F(ReaderScreens, TheRemoteFetchRunsOnceAtTheFirstAppearanceOrNever) {
  auto model = makeModel();
  TestReaderVC* screen = pushThroughServices(model);
  ASSERT_TRUE(screen);
  EXPECT_EQ(journal(), (QStringList{"viewDidLoad", "title 书城", "local", "remote"}));
  model->complete({}, false);
  // Shown again after a pushed screen is popped: no second fetch.
  nav->pushViewController(new ui::ViewController, false);
  driver->settle();
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(model->remoteInputs.size(), 1u);
  EXPECT_TRUE(screen->hasRequestedRemoteData());

  auto passive = makeModel();
  // Both flags are set before the push, since the load and the first appearance act on them.
  passive->setShouldRequestRemoteDataOnFirstViewWillAppear(false);
  passive->setShouldFetchLocalDataOnViewDidLoad(false);
  // The journal is shared by all screens of a test and still holds the first screen's entries.
  journal().clear();
  ASSERT_TRUE(pushThroughServices(passive));
  EXPECT_TRUE(passive->remoteInputs.empty());
  EXPECT_EQ(journal(), (QStringList{"viewDidLoad", "title 书城"}));
}

// A success on an empty screen gives the no-data view whatever the network is. A failure on an
// empty screen gives the network or the server view, by the network status. With data on screen no
// error view comes up, and a failure shows a tip instead.
TEST_F(ReaderScreens, WhatAFetchLeavesOnScreenByDataOutcomeAndNetwork) {
  struct Case {
    const char* name;
    bool dataOnScreen;
    bool fails;
    bool network;
    QString view;
    QString tip;
  };
  // A null view or tip stands for nothing shown.
  const std::vector<Case> cases = {
      {"empty, success", false, false, true, kNoDataTitle, QString()},
      {"empty, success, no network", false, false, false, kNoDataTitle, QString()},
      {"empty, failure, no network", false, true, false, kNoNetworkTitle, QString()},
      {"empty, failure", false, true, true, kServerTitle, QString()},
      {"data, success", true, false, true, QString(), QString()},
      {"data, success, no network", true, false, false, QString(), QString()},
      {"data, failure, no network", true, true, false, QString(), kNoNetworkTip},
      {"data, failure", true, true, true, QString(), kServerTip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network->setStatus(c.network ? NetworkInfo::ReachableViaWiFi : NetworkInfo::NotReachable);
    auto model = makeModel();
    TestReaderVC* screen = pushThroughServices(model);
    ASSERT_TRUE(screen);
    // Loading into an empty screen: the loading view alone.
    EXPECT_TRUE(loadingShows(screen));
    // Every row starts out empty, so the loading view shows first; the last argument then sets the
    // empty flag before the completion runs. For "data, failure" it is false, so the framework
    // finds data and shows the tip. A default-made error means success.
    model->complete(c.fails ? ZQRCommandError(ZQRApiError::errorUnknown()) : ZQRCommandError(), !c.dataOnScreen);
    driver->settle();
    EXPECT_FALSE(loadingShows(screen));
    EXPECT_EQ(errorView(), c.view);
    if (!c.tip.isNull()) {
      EXPECT_TRUE(shows(c.tip));
    } else {
      EXPECT_FALSE(shows(kNoNetworkTip) || shows(kServerTip));
    }
    if (!c.view.isNull()) {
      // Each run of other characters becomes one hyphen: "empty, failure, no network" gives
      // "empty-failure-no-network".
      const QString png = QString(c.name).replace(QRegularExpression("[^a-z]+"), "-");
      if (!c.network || c.fails || c.view == kNoDataTitle) save(QStringLiteral("error-") + png);
      // The retry: the view goes, the fetch runs again bypassing the cache, the list reloads.
      ASSERT_TRUE(driver->tap(zqr_ErrorView(screen->view())->reloadButton())) << driver->lastFailure().toStdString();
      EXPECT_EQ(errorView(), QString());
      // One automatic fetch plus the retry.
      ASSERT_EQ(model->remoteInputs.size(), 2u);
      EXPECT_EQ(model->remoteInputs.back().toMap(),
                (QVariantMap{{"forceGetRemoteData", true}, {"fetchRemoteDataByError", true}}));
      EXPECT_TRUE(model->forceGetRemoteData());
      EXPECT_EQ(screen->reloads, 1);
      model->complete({}, false);
    }
    // Without this wait the next row could start with an earlier tip still up.
    driver->advance(3000);  // the tip's two seconds
    // Going back to the root takes the controller off the services' list, so it is put back;
    // otherwise the next row's push through the services would have no controller to land on.
    nav->popToRootViewController(false);
    stacks->pushNavigationController(nav);
    driver->settle();
  }
}

TEST_F(ReaderScreens, TheLoadingViewWhileAnEmptyScreenLoads) {
  auto model = makeModel();
  TestReaderVC* screen = pushThroughServices(model);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(loadingShows(screen));
  EXPECT_TRUE(shows(QStringLiteral("努力加载中...")));
  save(QStringLiteral("loading"));
  model->complete({}, false);
  // Checked without settling: the loading view goes as part of the completion itself.
  EXPECT_FALSE(loadingShows(screen));

  // With the loading view switched off it never shows.
  auto quiet = makeModel();
  quiet->setShouldEnableLoadingView(false);
  TestReaderVC* other = pushThroughServices(quiet);
  ASSERT_TRUE(other);
  // Proves that a fetch is running, so the missing loading view is due to the switch.
  EXPECT_EQ(quiet->remoteInputs.size(), 1u);
  EXPECT_FALSE(loadingShows(other));
}

TEST_F(ReaderScreens, AnEmptyStateAnnouncedWhileNoFetchRunsShowsItsViewEvenWithErrorViewsOff) {
  auto model = makeModel();
  model->setShouldEnableErrorView(false);
  TestReaderVC* screen = pushThroughServices(model);
  ASSERT_TRUE(screen);
  model->setDataEmpty(true);  // a fetch runs: nothing yet
  EXPECT_EQ(errorView(), QString());
  model->complete({}, true);  // error views off: the result shows nothing
  EXPECT_EQ(errorView(), QString());
  // The same value as before, yet it counts as a new announcement now that no fetch runs.
  model->setDataEmpty(true);
  EXPECT_EQ(errorView(), kNoDataTitle);
  ASSERT_TRUE(driver->tap(zqr_ErrorView(screen->view())->reloadButton()));
  EXPECT_EQ(model->remoteInputs.size(), 2u);
  EXPECT_EQ(screen->reloads, 0);  // this retry reloads nothing
  // Ends the retry's fetch, because an announcement made during a fetch shows nothing.
  model->complete({}, true);
  network->setStatus(NetworkInfo::NotReachable);
  model->setDataEmpty(true);
  // Here the network picks the view although nothing failed, unlike a successful empty fetch
  // without network, which shows the no-data view.
  EXPECT_EQ(errorView(), kNoNetworkTitle);
}

TEST_F(ReaderScreens, TheBackButtonPopsThroughTheServices) {
  TestReaderVC* screen = pushThroughServices(makeModel());
  ASSERT_TRUE(screen);
  // The item's custom view wraps the button as its first subview; value(0) gives null rather than
  // failing when there is none.
  auto* button = qobject_cast<ui::Button*>(customBackButtonItem(screen)->customView()->subviews().value(0));
  ASSERT_TRUE(button);
  ASSERT_TRUE(driver->tap(button)) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(nav->topViewController(), root);
  EXPECT_TRUE(stacks->navigationControllers().isEmpty());  // back at its root: off the list

  // With nobody on the list the back button does nothing.
  nav->pushViewController(new TestReaderVC(makeModel()), false);
  // Pushed on the controller directly, since the list the services work from is empty by now.
  driver->settle();
  auto* again = dynamic_cast<TestReaderVC*>(nav->topViewController());
  ASSERT_TRUE(again);
  clickBackBtn(again);
  driver->settle();
  EXPECT_EQ(nav->topViewController(), again);
}

TEST_F(ReaderScreens, TheLoginCheckPresentsTheLoginScreenAndItsBackButtonDismissesIt) {
  TestReaderVC* screen = pushThroughServices(makeModel());
  ASSERT_TRUE(screen);
  screen->model()->complete({}, false);
  EXPECT_FALSE(screen->checkUserLogined());
  driver->settle();
  auto* presented = qobject_cast<ZQRNavigationController*>(nav->presentedViewController());
  ASSERT_TRUE(presented);
  auto* login = qobject_cast<ZQLoginViewController*>(presented->topViewController());
  ASSERT_TRUE(login);
  // The presented controller goes on top of the list, so the services act on it until it is
  // dismissed.
  EXPECT_EQ(stacks->topNavigationController(), presented);
  login->didBackBarButonItem();  // the login screen's back button
  driver->settle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(stacks->topNavigationController(), nav);
}

TEST_F(ReaderScreens, ABarWithTheGlobalLook) {
  // The look is shared by the whole process, so it is copied here by value and put back at the
  // end; a reference would change along with it. The checks in between are EXPECTs, which carry on
  // after a failure, so the restoring line is still reached.
  const ui::NavigationBar::Appearance before = ui::NavigationBar::appearance();
  registerCommonArt();  // as the launch does first: the look reads the bars' background
  zqrApplyGlobalBarAppearance();
  const ui::NavigationBar::Appearance& look = ui::NavigationBar::appearance();
  EXPECT_EQ(look.barStyle, ui::NavigationBar::BarStyle::Black);
  EXPECT_EQ(look.tintColor, QColor(Qt::white));
  EXPECT_EQ(look.titleFont.pointSizeF(), 14);
  EXPECT_EQ(look.buttonTitleFont.pointSizeF(), 15);
  EXPECT_FALSE(look.backgroundImage.isNull());

  // A navigation controller made after the look was set: its bar takes it, back button
  // and bar buttons included.
  auto* first = new ui::ViewController;
  first->setTitle(QStringLiteral("设置"));
  auto* second = new ui::ViewController;
  second->setTitle(QStringLiteral("阅读设置"));
  second->navigationItem()->setRightBarButtonItem(
      new ui::BarButtonItem(QStringLiteral("完成"), [](ui::BarButtonItem*) {}, second));
  auto* themed = new ui::NavigationController(first);
  ui::ViewController::setRootViewController(window.get(), themed);
  // Clearing the pointer avoids a dangling one. The fixture's pushThroughServices reads nav, so it
  // cannot be used from here on.
  nav = nullptr;  // the earlier root goes
  themed->pushViewController(second, false);
  driver->settle();
  ui::NavigationBar* bar = themed->navigationBar();
  EXPECT_EQ(bar->barStyle(), ui::NavigationBar::BarStyle::Black);
  EXPECT_EQ(bar->titleColor(), QColor(Qt::white));
  EXPECT_EQ(bar->titleFont().pointSizeF(), 14);
  EXPECT_EQ(bar->buttonTitleColor(), QColor(Qt::white));
  EXPECT_EQ(bar->buttonTitleFont().pointSizeF(), 15);
  EXPECT_FALSE(bar->backgroundImage().isNull());
  save(QStringLiteral("global-bar-look"));
  ui::NavigationBar::appearance() = before;
}

}  // namespace
}  // namespace zq::test::reader_screen
