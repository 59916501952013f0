/*
 * Decides whether a download or online listening may start on the current network, and opens the
 * pages the alerts lead to. Both checks refuse at once without a network; otherwise an alert may
 * put the question to the user, and the button tapped becomes the answer. The answer can thus
 * arrive before the check returns or later from the alert. Pages are opened through
 * pushToViewController, which finds the right navigation controller and takes over the new page.
 */
#include "app/ui/CheckNetwork.h"

#include "API/ZQNetManager.h"
#include "API/ZQProxyManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "app/ui/ZQFreeFlowVC.h"
#include "app/ui/ZQNavigationBarItem.h"
#include "app/ui/ZQTBViewController.h"
#include "app/ui/ZQTabbar.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "download/ui/ZQDownloadSettingVC.h"
#include "models/ZQPlayItem.h"
#include "platform/ui/NavigationController.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {
const char* const kFreeFlowTip = "您正在使用免流量服务，不耗费手机流量，请放心使用";
}  // namespace

void checkNetworkIsAllowDownload(ui::ViewController* vc, std::function<void(bool allowed)> completion) {
  auto answer = [completion](bool allowed) {
    if (completion) completion(allowed);
  };
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    answer(false);
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  // The alert can outlive the screen that asked. The guarded pointer then turns null, so no page
  // is opened, but the answer is still given.
  QPointer<ui::ViewController> screen(vc);
  const bool shown = ZQAlertView::showAlertViewWithType(3, [screen, answer](qint64 index, qint64 variant) {
    // The same button index means different things per variant: index 0 allows the download in
    // variant 2, index 1 allows it in the default case, and variants 0 and 1 refuse whatever is
    // tapped.
    switch (variant) {
      case 0:
      case 1:
        // Wi-Fi only is set: the user may change the setting, never download now.
        if (index == 0 && screen) pushToViewController(screen, new ZQDownloadSettingVC);
        if (variant == 0 && index == 1 && screen) pushToFreeFlowViewControllerWithChannel(screen, 10007);
        answer(false);
        break;
      case 2:
        if (index == 1 && screen) pushToFreeFlowViewControllerWithChannel(screen, 10006);
        answer(index == 0);
        break;
      default:
        answer(index == 1);
        break;
    }
  });
  if (shown) return;
  answer(true);
  if (ZQProxyManager::shareManager().isProxyOn()) ZQTranslucenceView::showTipsWithTitle(QString::fromUtf8(kFreeFlowTip));
}

// The completion may never be called, so a caller must not keep a waiting state that only the
// completion ends.
void checkNetworkIsAllowOnlineListening(ui::ViewController* vc, std::function<void(bool allowed)> completion) {
  auto answer = [completion](bool allowed) {
    if (completion) completion(allowed);
  };
  if (ZQNetManager::getNetworkStatus() == ZQNetworkNone) {
    answer(false);
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  QPointer<ui::ViewController> screen(vc);
  const bool shown = ZQAlertView::showAlertViewWithType(4, [screen, answer](qint64 index, qint64 layout) {
    // In layout 0 the first button allows listening and the second leads to the free-flow page and
    // refuses; in the other layouts the second button allows it.
    if (layout == 0) {
      if (index == 1 && screen) pushToFreeFlowViewControllerWithChannel(screen, 10005);
      answer(index == 0);
    } else {
      answer(index == 1);
    }
  });
  if (shown) return;
  if (ZQAlertView::currentShowType() != 0) return;  // another alert is up: no answer
  answer(true);
  if (ZQProxyManager::shareManager().isProxyOn()) ZQTranslucenceView::showTipsWithTitle(QString::fromUtf8(kFreeFlowTip));
}

void checkShowFreeFlowTips(ui::ViewController*) {
  ZQAudioPlayManager& manager = screensPlayManager();
  if (!manager.isAboutPlay()) return;
  const auto item = manager.apm_curPlayItem();
  // A local file uses no traffic, so it needs no tip; with no current item the check goes on to
  // the network.
  if (item && item->audioURL().isLocalFile()) return;
  const int status = ZQNetManager::getNetworkStatus();
  if (status == ZQNetworkNone || status == ZQNetworkWiFi) return;
  if (ZQProxyManager::shareManager().isProxyOn()) ZQTranslucenceView::showTipsWithTitle(QString::fromUtf8(kFreeFlowTip));
}

void pushToFreeFlowViewControllerWithChannel(ui::ViewController* vc, quint64 channel) {
  pushToViewController(vc, new ZQFreeFlowVC(channel));
}

// Takes ownership of the page: it is either pushed or deleted here, so the caller must not delete
// it or rely on it afterwards. A null screen is accepted and ends in deletion.
void pushToViewController(ui::ViewController* vc, ui::ViewController* page) {
  ui::NavigationController* nav = nullptr;
  if (auto* tabs = qobject_cast<ZQTBViewController*>(vc)) {
    // A tab screen pushes onto the selected tab's own stack; an index outside the list yields null
    // and so drops the page.
    nav = qobject_cast<ui::NavigationController*>(tabs->viewControllers().value(tabs->customTabbar()->selectedIndex()));
  } else {
    // Set ahead of the push, so the detail screen already has the flag when the push covers it.
    if (auto* book = qobject_cast<ZQBBookDetailVC*>(vc)) book->setDidPresentVC(true);
    if (auto* programme = qobject_cast<ZQLProgrammeDetailVC*>(vc)) programme->setDidPresentVC(true);
    nav = vc ? vc->navigationController() : nullptr;
  }
  if (!nav) {
    delete page;
    return;
  }
  nav->pushViewController(page, true);
}

}  // namespace zq
