#pragma once
// The reader module's navigation-stack keeper: the router and the reader screens hand it
// the navigation controller they push on, and later navigation requests of the reader's
// view models act on the one on top. Controllers that go away drop out by themselves.
#include <QList>
#include <QPointer>

namespace zq {

class ZQRViewModelServicesImpl;
namespace ui {
class NavigationController;
}

class ZQRBookStoreNavigationControllerStacks {
 public:
  explicit ZQRBookStoreNavigationControllerStacks(ZQRViewModelServicesImpl* services);

  ZQRViewModelServicesImpl* services() const { return m_services; }
  // Puts `nav` on top (moved there when already kept).
  void pushNavigationController(ui::NavigationController* nav);
  void popNavigationController();
  ui::NavigationController* topNavigationController();

 private:
  void dropGone();
  ZQRViewModelServicesImpl* m_services = nullptr;
  QList<QPointer<ui::NavigationController>> m_stack;
};

}  // namespace zq
