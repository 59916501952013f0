#pragma once
// The reader module's navigation-stack keeper: the router and the reader screens hand it
// the navigation controller they push on, and later navigation requests of the reader's
// view models act on the one on top. Controllers that go away drop out by themselves.
// The keeper carries out the navigation calls of the services it is made with.
#include <QList>
#include <QPointer>

namespace zq {

class ZQRViewModelServicesImpl;
class ZQRViewModel;
namespace ui {
class NavigationController;
}

class ZQRBookStoreNavigationControllerStacks {
 public:
  explicit ZQRBookStoreNavigationControllerStacks(ZQRViewModelServicesImpl* services);
  ~ZQRBookStoreNavigationControllerStacks();
  ZQRBookStoreNavigationControllerStacks(const ZQRBookStoreNavigationControllerStacks&) = delete;
  ZQRBookStoreNavigationControllerStacks& operator=(const ZQRBookStoreNavigationControllerStacks&) = delete;

  ZQRViewModelServicesImpl* services() const { return m_services; }
  // Puts `nav` on top (moved there when already kept).
  void pushNavigationController(ui::NavigationController* nav);
  void popNavigationController();
  ui::NavigationController* topNavigationController();

  // The services' push: the router's screen for `viewModel` pushed on the top navigation
  // controller. False, with nothing pushed and the view model left to the caller, when
  // there is no top controller or no screen for the view model's class.
  bool pushViewModel(ZQRViewModel* viewModel, bool animated);

 private:
  void dropGone();
  ZQRViewModelServicesImpl* m_services = nullptr;
  QList<QPointer<ui::NavigationController>> m_stack;
};

}  // namespace zq
