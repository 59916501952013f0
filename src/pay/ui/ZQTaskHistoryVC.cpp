/*
 * Loads points records page by page into a table, with a loading view, an error view and an empty
 * label that take the table's place. The views come from lazy getters, and setShowType goes
 * through all four, so its first call builds whatever is still missing. viewDidLoad starts page 1;
 * after that the table's footer and the error view's button call loadData again. m_curPage and
 * m_records carry the progress between requests: a success appends its page and moves on by one, a
 * failure leaves both as they were.
 */
#include "pay/ui/ZQTaskHistoryVC.h"

#include "API/ZQTaskHistoryApi.h"
#include "base/Date.h"
#include "pay/ui/ZQTaskHistoryCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq {

namespace {
const QString kTaskHistoryCellId = QStringLiteral("ZQTaskHistoryCell");
constexpr qint64 kTaskHistoryEarned = 1;
}  // namespace

ZQTaskHistoryVC::ZQTaskHistoryVC(qint64 taskType, QObject* parent) : ZQBaseVC(parent), m_taskType(taskType) {
  // Type 1 gives the earned title; every other value, not just 2, counts as exchanged, and
  // bindDataToCell splits the same way.
  setTitle(taskType == kTaskHistoryEarned ? QStringLiteral("积分记录") : QStringLiteral("兑换记录"));
}

ui::TableView* ZQTaskHistoryVC::contentTV() {
  if (!m_contentTV) {
    const double top = customBarHeight();
    const QRectF b = view()->bounds();
    m_contentTV = new ui::TableView(ui::TableView::Style::Plain);
    m_contentTV->setFrame(QRectF(0, top, b.width(), b.height() - top));
    m_contentTV->setDataSource(this, this);
    m_contentTV->setDelegate(this, this);
    m_contentTV->setSeparatorColor(style::kHairline);
    m_contentTV->setBackgroundColor(view()->backgroundColor());
    m_contentTV->setShowsVerticalScrollIndicator(true);
    m_contentTV->setTableFooterView(new ui::View(QRectF()));
    m_contentTV->registerCellClass<ZQTaskHistoryCell>(kTaskHistoryCellId);
    // The block holds the screen weakly, so a footer pull that arrives after the screen is gone
    // does nothing.
    QPointer<ZQTaskHistoryVC> self(this);
    zq_addGifFooterWithRefreshingBlock(m_contentTV, [self] {
      if (self) self->loadData();
    });
  }
  return m_contentTV;
}

ZQErrorView* ZQTaskHistoryVC::errorView() {
  if (!m_errorView) {
    m_errorView = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("网络连接失败"),
                                                         QStringLiteral("无法连接到网络，请重新检查当前网络设置"));
    const QRectF b = view()->bounds();
    // Sits 32 above the middle: in a view 667 high the centre is at 301.5 instead of 333.5.
    m_errorView->setCenter(QPointF(b.width() / 2, (b.height() - 64) / 2));
    QPointer<ZQTaskHistoryVC> self(this);
    m_errorView->setReloadBtnTitle(QStringLiteral("重新加载"), [self] {
      if (self) self->loadData();
    });
    m_errorView->setHidden(true);
    view()->addSubview(m_errorView);
  }
  return m_errorView;
}

ZQLoadingWaitingView* ZQTaskHistoryVC::loadWaitingView() {
  if (!m_loadWaitingView) {
    const QRectF b = view()->bounds();
    m_loadWaitingView = new ZQLoadingWaitingView(QRectF(0, (b.height() - 80) / 2, b.width(), 80));
    m_loadWaitingView->setHidden(true);
    view()->addSubview(m_loadWaitingView);
  }
  return m_loadWaitingView;
}

