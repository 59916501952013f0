/*
 * Runs a paged search and switches between the loading, result, empty and error views. A request
 * records keyword and page, takes a new generation and ends in handleReply or handleFailure, which
 * update the records, the footer and the state. The footer asks for the next page, and the error
 * view's button asks for page 1 again. The subviews are created on first use, so any caller may
 * ask for them early.
 */
#include "search/ui/ZQSearchResultBaseVC.h"

#include "API/ZQNetManager.h"
#include "platform/ui/Button.h"
#include "screen/ui/ZQShell.h"
#include "search/ZQDataManagerSearch.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "search/ui/ZQSearchArt.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kErrorMessage = QStringLiteral("无可用网络，请检查您的网络");
const QString kErrorDetail = QStringLiteral("搜索异常，请稍后重试");
constexpr qint64 kSearchResultBaseVCPageSize = 20;
}  // namespace

ZQSearchResultBaseVC::ZQSearchResultBaseVC(QObject* parent) : ZQBaseVC(parent) { registerSearchArt(); }

ZQSearchResultBaseVC::~ZQSearchResultBaseVC() = default;

void ZQSearchResultBaseVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->addSubview(resultTableView());
  view()->addSubview(errorView());
  view()->addSubview(emptySearchView());
  if (ZQLoadingWaitingView* loading = loadingWaitingView()) view()->addSubview(loading);
  initTailRefreshView();
}

// Each load-more pull raises the page number before asking, and handleFailure takes it back if the
// request fails. The guarded pointer makes the block do nothing once the page is gone.
void ZQSearchResultBaseVC::initTailRefreshView() {
  QPointer<ZQSearchResultBaseVC> self(this);
  zq_addGifFooterWithRefreshingBlock(resultTableView(), [self] {
    if (!self) return;
    self->m_curPageNum += 1;
    self->requestDataWithSearchKey(self->m_keyWord, self->m_curPageNum, kSearchResultBaseVCPageSize);
  });
}

ZQRefreshFooter* ZQSearchResultBaseVC::footer() const { return m_table ? gifFooter(m_table) : nullptr; }

ui::TableView* ZQSearchResultBaseVC::resultTableView() {
  if (m_table) return m_table;
  auto* table = new ui::TableView(ui::TableView::Style::Grouped);
  table->setFrame(view()->bounds());
  auto* header = new ui::View;
  // Practically no height, so the header and footer views add no visible gap around the rows.
  header->setFrame(QRectF(0, 0, 0.01, 0.01));
  table->setTableHeaderView(header);
  auto* footerView = new ui::View;
  footerView->setFrame(QRectF(0, 0, 0.01, 0.01));
  table->setTableFooterView(footerView);
  table->setBackgroundColor(style::kPageBackground);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setDataSource(this, this);
  table->setDelegate(this, this);
  m_table = table;
  return table;
}

ZQLoadingWaitingView* ZQSearchResultBaseVC::loadingWaitingView() {
  // A flag and not the pointer marks the view as made: the pointer turns null when the view is
  // destroyed, and a second one must not be created then. Callers therefore check for null.
  if (!m_loadingMade) {
    m_loadingMade = true;
    m_loading = new ZQLoadingWaitingView(resultTableView()->frame());
  }
  return m_loading;
}

ZQErrorView* ZQSearchResultBaseVC::errorView() {
  if (m_errorView) return m_errorView;
  const QRectF bounds = view()->bounds();
  auto* error = ZQErrorView::errorViewWithFrame(QRectF(0, 72, bounds.width(), 170));
  error->setErrorMessage(kErrorMessage, kErrorDetail);
  error->reloadButton()->setTitle(QStringLiteral("点击刷新"));
  // Replaces the frame's top of 72: in a view 568 high the centre is at 233, so the 170-point
  // error view starts at 148.
  error->setCenter(QPointF(bounds.width() / 2, (view()->frame().height() - 44 - 20 - 38) / 2));
  QPointer<ZQSearchResultBaseVC> self(this);
  error->setButtonTouchEventBlock([self] {
    if (self) self->requestDataWithSearchKey(self->m_keyWord, 1, kSearchResultBaseVCPageSize);
  });
  m_errorView = error;
  return error;
}

ZQErrorView* ZQSearchResultBaseVC::emptySearchView() {
  if (m_emptyView) return m_emptyView;
  const QRectF bounds = view()->bounds();
  auto* empty = ZQErrorView::errorViewWithFrame(QRectF(0, 72, bounds.width(), 170));
  empty->reloadButton()->setHidden(true);
  empty->setErrorMessage(QStringLiteral("没有找到，居然没有..."), QStringLiteral("换个相近关键词再搜索试试看"));
  empty->setCenter(QPointF(bounds.width() / 2, (view()->frame().height() - 44) / 2));
  m_emptyView = empty;
  return empty;
}

