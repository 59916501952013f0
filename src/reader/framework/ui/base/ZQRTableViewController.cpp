/*
 * Drives a list screen from its view model. The table asks this class for sections, rows, cells
 * and heights, and each answer is read from the view model's present data source, so no copy of
 * the rows is kept here. loadView makes the table that createContentView and viewDidLoad set up,
 * so it has to run before them. The refresh header and footer start the view model's commands, and
 * observers of the commands' executing flags end the animations. The observation made in
 * bindViewModel reloads the table.
 */
#include "reader/framework/ui/base/ZQRTableViewController.h"

#include "API/ZQNetManager.h"
#include "platform/ui/TableViewCell.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq {

const QString ZQRTableViewController::kNoMoreDataTitle = QStringLiteral("没有更多数据");

namespace {
const QString kZQRTableNoNetworkTip = QStringLiteral("无可用网络，请检查您的网络!");
const QString kZQRTableServerTip = QStringLiteral("无法连接服务器，请检查您的网络!");
const QString kZQRTableTipIcon = QStringLiteral("wifi_home");
}  // namespace

// A null view model is replaced by a newly created ZQRTableViewModel, because the methods below
// use tableViewModel() without a null check.
ZQRTableViewController::ZQRTableViewController(std::shared_ptr<ZQRTableViewModel> viewModel, QObject* parent)
    : ZQRViewController(viewModel ? std::move(viewModel) : ZQRViewModel::create<ZQRTableViewModel>(nullptr), parent) {}

ZQRTableViewController::~ZQRTableViewController() {
  // Ended first, so that a data change during destruction cannot ask for a reload.
  m_dataSourceObservation.cancel();
  // A late table callback finds no screen.
  if (m_tableView) {
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
  }
}

void ZQRTableViewController::loadView() {
  ZQRViewController::loadView();
  // The table fills the screen under the screen's own bar, which stays in place over it.
  auto* table = new ui::TableView;
  table->setFrame(view()->bounds());
  table->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  view()->addSubview(table);
  m_tableView = table;
}

void ZQRTableViewController::createContentView() {
  ZQRViewController::createContentView();
  // A screen shown without its bar (a page inside another screen) has nothing over its top.
  const double barHeight = hideZqrNavigationBar() ? 0 : kZqrNavigationBarHeight;
  // Inset and offset belong together. With a bar of 64, the inset keeps 64 points free above the
  // first row, and the offset of -64 makes the list start with that row just below the bar instead
  // of behind it. With the bar hidden both are 0.
  m_tableView->setContentInset(ui::EdgeInsets{barHeight, 0, 0, 0});
  m_tableView->setContentOffset(QPointF(0, -barHeight));
  m_tableView->setDelaysContentTouches(false);
  m_tableView->registerCellClass<ZQRBaseTableViewCell>(ZQRBaseTableViewCell::cellIdentifier());
  m_tableView->setBackgroundColor(zqrColorEEEEEE());
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::SingleLine);
  m_tableView->setSeparatorColor(zqrColorE4E4EA());
}

void ZQRTableViewController::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  // The choice of header and footer and the command observers below are tied to the view model
  // held at this moment; the refresh blocks look up the current one each time they run.
  const auto model = tableViewModel();
  QPointer<ZQRTableViewController> self(this);
  ZQRefreshHeader* header = nullptr;
  ZQRefreshFooter* footer = nullptr;
  if (model->shouldPullToRefresh()) {
    header = zq_addLegendHeaderWithRefreshingBlock(m_tableView, [self] {
      if (!self) return;
      if (const auto& remote = self->tableViewModel()->requestRemoteDataCommand())
        remote->execute(QVariantMap{{kZQRForceGetRemoteDataKey, 1}});
      // Called as soon as execute returns, and also when there is no command, so it does not mean
      // that new data has arrived.
      self->pullDownRefreshFinished();
    });
  }
  if (model->shouldInfiniteScrolling()) {
    footer = zq_addGifFooterWithRefreshingBlock(m_tableView, [self] {
      if (!self) return;
      const auto vm = self->tableViewModel();
      // The parameters are asked for again at each load, so they can differ from page to page.
      if (const auto& more = vm->tableViewPullUpCommand()) more->execute(vm->paramForInfiniteScroll());
    });
    footer->setTitle(kNoMoreDataTitle, ZQRefreshFooter::State::NoMoreData);
  }
  // An empty footer view is the usual UIKit way to keep separators from being drawn below the last
  // row.
  m_tableView->setTableFooterView(new ui::View);
  m_tableView->reloadData();

  QPointer<ZQRefreshHeader> headerGuard(header);
  if (const auto& remote = model->requestRemoteDataCommand()) {
    // Initial also runs the observer at once with the present value, so a command that is already
    // idle is noticed too. The guard is null when the view model wanted no header or the header
    // has been destroyed.
    remote->executing().observe(
        this, [headerGuard](const bool& executing, const bool&) {
          if (!executing && headerGuard) headerGuard->endRefreshing();
        },
        int(ObserveOption::Initial));
  }
  QPointer<ZQRefreshFooter> footerGuard(footer);
  if (const auto& more = model->tableViewPullUpCommand()) {
    more->executing().observe(
        this, [footerGuard](const bool& executing, const bool&) {
          // A footer switched off by applyLoadAll(true) is passed over, so the end of the last
          // load does not disturb its no-more-data state.
          if (!executing && footerGuard && footerGuard->isRefreshEnabled()) footerGuard->endRefreshing();
        },
        int(ObserveOption::Initial));
  }
  addPullUpCommandErrorTips();
}

