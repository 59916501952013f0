/*
 * Chooses the view and frame a prompt covers, widening from the host's view to the main tab
 * controller's when the one lies within the other.
 */
#include "screen/ui/ModalCover.h"

#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "screen/ui/ZQShell.h"

namespace zq {

ZQModalCover modalCoverFor(ui::ViewController* host) {
  if (!host) return {};
  ui::View* own = host->view();
  ZQModalCover cover{own, own->bounds()};
  ui::TabBarController* tabs = ZQShell::shared().tabBarController();
  if (!tabs || !tabs->isViewLoaded() || tabs == host) return cover;
  ui::View* outer = tabs->view();
  if (!own->isDescendantOf(outer) || own == outer) return cover;
  const QRectF shown = own->convertRectTo(own->bounds(), outer);
  const QRectF whole = outer->bounds();
  cover.view = outer;
  // A host 400 pt high at top 64 in a 568-pt view gives max(400, 504) = 504.
  cover.frame = QRectF(shown.left(), shown.top(), shown.width(), std::max(shown.height(), whole.bottom() - shown.top()));
  return cover;
}

}  // namespace zq
