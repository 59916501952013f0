#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"

#include "platform/ui/NavigationController.h"

namespace zq {

void ZQRBookStoreNavigationControllerStacks::popViewToBookStore() {
  const qsizetype extra = navigationControllers().size() - 1;
  for (qsizetype i = 0; i < extra; ++i) popNavigationController();
  ui::NavigationController* nav = topNavigationController();
  if (!nav) return;
  ui::ViewController* home = nullptr;
  // The reader home by its meta-object, subclasses included, without this layer
  // depending on the home screen's own.
  for (ui::ViewController* screen : nav->viewControllers())
    if (screen->inherits("zq::ZQRHomeViewController")) home = screen;
  if (home) nav->popToViewController(home, true);
}

}  // namespace zq
