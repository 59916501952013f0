#pragma once
// Places a window's root view under the status bar whenever the window becomes key: at
// y 20 below system 7.0 with a 20-pt bar, at y 0 from 7.0 on, at y 20 under the 40-pt
// bar of a call on any system, unchanged for any other height. Installed once at start.
namespace zq::ui {
class Window;
}

namespace zq {

// The adjustment itself, for one window (a window without subviews is left alone).
void adaptRootViewToStatusBar(ui::Window* window);
// Runs it after every window becomes key, for the rest of the process; idempotent.
void installWindowAdaptation();

}  // namespace zq
