/*
 * Gives a points page its table and links it to the container set through setParentVC. viewDidLoad
 * builds the table, lets the subclass adjust it and then watches its content size; load reports,
 * scrolls and balance changes go up to the container. Each such call asks by dynamic_cast whether
 * the container implements the interface in question, so with no container or an unrelated one the
 * call is dropped.
 */
#include "pay/ui/ZQPointsChildVC.h"

#include <algorithm>
#include <limits>

#include "account/ZQUserManager.h"
#include "models/ZQUser.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {

// Server figures may be anything: the result stays inside the integer's range.
qint64 pointsChildSaturating(qint64 balance, qint64 points, bool spent) {
  qint64 out = 0;
  const bool overflow = spent ? __builtin_sub_overflow(balance, points, &out) : __builtin_add_overflow(balance, points, &out);
  if (!overflow) return out;
  // With a balance 2 below the maximum, earning 5 overflows upward and gives the maximum. Spending
  // a negative amount raises the balance, hence the flipped sign test.
  const bool up = spent ? points < 0 : points > 0;
  return up ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}
}  // namespace

ZQPointsChildVC::ZQPointsChildVC(QObject* parent) : ZQBaseVC(parent) {}

ZQPointsChildVC::~ZQPointsChildVC() {
  // The observer's block holds a bare this, so it has to go before the page does. A null pointer
  // means the table is already destroyed.
  if (m_tableView) m_tableView->removeObservers(this);
}

ui::TableView* ZQPointsChildVC::tableView() {
  if (!m_tableView) {
    m_tableView = new ui::TableView(ui::TableView::Style::Plain);
    m_tableView->setDataSource(this, this);
    m_tableView->setDelegate(this, this);
  }
  return m_tableView;
}

void ZQPointsChildVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kPageBackground);
  ui::TableView* table = tableView();
  table->setFrame(view()->bounds());
  table->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
  table->setBackgroundColor(view()->backgroundColor());
  // The header's height is read once, here, so setTransparentHeadHeight has to come before the
  // view loads; the minimum content height is read at each size change.
  auto* head = new ui::View(QRectF(0, 0, view()->bounds().width(), m_transparentHeadHeight));
  head->setBackgroundColor(style::kClear);
  table->setTableHeaderView(head);
  table->setTableFooterView(new ui::View(QRectF()));
  setupTableView(table);
  view()->addSubview(table);
  table->observeContentSize(this, [this](const QSizeF& oldSize, const QSizeF& newSize) {
    tableContentSizeDidChange(oldSize, newSize);
  });
}

void ZQPointsChildVC::tableContentSizeDidChange(const QSizeF& oldSize, const QSizeF& newSize) {
  if (oldSize == newSize || !m_tableView) return;
  // A frame of 600 and a minimum of 150 give 750: content of 400 is stretched to 750, content of
  // 900 stays.
  const double least = m_tableView->frame().height() + m_minDetaContentHeight;
  // The size set here comes back through this observer equal to itself and stops there.
  m_tableView->setContentSize(QSizeF(newSize.width(), std::max(newSize.height(), least)));
}

ZQChildVCLoadContentProtocol* ZQPointsChildVC::contract() const {
  return dynamic_cast<ZQChildVCLoadContentProtocol*>(m_parentVC.data());
}

ZQPointsBalanceHolder* ZQPointsChildVC::balanceHolder() const {
  return dynamic_cast<ZQPointsBalanceHolder*>(m_parentVC.data());
}

void ZQPointsChildVC::callParentVCMethodLoadStart() {
  if (ZQChildVCLoadContentProtocol* c = contract()) c->childVCLoadStart(this);
}

void ZQPointsChildVC::callParentVCMethodLoadFinish() {
  if (ZQChildVCLoadContentProtocol* c = contract()) c->childVCLoadFinish(this);
}

void ZQPointsChildVC::callParentVCMethodLoadErrorOccur() {
  if (ZQChildVCLoadContentProtocol* c = contract()) c->childVCLoadErrorOccur(this);
}

void ZQPointsChildVC::syncParentContentSize() {
  if (ZQChildVCLoadContentProtocol* c = contract()) c->syncContentSize(tableView());
}

void ZQPointsChildVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (auto* container = dynamic_cast<ui::ScrollViewDelegate*>(m_parentVC.data())) container->scrollViewDidScroll(scrollView);
}

void ZQPointsChildVC::changeDisplayedPoints(qint64 points, bool spent) {
  ZQUserManager& users = ZQUserManager::shareUserManager();
  // The new balance is stored before updateUI, so a container reading it there sees the changed
  // figure. Without an active user nothing is stored, yet the container is still told to refresh.
  if (const std::shared_ptr<ZQUser> user = users.activeUser()) {
    users.updateUserPoints(pointsChildSaturating(user->newPoint, points, spent));
  }
  if (ZQPointsBalanceHolder* holder = balanceHolder()) holder->updateUI();
}

}  // namespace zq
