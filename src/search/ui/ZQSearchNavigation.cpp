/*
 * Opens the screen that belongs to a search result, on the caller's navigation controller. Each
 * function does nothing when something it needs is absent. The first two build a view controller
 * and push it directly, while the e-book goes through the reader's own stacks and services.
 */
#include "search/ui/ZQSearchNavigation.h"

#include "account/ZQUserManager.h"
#include "models/ZQListenCollection.h"
#include "models/ZQUser.h"
#include "platform/ui/NavigationController.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "screen/ui/ZQShell.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"

namespace zq {

void openPersonalCentre(ui::NavigationController* nav, const std::shared_ptr<ZQAnnouncer>& announcer) {
  if (!nav || !announcer) return;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(announcer);
  nav->pushViewController(centre, true);
}

void openListenCollection(ui::NavigationController* nav, const std::shared_ptr<ZQListenCollection>& collection) {
  if (!nav || !collection) return;
  auto* detail = new ZQListenCollectionDetailVC(collection);
  const auto user = ZQUserManager::shareUserManager().activeUser();
  // The comparison binds before the ?: choice, so with nobody signed in the type is 1, as for
  // another author's collection.
  detail->setDetailViewType(user && user->userId == collection->authorId ? 0 : 1);
  nav->pushViewController(detail, true, {});
}

void openReadBookDetail(ui::NavigationController* nav, qint64 bookId) {
  ZQShell& shell = ZQShell::shared();
  if (!nav || !shell.readerNavigationStacks() || !shell.readerServices()) return;
  // The push below is not told about nav, so the stacks must receive it first.
  shell.readerNavigationStacks()->pushNavigationController(nav);
  shell.readerServices()->pushViewModel(
      ZQRViewModel::create<ZQRBookDetailVM>(shell.readerServices(), QVariantMap{{kZQRDataIdKey, bookId}}), true);
}

}  // namespace zq
