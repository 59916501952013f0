/*
 * Shows the reward records of one entity in a paged table and switches between table, loading view
 * and error view. The first page is requested when the view has loaded, later ones by the table's
 * load-more callback, and both use the same loader, which continues from the last record held.
 * Records pile up in m_rewardRecords, whose order is the row order used for cells, heights and
 * taps. The subviews are built on first use, and the loading and error views take their geometry
 * from the table.
 */
#include "pay/ui/ZQAlbumRewardRecordVC.h"

#include "API/ZQNetManager.h"
#include "API/ZQRewardRecordApi.h"
#include "pay/ui/ZQRewardRecordScreens.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

ZQAlbumRewardRecordVC::ZQAlbumRewardRecordVC(quint64 entityId, quint64 entityType, QObject* parent)
    : ZQBaseVC(parent), m_entityId(entityId), m_entityType(entityType) {
  setTitle(QStringLiteral("打赏记录"));
}

ui::TableView* ZQAlbumRewardRecordVC::contentTV() {
  if (!m_contentTV) {
    // The table's callback may outlive the screen. The QPointer turns null once the screen is
    // destroyed, and the callback then does nothing.
    QPointer<ZQAlbumRewardRecordVC> self(this);
    m_contentTV = makeRewardRecordTable<ZQRewardRecordEntityCell>(this, this, this, QString::fromLatin1(kReuseId), [self] {
      if (self) self->loadMoreData();
    });
  }
  return m_contentTV;
}

ZQLoadingWaitingView* ZQAlbumRewardRecordVC::loadingView() {
  if (!m_loadingView) {
    // Asking for the table through its getter creates it if needed, so the views may be requested
    // in any order.
    m_loadingView = new ZQLoadingWaitingView(contentTV()->frame());
    m_loadingView->setHidden(true);
    view()->addSubview(m_loadingView);
  }
  return m_loadingView;
}

ZQErrorView* ZQAlbumRewardRecordVC::errorView() {
  if (!m_errorView) {
    const QRectF table = contentTV()->frame();
    m_errorView = new ZQErrorView(QRectF(0, 0, table.width(), 280));
    m_errorView->setCenter(table.center());
    QPointer<ZQAlbumRewardRecordVC> self(this);
    m_errorView->setButtonTouchEventBlock([self] {
      // The error view is shown by loads that began at referId 0, so this retry asks for the first
      // page again.
      if (self) self->loadRewarRecordData();
    });
    m_errorView->setHidden(true);
    view()->addSubview(m_errorView);
  }
  return m_errorView;
}

void ZQAlbumRewardRecordVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("打赏记录"));
  QPointer<ZQAlbumRewardRecordVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItem(this);
  view()->addSubview(contentTV());
  // The table was added after the bar and would cover it where they overlap, so the bar is raised
  // again.
  bringNavigationBarToFront(this);
  loadRewarRecordData();
}

void ZQAlbumRewardRecordVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  pageTrackingState(this).trackingParams = QVariantList{QVariant::fromValue(m_entityId)};
  ZQShell::shared().hiddenTabBar();
}

void ZQAlbumRewardRecordVC::whichSubViewShowInSelfViewWithType(int type) {
  // A type outside the range is ignored and leaves the present view showing.
  if (type < kShowContent || type > kShowError) return;
  m_showType = type;
  contentTV()->setHidden(type != kShowContent);
  loadingView()->setHidden(type != kShowLoading);
  errorView()->setHidden(type != kShowError);
}

void ZQAlbumRewardRecordVC::loadMoreData() {
  if (rewardRecordsStopLoadMoreOffline(contentTV())) return;
  loadRewarRecordData();
}

void ZQAlbumRewardRecordVC::loadRewarRecordData() {
  // The last record's referId is the paging cursor: if it is 57, the request carries 57. An empty
  // list or a null last record gives 0, which asks for the first page.
  const quint64 referId = m_rewardRecords.isEmpty() || !m_rewardRecords.last() ? 0 : m_rewardRecords.last()->referId;
  // Only a first page brings up the loading view; while later pages load, the rows already shown
  // stay visible.
  if (referId == 0) whichSubViewShowInSelfViewWithType(kShowLoading);
  auto api = std::make_shared<ZQRewardRecordApi>(QVariantMap{{QStringLiteral("referId"), referId},
                                                             {QStringLiteral("pageSize"), kPageSize},
                                                             {QStringLiteral("entityId"), m_entityId},
                                                             {QStringLiteral("entityType"), m_entityType}});
  QPointer<ZQAlbumRewardRecordVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, referId](ZQRequest& request) {
        if (!self) return;
        // The cast holds because the request handed to the block is the ZQRewardRecordApi started
        // here. The page is a reference into that request, and its records are appended to the
        // screen's own list below.
        const ZQList<ZQRewardRecord>& page = static_cast<ZQRewardRecordApi&>(request).rewardRecordList;
        ZQRefreshFooter* f = footer(self->contentTV());
        if (!page.isEmpty()) {
          self->m_rewardRecords.append(page);
          self->whichSubViewShowInSelfViewWithType(kShowContent);
          self->contentTV()->reloadData();
          // The footer is ended only for a later page, since a first load was not started from it.
          if (referId != 0 && f) f->endRefreshing();
        } else if (referId == 0) {
          // An empty first page uses the error view as well, which offers the user a retry.
          self->whichSubViewShowInSelfViewWithType(kShowError);
        } else if (f) {
          f->endRefreshingWithNoMoreData();
        }
      },
      [self, referId](ZQRequest& request) {
        if (!self) return;
        if (referId != 0) {
          const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
          // A failed later page gives a passing tip and keeps the rows. The cursor has not moved,
          // so the next attempt asks for the same page.
          ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
          if (ZQRefreshFooter* f = footer(self->contentTV())) f->endRefreshing();
        } else {
          self->whichSubViewShowInSelfViewWithType(kShowError);
        }
      });
}

ui::TableViewCell* ZQAlbumRewardRecordVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQRewardRecordEntityCell>(QString::fromLatin1(kReuseId), path);
  if (!cell) return nullptr;
  cell->setDelegate(this, this);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  // A row outside the list still returns a cell, only without a record set on it.
  if (path.row >= 0 && path.row < m_rewardRecords.size()) cell->setDataSource(m_rewardRecords.at(path.row));
  return cell;
}

double ZQAlbumRewardRecordVC::heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row < 0 || path.row >= m_rewardRecords.size()) return 0;
  const std::shared_ptr<ZQRewardRecord>& record = m_rewardRecords.at(path.row);
  // Heights are cached by the record's address. That works because m_rewardRecords keeps the
  // records alive, so an address is not reused for another one while it is in the list. Appending
  // a page leaves the heights already measured valid.
  if (auto it = m_heights.constFind(record.get()); it != m_heights.constEnd()) return *it;
  if (!m_template) {
    m_template = new ZQRewardRecordEntityCell(ui::TableViewCell::Style::Default, QString::fromLatin1(kReuseId));
    m_template->setParent(this);  // measures only, never shown: the screen owns it
  }
  const double h = rewardRecordFittedHeight(m_template, table, record);
  m_heights.insert(record.get(), h);
  return h;
}

void ZQAlbumRewardRecordVC::userCoverTap(ZQRewardRecordCell* cell) {
  // The record is found through the cell's present row, because a reused cell can stand for a
  // different record than before.
  const ui::IndexPath path = contentTV()->indexPathForCell(cell);
  if (!path.isValid() || path.row >= m_rewardRecords.size()) return;
  pushRewardSupporterCentre(this, *m_rewardRecords.at(path.row));
}

}  // namespace zq
