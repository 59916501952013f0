#pragma once
// Where a dimming prompt shown over a screen lies: a prompt stays a child of the screen it
// is shown in, but its view covers what lies below that screen in the main tab controller
// too (the tab bar and its play button), so the dimming darkens them and takes their taps.
#include <QRectF>

namespace zq::ui {
class View;
class ViewController;
}  // namespace zq::ui

namespace zq {

struct ZQModalCover {
  ui::View* view = nullptr;  // the view to add the prompt's view to
  QRectF frame;              // the prompt view's frame there
};

// The host's own view and bounds, unless the host's view lies in the main tab controller's
// view: then that view, from the host's top down to its bottom edge.
ZQModalCover modalCoverFor(ui::ViewController* host);

}  // namespace zq
