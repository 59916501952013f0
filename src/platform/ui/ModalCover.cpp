/*
 * Picks the view a prompt is laid over and its frame there, keeping the host's own view whenever a
 * wider cover is not possible.
 */
#include "platform/ui/ModalCover.h"

#include <algorithm>

#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace zq::ui {

ModalCover modalCoverFor(ViewController* host) {
  if (!host) return {};
  View* own = host->view();
  ModalCover cover{own, own->bounds()};
  TabBarController* tabs = host->tabBarController();
  if (!tabs || !tabs->isViewLoaded()) return cover;
  View* outer = tabs->view();
  if (own == outer || !own->isDescendantOf(outer)) return cover;
  const QRectF shown = own->convertRectTo(own->bounds(), outer);
  cover.view = outer;
  // With the host's top at 64 and the outer bottom at 480, the height becomes at least 416.
  cover.frame = QRectF(shown.left(), shown.top(), shown.width(),
                       std::max(shown.height(), outer->bounds().bottom() - shown.top()));
  return cover;
}

}  // namespace zq::ui
