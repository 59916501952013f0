/*
 * Builds a detail screen, sets its starting view and list type, hides the tab bar and pushes the
 * screen with animation. The setup comes before the push, so the screen already has its settings
 * when the navigation controller receives it.
 */
#include "detail/ui/PushViewController.h"

#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQShell.h"

namespace zq {

namespace {
void hideMainTabBar() {
  ZQShell::shared().hiddenTabBar();
}
}  // namespace

ZQLProgrammeDetailVC* pushProgrammeDetailVC(ui::ViewController*, std::shared_ptr<ZQProgramme> programme,
                                            std::shared_ptr<ZQProgrammeAudio> autoAudio, qint64 listType,
                                            ui::NavigationController* nav) {
  // Tested first, so that without a controller no screen is created and the tab bar stays as it
  // was.
  if (!nav) return nullptr;
  auto* screen = new ZQLProgrammeDetailVC(std::move(programme));
  screen->setViewIndex(1);
  screen->setContentActuallyListType(listType);
  // The setter is called only when there is audio to start; otherwise the screen keeps its own
  // initial state.
  if (autoAudio) screen->setAutoPlayingAudio(std::move(autoAudio));
  hideMainTabBar();
  nav->pushViewController(screen, true);
  return screen;
}

ZQBBookDetailVC* pushBookDetailVC(ui::ViewController*, std::shared_ptr<ZQBookDetail> detail,
                                  std::shared_ptr<ZQSection> autoAudio, qint64 listType,
                                  ui::NavigationController* nav) {
  if (!nav) return nullptr;
  // This screen takes the list type and audio in its constructor, and a null autoAudio is passed
  // on as it is.
  auto* screen = new ZQBBookDetailVC(std::move(detail), listType, std::move(autoAudio));
  screen->setViewIndex(1);
  hideMainTabBar();
  nav->pushViewController(screen, true);
  return screen;
}

}  // namespace zq