void ZQRTableViewController::addPullUpCommandErrorTips() {
  const auto& more = tableViewModel()->tableViewPullUpCommand();
  if (!more) return;
  more->result().observe(this, [](const ZQRCommand::Result& result, const ZQRCommand::Result&) {
    if (!result || !result->error.isError()) return;
    // Status 0 is taken as no network; any other status blames the server.
    const bool noNetwork = ZQNetManager::getNetworkStatus() == 0;
    ZQTranslucenceView::showTipsWithTitle(noNetwork ? kZQRTableNoNetworkTip : kZQRTableServerTip, kZQRTableTipIcon);
  });
}

void ZQRTableViewController::applyLoadAll(bool all) {
  ZQRefreshFooter* more = footer(m_tableView);
  if (!more) return;
  if (all) {
    more->setRefreshEnabled(false);
    more->endRefreshingWithNoMoreData();
  } else {
    more->setRefreshEnabled(true);
    more->resetNoMoreData();
  }
}

void ZQRTableViewController::bindViewModel() {
  ZQRViewController::bindViewModel();
  // A second call replaces the earlier observation; otherwise one change could reload the table
  // twice.
  m_dataSourceObservation.cancel();
  QPointer<ZQRTableViewController> self(this);
  // Only a value that differs from the last one reloads (the observable reports changes).
  m_dataSourceObservation = tableViewModel()->dataSource().observe(this, [self](const ZQRTableDataSource&, const ZQRTableDataSource&) {
    if (self && self->m_tableView) self->m_tableView->reloadData();
  });
}

QList<ui::View*> ZQRTableViewController::zqr_needHiddenViews() {
  QList<ui::View*> views = ZQRViewController::zqr_needHiddenViews();
  if (m_tableView) views.append(m_tableView);
  return views;
}

// Gives null for a path outside the present data, such as row 3 in a section of three rows.
// heightForRowAtIndexPath turns that into 0, while configureCell and the selection command are
// handed the null.
std::shared_ptr<ZQRItemViewModel> ZQRTableViewController::objectAt(const ui::IndexPath& indexPath) const {
  const ZQRTableDataSource& data = tableViewModel()->dataSourceValue();
  if (indexPath.section < 0 || indexPath.section >= data.size()) return nullptr;
  const ZQRTableSection& rows = data.at(indexPath.section);
  if (indexPath.row < 0 || indexPath.row >= rows.size()) return nullptr;
  return rows.at(indexPath.row);
}

int ZQRTableViewController::numberOfSectionsInTableView(ui::TableView*) {
  return int(tableViewModel()->dataSourceValue().size());
}

int ZQRTableViewController::numberOfRowsInSection(ui::TableView*, int section) {
  const ZQRTableDataSource& data = tableViewModel()->dataSourceValue();
  return section >= 0 && section < data.size() ? int(data.at(section).size()) : 0;
}

ui::TableViewCell* ZQRTableViewController::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  // The base cell's identifier is only what is passed in: an override of the dequeue step can use
  // its own, and configureCell then fills whatever cell came back.
  ui::TableViewCell* cell = dequeueReusableCellWithIdentifier(table, ZQRBaseTableViewCell::cellIdentifier(), indexPath);
  configureCell(cell, indexPath, objectAt(indexPath));
  return cell;
}

ui::TableViewCell* ZQRTableViewController::dequeueReusableCellWithIdentifier(ui::TableView* table,
                                                                             const QString& identifier,
                                                                             const ui::IndexPath& indexPath) {
  return table->dequeueReusableCell(identifier, indexPath);
}

void ZQRTableViewController::configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                                           const std::shared_ptr<ZQRItemViewModel>&) {
  // A cell of a class not derived from ZQRBaseTableViewCell is left unchanged.
  if (auto* base = qobject_cast<ZQRBaseTableViewCell*>(cell)) base->setIndexPath(indexPath);
}

QString ZQRTableViewController::titleForHeaderInSection(ui::TableView*, int section) {
  const QStringList& titles = tableViewModel()->sectionIndexTitles();
  // Headers share their titles with the index strip. With three titles and five sections, sections
  // 3 and 4 get an empty string.
  return section >= 0 && section < titles.size() ? titles.at(section) : QString();
}

QStringList ZQRTableViewController::sectionIndexTitlesForTableView(ui::TableView*) {
  return tableViewModel()->sectionIndexTitles();
}

double ZQRTableViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  const auto object = objectAt(indexPath);
  // The row's view model must have its cellHeight set before the table asks; it starts at 0, which
  // gives a row without height.
  return object ? object->cellHeight() : 0;
}

void ZQRTableViewController::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  if (const auto& select = tableViewModel()->didSelectCommand())
    select->execute(QVariant::fromValue(objectAt(indexPath)));
}

}  // namespace zq
