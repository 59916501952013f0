/*
 * Runs the search screen: a green bar with field and cancel button, the result list, and three
 * status views for loading, no match and failure. The screen starts searches through the view
 * model's command and otherwise reacts to what it observes there: the executing flag, the result
 * and the load-all flag. Whether the view model has rows decides most of what is visible: with
 * rows the list and its footer show, without them one of the status views does. A new search
 * clears the rows first, while the footer asks for a further page and keeps them.
 */
#include "reader/store/ui/ZQRSearchViewController.h"

#include <QPointer>

#include "API/ZQNetManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/store/ZQRReaderSearchApi.h"
#include "reader/store/ui/ZQRCategoryArt.h"
#include "reader/store/ui/ZQRWithCoverBookCell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
constexpr double kZQRSearchBarHeight = 64;
constexpr double kZQRSearchCancelTop = 20;
constexpr double kZQRSearchCancelWidth = 45;
constexpr double kZQRSearchFieldInset = 8;
// Shared by the three status views, which are centred on the same point and so take each other's
// place.
constexpr double kZQRSearchStatusHeight = 170;
const QString kZQRSearchEmptyMessage = QStringLiteral("没有找到，居然没有...");
const QString kZQRSearchEmptyDetail = QStringLiteral("换个相近关键词再搜索试试看");
const QString kZQRSearchErrorMessage = QStringLiteral("无可用网络，请检查您的网络");
const QString kZQRSearchRetryTitle = QStringLiteral("点击刷新");
}  // namespace

ZQRSearchViewController::ZQRSearchViewController(std::shared_ptr<ZQRSearchViewModel> viewModel, QObject* parent)
    : ZQRViewController(std::move(viewModel), parent) {
  registerReaderCategoryArt();
}

// The list and the field hold the screen as an owned delegate: they read it as gone once
// it is.
ZQRSearchViewController::~ZQRSearchViewController() = default;

void ZQRSearchViewController::viewDidLoad() {
  ZQRViewController::viewDidLoad();
  setHideZqrNavigationBar(true);
  view()->setBackgroundColor(style::kPageBackground);
  QPointer<ZQRSearchViewController> self(this);
  const auto vm = model();

  m_background = new ui::View;
  m_background->setBackgroundColor(style::kNavigationGreen);
  view()->addSubview(m_background);

  m_cancelButton = new ui::Button(ui::Button::Type::Custom);
  m_cancelButton->setTitle(QStringLiteral("取消"), ui::StateNormal);
  m_cancelButton->setTitleColor(style::kWhite, ui::StateNormal);
  m_cancelButton->titleLabel()->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_cancelButton->setTitleEdgeInsets(ui::EdgeInsets{0, -5, 0, 5});
  m_cancelButton->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->model()->popSelfCommand()->execute();
  });
  m_background->addSubview(m_cancelButton);

  m_searchBar = new ui::SearchBar;
  m_searchBar->setBackgroundImage(ui::ImageStore::named(QStringLiteral("TransparentPixel")));
  m_searchBar->setPlaceholder(QStringLiteral("书名/作者"));
  m_searchBar->setBarTintColor(style::kNavigationGreen);
  m_searchBar->setDelegate(this, this);
  m_background->addSubview(m_searchBar);

  m_searchResultTable = new ui::TableView;
  m_searchResultTable->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_searchResultTable->setTableFooterView(new ui::View);
  m_searchResultTable->setBackgroundColor(style::kPageBackground);
  m_searchResultTable->setDataSource(this, this);
  m_searchResultTable->setDelegate(this, this);
  m_searchResultTable->registerCellClass<ZQRWithCoverBookCell>(ZQRWithCoverBookCell::cellIdentifier());
  view()->addSubview(m_searchResultTable);

  // Every set is heard, equal values included; the first delivery comes before the status
  // views exist and touches only the list and its footer.
  const int every = int(ObserveOption::Initial) | int(ObserveOption::EveryAssignment);
  // The first delivery finds no rows, so it goes through executingChanged while the footer and
  // status views are still null; the null checks there are needed for it.
  vm->searchCommand()->executing().observe(
      this, [self](const bool& executing, const bool&) { if (self) self->executingChanged(executing); }, every);
  // An empty first result is dropped at the top of resultArrived, which matters because the code
  // further down there uses the status views without checking them.
  vm->searchCommand()->result().observe(
      this, [self](const ZQRCommand::Result& result, const ZQRCommand::Result&) { if (self) self->resultArrived(result); },
      every);
  // Executed without a text, unlike in searchAgain: this asks for more of the current search
  // instead of starting a new one.
  m_footer = zq_addGifFooterWithRefreshingBlock(m_searchResultTable, [self] {
    if (self) self->model()->searchCommand()->execute();
  });
  // Before any search the list is empty: no footer line under it.
  m_footer->setHidden(vm->rowCount() == 0);
  // Observed only after the footer exists, since loadAllChanged returns at once without one and
  // the first delivery would be lost. With no rows yet, that delivery puts the footer in its
  // no-more-data state.
  vm->isLoadAll().observe(
      this, [self](const bool& all, const bool&) { if (self) self->loadAllChanged(all); }, every);

  const double width = view()->bounds().width();
  m_loadingWaitingView = new ZQLoadingWaitingView(QRectF(0, 0, width, kZQRSearchStatusHeight));
  m_loadingWaitingView->setBackgroundColor(style::kPageBackground);  // no band across the list's grey
  m_loadingWaitingView->setHidden(true);
  view()->addSubview(m_loadingWaitingView);

  m_emptySearchView = ZQErrorView::initNoImageErrorViewWithFrame(QRectF(0, 0, width, kZQRSearchStatusHeight));
  m_emptySearchView->setErrorMessage(kZQRSearchEmptyMessage, kZQRSearchEmptyDetail);
  m_emptySearchView->reloadButton()->setHidden(true);
  m_emptySearchView->setHidden(true);
  view()->addSubview(m_emptySearchView);

  m_errorView = ZQErrorView::initNoImageErrorViewWithFrame(QRectF(0, 0, width, kZQRSearchStatusHeight));
  m_errorView->setErrorMessage(kZQRSearchErrorMessage, kZQRReaderSearchFailedText);
  m_errorView->setReloadButtonTitie(kZQRSearchRetryTitle);
  // Retrying searches for what the field holds at that moment, which may differ from the text that
  // failed.
  m_errorView->setButtonTouchEventBlock([self] {
    if (self) self->searchAgain();
  });
  m_errorView->setHidden(true);
  view()->addSubview(m_errorView);
}

