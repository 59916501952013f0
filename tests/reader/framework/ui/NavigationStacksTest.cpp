// The reader's services and the keeper of navigation stacks on the view layer's
// navigation controllers, the router's table, and the way back to the reader home.
#include <gtest/gtest.h>

#include "ReaderScreenSupport.h"
#include "reader/framework/ui/navigation/ZQRNavigationController.h"
#include "reader/framework/ui/navigation/ZQRNormalViewControllerModel.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"

namespace zq::test::reader_screen {
namespace {

// A view model subclass inherits the routing of its base under its own name.
class TestReaderChildVM : public TestReaderVM {
 public:
  static constexpr const char* kClassName = "TestReaderChildVM";
  using TestReaderVM::TestReaderVM;
  QString className() const override { return QString::fromLatin1(kClassName); }
};

// A screen that is no reader screen: the router ignores it.
class PlainScreen : public ui::ViewController {
 public:
  static constexpr const char* kClassName = "PlainScreen";
  explicit PlainScreen(std::shared_ptr<TestReaderVM>) {}
};

class UnroutedVM : public ZQRViewModel {
 public:
  static constexpr const char* kClassName = "UnroutedVM";
  using ZQRViewModel::ZQRViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }
};

class NavigationStacks : public ReaderScreenTest {
 protected:
  std::shared_ptr<ZQRNormalViewControllerModel> carrying(ui::ViewController* screen) {
    return ZQRNormalViewControllerModel::initWithServices(services.get(), screen);
  }
};

TEST_F(NavigationStacks, RegisteringAndPoppingBackToARootMaintainTheList) {
  ui::NavigationController other(new ui::ViewController);
  stacks->pushNavigationController(&other);
  stacks->pushNavigationController(&other);
  EXPECT_EQ(stacks->navigationControllers(), (QList<ui::NavigationController*>{nav, &other}));
  // Registering again makes a controller the target.
  stacks->pushNavigationController(nav);
  EXPECT_EQ(stacks->navigationControllers(), (QList<ui::NavigationController*>{&other, nav}));

  ASSERT_TRUE(pushThroughServices(makeModel()));
  EXPECT_EQ(nav->viewControllers().size(), 2);
  services->popToRootViewModelAnimated(false);  // the list stays
  driver->settle();
  EXPECT_EQ(nav->viewControllers().size(), 1);
  EXPECT_EQ(stacks->topNavigationController(), nav);

  ASSERT_TRUE(pushThroughServices(makeModel()));
  services->popViewModelAnimated(false);  // back at its root: taken off, still on screen
  driver->settle();
  EXPECT_EQ(stacks->navigationControllers(), (QList<ui::NavigationController*>{&other}));
  EXPECT_EQ(nav->topViewController(), root);

  // The next push goes to the controller below, then nowhere.
  services->pushViewModel(makeModel(), false);
  driver->settle();
  EXPECT_EQ(other.viewControllers().size(), 2);
  EXPECT_EQ(nav->viewControllers().size(), 1);
  stacks->popNavigationController();
  std::weak_ptr<ZQRViewModel> dropped;
  {
    auto model = makeModel();
    dropped = model;
    services->pushViewModel(model, false);
    services->popViewModelAnimated(false);
    services->popToRootViewModelAnimated(false);
    services->dismissViewModelAnimated(false, nullptr);
  }
  EXPECT_TRUE(dropped.expired());  // its screen was made and let go
  EXPECT_TRUE(stacks->navigationControllers().isEmpty());
  EXPECT_EQ(stacks->popNavigationController(), nullptr);
}

TEST_F(NavigationStacks, PresentWrapsOnceAndDismissAsksThePresenter) {
  // A screen that is itself a navigation controller gets no second wrapper.
  auto* ownNav = new ZQRNavigationController(new ui::ViewController);
  services->presentViewModel(carrying(ownNav), false, nullptr);
  driver->settle();
  EXPECT_EQ(nav->presentedViewController(), ownNav);
  EXPECT_EQ(stacks->topNavigationController(), ownNav);
  bool dismissed = false;
  services->dismissViewModelAnimated(false, [&] { dismissed = true; });
  driver->settle();
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(stacks->navigationControllers(), QList<ui::NavigationController*>{nav});

  // A reader screen is wrapped in a reader navigation controller.
  bool presentedDone = false;
  services->presentViewModel(makeModel(), false, [&] { presentedDone = true; });
  driver->settle();
  EXPECT_TRUE(presentedDone);
  auto* wrapper = qobject_cast<ZQRNavigationController*>(nav->presentedViewController());
  ASSERT_TRUE(wrapper);
  EXPECT_TRUE(dynamic_cast<TestReaderVC*>(wrapper->topViewController()));
  EXPECT_EQ(stacks->topNavigationController(), wrapper);
  // Pushes now go to the presented stack.
  services->pushViewModel(makeModel(), false);
  driver->settle();
  EXPECT_EQ(wrapper->viewControllers().size(), 2);
  services->dismissViewModelAnimated(false, nullptr);
  driver->settle();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  EXPECT_EQ(stacks->navigationControllers(), QList<ui::NavigationController*>{nav});
}

TEST_F(NavigationStacks, ResetMakesTheScreenTheWindowsRootAndTheOnlyController) {
  ui::NavigationController other;
  stacks->pushNavigationController(&other);
  services->resetRootViewModel(makeModel());
  driver->settle();
  const auto list = stacks->navigationControllers();
  ASSERT_EQ(list.size(), 1);
  EXPECT_TRUE(qobject_cast<ZQRNavigationController*>(list[0]));
  EXPECT_EQ(ui::ViewController::rootViewController(window.get()), list[0]);
  EXPECT_TRUE(dynamic_cast<TestReaderVC*>(list[0]->topViewController()));
  nav = nullptr;  // the old root goes with the reset
}

TEST_F(NavigationStacks, BackToTheReaderHomeFromThreeStacks) {
  for (const bool withHome : {true, false}) {
    SCOPED_TRACE(withHome ? "with a home screen" : "without one");
    ui::NavigationController second, third;
    ui::ViewController* home = nullptr;
    if (withHome) {
      home = new ZQRHomeViewController(ZQRViewModel::create<ZQRHomeViewModel>(services.get()));
      nav->pushViewController(home, false);
      driver->settle();
    }
    ASSERT_TRUE(pushThroughServices(makeModel()));
    const auto screens = nav->viewControllers();
    stacks->pushNavigationController(&second);
    stacks->pushNavigationController(&third);
    stacks->popViewToBookStore();
    driver->settle();
    EXPECT_EQ(stacks->navigationControllers(), QList<ui::NavigationController*>{nav});
    if (withHome) {
      EXPECT_EQ(nav->topViewController(), home);
    } else {
      EXPECT_EQ(nav->viewControllers(), screens);
    }
    nav->popToRootViewController(false);
    driver->settle();
  }
}

TEST_F(NavigationStacks, TheRouterTable) {
  auto& router = ZQRRouter::shareInstance();
  const auto model = makeModel();  // its initialize binds the pair
  EXPECT_EQ(router.viewModelMapping().value("TestReaderVM"), "TestReaderVC");
  // A subclass is bound under its own name by the initialize it inherits.
  const auto child = ZQRViewModel::create<TestReaderChildVM>(services.get());
  EXPECT_EQ(router.viewModelMapping().value("TestReaderChildVM"), "TestReaderVC");
  std::unique_ptr<ui::ViewController> screen(router.viewControllerForViewModel(child));
  ASSERT_TRUE(dynamic_cast<TestReaderVC*>(screen.get()));
  EXPECT_EQ(dynamic_cast<TestReaderVC*>(screen.get())->viewModel(), child);

  // Only a reader screen and a reader view model are paired.
  router.bindViewControllerClass<PlainScreen, TestReaderVM>(QStringLiteral("UnroutedVM"));
  EXPECT_FALSE(router.viewModelMapping().contains("UnroutedVM"));
  EXPECT_EQ(router.viewControllerForViewModel(ZQRViewModel::create<UnroutedVM>(services.get())), nullptr);

  // Unbinding removes the entry; the next lookup finds nothing.
  router.unbindViewControllerClass<TestReaderVC>(QStringLiteral("TestReaderChildVM"));
  EXPECT_EQ(router.viewControllerForViewModel(child), nullptr);

  // A view model carrying its screen hands out that same screen every time; none without one.
  EXPECT_EQ(carrying(nullptr), nullptr);
  auto* login = new ui::ViewController;
  QPointer<ui::ViewController> kept(login);
  {
    const auto normal = carrying(login);
    EXPECT_TRUE(router.normalViewModelClasses().contains("ZQRNormalViewControllerModel"));
    EXPECT_EQ(router.viewControllerForViewModel(normal), login);
    EXPECT_EQ(router.viewControllerForViewModel(normal), login);
  }
  EXPECT_TRUE(kept.isNull());  // nothing else held it: it went with its view model
}

}  // namespace
}  // namespace zq::test::reader_screen
