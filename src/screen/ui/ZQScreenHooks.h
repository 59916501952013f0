#pragma once
// Operations that a screen class may bring in its own version of. The shared helpers
// look for these interfaces on the screen at the moment of the call (dynamic_cast), so
// a screen class replaces an operation by implementing its interface.
#include <QList>

namespace zq::ui {
class View;
class ViewController;
}  // namespace zq::ui

namespace zq {

// Follows the player in the screen's own way (the main tab bar controller does).
class ZQPlayStateDetecting {
 public:
  virtual ~ZQPlayStateDetecting() = default;
  virtual void detectPlayManagerPlayState() = 0;
};

// Adapts the screen's layout to the system version in the screen's own way.
class ZQAdaptsIOSSeven {
 public:
  virtual ~ZQAdaptsIOSSeven() = default;
  virtual void adpatIOS_Seven() = 0;
};

// The views a screen hides while its loading view shows.
class ZQNeedHiddenViews {
 public:
  virtual ~ZQNeedHiddenViews() = default;
  virtual QList<ui::View*> zqr_needHiddenViews() = 0;
};

// An in-app web page: its bar title is narrower, leaving room for its close button.
class ZQWebPageScreen {
 public:
  virtual ~ZQWebPageScreen() = default;
};

// Edges of the screen's view that run under the bars (bit 0 top, 1 left, 2 bottom,
// 3 right); none by default.
enum ZQRectEdge : int { ZQRectEdgeNone = 0, ZQRectEdgeAll = 15 };
int edgesForExtendedLayout(ui::ViewController* vc);
void setEdgesForExtendedLayout(ui::ViewController* vc, int edges);

// The screen's own adpatIOS_Seven when it has one; otherwise, from system 7.0 on, no
// edges run under the bars (below 7.0 nothing changes).
void adpatIOS_Seven(ui::ViewController* vc);

}  // namespace zq