void ZQRSearchViewController::viewDidLayoutSubviews() {
  ZQRViewController::viewDidLayoutSubviews();
  // The views are all made in one go by viewDidLoad, so testing the first of them tells whether
  // there is anything to lay out.
  if (!m_background) return;
  const QRectF b = view()->bounds();
  m_background->setFrame(QRectF(0, 0, b.width(), kZQRSearchBarHeight));
  // The button fills the bar below the top 20, so it is 64 - 20 = 44 high.
  m_cancelButton->setFrame(QRectF(b.width() - kZQRSearchCancelWidth, kZQRSearchCancelTop, kZQRSearchCancelWidth,
                                  kZQRSearchBarHeight - kZQRSearchCancelTop));
  // The field keeps 8 free above and below within those 44: it starts at 28 and is 64 - 8 - 28 =
  // 28 high.
  const double fieldTop = kZQRSearchCancelTop + kZQRSearchFieldInset;
  m_searchBar->setFrame(QRectF(0, fieldTop, b.width() - kZQRSearchCancelWidth,
                               kZQRSearchBarHeight - kZQRSearchFieldInset - fieldTop));
  m_searchResultTable->setFrame(QRectF(0, kZQRSearchBarHeight, b.width(), b.height() - kZQRSearchBarHeight));
  // The status views are centred on the list and not on the screen, which puts them 32, half the
  // bar's height, below the middle of the view.
  const QPointF centre = m_searchResultTable->frame().center();
  m_loadingWaitingView->setCenter(QPointF(m_loadingWaitingView->center().x(), centre.y()));
  m_emptySearchView->setCenter(centre);
  m_errorView->setCenter(centre);
}

void ZQRSearchViewController::searchBarSearchButtonClicked(ui::SearchBar* searchBar) {
  Q_UNUSED(searchBar);
  searchAgain();
}

void ZQRSearchViewController::searchAgain() {
  const auto vm = model();
  // The rows must go before the command starts. executingChanged does nothing while there are
  // rows, so old results would otherwise stay on show and the loading view would not appear.
  vm->setSearchItemVMs(std::nullopt);
  vm->searchCommand()->execute(m_searchBar->text());
  m_searchBar->resignFirstResponder();
}

