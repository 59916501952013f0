/*
 * Shows a ranking's books in a table, with at most one ad row mixed in. Loading creates a view
 * model around the ranking, and books() reads the list straight from that model's record, so a
 * reply needs only a reloadData to appear. adRowPosition and bookAtRow translate between table
 * rows and book indexes for the row count, cells and taps alike. showRankingSingleViewWithOption
 * keeps exactly one of table, loading view and error view visible.
 */
#include "store/ui/rankings/ZQRankingSingleView.h"

#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "models/ZQBook.h"
#include "models/ZQRanking.h"
#include "platform/foundation/NotificationCenter.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "store/ui/rankings/ZQRankingSigleViewModel.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
const QString kBookCellId = QStringLiteral("booklistCell");
// books() returns a reference, so the empty case needs a list that outlives the call.
const ZQList<ZQBook> kNoBooks;
}  // namespace

ZQRankingSingleView::ZQRankingSingleView(const QRectF& frame, qint64 rankRangeType, QObject* parent)
    : ui::View(parent), m_rankRangeType(rankRangeType) {
  setFrame(frame);
  QPointer<ZQRankingSingleView> self(this);
  // A change of user redraws the rows from the books already held; no new request is made.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self && self->m_tableView) self->m_tableView->reloadData();
                                                  });
  m_tableView = new ui::TableView(ui::TableView::Style::Plain);
  m_tableView->setFrame(bounds());
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  addSubview(m_tableView);
  m_loadingView = new ZQLoadingWaitingView(m_tableView->frame());
  m_loadingView->setHidden(true);
  addSubview(m_loadingView);
  m_errorView = ZQErrorView::errorViewWithFrame(QRectF(0, 0, frame.width(), 172));
  m_errorView->setHidden(true);
  m_errorView->setCenter(m_tableView->center());
  m_errorView->setButtonTouchEventBlock([self] {
    // The error state is entered only when the ranking has no books, so the retry gets past the
    // early return for a ranking already loaded.
    if (self) self->loadRankingBookWithRankinginfo(self->m_curRanking);
  });
  addSubview(m_errorView);
}

void ZQRankingSingleView::boundsSizeChanged(const QSizeF& oldSize) {
  ui::View::boundsSizeChanged(oldSize);
  // The constructor calls setFrame before it creates the table, so the pointer can still be null
  // here.
  if (m_tableView) m_tableView->setFrame(bounds());
}

const ZQList<ZQBook>& ZQRankingSingleView::books() const {
  return m_viewModel && m_viewModel->ranking() ? m_viewModel->ranking()->bookList : kNoBooks;
}

void ZQRankingSingleView::showRankingSingleViewWithOption(int option) {
  // An unknown option changes nothing, so the previous state stays on screen.
  if (option != kList && option != kError && option != kLoading) return;
  m_option = option;
  m_tableView->setHidden(option != kList);
  m_loadingView->setHidden(option != kLoading);
  if (option == kError) m_errorView->setErrorMessage(failedLoadMessage());
  m_errorView->setHidden(option != kError);
}

void ZQRankingSingleView::loadRankingBookWithRankinginfo(const std::shared_ptr<ZQRanking>& ranking) {
  if (!ranking) return;
  // Rankings are compared by type and period, not by pointer. The same pair with books already
  // loaded is skipped, while the same pair with an empty list is loaded again.
  if (m_curRanking && m_curRanking->rankType == ranking->rankType && m_curRanking->rangeType == ranking->rangeType &&
      !m_curRanking->bookList.isEmpty())
    return;
  m_curRanking = ranking;
  // The old model lives on until the event loop deletes it, so its reply may still arrive. The
  // blocks below compare models and drop such a reply, which keeps an earlier ranking from
  // changing the state of the current one.
  if (m_viewModel) m_viewModel->deleteLater();
  // Assigned before loading starts, because the success block acts only for the model stored here.
  m_viewModel = new ZQRankingSigleViewModel(ranking, this);
  // A ranking that already has books skips the loading state.
  if (ranking->bookList.isEmpty()) showRankingSingleViewWithOption(kLoading);
  QPointer<ZQRankingSingleView> self(this);
  QPointer<ZQRankingSigleViewModel> model(m_viewModel);
  m_viewModel->loadDataWithSuccessBlock(
      [self, model](const QVariant&) {
        if (!self || !model || self->m_viewModel != model) return;
        self->m_tableView->reloadData();
        self->showRankingSingleViewWithOption(kList);
      },
      [self, model](const std::shared_ptr<const ZQError>&) {
        if (!self || !model || self->m_viewModel != model) return;
        // If books are already there, for instance from the cache, a failed refresh leaves them on
        // screen.
        if (model->ranking() && model->ranking()->bookList.isEmpty()) self->showRankingSingleViewWithOption(kError);
      });
}

// Positions from 0 up to and including the book count are accepted. With 10 books, 10 puts the ad
// after the last one, and 11 gives -1, meaning no ad row.
qint64 ZQRankingSingleView::adRowPosition() const {
  const qint64 p = ZQNativeAdsManager::shareNativeAdsManager().nativeAdsShowOrderByDataSourceCount(books().size());
  return p >= 0 && p <= books().size() ? p : -1;
}

int ZQRankingSingleView::numberOfRowsInSection(ui::TableView*, int) {
  return int(books().size() + (adRowPosition() >= 0 ? 1 : 0));
}

// Rows after the ad are shifted back by one. With the ad at 3, row 2 is book 2, row 3 has no book
// and row 4 is book 3. Rows out of range give null.
std::shared_ptr<ZQBaseModel> ZQRankingSingleView::bookAtRow(int row) const {
  const qint64 p = adRowPosition();
  if (p >= 0 && row == p) return nullptr;
  const qint64 index = p >= 0 && row > p ? row - 1 : row;
  return index >= 0 && index < books().size() ? books().at(int(index)) : nullptr;
}

double ZQRankingSingleView::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) {
  return ZQNewBookListCell::cellHeight();
}

ui::TableViewCell* ZQRankingSingleView::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  const qint64 p = adRowPosition();
  // Ad rows leave here, so the cells dequeued below under kBookCellId are book cells, as the
  // static_cast requires.
  if (p >= 0 && path.row == p)
    return ZQNativeAdsManager::shareNativeAdsManager().buildNativeAdsCellWithContentView(table, path, 0);
  auto* cell = static_cast<ZQNewBookListCell*>(table->dequeueReusableCell(kBookCellId));
  if (!cell) {
    cell = new ZQNewBookListCell(ui::TableViewCell::Style::Default, kBookCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  cell->setDataSource(bookAtRow(path.row));
  return cell;
}

void ZQRankingSingleView::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  auto* row = qobject_cast<ZQNewBookListCell*>(cell);
  if (!row) return;
  const auto book = bookAtRow(path.row);
  // The last book is found by comparing records instead of row numbers, so it still gets the
  // full-width line when an ad row follows it.
  row->setShowWholeBottomLine(book && !books().isEmpty() && books().last() == book);
}

void ZQRankingSingleView::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  const qint64 p = adRowPosition();
  // A tap on the ad goes to the ads manager and never reaches the delegate, which is told only
  // about books.
  if (p >= 0 && path.row == p) {
    ZQNativeAdsManager::shareNativeAdsManager().reportAdsClickWithUrl(QString());
    return;
  }
  const auto book = bookAtRow(path.row);
  if (book && delegate()) delegate()->didChooseOneRowInRankingView(book);
}

}  // namespace zq
