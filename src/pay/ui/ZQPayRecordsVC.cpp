/*
 * Puts a segment bar above a sideways pager and keeps the two in step. A tap on a segment arrives
 * in segement, which moves the pager; a swipe ends in scrollViewDidEndDecelerating, which moves
 * the segment. Both store the page in m_curSelectTabIndex. The lists are child controllers that
 * fetch their own records.
 */
#include "pay/ui/ZQPayRecordsVC.h"

#include <algorithm>
#include <cmath>

#include "pay/ui/ZQPayRecordListVC.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/segments/ZQScrollView.h"

namespace zq {

namespace {
constexpr qint64 kConsumptionType = 2;
constexpr qint64 kPayRecordsVCRechargeType = 1;
}  // namespace

ZQPayRecordsVC::ZQPayRecordsVC(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("消费记录")); }

void ZQPayRecordsVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("消费记录"));
  QPointer<ZQPayRecordsVC> self(this);
  setBackBarButtonItemWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  addRightNavigationPlayingBarItem(this);

  const double top = customBarHeight();
  const double w = view()->frame().width();
  m_recordSegment = ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, top, w, kSegmentHeight),
                                                                {QStringLiteral("消费记录"), QStringLiteral("充值记录")});
  m_recordSegment->setDelegate(this, this);
  view()->addSubview(m_recordSegment);

  // The pager takes the height left under the bar and the segment: with a view 667 high and a bar
  // of 64 that is 563, starting at 104.
  const double pagerHeight = view()->frame().height() - top - kSegmentHeight;
  m_recordStrollV = new ZQScrollView;
  m_recordStrollV->setFrame(QRectF(0, top + kSegmentHeight, w, pagerHeight));
  m_recordStrollV->setPagingEnabled(true);
  m_recordStrollV->setShowsHorizontalScrollIndicator(false);
  m_recordStrollV->setContentSize(QSizeF(2 * w, pagerHeight));
  m_recordStrollV->setDelegate(this, this);
  view()->addSubview(m_recordStrollV);

  m_consumerRecordListVC = ZQPayRecordListVC::initWithRecordType(kConsumptionType);
  m_rechargeRecordListVC = ZQPayRecordListVC::initWithRecordType(kPayRecordsVCRechargeType);
  int page = 0;
  // The order here has to match the segment titles above: index 0 is consumption, index 1
  // recharge. segement relies on the same order.
  for (ZQPayRecordListVC* list : {m_consumerRecordListVC.data(), m_rechargeRecordListVC.data()}) {
    addChildViewController(list);
    list->view()->setFrame(QRectF(page * w, 0, w, pagerHeight));
    // The list may have laid itself out in other bounds when its view was loaded, so it does so
    // again in the page's frame.
    list->layoutContent();
    m_recordStrollV->addSubview(list->view());
    list->didMoveToParentViewController(this);
    ++page;
  }
}

void ZQPayRecordsVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

void ZQPayRecordsVC::segement(ZQSegement*, int index, bool animated) {
  if (index == m_curSelectTabIndex) return;
  ZQPayRecordListVC* list = index == 0 ? m_consumerRecordListVC.data() : m_rechargeRecordListVC.data();
  if (list) list->contentTV()->reloadData();
  if (m_recordStrollV) m_recordStrollV->setContentOffset(QPointF(index * m_recordStrollV->frame().width(), 0), animated);
  m_curSelectTabIndex = index;
}

void ZQPayRecordsVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  const double w = view()->frame().width();
  if (w <= 0) return;
  // Floor gives the page: at a width of 375 an offset of 375 is page 1, and 374 is still page 0.
  // The clamp keeps a bounce past either edge in range, as -20 would give -1.
  const int index = std::clamp(int(std::floor(scrollView->contentOffset().x() / w)), 0, 1);
  if (m_recordSegment) m_recordSegment->setSelectedIndex(index);
  m_curSelectTabIndex = index;
}

}  // namespace zq
