#pragma once
// The layout hooks of a reader screen, with the defaults a screen that brings none of its
// own gets: no content, no constraints, zero insets, no offset of the loading view.
#include "platform/ui/Geometry.h"

namespace zq::ui {
class View;
}

namespace zq {

class ZQRViewControllerInitialize {
 public:
  virtual ~ZQRViewControllerInitialize() = default;
  // Builds the screen's views.
  virtual void createContentView() {}
  // Lays them out.
  virtual void addConstraints() {}
  // The view that hosts the loading and error views.
  virtual ui::View* assistContentView() = 0;
  virtual ui::EdgeInsets contentInsets() const { return {}; }
  // The error views' insets inside the host.
  virtual ui::EdgeInsets errorViewInsets() const { return {}; }
  // How far the loading view's centre moves down.
  virtual double loadingViewCenterTopMargin() const { return 0; }
  // Called after the error-view decision of a remote fetch.
  virtual void handleCustomErrorView() {}
  virtual void updateConstraints() {}
};

}  // namespace zq
