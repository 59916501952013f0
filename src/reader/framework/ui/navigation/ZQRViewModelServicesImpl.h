#pragma once
// The reader module's view-model services: what its view models ask of the app (created
// once at launch and kept by the application delegate). The services change no screen
// themselves: the navigation-stack keeper made with them carries out each call on the
// navigation controller on top of its stack, before the call returns.

namespace zq {

class ZQRBookStoreNavigationControllerStacks;
class ZQRViewModel;

class ZQRViewModelServicesImpl {
 public:
  ZQRViewModelServicesImpl() = default;

  // Pushes the screen the router pairs with `viewModel` on the keeper's top navigation
  // controller. The services take the view model: its screen owns it, and when no screen
  // is made (no keeper, no controller on the stack, no pairing) it is deleted.
  void pushViewModel(ZQRViewModel* viewModel, bool animated);

  // The keeper that carries out the calls (the last one made with these services).
  ZQRBookStoreNavigationControllerStacks* navigator() const { return m_navigator; }
  void setNavigator(ZQRBookStoreNavigationControllerStacks* navigator) { m_navigator = navigator; }

 private:
  ZQRBookStoreNavigationControllerStacks* m_navigator = nullptr;
};

}  // namespace zq
