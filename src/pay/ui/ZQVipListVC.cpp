/*
 * Runs a VIP book list screen on top of a ZQVipListVM that a subclass provides. viewDidLoad sets
 * up the bar, the table and the refresh actions, then starts the first load. Refresh, load-more
 * and retry share one path: they set the view model's first-page flag and call
 * requestDataIgnoreCache, whose result updates the list and its empty or error state. Row counts
 * are read from the view model on demand, and the subclass hooks get only the cell or row
 * concerned.
 */
#include "pay/ui/ZQVipListVC.h"

#include "pay/ui/ZQVipListVM.h"
#include "pay/ui/ZQVipZoneArt.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQListPageStates.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQErrorView.h"

#include <QPointer>

namespace zq {

namespace {
}  // namespace

ZQVipListVC::ZQVipListVC(ZQVipListVM* viewModel, QObject* parent)
    : ZQBaseEntityListVC(parent), m_listViewModel(viewModel) {
  // Parenting the view model to the screen gives it the same lifetime.
  m_listViewModel->setParent(this);
  registerVipZoneArt();
}

void ZQVipListVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  m_listViewModel->setIsFirstPage(true);
  addCustomNavigationBar(this);
  // screenTitle is pure virtual here, and a subclass may need its own constructor to finish first,
  // so the title is read now and not in this class's constructor.
  setVCTitle(this, screenTitle());
  QPointer<ZQVipListVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self) doPopAction(self);
  });
  addRightNavigationPlayingBarItem(this);

  const QRectF b = view()->bounds();
  const double bar = customNavigationBar(this)->frame().height();
  ui::TableView* table = tableView();
  // The table takes what the bar leaves: with a bar of 64 in a view 800 high, it starts at 64 and
  // is 736 high.
  table->setFrame(QRectF(0, bar, b.width(), b.height() - bar));
  table->setShowsVerticalScrollIndicator(false);
  table->setBackgroundColor(style::kPageBackground);
  // The flag must be set before the request, as it tells the view model which page is wanted.
  // These loads skip the cache; only the opening load below may use it.
  const auto load = [self](bool firstPage) {
    if (!self) return;
    self->m_listViewModel->setIsFirstPage(firstPage);
    self->requestDataIgnoreCache(true);
  };
  addListPageRefresh(table, [load] { load(false); }, [load] { load(true); });
  requestDataIgnoreCache(false);
  if (errorView()) errorView()->setButtonTouchEventBlock([load] { load(true); });
  setupListPageEmptyView(emptyView(), b.height(), [load] { load(true); });
}

void ZQVipListVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQVipListVC::requestDataIgnoreCache(bool ignoreCache) {
  // The placeholder appears only while there are no rows, so a refresh leaves the current books in
  // view.
  if (m_listViewModel->rowCount() == 0) showEntityViewWithOption(0);
  QPointer<ZQVipListVC> self(this);
  // The reply may arrive after the screen is gone, so both blocks check self first. They count the
  // rows at that moment, not when the request began.
  m_listViewModel->loadDataWithSuccessBlock(
      [self](const QVariant&) {
        if (!self) return;
        listPageLoadSucceeded(self, self->tableView(), self->m_listViewModel->rowCount() == 0,
                             self->m_listViewModel->hasMoreData());
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        listPageLoadFailed(self, self->tableView(), error, self->m_listViewModel->rowCount() == 0);
      },
      ignoreCache);
}

int ZQVipListVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_listViewModel->rowCount()); }

void ZQVipListVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  // Each displayed cell is told either true or false, so a reused cell loses an old mark. With 20
  // rows, row 19 is the last; once 40 are loaded, row 39 is.
  if (cell) showLastRow(cell, path.row == m_listViewModel->rowCount() - 1);
}

void ZQVipListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  // Subclasses index their lists with this row unchecked, so the range test must stay ahead of
  // didTapRow.
  if (path.row >= 0 && path.row < m_listViewModel->rowCount()) didTapRow(path.row);
}

}  // namespace zq
