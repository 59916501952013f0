#pragma once
// Where a dimming prompt shown over a screen lies: the prompt stays a child of the screen
// it is shown in, but its view also covers what the tab controller holding that screen
// draws below it (the tab bar), so the dimming darkens it and takes its taps.
#include <QRectF>

namespace zq::ui {

class View;
class ViewController;

struct ModalCover {
  View* view = nullptr;  // the view to add the prompt's view to
  QRectF frame;          // the prompt view's frame in it
};

// The host's own view and bounds, unless the host lies in a tab controller: then that
// controller's view, from the host's top down to its bottom edge.
ModalCover modalCoverFor(ViewController* host);

}  // namespace zq::ui
