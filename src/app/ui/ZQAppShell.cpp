/*
 * Forwards requests from the screens to the objects that run the app, so that screens need only
 * the ZQShell interface. The single instance registers itself during static initialisation and
 * keeps no state of its own. Tab and player calls look up the tab controller each time, while
 * window, login and reader calls look up the app delegate. When the target is absent, such
 * commands do nothing and such queries return null or false, so callers must be ready for both.
 */
#include "app/ui/ZQAppShell.h"

#include "account/ui/login/ZQLoginViewController.h"
#include "account/ui/security/ZQSocialBindingVC.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "app/ui/ZQAppDelegate.h"
#include "app/ui/ZQAppMainVC.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "app/ui/ZQGuideView.h"
#include "app/ui/ZQLaunchGuideWindow.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQTabbar.h"
#include "app/ui/ZQWebViewController.h"
#include "download/ui/ZQDownloadSettingVC.h"
#include "player/ui/ZQPlaySoloVC.h"

namespace zq {

namespace {
// Fetched on each call and not cached, since the controller may appear after the shell does.
ZQTBViewController* tabs() { return ZQTBViewController::shareCustomTBVC(); }
// Null without a tab controller; the badge and playing calls then have no effect.
ZQTabbar* tabBar() {
  ZQTBViewController* controller = tabs();
  return controller ? controller->customTabbar() : nullptr;
}

// Handed over during static initialisation: the screens ask for the shell only once the
// program runs. The link option of zq_ui (CMakeLists.txt) keeps this file in every
// program that links the screens.
const bool kHandedOver = [] {
  // instance() builds the shell on first use, so this does not depend on the order in which other
  // files' statics are initialised.
  ZQShell::setShared(&ZQAppShell::instance());
  return true;
}();
}  // namespace

}  // namespace zq

// The symbol the link option names.
extern "C" {
// A const at namespace scope is local to its file by default. This extern declaration must come
// before the definition to give the symbol external linkage, and extern "C" keeps its name
// unmangled for the link option.
extern const bool zq_app_shell_handed_over;
const bool zq_app_shell_handed_over = zq::kHandedOver;
}

