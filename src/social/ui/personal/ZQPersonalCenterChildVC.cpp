/*
 * Gives the pages of a personal centre their common frame: the link to the centre, the state views
 * and the end of a page load. showContentWithType() makes one of the table and the four state
 * views visible. The footer, finishPage() and failPage() form the paging loop through two shared
 * values: loadingMoreDataType, where 2 permits another page, and needUpdateDataSource, which the
 * footer sets and finishPage() clears.
 */
#include "social/ui/personal/ZQPersonalCenterChildVC.h"

#include "API/ZQRequest.h"
#include "account/ZQUserManager.h"
#include "models/ZQAnnouncer.h"
#include "platform/ui/TableViewCell.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
// Keeps the horizontal centre the view was made with and fixes only the vertical one at 100. It
// starts hidden until showContentWithType() picks it.
ZQErrorView* childPageStateView(ui::View* parent, const QString& message, const QString& detail) {
  ZQErrorView* v = ZQErrorView::errorViewWithErrorMessage(message, detail);
  v->setCenter(QPointF(v->center().x(), 100));
  v->setHidden(true);
  parent->addSubview(v);
  return v;
}
}  // namespace

ZQPersonalCenterVC* ZQPersonalCenterChildVC::superVC() const { return qobject_cast<ZQPersonalCenterVC*>(m_superVC.data()); }

void ZQPersonalCenterChildVC::setSuperVC(ZQPersonalCenterVC* centre) { m_superVC = centre; }

void ZQPersonalCenterChildVC::setMyTableViewEnable(bool enable) {
  if (ZQPersonalCenterVC* centre = superVC()) centre->refreshScrollViewProperty(enable);
}

void ZQPersonalCenterChildVC::setMyTableViewRefreshTailView() {
  QPointer<ZQPersonalCenterChildVC> self(this);
  zq_addGifFooterWithRefreshingBlock(myTableView(), [self] {
    // A pull on the footer is ignored unless the last page was full. The flag must be set before
    // the request, since a subclass may return early without it.
    if (!self || self->loadingMoreDataType() != 2) return;
    self->setNeedUpdateDataSource(true);
    self->requestDataSource();
  });
}

// Falls back to the anonymous id when the centre or its announcer is missing, so callers need no
// null check.
qint64 ZQPersonalCenterChildVC::personId() const {
  ZQPersonalCenterVC* centre = superVC();
  return centre && centre->curAnnouncer() ? centre->curAnnouncer()->aId : kAnonymousUserId;
}

// Call it once the table exists, as its background colour is read here. The views are added to the
// page's view and not to the table, which is hidden whenever one of them shows.
void ZQPersonalCenterChildVC::addStateViews(const QString& noLogin, const QString& noLoginDetail, const QString& noData,
                                            const QString& noDataDetail, std::function<void()> reload) {
  m_loadingWaitingView = new ZQLoadingWaitingView(QRectF(0, 0, view()->bounds().width(), 300));
  m_loadingWaitingView->setBackgroundColor(myTableView()->backgroundColor());
  m_loadingWaitingView->setHidden(true);
  view()->addSubview(m_loadingWaitingView);
  m_errorView = childPageStateView(view(), QString(), QString());
  m_errorView->setReloadBtnTitle(QString(), std::move(reload));
  m_errorView->reloadButton()->setHidden(false);
  m_noLoginView = childPageStateView(view(), noLogin, noLoginDetail);
  m_noDataView = childPageStateView(view(), noData, noDataDetail);
}

void ZQPersonalCenterChildVC::showContentWithType(int type) {
  // Called for its effect of loading the view, so that the table is there to be hidden or shown.
  if (!isViewLoaded()) view();
  m_content = type;
  myTableView()->setHidden(type != ContentList);
  for (auto [v, shownFor] : {std::pair<ui::View*, int>{m_loadingWaitingView, ContentLoading}, {m_errorView, ContentError},
                             {m_noLoginView, ContentNoLogin}, {m_noDataView, ContentNoData}}) {
    // A page that has not called addStateViews() has no such views, and then only the table is
    // switched.
    if (v) v->setHidden(type != shownFor);
  }
}

ui::TableViewCell* ZQPersonalCenterChildVC::gapCell(ui::TableView* table) {
  const QString id = QStringLiteral("gap");
  ui::TableViewCell* cell = table->dequeueReusableCell(id);
  if (!cell) {
    cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  }
  cell->setBackgroundColor(view()->backgroundColor());
  cell->contentView()->setBackgroundColor(view()->backgroundColor());
  return cell;
}

// Expects the new records to be in the data source already. The count is that of the latest page
// alone.
void ZQPersonalCenterChildVC::finishPage(qsizetype count, qsizetype pageSize) {
  setNeedUpdateDataSource(false);
  showContentWithType(dataSourceArray().isEmpty() ? ContentNoData : ContentList);
  ZQRefreshFooter* f = footer(myTableView());
  if (f) f->endRefreshing();
  // A full page is taken to mean that more may follow. With 20 records and pages of 10, the second
  // page still gives 2; the third returns 0 and sets 1, which stops the footer.
  const bool more = count >= pageSize;
  if (f) {
    if (more) f->resetNoMoreData();
    else f->endRefreshingWithNoMoreData();
  }
  setLoadingMoreDataType(more ? 2 : 1);
}

void ZQPersonalCenterChildVC::failPage(ZQRequest& request) {
  ZQRefreshFooter* f = footer(myTableView());
  if (f) f->endRefreshing();
  // With no rows the error view and its reload button take over. With rows they stay, the footer
  // is made usable again and the error appears as a tip. loadingMoreDataType is left as it was, so
  // the next pull can repeat the request.
  if (dataSourceArray().isEmpty()) {
    showContentWithType(ContentError);
    return;
  }
  if (f) f->resetNoMoreData();
  const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
  ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
}

}  // namespace zq
