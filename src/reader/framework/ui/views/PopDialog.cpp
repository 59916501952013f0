/*
 * Gives any view controller a pop-up dialog view and a shown flag, both stored in its associated
 * values under string keys. The dialog is made on first use, and hiding it runs an animation whose
 * end clears the flag and informs the caller.
 */
#include "reader/framework/ui/views/PopDialog.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ViewController.h"
#include "reader/framework/ui/views/ZQRPopDialogView.h"

#include <QPointer>

namespace zq {

namespace {
const std::string kDialogViewKey = "zqr_dialogView";
const std::string kDialogShownKey = "zqr_isDialogShown";
constexpr double kHideDuration = 0.2;
}  // namespace

ZQRPopDialogView* zqr_dialogView(ui::ViewController* vc) {
  if (!vc) return nullptr;
  // The stored pointer may exist yet be null because the dialog was destroyed; a new one is then
  // made.
  if (const auto* stored = vc->associated().get<QPointer<ZQRPopDialogView>>(kDialogViewKey); stored && *stored)
    return *stored;
  ZQRPopDialogView* view = ZQRPopDialogView::defaultDialogView();
  setZqr_dialogView(vc, view);
  return view;
}

void setZqr_dialogView(ui::ViewController* vc, ZQRPopDialogView* view) {
  if (!vc) return;
  // Out of any view tree the controller keeps it alive (as a child object).
  if (view && !view->parent()) view->setParent(vc);
  // The guarded pointer does not own the view; its parent does.
  vc->associated().set(kDialogViewKey, QPointer<ZQRPopDialogView>(view));
}

bool zqr_isDialogShown(ui::ViewController* vc) { return vc && vc->associated().value<bool>(kDialogShownKey); }

void setZqr_isDialogShown(ui::ViewController* vc, bool shown) {
  if (vc) vc->associated().set(kDialogShownKey, shown);
}

void zqr_hidePopDialogView(ui::ViewController* vc, std::function<void(bool finished)> completion) {
  if (!vc) return;
  QPointer<ui::ViewController> controller(vc);
  // Both are guarded because either may be destroyed before the animation ends. If the controller
  // has no dialog yet, this call creates one.
  QPointer<ZQRPopDialogView> view(zqr_dialogView(vc));
  ui::Animator::animate(
      kHideDuration,
      [view] {
        if (view) view->dismiss();
      },
      [controller, view, completion](bool finished) {
        // Back with the controller now that no view tree holds it.
        if (controller && view && !view->parent()) view->setParent(controller);
        // Cleared before the completion runs, so a caller reading the flag there sees false.
        if (controller) setZqr_isDialogShown(controller, false);
        if (completion) completion(finished);
      });
}

}  // namespace zq
