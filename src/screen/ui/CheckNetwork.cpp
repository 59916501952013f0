/*
 * Gates downloads and online listening: both checks test the network, then let a canned alert
 * decide, and go ahead by themselves only when no alert was shown. The alert's handler may run
 * after the check has returned, so it holds the completion by copy and the screen through a
 * QPointer. The audio check pauses the player and applies the purchase rules before it hands over
 * to the listening check. Pages opened from an alert go through pushToViewController, which picks
 * the navigation stack.
 */
#include "screen/ui/CheckNetwork.h"

#include "API/ZQNetManager.h"
#include "API/ZQProxyManager.h"
#include "PlayAudio/PlayerManager/ZQAPMError.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayBuyer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "models/ZQPlayItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "screen/ui/ZQBaseVC.h"
#include "screen/ui/ZQCannedAlerts.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>

namespace zq {

namespace {

const char* const kFreeFlowTip = "您正在使用免流量服务，不耗费手机流量，请放心使用";
const char* const kReaderBookFreeFlowTip = "已加入免流下载队列，不耗费手机流量，请放心使用";

constexpr quint64 kListeningChannel = 10005;
constexpr quint64 kDownloadChannel = 10006;
constexpr quint64 kWifiOnlyDownloadChannel = 10007;
constexpr quint64 kReaderBookDownloadChannel = 10008;
constexpr quint64 kReaderBookWifiOnlyDownloadChannel = 10009;

bool noNetwork() { return ZQNetManager::getNetworkStatus() == ZQNetworkNone; }
bool proxyOn() { return ZQProxyManager::shareManager().isProxyOn(); }
void showTip(const char* text) { ZQTranslucenceView::showTipsWithTitle(QString::fromUtf8(text)); }

// A reader book's download opens the order page on the reader-book channels.
quint64 channelFor(quint64 channel, bool readerBook) {
  // Only the two download channels have a reader-book counterpart: 10006 becomes 10008 and 10007
  // becomes 10009, while 10005 comes back unchanged.
  if (!readerBook) return channel;
  if (channel == kDownloadChannel) return kReaderBookDownloadChannel;
  if (channel == kWifiOnlyDownloadChannel) return kReaderBookWifiOnlyDownloadChannel;
  return channel;
}

void pushOrderPage(ui::ViewController* vc, quint64 channel, bool readerBook) {
  pushToViewController(vc, ZQShell::shared().freeFlowScreen(channelFor(channel, readerBook)));
}

// The download check; `readerBook` belongs to this check alone (its tap action keeps it),
// so a check started while this one's alert is up never sees it.
void downloadCheck(ui::ViewController* vc, std::function<void(bool)> completion, bool readerBook) {
  // Wraps the completion so that an empty one is tolerated; the alert handler copies this lambda,
  // so the answer can still be given after downloadCheck has returned.
  auto answer = [completion = std::move(completion)](bool allowed) {
    if (completion) completion(allowed);
  };
  if (noNetwork()) {
    answer(false);
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  // Becomes null if the screen is destroyed while the alert is up: the handler then opens no page
  // but still answers.
  QPointer<ui::ViewController> screen(vc);
  const bool shown =
      ZQCannedAlerts::showAlertViewWithType(ZQAlertShowTypeOnlineDownload, [screen, answer, readerBook](qint64 index, qint64 variant) {
        // The same index means different things in different variants: index 0 opens the settings
        // in variants 0 and 1, allows in variant 2 and refuses in the default case, where index 1
        // allows.
        switch (variant) {
          case 0:
          case 1:
            // Wi-Fi-only downloads are set: the user may change the setting or order free
            // data, but never downloads now.
            if (index == 0 && screen) pushToViewController(screen, ZQShell::shared().downloadSettingScreen());
            if (variant == 0 && index == 1 && screen) pushOrderPage(screen, kWifiOnlyDownloadChannel, readerBook);
            answer(false);
            break;
          case 2:
            if (index == 1 && screen) pushOrderPage(screen, kDownloadChannel, readerBook);
            answer(index == 0);
            break;
          default:
            answer(index == 1);
            break;
        }
      });
  if (shown) return;
  answer(true);
  if (proxyOn()) showTip(readerBook ? kReaderBookFreeFlowTip : kFreeFlowTip);
}

}  // namespace

void checkNetworkIsAllowDownload(ui::ViewController* vc, std::function<void(bool allowed)> completion) {
  downloadCheck(vc, std::move(completion), false);
}

void checkNetworkIsAllowDownloadReaderBook(ui::ViewController* vc, std::function<void(bool allowed)> completion) {
  downloadCheck(vc, std::move(completion), true);
}

void checkNetworkIsAllowOnlineListening(ui::ViewController* vc, std::function<void(bool allowed)> completion) {
  auto answer = [completion = std::move(completion)](bool allowed) {
    if (completion) completion(allowed);
  };
  if (noNetwork()) {
    answer(false);
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  QPointer<ui::ViewController> screen(vc);
  const bool shown =
      ZQCannedAlerts::showAlertViewWithType(ZQAlertShowTypeOnlineListening, [screen, answer](qint64 index, qint64 variant) {
        // In variant 0, index 0 allows and index 1 opens the order page, which also refuses
        // because index == 0 is then false; in the other variants index 1 allows.
        if (variant == 0) {
          if (index == 1 && screen) pushOrderPage(screen, kListeningChannel, false);
          answer(index == 0);
        } else {
          answer(index == 1);
        }
      });
  if (shown) return;
  // Another canned alert is up: the action waits for nothing and is dropped.
  if (ZQCannedAlerts::currentShowType() != ZQAlertShowTypeNone) return;
  answer(true);
  if (proxyOn()) showTip(kFreeFlowTip);
}

void checkAudioIsAllowOnlineListening(ui::ViewController* vc, const std::shared_ptr<const ZQBaseModel>& audio,
                                      std::function<void(bool allowed, qint64 code)> completion) {
  auto answer = [completion = std::move(completion)](bool allowed, qint64 code) {
    if (completion) completion(allowed, code);
  };
  // The player stops first, whatever the answer.
  screensPlayManager().apm_pause();
  // Tested here although the listening check tests it too, because that check's refusal would
  // reach the caller as MobileNetwork instead of NetworkFailure.
  if (noNetwork()) {
    answer(false, ZQAPMError::NetworkFailure);
    ZQTranslucenceView::showNetErrorTips();
    return;
  }
  ZQAPMErrorPtr refusal;
  if (!ZQAudioPlayBuyer::checkPlayManagerCanPlayWithSection(audio, &refusal)) {
    answer(false, refusal ? refusal->amp_errorCode : ZQAPMError::Other);
    return;
  }
  // The code is MobileNetwork even when allowed is true, so callers must look at allowed first.
  checkNetworkIsAllowOnlineListening(vc, [answer](bool allowed) { answer(allowed, ZQAPMError::MobileNetwork); });
}

void checkShowFreeFlowTips(ui::ViewController*) {
  ZQAudioPlayManager& manager = screensPlayManager();
  if (!manager.isAboutPlay()) return;
  const auto item = manager.apm_curPlayItem();
  // A local file needs no traffic, so it gets no tip; with no current item the network status
  // still decides.
  if (item && item->audioURL().isLocalFile()) return;
  const int status = ZQNetManager::getNetworkStatus();
  if (status == ZQNetworkNone || status == ZQNetworkWiFi) return;
  if (proxyOn()) showTip(kFreeFlowTip);
}

void pushToFreeFlowViewControllerWithChannel(ui::ViewController* vc, quint64 channel) {
  pushOrderPage(vc, channel, false);
}

void pushToViewController(ui::ViewController* vc, ui::ViewController* page) {
  ui::NavigationController* nav = nullptr;
  ZQShell& shell = ZQShell::shared();
  // The tab bar controller stands for whichever tab is selected, so that tab's stack is used.
  if (vc && vc == static_cast<ui::ViewController*>(shell.tabBarController())) {
    nav = shell.currentSelectedNavigationController();
  } else {
    if (auto* detail = dynamic_cast<ZQDidPresentAware*>(vc)) detail->setDidPresentVC(true);
    nav = vc ? vc->navigationController() : nullptr;
  }
  if (!nav) {
    // The caller has given the page away, so with no stack to hold it the page is deleted here;
    // callers must not touch it after the call.
    delete page;
    return;
  }
  nav->pushViewController(page, true);
}

}  // namespace zq