void ZQRSearchViewController::executingChanged(bool executing) {
  // With rows present this is a further page: the list stays visible and the footer shows the
  // progress, so nothing is switched here.
  if (model()->rowCount() > 0) return;
  m_searchResultTable->setHidden(executing);
  // The list was hidden when the search began and may still hold cells of the cleared rows, so it
  // is reloaded once it shows again.
  if (!executing) m_searchResultTable->reloadData();
  if (executing) {
    if (m_emptySearchView) m_emptySearchView->setHidden(true);
    if (m_errorView) m_errorView->setHidden(true);
  }
  if (m_loadingWaitingView) m_loadingWaitingView->setHidden(!executing);
  if (m_footer) {
    m_footer->endRefreshing();
    // An empty list shows no footer line under the status views.
    m_footer->setHidden(true);
  }
}

void ZQRSearchViewController::resultArrived(const ZQRCommand::Result& result) {
  if (!result) return;
  const bool failed = result->error.isError();
  if (failed) {
    // Status 0 gives the general network tip. Otherwise the error's own description is shown, if
    // the result carries an error object; the tip comes in addition to the error view set further
    // down.
    if (ZQNetManager::getNetworkStatus() == 0) {
      ZQTranslucenceView::showNetErrorTips();
    } else if (const ZQRError* error = result->error.error()) {
      ZQTranslucenceView::showTipsWithTitle(error->description, QString());
    }
  }
  // After a failed further page the footer stops loading, so the next scroll to the end
  // asks the same page again.
  if (m_footer && m_footer->isRefreshing()) m_footer->endRefreshing();
  // Rows may be present after a failure too, when only a further page failed. The list then stays
  // usable, and the tip above is the only sign of the error.
  if (model()->rowCount() > 0) {
    if (m_footer) m_footer->setHidden(false);
    m_searchResultTable->setHidden(false);
    m_searchResultTable->reloadData();
    m_emptySearchView->setHidden(true);
    m_loadingWaitingView->setBackgroundColor(style::kPageBackground);  // no band across the list's grey
    m_loadingWaitingView->setHidden(true);
    m_errorView->setHidden(true);
    return;
  }
  // Without rows exactly one of the two shows: the error view after a failure, the empty view
  // after a search that found nothing.
  m_errorView->setHidden(!failed);
  m_emptySearchView->setHidden(failed);
}

void ZQRSearchViewController::loadAllChanged(bool loadAll) {
  if (!m_footer) return;
  // Fewer rows than one page also count as the end, even with the flag unset, because a full first
  // page would have filled it.
  if (loadAll || model()->rowCount() < kZQRReaderSearchPageSize) {
    m_footer->endRefreshingWithNoMoreData();
  } else {
    // Needed after a new search: a footer left in the no-more-data state by the previous one would
    // not load further pages.
    m_footer->resetNoMoreData();
  }
}

int ZQRSearchViewController::numberOfRowsInSection(ui::TableView*, int) { return model()->rowCount(); }

ui::TableViewCell* ZQRSearchViewController::cellForRowAtIndexPath(ui::TableView* table,
                                                                  const ui::IndexPath& indexPath) {
  ui::TableViewCell* cell = table->dequeueReusableCell(ZQRWithCoverBookCell::cellIdentifier(), indexPath);
  auto* coverCell = qobject_cast<ZQRWithCoverBookCell*>(cell);
  const auto& rows = model()->searchItemVMs();
  // The rows are optional and can be cleared before the table reloads, so an index from the old
  // list may still arrive. The cell is then returned unbound.
  if (coverCell && rows && indexPath.row >= 0 && indexPath.row < rows->size()) {
    const ZQRSearchResultItemVMPtr& item = rows->at(indexPath.row);
    coverCell->bindViewModel(item);
    coverCell->categoryLabelShowOrNot(true);
    // The item marked as last gets the full-width bottom line.
    coverCell->showWholeBottomLine(item->isLastOne());
  }
  return cell;
}

double ZQRSearchViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  const auto& rows = model()->searchItemVMs();
  // The same bounds test as for the cells, so a row no longer in the list takes no height.
  if (!rows || indexPath.row < 0 || indexPath.row >= rows->size()) return 0;
  return rows->at(indexPath.row)->cellHeight();
}

void ZQRSearchViewController::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  // The command gets the row's number and not its item, so the number has to be read against the
  // view model's current rows.
  model()->pushIntoBookDetailCommand()->execute(indexPath.row);
}

}  // namespace zq
