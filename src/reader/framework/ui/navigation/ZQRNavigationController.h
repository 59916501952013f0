#pragma once
// The navigation controller the reader wraps presented screens and new root screens in.
#include "platform/ui/NavigationController.h"

namespace zq {

class ZQRNavigationController : public ui::NavigationController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRNavigationController";
  explicit ZQRNavigationController(ui::ViewController* root = nullptr, QObject* parent = nullptr)
      : ui::NavigationController(root, parent) {}
};

}  // namespace zq
