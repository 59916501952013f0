/*
 * Keeps one list of programmes and pages through it by the id of its last entry. viewDidLoad sets
 * up the bar, the footer and the retry button, then asks for the first page, which replaces the
 * list. The footer block runs loadMore, which appends to it. The table methods read that same
 * list, so each change to it is followed by reloadData. Callbacks that touch the screen hold it
 * through a QPointer and do nothing once it has been destroyed.
 */
#include "store/ui/rankings/ZQProgrammeListVC.h"

#include "API/ZQNetManager.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "detail/ui/ZQProgramListCell.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "store/ZQDataManagerStore.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

#include <QPointer>

namespace zq {

namespace {
// Rows are created and dequeued under this one id. If the two differed, no row would ever be
// reused.
const QString kCellId = QStringLiteral("prorammeCell");
}  // namespace

ZQProgrammeListVC::ZQProgrammeListVC(QObject* parent) : ZQBaseEntityListVC(parent) {}

void ZQProgrammeListVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  initNavigationBar();
  initRefreshView();
  QPointer<ZQProgrammeListVC> self(this);
  if (errorView())
    errorView()->setButtonTouchEventBlock([self] {
      if (self) self->loadFirstPage();
    });
  // Comes last, so the table frame, the footer and the retry block are in place before a reply can
  // arrive.
  loadFirstPage();
}

void ZQProgrammeListVC::initNavigationBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  QPointer<ZQProgrammeListVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItem(this);
  // The bar must have been added by now, because the table starts at its lower edge. With a bar
  // ending at 64 in a view 568 high, the table gets 568 - 64 = 504.
  const double top = customNavigationBar(this)->frame().bottom();
  const QRectF b = view()->bounds();
  tableView()->setFrame(QRectF(0, top, b.width(), b.height() - top));
}

void ZQProgrammeListVC::initRefreshView() {
  QPointer<ZQProgrammeListVC> self(this);
  zq_addGifFooterWithRefreshingBlock(tableView(), [self] {
    if (self) self->loadMore();
  });
}

// The page replaces the list rather than extending it, so a retry can't duplicate rows. A failure
// leaves the list untouched and only switches the view to option 2. An empty page still counts as
// success and shows option 1.
void ZQProgrammeListVC::loadFirstPage() {
  QPointer<ZQProgrammeListVC> self(this);
  loadProgrammeListFinish(
      [self](const ZQList<ZQProgramme>& page) {
        if (!self) return;
        self->m_programmeList = page;
        self->tableView()->reloadData();
        self->showEntityViewWithOption(1);
      },
      [self](const ZQErrorPtr&) {
        if (self) self->showEntityViewWithOption(2);
      });
}

void ZQProgrammeListVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  // Done on each appearance rather than once on load, so it also runs when the user comes back
  // from a detail screen.
  ZQShell::shared().hiddenTabBar();
}

void ZQProgrammeListVC::viewDidAppear(bool animated) {
  ZQBaseEntityListVC::viewDidAppear(animated);
  ZQUserTrackManager::updateUserTrackWithViewId(trackViewId(), -19);
}

void ZQProgrammeListVC::loadProgrammeListFinish(Finish finish, Failure failure) {
  // Option 0 stays up while the request runs; the handlers passed by loadFirstPage then move on to
  // 1 or 2.
  showEntityViewWithOption(0);
  // A reference id of 0 asks for the first page; loadMoreProgrammeListDataFinish passes the last
  // programme's id in the same place.
  getListenBarRecommendProgramsWithOpenType(
      QStringLiteral("H"), 0, kPageSize, m_viewType, 0, false, true,
      [finish](const ZQList<ZQProgramme>& page) {
        if (finish) finish(page);
      },
      [failure](const ZQErrorPtr& error) {
        // Without a failure handler no tip is shown either. With one, the handler runs first, so
        // the screen has changed state before the tip appears.
        if (!failure) return;
        failure(error);
        // The network tip only when there is no network; otherwise what the server said.
        if (!ZQNetManager::networkIsAvailable())
          ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络！"), QStringLiteral("wifi_home"));
        else
          ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : ZQError::defaultNetworkErrorMessage());
      });
}

