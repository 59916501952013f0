#pragma once
// What the group list pages share: the tip for a failed load, the "网络连接失败" view with
// its picture and reload button, the pull-to-refresh that asks only with a network, and
// the navigation stack a page pushes on. (The no-network tip is ZQLGBaseVC's.)
#include "API/ZQError.h"

#include <QRectF>
#include <functional>

namespace zq::ui {
class ScrollView;
class NavigationController;
class ViewController;
}  // namespace zq::ui

namespace zq {

class ZQErrorView;

// With a network the error's message without icon; without one the no-network tip.
void lgShowFailureTip(const ZQErrorPtr& error);
// "网络连接失败" / "无法连接到网络，请检查当前网络设置" with "重新加载" running `reload`, at
// `frame` on #EEEEEE, hidden until shown.
ZQErrorView* lgNetworkErrorView(const QRectF& frame, std::function<void()> reload);
// A pull-to-refresh header on `list` that runs `reload` with a network, and otherwise
// shows the no-network tip and stops at once.
void lgAddPullToRefresh(ui::ScrollView* list, std::function<void()> reload);
// The stack of the screen that holds `page` (the page's own when it stands alone).
ui::NavigationController* lgHostNavigation(ui::ViewController* page);

}  // namespace zq
