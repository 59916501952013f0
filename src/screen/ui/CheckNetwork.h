#pragma once
// Checks any screen runs before it downloads or plays something online: they stop at no
// network, ask the user before mobile data is used (offering the carrier's free-data
// order page where the subscriber could order it), answer whether the action may go
// ahead, and say so when the free-data proxy carries the traffic.
#include <QtGlobal>
#include <functional>
#include <memory>

namespace zq::ui {
class ViewController;
}

namespace zq {

class ZQBaseModel;

// Before a download. No network answers NO with the no-network tip. Otherwise the
// online-download alert decides when it shows ("修改设置" opens the download settings,
// "免流量下载" the order page with channel 10007 when Wi-Fi-only downloads are set, else
// 10006; only "继续下载" allows); with no alert it allows at once (with the free-data tip
// while the proxy is on).
void checkNetworkIsAllowDownload(ui::ViewController* vc, std::function<void(bool allowed)> completion);
// The same for the download of a reader book: the order page opens with channel 10008 or
// 10009 and the tip names the free-data download queue. Only this one check is marked;
// checks started while its alert is up are ordinary ones.
void checkNetworkIsAllowDownloadReaderBook(ui::ViewController* vc, std::function<void(bool allowed)> completion);
// Before listening online. No network answers NO with the no-network tip. Otherwise the
// online-listening alert decides when it shows ("继续收听" allows; "免流量收听" opens the
// order page with channel 10005 and refuses); with no alert and no other alert up it
// allows at once (with the free-data tip while the proxy is on); with another alert up
// it never answers.
void checkNetworkIsAllowOnlineListening(ui::ViewController* vc, std::function<void(bool allowed)> completion);
// Before playing one chapter or audio: pauses the player first, then answers (NO, 6) with
// no network, (NO, the refusal's play code) when the purchase rules refuse the item, and
// otherwise as the online-listening check with the code 7 (mobile network).
void checkAudioIsAllowOnlineListening(ui::ViewController* vc, const std::shared_ptr<const ZQBaseModel>& audio,
                                      std::function<void(bool allowed, qint64 code)> completion);
// The free-data tip while audio is about to play online over mobile data through the proxy.
void checkShowFreeFlowTips(ui::ViewController* vc);
// The carrier's order page for `channel`, pushed as pushToViewController does.
void pushToFreeFlowViewControllerWithChannel(ui::ViewController* vc, quint64 channel);
// From the tab bar controller: onto the selected tab's stack. From a detail screen: marks
// that a page was opened over it, then onto its stack. Otherwise onto the screen's own
// stack. Animated.
void pushToViewController(ui::ViewController* vc, ui::ViewController* page);

}  // namespace zq
