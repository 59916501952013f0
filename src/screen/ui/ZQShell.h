#pragma once
// What a screen asks of the app's shell (the root screen, the main tab controller with its
// tab bar and full-screen player, the launch guide, the router and the web page), without
// including it: the shell implements this and hands it over at start (setShared). Until
// then, and in a program without a shell, shared() is a stand-in that does nothing and
// answers null or false. Main thread only.
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>

namespace zq {

class ZQBaseVC;
class ZQEntity;
class ZQLaunchAd;
class ZQRBookStoreNavigationControllerStacks;
class ZQRViewModelServicesImpl;
class QQSessionDelegate;
namespace ui {
class NavigationController;
class TabBarController;
class ViewController;
class Window;
}  // namespace ui

// Posted by the shell when the app comes back to the foreground.
inline constexpr const char* kNotifyApplicationEnterForeground = "notifyApplicationEnterForeground";

class ZQShell {
 public:
  virtual ~ZQShell() = default;

  static ZQShell& shared();
  // Null gives the stand-in back.
  static void setShared(ZQShell* shell);

  // ---- the main tabs (each does nothing, or answers null, until the tab controller's
  // view has loaded) ----
  virtual ui::TabBarController* tabBarController() const = 0;
  virtual ui::NavigationController* currentSelectedNavigationController() const = 0;
  virtual void showTabBar() = 0;
  virtual void hiddenTabBar() = 0;
  virtual void showTabBadge(int index) = 0;
  virtual void hideTabBadge(int index) = 0;
  // The now-playing button in the middle of the tab bar.
  virtual void setTabBarPlaying(bool playing) = 0;

  // ---- the full-screen player ----
  virtual ui::ViewController* displayedSoloPlayVC() const = 0;
  virtual void setDisplayedSoloPlayVC(ui::ViewController* page) = 0;
  virtual void presentSoloPlayerVCIfNeed() = 0;
  // Closes the player and pushes `page` onto the selected tab; false (the page left to
  // the caller) without a tab controller.
  virtual bool dismissSoloPlayerVCAndPushVC(ui::ViewController* page) = 0;
  virtual void dismissSoloPlayerVCAndPushToReaderWithBookId(qint64 bookId) = 0;

  // ---- the root ----
  virtual ui::Window* window() const = 0;
  // The root screen, when one is set up.
  virtual ui::ViewController* rootScreen() const = 0;
  // The root screen goes on past the open advert.
  virtual void enterNextViewWithLaunchAd(const std::shared_ptr<ZQLaunchAd>& ad) = 0;
  // The first-run guide's window (made on first use) and the feature guide on show.
  virtual ui::Window* launchGuideWindow() = 0;
  virtual void dismissFeatureGuide() = 0;

  // ---- the reader's process-wide objects ----
  virtual ZQRViewModelServicesImpl* readerServices() const = 0;
  virtual ZQRBookStoreNavigationControllerStacks* readerNavigationStacks() const = 0;

  // ---- the outside platforms' returns (they come to the app delegate) ----
  virtual QQSessionDelegate* qqSessionDelegate() = 0;
  // The login and binding screens register themselves while open.
  virtual void setLoginVC(ui::ViewController* screen) = 0;
  virtual void setSocialBindingVC(ui::ViewController* screen) = 0;

  // ---- opening screens ----
  // The router: the screen of a catalogue item onto `nav`, reported by its source.
  virtual void pushToVCWithNav(ui::NavigationController* nav, const std::shared_ptr<ZQEntity>& entity,
                               quint64 statisticsType, bool animation) = 0;
  void pushToVCWithNav(ui::NavigationController* nav, const std::shared_ptr<ZQEntity>& entity,
                       quint64 statisticsType) {
    pushToVCWithNav(nav, entity, statisticsType, true);
  }
  virtual void statisticsToUmengWithType(qint64 type, const QString& name, quint64 statisticsType) = 0;
  // The in-app web page of `address` (with its share item unless told otherwise), not pushed.
  virtual ZQBaseVC* webScreen(const QString& address, bool showShareItem) = 0;
  ZQBaseVC* webScreen(const QString& address) { return webScreen(address, true); }
  // The carrier's free-data order page for `channel` (a web page), and the download
  // settings, not pushed.
  virtual ZQBaseVC* freeFlowScreen(quint64 channel, bool showShareItem) = 0;
  ZQBaseVC* freeFlowScreen(quint64 channel) { return freeFlowScreen(channel, true); }
  virtual ui::ViewController* downloadSettingScreen() = 0;

  // ---- the native adverts of a segmented list ----
  virtual void registerWillShowNativeAdWithPlacement(qint64 placement) = 0;
  virtual void reLoadNativeAdsWithCallBackBlock(std::function<void()> loaded) = 0;
  virtual void unBindNativeAdsShowView() = 0;
};

}  // namespace zq