void ZQProgrammeListVC::loadMoreProgrammeListDataFinish(Finish finish, Failure failure) {
  // The next page continues from the last programme held: if the twentieth row has pId 512, the
  // request carries 512. An empty list or a null last entry gives 0, the same value as a
  // first-page request.
  const qint64 referId = m_programmeList.isEmpty() || !m_programmeList.last() ? 0 : m_programmeList.last()->pId;
  QPointer<ZQProgrammeListVC> self(this);
  getListenBarRecommendProgramsWithOpenType(
      QStringLiteral("H"), referId, kPageSize, m_viewType, 0, false, true,
      [self, finish](const ZQList<ZQProgramme>& page) {
        // No option 0 is set for later pages, so the rows already loaded stay visible during the
        // request. Adding the page to the list is left to the caller's finish block.
        if (self) self->showEntityViewWithOption(1);
        if (finish) finish(page);
      },
      [failure](const ZQErrorPtr& error) {
        if (failure) failure(error);
      });
}

void ZQProgrammeListVC::loadMore() {
  QPointer<ZQProgrammeListVC> self(this);
  // Each way out of this method has to end the footer's refreshing state, or the footer would go
  // on showing a load that is over.
  if (!ZQNetManager::networkIsAvailable()) {
    dispatchMain([self] {
      if (!self) return;
      if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("还未联网，无法获取最新数据"));
    });
    return;
  }
  loadMoreProgrammeListDataFinish(
      [self](const ZQList<ZQProgramme>& page) {
        if (!self) return;
        if (!page.isEmpty()) self->m_programmeList.append(page);
        // A full page of 20 means there may be more; 19 or fewer ends the list. A total of exactly
        // 40 therefore costs a third request, which comes back empty.
        const bool more = page.size() >= kPageSize;
        // The flag is captured by value because page is only a reference to the reply's list and
        // may be gone when this block runs.
        dispatchMain([self, more] {
          if (!self) return;
          self->tableView()->reloadData();
          ZQRefreshFooter* f = footer(self->tableView());
          if (!f) return;
          f->endRefreshing();
          if (more) f->resetNoMoreData();
          else f->endRefreshingWithNoMoreData();
        });
      },
      [self](const ZQErrorPtr&) {
        // The list is unchanged, so the next pull of the footer asks again from the same
        // programme.
        dispatchMain([self] {
          if (!self) return;
          if (ZQRefreshFooter* f = footer(self->tableView())) f->endRefreshing();
        });
      });
}

ui::TableViewCell* ZQProgrammeListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  // The static_cast relies on ZQProgramListCell being the one class created under kCellId.
  auto* cell = static_cast<ZQProgramListCell*>(table->dequeueReusableCell(kCellId));
  if (!cell) {
    cell = new ZQProgramListCell(ui::TableViewCell::Style::Default, kCellId, 0);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  // A row beyond the end of the list is given a null programme instead of reading out of range.
  cell->setUpCellWithData(path.row < m_programmeList.size() ? m_programmeList.at(path.row) : nullptr);
  return cell;
}

void ZQProgrammeListVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath&) {
  // A cell of another class, or a null one, fails the cast and is skipped.
  if (auto* row = qobject_cast<ZQProgramListCell*>(cell)) row->showBottomPartLine();
}

void ZQProgrammeListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  if (path.row < m_programmeList.size() && m_programmeList.at(path.row)) {
    if (ui::NavigationController* nav = navigationController())
      nav->pushViewController(new ZQLProgrammeDetailVC(m_programmeList.at(path.row)), true);
  }
  // Runs even when nothing was pushed, so the grey highlight never stays on the row.
  table->deselectRowAtIndexPath(path, false);
}

}  // namespace zq
