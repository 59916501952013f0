#pragma once
// A controller's reader pop-up menu: the menu view kept with the controller (in its
// property bag), and its animated hiding.
#include <functional>

namespace zq::ui {
class ViewController;
}

namespace zq {

class ZQRPopDialogView;

// The stored menu; when none is stored, a default one (share the book, the book's
// detail) is made and stored.
ZQRPopDialogView* zqr_dialogView(ui::ViewController* vc);
// Keeps `view` with the controller (the controller owns it while no view tree does).
void setZqr_dialogView(ui::ViewController* vc, ZQRPopDialogView* view);
// Whether the menu shows (set by whoever shows it, cleared by the hiding below).
bool zqr_isDialogShown(ui::ViewController* vc);
void setZqr_isDialogShown(ui::ViewController* vc, bool shown);
// Dismisses the menu in a 0.2-s animation; then marks it as not shown and calls
// `completion`, when given, with the finished flag.
void zqr_hidePopDialogView(ui::ViewController* vc, std::function<void(bool finished)> completion);

}  // namespace zq
