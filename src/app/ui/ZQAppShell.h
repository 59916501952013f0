#pragma once
// The shell's side of ZQShell: every call goes to the app delegate, the root screen, the
// main tab controller, the launch guide, the router or the web page as they are at the
// moment of the call (none of them need exist). The one instance is handed to the screens
// before main() runs (see ZQAppShell.cpp), so the app and every program that links the
// screens find it.
#include "screen/ui/ZQShell.h"

namespace zq {

class ZQAppShell final : public ZQShell {
 public:
  static ZQAppShell& instance();

  ui::TabBarController* tabBarController() const override;
  ui::NavigationController* currentSelectedNavigationController() const override;
  void showTabBar() override;
  void hiddenTabBar() override;
  void showTabBadge(int index) override;
  void hideTabBadge(int index) override;
  void setTabBarPlaying(bool playing) override;

  ui::ViewController* displayedSoloPlayVC() const override;
  void setDisplayedSoloPlayVC(ui::ViewController* page) override;
  void presentSoloPlayerVCIfNeed() override;
  bool dismissSoloPlayerVCAndPushVC(ui::ViewController* page) override;
  void dismissSoloPlayerVCAndPushToReaderWithBookId(qint64 bookId) override;

  ui::Window* window() const override;
  ui::ViewController* rootScreen() const override;
  void enterNextViewWithLaunchAd(const std::shared_ptr<ZQLaunchAd>& ad) override;
  ui::Window* launchGuideWindow() override;
  void dismissFeatureGuide() override;

  ZQRViewModelServicesImpl* readerServices() const override;
  ZQRBookStoreNavigationControllerStacks* readerNavigationStacks() const override;

  QQSessionDelegate* qqSessionDelegate() override;
  void setLoginVC(ui::ViewController* screen) override;
  void setSocialBindingVC(ui::ViewController* screen) override;

  using ZQShell::pushToVCWithNav;
  void pushToVCWithNav(ui::NavigationController* nav, const std::shared_ptr<ZQEntity>& entity,
                       quint64 statisticsType, bool animation) override;
  void statisticsToUmengWithType(qint64 type, const QString& name, quint64 statisticsType) override;
  using ZQShell::webScreen;
  ZQBaseVC* webScreen(const QString& address, bool showShareItem) override;
  using ZQShell::freeFlowScreen;
  ZQBaseVC* freeFlowScreen(quint64 channel, bool showShareItem) override;
  ui::ViewController* downloadSettingScreen() override;

  void registerWillShowNativeAdWithPlacement(qint64 placement) override;
  void reLoadNativeAdsWithCallBackBlock(std::function<void()> loaded) override;
  void unBindNativeAdsShowView() override;
};

}  // namespace zq
