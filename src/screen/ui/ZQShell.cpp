/*
 * Decides on each call which shell a caller reaches: one plain pointer holds the shell handed
 * over, and while it is null an object with empty overrides takes its place. Callers can therefore
 * use the reference without a null check, but must still check the pointers it returns. A
 * reference kept from before setShared goes on naming the earlier object, so ask again for each
 * use.
 */
#include "screen/ui/ZQShell.h"

namespace zq {

namespace {

// What a program without a shell gets: nothing happens and every question answers null.
class NoShell final : public ZQShell {
 public:
  ui::TabBarController* tabBarController() const override { return nullptr; }
  ui::NavigationController* currentSelectedNavigationController() const override { return nullptr; }
  void showTabBar() override {}
  void hiddenTabBar() override {}
  void showTabBadge(int) override {}
  void hideTabBadge(int) override {}
  void setTabBarPlaying(bool) override {}
  ui::ViewController* displayedSoloPlayVC() const override { return nullptr; }
  void setDisplayedSoloPlayVC(ui::ViewController*) override {}
  void presentSoloPlayerVCIfNeed() override {}
  // The page is neither kept nor deleted here.
  bool dismissSoloPlayerVCAndPushVC(ui::ViewController*) override { return false; }
  void dismissSoloPlayerVCAndPushToReaderWithBookId(qint64) override {}
  ui::Window* window() const override { return nullptr; }
  ui::ViewController* rootScreen() const override { return nullptr; }
  void enterNextViewWithLaunchAd(const std::shared_ptr<ZQLaunchAd>&) override {}
  ui::Window* launchGuideWindow() override { return nullptr; }
  void dismissFeatureGuide() override {}
  ZQRViewModelServicesImpl* readerServices() const override { return nullptr; }
  ZQRBookStoreNavigationControllerStacks* readerNavigationStacks() const override { return nullptr; }
  QQSessionDelegate* qqSessionDelegate() override { return nullptr; }
  void setLoginVC(ui::ViewController*) override {}
  void setSocialBindingVC(ui::ViewController*) override {}
  using ZQShell::pushToVCWithNav;
  // The using line above keeps the base's three-argument overload visible, which this override
  // would otherwise hide.
  void pushToVCWithNav(ui::NavigationController*, const std::shared_ptr<ZQEntity>&, quint64, bool) override {}
  void statisticsToUmengWithType(qint64, const QString&, quint64) override {}
  using ZQShell::webScreen;
  ZQBaseVC* webScreen(const QString&, bool) override { return nullptr; }
  using ZQShell::freeFlowScreen;
  ZQBaseVC* freeFlowScreen(quint64, bool) override { return nullptr; }
  ui::ViewController* downloadSettingScreen() override { return nullptr; }
  void registerWillShowNativeAdWithPlacement(qint64) override {}
  // The block is dropped without being called, so a caller must not wait for it.
  void reLoadNativeAdsWithCallBackBlock(std::function<void()>) override {}
  void unBindNativeAdsShowView() override {}
};

// Constant-initialised, so a shell handed over during static initialisation is never
// overwritten.
ZQShell* g_shell = nullptr;

}  // namespace

ZQShell& ZQShell::shared() {
  // Built on the first call, so it is ready even for a caller that runs during static
  // initialisation.
  static NoShell none;
  return g_shell ? *g_shell : none;
}

// Takes no ownership: the shell must stay alive for as long as it is registered.
void ZQShell::setShared(ZQShell* shell) { g_shell = shell; }

}  // namespace zq
