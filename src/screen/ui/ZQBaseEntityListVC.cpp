/*
 * Stacks a table, a loading view and three message views in one screen and shows one of the five
 * at a time. viewDidLoad builds them all, with the loading and message views hidden, so the table
 * is what shows until showEntityViewWithOption is called. The table is made on first use and the
 * other views take their size from its frame when they are made, so a later move of the table does
 * not carry them along.
 */
#include "screen/ui/ZQBaseEntityListVC.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQColorSetting.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
constexpr double kStatusHeight = 106;
const QString kCellId = QStringLiteral("cell");
}  // namespace

ZQBaseEntityListVC::ZQBaseEntityListVC(QObject* parent) : ZQBaseVC(parent) {}

void ZQBaseEntityListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  setViewBackgroundColor(this);
  // Made first because the status and loading views read its frame and are added above it.
  tableView();
  addErrorView();
  addEmptyView();
  addLoadingWaitingView();
  addNoDataView();
}

void ZQBaseEntityListVC::addDetailBarAndTable(const QColor& background) {
  view()->setBackgroundColor(background);
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  // The back action may outlive the screen, so it checks both the screen and its navigation
  // controller.
  QPointer<ZQBaseEntityListVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItemForFrame(this, QRectF(0, 0, 50, 40));
  ui::TableView* table = tableView();
  const double bar = customBarHeight();
  const QRectF b = view()->bounds();
  // With a 64-pt bar, a 568-pt view leaves the table 504 pt, starting at y 64.
  table->setFrame(QRectF(0, bar, b.width(), b.height() - bar));
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(background);
}

ui::TableView* ZQBaseEntityListVC::tableView() {
  if (m_table) return m_table;
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(view()->bounds());
  table->setDelegate(this, this);
  table->setDataSource(this, this);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(style::kEntityListBackground);
  table->setOpaque(true);
  view()->addSubview(table);
  m_table = table;
  return table;
}

// Scales the 106-pt height with the width on iPad: at 768 pt it is 106 * 768 / 320 = 254.4.
double ZQBaseEntityListVC::statusViewHeight() {
  // The device's model name, exactly "iPad".
  if (Device::profile().idiom == QLatin1String("iPad"))
    return kStatusHeight * view()->bounds().width() / 320;
  return kStatusHeight;
}

ZQErrorView* ZQBaseEntityListVC::makeStatusView() {
  // The y of 60 is provisional: the three callers each set their own centre.
  auto* status = ZQErrorView::errorViewWithFrame(QRectF(0, 60, tableView()->frame().width(), statusViewHeight()));
  status->setHidden(true);
  view()->addSubview(status);
  return status;
}

void ZQBaseEntityListVC::addErrorView() {
  ZQErrorView* error = makeStatusView();
  error->setErrorMessage(QStringLiteral("网络连接失败"), QStringLiteral("无法连接到网络，请检查当前网络设置"));
  const double h = view()->bounds().height();
  // For a 568-pt view the centre is at 252 from system 7.0 on, where another 20 pt is taken off,
  // and at 262 below.
  const double y = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? (h - 44 - 20) / 2 : (h - 44) / 2;
  error->setCenter(QPointF(error->center().x(), y));
  // Subclasses put their reload here.
  error->setButtonTouchEventBlock([] {});
  m_errorView = error;
}

void ZQBaseEntityListVC::addEmptyView() {
  ZQErrorView* empty = makeStatusView();
  empty->reloadButton()->setHidden(true);
  empty->setCenter(QPointF(empty->center().x(), view()->bounds().height() / 2));
  m_emptyView = empty;
}

void ZQBaseEntityListVC::addNoDataView() {
  ZQErrorView* none = makeStatusView();
  none->setErrorMessage(QStringLiteral("该资源不存在或已被删除"), QString());
  none->reloadButton()->setHidden(true);
  none->setCenter(QPointF(none->center().x(), view()->bounds().height() / 2));
  m_noDataView = none;
}

void ZQBaseEntityListVC::addLoadingWaitingView() {
  auto* loading = new ZQLoadingWaitingView(tableView()->frame());
  loading->setHidden(true);
  view()->addSubview(loading);
  m_loading = loading;
}

void ZQBaseEntityListVC::showEntityViewWithOption(int option) {
  // Any other value leaves what is showing as it was.
  if (option < 0 || option > 4) return;
  // Option 0 is loading, 1 the table, 2 the error, 3 empty and 4 no data; views not made yet are
  // skipped.
  if (m_loading) m_loading->setHidden(option != 0);
  if (m_table) m_table->setHidden(option != 1);
  if (m_errorView) m_errorView->setHidden(option != 2);
  if (m_emptyView) m_emptyView->setHidden(option != 3);
  if (m_noDataView) m_noDataView->setHidden(option != 4);
}

// Sets no content on the cell, whether it is reused or new.
ui::TableViewCell* ZQBaseEntityListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath&) {
  if (ui::TableViewCell* cell = table->dequeueReusableCell(kCellId)) return cell;
  return new ui::TableViewCell(ui::TableViewCell::Style::Default, kCellId);
}

}  // namespace zq
