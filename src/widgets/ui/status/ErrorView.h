#pragma once
// One error state for any host view (a table, a collection or a screen's root view): a
// `ZQErrorView` on an opaque panel that hides the host's content, kept with the host
// (in its property bag) and reused. Showing while shown only changes texts, colours,
// picture and block; hiding takes both out of the host and keeps them for next time.
// Insets are (top, left, bottom, right); on a scroll-view host the panel sits in
// content coordinates.
#include "platform/ui/Geometry.h"

#include <functional>

namespace zq::ui {
class View;
}

namespace zq {

class ZQErrorView;

using RefreshBlock = std::function<void()>;

// Made on first read: `ZQErrorView::errorViewWithFrame` at (0, 0, screen width, 280).
ZQErrorView* zqr_ErrorView(ui::View* host);
void setZqr_ErrorView(ui::View* host, ZQErrorView* view);
// Made on first read: (0, 0, screen width, the host's height) in the host's background
// colour of that moment.
ui::View* errorBGView(ui::View* host);
void setErrorBGView(ui::View* host, ui::View* view);

// "网络连接失败" / "无法连接到网络，请检查当前网络设置", reload button shown.
void zqr_showErrorViewWithInsetsForNoInternetWithRefreshBlock(ui::View* host, const ui::EdgeInsets& insets,
                                                              RefreshBlock block);
// "获取数据失败" / "请检查移动或WIFI网络，或去阅读已下载的内容", reload button shown.
void zqr_showErrorViewWithInsetsForServerErrorWithRefreshBlock(ui::View* host, const ui::EdgeInsets& insets,
                                                               RefreshBlock block);
// "数据为空，请重新加载" with no detail, reload button shown.
void zqr_showErrorViewWithInsetsForNoDataWithRefreshBlock(ui::View* host, const ui::EdgeInsets& insets,
                                                          RefreshBlock block);
// No internet when the network is unreachable now, else the server error.
void zqr_showErrorViewWithInsetsRefreshBlock(ui::View* host, const ui::EdgeInsets& insets, RefreshBlock block);
// The caller's texts; without `showImage` the picture goes; `whiteStyle` (dark hosts)
// turns the texts and button white for this host from now on; a null block hides the
// reload button.
void zqr_showErrorViewWithInsetsMessage(ui::View* host, const ui::EdgeInsets& insets, const QString& message,
                                        const QString& detail, bool showImage, bool whiteStyle, RefreshBlock block);
void zqr_showErrorViewWithInsets(ui::View* host, const ui::EdgeInsets& insets);
void zqr_showErrorView(ui::View* host);
void zqr_hideErrorView(ui::View* host);

// The message of an error view that stands for a failed load, as the network is now:
// "无可用网络，请检查您的网络" without a network, "无法连接服务器，请检查您的网络" with one
// (the request reached no service, or the service failed it).
QString failedLoadMessage();

void zqr_showErrorViewForNoInternetWithRefreshBlock(ui::View* host, RefreshBlock block);
void zqr_showErrorViewForServerErrorWithRefreshBlock(ui::View* host, RefreshBlock block);
void zqr_showErrorViewForNoDataWithRefreshBlock(ui::View* host, RefreshBlock block);
void zqr_showErrorViewWithRefreshBlock(ui::View* host, RefreshBlock block);

}  // namespace zq
