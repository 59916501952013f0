#pragma once
// Checks any screen runs before it plays something online: they stop at no network, ask
// the user before mobile data is used (offering the carrier's free-data order page where
// the subscriber could order it), answer whether the action may go ahead, and say so when
// the free-data proxy carries the traffic.
#include <QtGlobal>
#include <functional>

namespace zq::ui {
class ViewController;
}

namespace zq {

// No network: answers NO and shows the no-network tip. Otherwise the online-listening
// alert decides when it shows ("继续收听" allows; "免流量收听" opens the order page with
// channel 10005 and refuses); with no alert and no other alert up it allows at once
// (with the free-data tip while the proxy is on); with another alert up it never answers.
// Before a download: no network answers NO with the no-network tip. Otherwise the
// online-download alert decides when it shows ("修改设置" opens the download settings,
// "免流量下载" the order page; only "继续下载" allows); with no alert it allows at once
// (with the free-data tip while the proxy is on).
void checkNetworkIsAllowDownload(ui::ViewController* vc, std::function<void(bool allowed)> completion);
void checkNetworkIsAllowOnlineListening(ui::ViewController* vc, std::function<void(bool allowed)> completion);
// The free-data tip while audio plays online over mobile data through the proxy.
void checkShowFreeFlowTips(ui::ViewController* vc);
// The carrier's order page for `channel`, pushed as pushToViewController does.
void pushToFreeFlowViewControllerWithChannel(ui::ViewController* vc, quint64 channel);
// From the tab bar controller: onto the selected tab's stack. From a detail screen: marks
// that a page was opened over it. Otherwise onto the screen's own stack. Animated.
void pushToViewController(ui::ViewController* vc, ui::ViewController* page);

}  // namespace zq
