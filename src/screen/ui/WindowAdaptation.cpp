/*
 * Moves a window's first subview to the top position that suits the status bar's height, and hooks
 * this to windows becoming key.
 */
#include "screen/ui/WindowAdaptation.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Window.h"

namespace zq {

void adaptRootViewToStatusBar(ui::Window* window) {
  if (!window || window->subviews().isEmpty()) return;
  ui::View* root = window->subviews().first();
  QRectF frame = root->frame();
  const double barHeight = ui::StatusBar::frame().height();
  if (barHeight == 20)
    frame.moveTop(Device::compareSystemVersion(QStringLiteral("7.0")) < 0 ? 20 : 0);
  else if (barHeight == 40)
    frame.moveTop(20);
  root->setFrame(frame);
}

void installWindowAdaptation() {
  // A function-local static is initialised once, so repeated calls add no second hook.
  static const bool installed = [] {
    ui::Window::addDidBecomeKeyHook(nullptr, [](ui::Window* window) { adaptRootViewToStatusBar(window); });
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace zq
