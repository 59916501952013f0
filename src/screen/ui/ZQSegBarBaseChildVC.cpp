/*
 * Swaps the list base's error and empty views for two built here on first request, and binds page
 * view models to the screen. Both views come from one builder and are handed to the base through
 * its setters. Loading the view forces both to exist, then disposes of the base's pair.
 */
#include "screen/ui/ZQSegBarBaseChildVC.h"

#include "platform/foundation/Device.h"
#include "platform/ui/TableView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

ZQSegBarBaseChildVC::ZQSegBarBaseChildVC(QObject* parent) : ZQBaseEntityListVC(parent) {}

void ZQSegBarBaseChildVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  // The list base made its own error and empty views; ours take their place.
  ZQErrorView* baseError = ZQBaseEntityListVC::errorView();
  ZQErrorView* baseEmpty = ZQBaseEntityListVC::emptyView();
  ZQErrorView* error = errorView();
  ZQErrorView* empty = emptyView();
  // If ours were requested before loading, the base may already return them; the comparison keeps
  // them from being deleted.
  for (ZQErrorView* replaced : {baseError, baseEmpty})
    if (replaced && replaced != error && replaced != empty) {
      replaced->removeFromSuperview();
      delete replaced;
    }
}

void ZQSegBarBaseChildVC::setViewModel(ZQSegBarBaseChildVM* viewModel) {
  m_viewModel = viewModel;
  showEntityViewWithOption(1);
  tableView()->setContentOffset(QPointF(0, 0), false);
}

ZQErrorView* ZQSegBarBaseChildVC::makeStatusView(const QString& message, const QString& detail) {
  auto* status = ZQErrorView::errorViewWithFrame(QRectF(0, 60, tableView()->frame().width(), 0));
  status->setHidden(true);
  status->setErrorMessage(message, detail);
  view()->addSubview(status);
  // A view 568 high on system 7.0 gives 568 - 44 - 36 - 20 = 468, so the centre lands at y 234.
  double v = view()->bounds().height() - 44 - 36;
  if (Device::systemVersionAtLeast(QStringLiteral("7.0"))) v -= 20;
  status->setCenter(QPointF(status->center().x(), v / 2));
  return status;
}

ZQErrorView* ZQSegBarBaseChildVC::errorView() {
  if (!m_ownError) {
    m_ownError = makeStatusView(QStringLiteral("网络连接失败"), QStringLiteral("无法连接到网络，请检查当前网络设置"));
    setErrorView(m_ownError);
  }
  return m_ownError;
}

ZQErrorView* ZQSegBarBaseChildVC::emptyView() {
  if (!m_ownEmpty) {
    m_ownEmpty =
        makeStatusView(QStringLiteral("获取数据失败，请稍后再试"), QStringLiteral("请检查移动或WIFI网络，或去收听已下载的内容"));
    setEmptyView(m_ownEmpty);
  }
  return m_ownEmpty;
}

}  // namespace zq
