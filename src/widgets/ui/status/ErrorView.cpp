#include "widgets/ui/status/ErrorView.h"

#include "API/ZQNetManager.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQErrorView.h"

#include <QPointer>

namespace zq {

namespace {

const std::string kErrorViewKey = "zqr_ErrorView";
const std::string kBackgroundKey = "errorBGView";

// The attached views are owned by the host as a QObject parent while they are out of
// its tree, so they live exactly as long as the host.
void keepWithHost(ui::View* host, ui::View* view) {
  if (view && !view->superview()) view->setParent(host);
}

}  // namespace

ZQErrorView* zqr_ErrorView(ui::View* host) {
  if (!host) return nullptr;
  if (auto* kept = host->associated().get<QPointer<ZQErrorView>>(kErrorViewKey); kept && *kept) return *kept;
  auto* view = ZQErrorView::errorViewWithFrame(QRectF(0, 0, Device::profile().width, 280));
  setZqr_ErrorView(host, view);
  return view;
}

void setZqr_ErrorView(ui::View* host, ZQErrorView* view) {
  if (!host) return;
  keepWithHost(host, view);
  host->associated().set(kErrorViewKey, QPointer<ZQErrorView>(view));
}

ui::View* errorBGView(ui::View* host) {
  if (!host) return nullptr;
  if (auto* kept = host->associated().get<QPointer<ui::View>>(kBackgroundKey); kept && *kept) return *kept;
  auto* panel = new ui::View(QRectF(0, 0, Device::profile().width, host->bounds().height()));
  panel->setBackgroundColor(host->backgroundColor());
  setErrorBGView(host, panel);
  return panel;
}

void setErrorBGView(ui::View* host, ui::View* view) {
  if (!host) return;
  keepWithHost(host, view);
  host->associated().set(kBackgroundKey, QPointer<ui::View>(view));
}

void zqr_showErrorViewWithInsetsForNoInternetWithRefreshBlock(ui::View* host, const ui::EdgeInsets& insets,
                                                              RefreshBlock block) {
  if (!host) return;
  ZQErrorView* view = zqr_ErrorView(host);
  view->setErrorMessage(QStringLiteral("网络连接失败"), QStringLiteral("无法连接到网络，请检查当前网络设置"));
  view->setButtonTouchEventBlock(std::move(block));
  zqr_showErrorViewWithInsets(host, insets);
}

void zqr_showErrorViewWithInsetsForServerErrorWithRefreshBlock(ui::View* host, const ui::EdgeInsets& insets,
                                                               RefreshBlock block) {
  if (!host) return;
  ZQErrorView* view = zqr_ErrorView(host);
  view->setErrorMessage(QStringLiteral("获取数据失败"), QStringLiteral("请检查移动或WIFI网络，或去阅读已下载的内容"));
  view->setButtonTouchEventBlock(std::move(block));
  zqr_showErrorViewWithInsets(host, insets);
}

void zqr_showErrorViewWithInsetsForNoDataWithRefreshBlock(ui::View* host, const ui::EdgeInsets& insets,
                                                          RefreshBlock block) {
  if (!host) return;
  ZQErrorView* view = zqr_ErrorView(host);
  view->setErrorMessage(QStringLiteral("数据为空，请重新加载"), QString());
  view->setButtonTouchEventBlock(std::move(block));
  zqr_showErrorViewWithInsets(host, insets);
}

QString failedLoadMessage() {
  return ZQNetManager::networkIsAvailable() ? QStringLiteral("无法连接服务器，请检查您的网络")
                                            : QStringLiteral("无可用网络，请检查您的网络");
}

void zqr_showErrorViewWithInsetsRefreshBlock(ui::View* host, const ui::EdgeInsets& insets, RefreshBlock block) {
  if (ZQNetManager::networkIsAvailable())
    zqr_showErrorViewWithInsetsForServerErrorWithRefreshBlock(host, insets, std::move(block));
  else
    zqr_showErrorViewWithInsetsForNoInternetWithRefreshBlock(host, insets, std::move(block));
}

void zqr_showErrorViewWithInsetsMessage(ui::View* host, const ui::EdgeInsets& insets, const QString& message,
                                        const QString& detail, bool showImage, bool whiteStyle, RefreshBlock block) {
  if (!host) return;
  ZQErrorView* view = zqr_ErrorView(host);
  if (showImage) view->setErrorMessage(message, detail);
  else view->setErrorImage(QString(), message, detail);
  if (whiteStyle) {
    view->errorMessageLabel()->setTextColor(style::kWhite);
    view->errorDetailLabel()->setTextColor(grayTextColor_c2c2c2());
    view->reloadButton()->setTitleColor(style::kWhite, ui::StateNormal);
    view->reloadButton()->layer().setBorderColor(style::kWhite);
    view->reloadButton()->setNeedsDisplay();
  }
  if (block) view->setButtonTouchEventBlock(std::move(block));
  else view->reloadButton()->setHidden(true);
  zqr_showErrorViewWithInsets(host, insets);
}

void zqr_showErrorViewWithInsets(ui::View* host, const ui::EdgeInsets& insets) {
  if (!host) return;
  ui::View* panel = errorBGView(host);
  if (panel->superview()) return;
  ZQErrorView* view = zqr_ErrorView(host);
  host->addSubview(panel);
  const double sw = Device::profile().width, sh = Device::profile().height;
  // The panel's top left is the host's top left (its content's, on a scroll view) moved
  // by the insets; its size is the screen less the insets.
  panel->setFrame(QRectF(insets.left, insets.top, sw - insets.left - insets.right, sh - insets.top - insets.bottom));
  panel->addSubview(view);
  const QSizeF size(sw, 280);
  view->setFrame(QRectF(panel->bounds().center() - QPointF(size.width() / 2, size.height() / 2), size));
}

void zqr_showErrorView(ui::View* host) { zqr_showErrorViewWithInsets(host, ui::EdgeInsets{}); }

void zqr_hideErrorView(ui::View* host) {
  if (!host) return;
  ZQErrorView* view = zqr_ErrorView(host);
  ui::View* panel = errorBGView(host);
  view->removeFromSuperview();
  panel->removeFromSuperview();
  keepWithHost(host, view);
  keepWithHost(host, panel);
}

void zqr_showErrorViewForNoInternetWithRefreshBlock(ui::View* host, RefreshBlock block) {
  zqr_showErrorViewWithInsetsForNoInternetWithRefreshBlock(host, ui::EdgeInsets{}, std::move(block));
}
void zqr_showErrorViewForServerErrorWithRefreshBlock(ui::View* host, RefreshBlock block) {
  zqr_showErrorViewWithInsetsForServerErrorWithRefreshBlock(host, ui::EdgeInsets{}, std::move(block));
}
void zqr_showErrorViewForNoDataWithRefreshBlock(ui::View* host, RefreshBlock block) {
  zqr_showErrorViewWithInsetsForNoDataWithRefreshBlock(host, ui::EdgeInsets{}, std::move(block));
}
void zqr_showErrorViewWithRefreshBlock(ui::View* host, RefreshBlock block) {
  zqr_showErrorViewWithInsetsRefreshBlock(host, ui::EdgeInsets{}, std::move(block));
}

}  // namespace zq