namespace zq {

ZQAppShell& ZQAppShell::instance() {
  static ZQAppShell shell;
  return shell;
}

ui::TabBarController* ZQAppShell::tabBarController() const { return tabs(); }

ui::NavigationController* ZQAppShell::currentSelectedNavigationController() const {
  ZQTBViewController* controller = tabs();
  return controller ? controller->currentSelectedNavigationController() : nullptr;
}

void ZQAppShell::showTabBar() {
  if (ZQTBViewController* controller = tabs()) controller->showTabBar();
}

void ZQAppShell::hiddenTabBar() {
  if (ZQTBViewController* controller = tabs()) controller->hiddenTabBar();
}

void ZQAppShell::showTabBadge(int index) {
  if (ZQTabbar* bar = tabBar()) bar->showBadgeWithItemIndex(index);
}

void ZQAppShell::hideTabBadge(int index) {
  if (ZQTabbar* bar = tabBar()) bar->hideBadgeWithItemIndex(index);
}

void ZQAppShell::setTabBarPlaying(bool playing) {
  if (ZQTabbar* bar = tabBar()) bar->setIsPlaying(playing);
}

ui::ViewController* ZQAppShell::displayedSoloPlayVC() const {
  ZQTBViewController* controller = tabs();
  return controller ? controller->displayedSoloPlayVC() : nullptr;
}

void ZQAppShell::setDisplayedSoloPlayVC(ui::ViewController* page) {
  // A page that is not a ZQPlaySoloVC, or null, is passed on as null.
  if (ZQTBViewController* controller = tabs()) controller->setDisplayedSoloPlayVC(qobject_cast<ZQPlaySoloVC*>(page));
}

void ZQAppShell::presentSoloPlayerVCIfNeed() {
  if (ZQTBViewController* controller = tabs()) controller->presentSoloPlayerVCIfNeed();
}

bool ZQAppShell::dismissSoloPlayerVCAndPushVC(ui::ViewController* page) {
  ZQTBViewController* controller = tabs();
  // False tells the caller that nobody took the page. True means that the request was handed on,
  // not that the push has finished.
  if (!controller) return false;
  controller->dismissSoloPlayerVCAndPushVC(page);
  return true;
}

void ZQAppShell::dismissSoloPlayerVCAndPushToReaderWithBookId(qint64 bookId) {
  if (ZQTBViewController* controller = tabs()) controller->dismissSoloPlayerVCAndPushToReaderWithBookId(bookId);
}

ui::Window* ZQAppShell::window() const {
  ZQAppDelegate* app = ZQAppDelegate::shared();
  return app ? app->window() : nullptr;
}

ui::ViewController* ZQAppShell::rootScreen() const {
  ZQAppDelegate* app = ZQAppDelegate::shared();
  return app ? app->mainVC() : nullptr;
}

void ZQAppShell::enterNextViewWithLaunchAd(const std::shared_ptr<ZQLaunchAd>& ad) {
  ZQTBViewController* controller = tabs();
  // The root is found as the parent of the tabs, a relation made in ZQAppMainVC::tabBarVC. With no
  // tabs yet, or another kind of parent, the ad is ignored.
  auto* root = controller ? qobject_cast<ZQAppMainVC*>(controller->parentViewController()) : nullptr;
  if (root) root->enterNextViewWithLaunchAd(ad);
}

ui::Window* ZQAppShell::launchGuideWindow() { return ZQLaunchGuideWindow::shareInstance(); }

void ZQAppShell::dismissFeatureGuide() {
  // Dismisses only when a guide is current, so screens can call this without checking.
  if (ZQGuideView::curGuideView()) ZQGuideView::dismiss();
}

ZQRViewModelServicesImpl* ZQAppShell::readerServices() const {
  ZQAppDelegate* app = ZQAppDelegate::shared();
  return app ? app->services() : nullptr;
}

ZQRBookStoreNavigationControllerStacks* ZQAppShell::readerNavigationStacks() const {
  ZQAppDelegate* app = ZQAppDelegate::shared();
  return app ? app->navigationStacks() : nullptr;
}

QQSessionDelegate* ZQAppShell::qqSessionDelegate() { return ZQAppDelegate::shared(); }

void ZQAppShell::setLoginVC(ui::ViewController* screen) {
  // As with the binding screen below, null or a screen of another class arrives as null, which
  // clears the way for callers to reset the reference.
  if (ZQAppDelegate* app = ZQAppDelegate::shared()) app->setLoginVC(qobject_cast<ZQLoginViewController*>(screen));
}

void ZQAppShell::setSocialBindingVC(ui::ViewController* screen) {
  if (ZQAppDelegate* app = ZQAppDelegate::shared()) app->setSocialBindingVC(qobject_cast<ZQSocialBindingVC*>(screen));
}

void ZQAppShell::pushToVCWithNav(ui::NavigationController* nav, const std::shared_ptr<ZQEntity>& entity,
                                 quint64 statisticsType, bool animation) {
  ZQPushVCManager::pushToVCWithNav(nav, entity, statisticsType, animation);
}

void ZQAppShell::statisticsToUmengWithType(qint64 type, const QString& name, quint64 statisticsType) {
  ZQPushVCManager::statisticsToUmengWithType(type, name, statisticsType);
}

ZQBaseVC* ZQAppShell::webScreen(const QString& address, bool showShareItem) {
  // Created without a parent, so the caller has to take charge of the page, usually by presenting
  // it. The same holds for the two screen makers below.
  auto* page = new ZQWebViewController(address);
  // The setter is called only to hide the item; otherwise the page keeps its own default.
  if (!showShareItem) page->setShowShareItem(false);
  return page;
}

ZQBaseVC* ZQAppShell::freeFlowScreen(quint64 channel, bool showShareItem) {
  auto* page = new ZQFreeFlowVC(channel);
  if (!showShareItem) page->setShowShareItem(false);
  return page;
}

ui::ViewController* ZQAppShell::downloadSettingScreen() { return new ZQDownloadSettingVC; }

void ZQAppShell::registerWillShowNativeAdWithPlacement(qint64 placement) {
  ZQNativeAdsManager::shareNativeAdsManager().registerWillShowNativeAdWithPlacement(placement);
}

void ZQAppShell::reLoadNativeAdsWithCallBackBlock(std::function<void()> loaded) {
  ZQNativeAdsManager::shareNativeAdsManager().reLoadNativeAdsWithCallBackBlock(std::move(loaded));
}

// Passes null because the caller names no particular view.
void ZQAppShell::unBindNativeAdsShowView() { ZQNativeAdsManager::shareNativeAdsManager().unBindAdsShowView(nullptr); }

}  // namespace zq
