#pragma once
// The keeper the application makes at launch (with the services it keeps beside it); it
// adds the way back to the reader home from deep inside the reader.
#include "reader/framework/ui/navigation/ZQRNavigationControllerStacks.h"

namespace zq {

class ZQRBookStoreNavigationControllerStacks : public ZQRNavigationControllerStacks {
 public:
  using ZQRNavigationControllerStacks::ZQRNavigationControllerStacks;

  // Keeps only the bottom navigation controller on the list (nothing is dismissed on
  // screen), then pops it, animated, to the last reader home screen among its screens;
  // without one only the list is trimmed.
  void popViewToBookStore();
};

}  // namespace zq