// Exactly one of the views is visible afterwards. The table reloads only when it is the one shown,
// so records must be in place before kResult is passed.
void ZQSearchResultBaseVC::showSubViewBaseOnDisplayOption(int option) {
  if (option < kLoading || option > kError) return;
  if (ZQLoadingWaitingView* loading = loadingWaitingView()) loading->setHidden(option != kLoading);
  resultTableView()->setHidden(option != kResult);
  emptySearchView()->setHidden(option != kEmpty);
  errorView()->setHidden(option != kError);
  if (option == kResult) resultTableView()->reloadData();
}

// Starts a search at any page; a first page shows the loading view, while later pages leave the
// current rows on screen.
void ZQSearchResultBaseVC::requestDataWithSearchKey(const QString& keyWord, qint64 pageNum, qint64 pageSize) {
  view();  // the page's views exist before any reply can reach them
  m_keyWord = keyWord;
  m_curPageNum = pageNum;
  if (pageNum == 1) showSubViewBaseOnDisplayOption(kLoading);
  const qint64 type = getSearchResultType();
  // The zq:: prefix is needed because the member function of the same name would otherwise be
  // called. The value is set before the request goes out.
  zq::setIsInstantSearch(m_isInstantSearch);
  m_searchState = kSearching;
  // Both callbacks keep this number. If a new keyword starts generation 6 while 5 is still
  // pending, the reply to 5 no longer matches and is dropped.
  const quint64 generation = ++m_generation;
  QPointer<ZQSearchResultBaseVC> self(this);
  getSearchResultsWithKeyword(
      keyWord, type, m_curPageNum, pageSize,
      [self, generation, pageNum](const std::optional<QJsonArray>& list) {
        if (self) self->handleReply(generation, pageNum, list);
      },
      [self, generation, pageNum](const ZQErrorPtr&) {
        if (self) self->handleFailure(generation, pageNum);
      });
}

void ZQSearchResultBaseVC::handleReply(quint64 generation, qint64 page, const std::optional<QJsonArray>& list) {
  if (generation != m_generation) return;
  // Old records go only when the new first page arrives, not when it is requested; later pages are
  // appended.
  if (page == 1) m_resultArray.clear();
  ZQRefreshFooter* tail = footer();
  if (tail) tail->endRefreshing();
  // A missing or empty list means there is nothing further to load, and the footer is told so
  // after its refresh has ended.
  if (list && !list->isEmpty()) {
    m_resultArray.append(transationDataSource(list));
    if (tail) {
      if (tail->isRefreshEnabled()) tail->resetNoMoreData();
      else tail->endRefreshingWithNoMoreData();
    }
  } else if (tail) {
    tail->endRefreshingWithNoMoreData();
  }
  // Judged by all records so far, not by this reply: an empty page 3 after 40 records keeps those
  // 40 shown, while an empty page 1 leads to the empty view.
  if (!m_resultArray.isEmpty()) {
    showSubViewBaseOnDisplayOption(kResult);
    m_searchState = kShown;
  } else {
    showSubViewBaseOnDisplayOption(kEmpty);
    m_searchState = kNothingFound;
  }
}

void ZQSearchResultBaseVC::handleFailure(quint64 generation, qint64 page) {
  if (generation != m_generation) return;
  // A failed first page has nothing to show, so the error view takes over. A later failure keeps
  // the rows and shows only a tip.
  if (page <= 1) {
    showSubViewBaseOnDisplayOption(kError);
  } else {
    // Steps back so the next pull repeats the failed page: page 3 fails, the number returns to 2,
    // and the pull asks for 3 again.
    m_curPageNum -= 1;
    if (ZQNetManager::networkIsAvailable()) {
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("搜索失败，请稍后重试！"));
    } else {
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
    }
  }
  if (ZQRefreshFooter* tail = footer()) tail->endRefreshing();
  m_searchState = kFailed;
}

ui::TableViewCell* ZQSearchResultBaseVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath&) {
  // Every page supplies its own rows; this one only keeps the table consistent.
  static const QString kId = QStringLiteral("searchResultPlainCell");
  if (ui::TableViewCell* cell = table->dequeueReusableCell(kId)) return cell;
  return new ui::TableViewCell(ui::TableViewCell::Style::Default, kId);
}

ZQNewSearchViewController* ZQSearchResultBaseVC::searchScreen() const {
  ui::ViewController* parent = parentViewController();
  // The cast gives null for a null parent too, so only the step to the grandparent needs a check.
  if (auto* screen = qobject_cast<ZQNewSearchViewController*>(parent)) return screen;
  if (parent) return qobject_cast<ZQNewSearchViewController*>(parent->parentViewController());
  return nullptr;
}

void ZQSearchResultBaseVC::resignSearchKeyboard() const {
  if (ZQNewSearchViewController* screen = searchScreen()) screen->resignKeyboard();
}

// Answering null for a row out of range lets subclasses handle it together with a failed cast.
std::shared_ptr<ZQBaseModel> ZQSearchResultBaseVC::recordAt(int row) const {
  if (row < 0 || row >= m_resultArray.size()) return nullptr;
  return m_resultArray.at(row);
}

void ZQSearchResultBaseVC::hideMainTabBar() {
  ZQShell::shared().hiddenTabBar();
}

}  // namespace zq