ui::Label* ZQTaskHistoryVC::emptyTips() {
  if (!m_emptyTips) {
    const QRectF b = view()->bounds();
    m_emptyTips = new ui::Label(QStringLiteral("没有记录"));
    // Font and colour are borrowed from the error view, which this call builds if it does not
    // exist yet.
    m_emptyTips->setFont(errorView()->errorMessageLabel()->font());
    m_emptyTips->setTextColor(errorView()->errorMessageLabel()->textColor());
    m_emptyTips->setTextAlignment(ui::TextAlignment::Center);
    m_emptyTips->setFrame(QRectF(0, (b.height() - 17) / 2, b.width(), 17));
    m_emptyTips->setHidden(true);
    view()->addSubview(m_emptyTips);
  }
  return m_emptyTips;
}

void ZQTaskHistoryVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  QPointer<ZQTaskHistoryVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItem(this);
  // contentTV() does not add itself to the view as the other three getters do. It goes in first,
  // so the error view and the empty label lie over it, and the bar is raised after them.
  view()->addSubview(contentTV());
  errorView();
  emptyTips();
  bringNavigationBarToFront(this);
  m_curPage = 1;
  setShowType(kShowLoading);
  loadData();
}

void ZQTaskHistoryVC::setShowType(int type) {
  // The test relies on the ShowType values running from 1 to 4 without a gap.
  if (type < kShowList || type > kShowEmpty) return;
  m_showType = type;
  contentTV()->setHidden(type != kShowList);
  loadWaitingView()->setHidden(type != kShowLoading);
  errorView()->setHidden(type != kShowError);
  emptyTips()->setHidden(type != kShowEmpty);
}

void ZQTaskHistoryVC::loadData() {
  // Later pages load with the list still in view; just the first one replaces it with the loading
  // view.
  if (m_curPage == 1) setShowType(kShowLoading);
  auto api = std::make_shared<ZQTaskHistoryApi>();
  api->type = m_taskType;
  api->pageNum = m_curPage;
  api->pageSize = kPageSize;
  QPointer<ZQTaskHistoryVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        const ZQList<ZQTaskHistory> page = static_cast<ZQTaskHistoryApi&>(request).list;
        ZQRefreshFooter* f = footer(self->contentTV());
        if (f) f->endRefreshing();
        // The list is the default after a success. The empty label replaces it only when nothing
        // has been loaded so far, so an empty later page leaves the earlier rows on screen.
        self->setShowType(kShowList);
        if (!page.isEmpty()) {
          self->m_records.append(page);
          self->contentTV()->reloadData();
        } else if (self->m_records.isEmpty()) {
          self->setShowType(kShowEmpty);
        }
        // A short page is the last one. With 25 records, page 1 brings 20 and the footer stays
        // open; page 2 brings 5, which is below kPageSize, and closes it.
        if (page.size() < kPageSize && f) f->endRefreshingWithNoMoreData();
        ++self->m_curPage;
      },
      [self](ZQRequest&) {
        if (self) self->setShowType(kShowError);
      });
}

void ZQTaskHistoryVC::bindDataToCell(ZQTaskHistoryCell* cell, const ZQTaskHistory& history) const {
  // createTime is in milliseconds and the formatter takes seconds; dividing by 1000.0 keeps the
  // fraction, so 1500 becomes 1.5.
  cell->time()->setText(formatSecondsToStringWithformat(QStringLiteral("yyyy-MM-dd HH:mm:ss"), history.createTime / 1000.0));
  if (m_taskType == kTaskHistoryEarned) {
    cell->title()->setText(history.name);
    cell->content()->setText(QStringLiteral("积分+%1").arg(history.point));
  } else {
    cell->title()->setText(QStringLiteral("兑换:%1").arg(history.name));
    cell->content()->setText(QStringLiteral("消耗积分%1").arg(history.point));
  }
}

ui::TableViewCell* ZQTaskHistoryVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQTaskHistoryCell>(kTaskHistoryCellId, path);
  // A row outside the records, or a null record, returns the cell without binding new texts to it.
  if (cell && path.row >= 0 && path.row < m_records.size() && m_records.at(path.row)) {
    bindDataToCell(cell, *m_records.at(path.row));
  }
  return cell;
}

double ZQTaskHistoryVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) { return ZQTaskHistoryCell::kHeight; }

}  // namespace zq
