#pragma once
// The keeper of the reader's navigation stacks: an ordered list of navigation controllers
// whose last one is the top, and the handler of every call of the services it is made
// with (it registers itself with them when it is made). Main-app screens hand it their
// navigation controller before they open a reader screen; presented reader screens add
// their own. A controller is held once and drops out by itself when it is destroyed.
//
// A call handled: push and present ask the router for the view model's screen (nothing
// happens without one); pop and pop-to-root act on the top controller, and a pop that
// leaves the top controller at its root takes that controller off the list (it stays on
// screen); present wraps the screen in a new ZQRNavigationController, adds it on top and
// presents it from the controller that was on top; dismiss takes the top off and has the
// new top dismiss what it presents; reset makes the screen, in a navigation controller,
// the window's root and the only controller on the list. With an empty list nothing
// happens (present too: there is nothing to present from).
#include <QList>
#include <QPointer>

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/navigation/ZQRNavigationProtocol.h"

namespace zq {

class ZQRViewModelServicesImpl;

class ZQRNavigationControllerStacks : public ZQRNavigationProtocol {
 public:
  explicit ZQRNavigationControllerStacks(ZQRViewModelServicesImpl* services);
  ~ZQRNavigationControllerStacks() override;
  ZQRNavigationControllerStacks(const ZQRNavigationControllerStacks&) = delete;
  ZQRNavigationControllerStacks& operator=(const ZQRNavigationControllerStacks&) = delete;

  ZQRViewModelServicesImpl* services() const { return m_services; }

  // Puts `nav` on top; a controller already on the list moves to the top (a main-app
  // screen registering again makes its controller the target, even when another tab's
  // controller was registered after it).
  void pushNavigationController(ui::NavigationController* nav);
  // Takes the top controller off and returns it (null when the list is empty).
  ui::NavigationController* popNavigationController();
  ui::NavigationController* topNavigationController();
  QList<ui::NavigationController*> navigationControllers();
  QList<ui::NavigationController*> controllers() { return navigationControllers(); }

  // The window whose root the reset call replaces: this one when set, else the
  // application delegate's.
  void setWindow(ui::Window* window) { m_window = window; }
  ui::Window* window() const;

  // ---- the handlers of the services' calls ----
  void pushViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated) override;
  void popViewModelAnimated(bool animated) override;
  void popToRootViewModelAnimated(bool animated) override;
  void presentViewModel(const std::shared_ptr<ZQRViewModel>& viewModel, bool animated,
                        std::function<void()> completion) override;
  void dismissViewModelAnimated(bool animated, std::function<void()> completion) override;
  void resetRootViewModel(const std::shared_ptr<ZQRViewModel>& viewModel) override;

 protected:
  // Makes this keeper the one the services' calls reach; run once by the construction.
  void registerNavigationHooks();

 private:
  void dropGone();
  // The view model's screen and, in `target`, the top controller to show it from; null
  // (the screen let go) without either.
  ui::ViewController* screenFor(const std::shared_ptr<ZQRViewModel>& viewModel, ui::NavigationController*& target);
  // The screen itself when it is a navigation controller, else a new reader one around it.
  static ui::NavigationController* wrapped(ui::ViewController* screen);
  // A screen the router made and nobody took goes; one a view model keeps stays.
  static void discard(ui::ViewController* screen, const std::shared_ptr<ZQRViewModel>& viewModel);

  ZQRViewModelServicesImpl* m_services = nullptr;
  QList<QPointer<ui::NavigationController>> m_navigationControllers;
  QPointer<ui::Window> m_window;
};

}  // namespace zq
