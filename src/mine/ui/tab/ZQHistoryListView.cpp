/*
 * Shows the stored listening records as table rows and lets the user resume, delete or recommend
 * one. loadHistoryData fills m_records, and the table callbacks read rows from that same list, so
 * each change to it is followed by a reload and a new check of the empty view. Cells report their
 * button taps back here through the delegate set when they are created. Resuming is handed to
 * ZQContinueListening, deletion goes to the user manager after a confirmation, and recommending
 * goes to the owner's callback.
 */
#include "mine/ui/tab/ZQHistoryListView.h"

#include <QPointer>
#include <cmath>

#include "account/ZQUserManager.h"
#include "base/Date.h"
#include "mine/ui/ZQMineArt.h"
#include "mine/ui/tab/ZQContinueListening.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayHistory.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

namespace {
const QString kHistoryListCellId = QStringLiteral("onHistoryCell");
}  // namespace

ZQHistoryListView::ZQHistoryListView(const QRectF& frame, qint64 type, QObject* parent)
    : ui::View(frame, parent), m_type(type) {
  registerMineArt();
  const double w = frame.width(), h = frame.height();
  m_loading = new ui::ActivityIndicatorView(ui::ActivityIndicatorView::Style::Gray);
  m_loading->setFrame(QRectF((w - 20) / 2, 20, 20, 20));
  m_loading->startAnimating();
  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, 0, w, h));
  m_table->setBackgroundColor(style::kPageBackground);
  m_table->setOpaque(true);
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setRowHeight(kRowHeight);
  QPointer<ZQHistoryListView> self(this);
  // The factory reads m_type when a cell is made: type 1 gets the recommend style, any other value
  // the plain history style. If the list is gone by then, it builds a plain history cell without a
  // delegate.
  m_table->registerCellClass(kHistoryListCellId, [self](const QString& id) -> ui::TableViewCell* {
    const qint64 cellType = self && self->m_type == 1 ? ZQBooklistCellTypeHistoryRecommend : ZQBooklistCellTypeHistory;
    auto* cell = new ZQBooklistCell(ui::TableViewCell::Style::Default, id, cellType);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    if (self) cell->setDelegate(self.data(), self.data());
    return cell;
  });
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  m_empty = ZQErrorView::errorViewWithErrorMessage(QStringLiteral("咦，还没有开始收听？"),
                                                   QStringLiteral("登录后可以在不同的手机同步收听记录"));
  QRectF e = m_empty->frame();
  e = QRectF(0, 72, w, 170);
  m_empty->setFrame(e);
  // Centres the box, 170 high, in the list: in a view 600 high it runs from 215 to 385.
  m_empty->setCenter(QPointF(w / 2, h / 2));
  m_empty->reloadButton()->setHidden(true);
  m_empty->setHidden(true);
  // The spinner is added last and the empty view after the table, so each lies over what it has to
  // cover.
  addSubview(m_table);
  addSubview(m_empty);
  addSubview(m_loading);
}

// Builds everything through the main constructor and then replaces only the picture and the two
// texts of the empty view, so the layout and cell setup are the same for both.
ZQHistoryListView::ZQHistoryListView(const QRectF& frame, qint64 type, const QString& emptyImage,
                                     const QString& message, const QString& detail, QObject* parent)
    : ZQHistoryListView(frame, type, parent) {
  m_empty->setErrorImage(emptyImage, message, detail);
}

// Minutes are not folded into hours: a progress of 65 gives 01:05 and 3725 gives 62:05. A progress
// that is negative, infinite or not a number counts as 00:00.
QString ZQHistoryListView::listenTimeText(const ZQPlayHistory& history) {
  const double progress = std::isfinite(history.progress) ? history.progress : 0;
  // Converting a double outside the range of qint64 is undefined, so the bound is tested before
  // the cast and a value beyond it becomes 0.
  const qint64 seconds = progress > 0 && progress < 9.2e18 ? static_cast<qint64>(progress) : 0;
  const QString position = QString::asprintf("%2.2lld:%2.2lld", static_cast<long long>(seconds / 60),
                                             static_cast<long long>(seconds % 60));
  return autoBeforeTimeStringFormatFromSeconds(history.updateTime) +
         QStringLiteral("听至第%1集%2").arg(history.audioIndex).arg(position);
}

// Replaces all records within this one call, with the table hidden until the new ones are in
// place. The completion runs last, so the owner finds the table reloaded and the empty view
// already settled.
void ZQHistoryListView::loadHistoryData() {
  m_table->setHidden(true);
  m_loading->setHidden(false);
  m_loading->startAnimating();
  m_records = ZQUserManager::shareUserManager().getUserPlayHistoryListFromLocalWithRecordCount(kRecordCount);
  m_loading->stopAnimating();
  m_loading->setHidden(true);
  m_table->setHidden(false);
  m_table->reloadData();
  showEmptyWhenNoRows();
  if (m_loaded) m_loaded();
}

void ZQHistoryListView::showEmptyWhenNoRows() { m_empty->setHidden(!m_records.isEmpty()); }

ui::TableViewCell* ZQHistoryListView::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = table->dequeueReusableCell<ZQBooklistCell>(kHistoryListCellId, indexPath);
  if (!cell) return nullptr;
  const auto history = m_records.value(indexPath.row);
  cell->setupCellDataWithHistory(history);
  // The closure owns a copy of the record, so it can still build the text after m_records has been
  // replaced or the row deleted.
  if (history && cell->listenTimeLabel())
    cell->listenTimeLabel()->setTimedText([h = *history]() -> QString { return listenTimeText(h); });
  // The last row's line runs from the edge, the others start 10 in: with 3 records, rows 0 and 1
  // get 10 and row 2 gets 0.
  cell->setButtomLineLeftMargin(indexPath.row == m_records.size() - 1 ? 0 : 10);
  return cell;
}

void ZQHistoryListView::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, false);
  const auto history = m_records.value(indexPath.row);
  if (!history) return;
  ui::NavigationController* nav = ZQShell::shared().currentSelectedNavigationController();
  // Without the app's tab controller (a test host), the stack of the screen holding the list.
  for (ui::View* v = this; !nav && v; v = v->superview()) {
    // A controller that is in no navigation stack gives null here, and the walk then goes on to
    // the next superview.
    if (auto* owner = qobject_cast<ui::ViewController*>(v->viewDelegate())) nav = owner->navigationController();
  }
  ui::ViewController* host = nav ? nav->topViewController() : nullptr;
  // With false, an item that is already playing gets no shortcut past the online check.
  ZQContinueListening::continueWithHistory(host, nav, history, false);
}

// Only asks the question; the record is removed in the alert's callback. The list and the cell may
// both be gone by the time the user answers, hence the two guarded pointers.
void ZQHistoryListView::deleteDidFinishWithCell(ZQBooklistCell* cell) {
  QPointer<ZQHistoryListView> self(this);
  QPointer<ZQBooklistCell> row(cell);
  auto* alert = new ZQAlertView(QString(), QStringLiteral("是否确定删除该条收听记录？"),
                                {QStringLiteral("取消"), QStringLiteral("确定")}, [self, row](qint64 index) {
                                  if (index != 1 || !self || !row) return;
                                  // The row is looked up at the moment of the answer, because a
                                  // reload while the alert was open may have moved the cell or
                                  // dropped it from the table.
                                  const ui::IndexPath path = self->m_table->indexPathForCell(row);
                                  if (path.row < 0 || path.row >= self->m_records.size()) return;
                                  // Taking the record out before the reload keeps the row count in
                                  // step with the table. The local pointer keeps the record alive
                                  // for the deletion and the update check that follow.
                                  const auto history = self->m_records.takeAt(path.row);
                                  ZQUserManager::shareUserManager().deleteHistoryWithEntityId(history->entityId,
                                                                                              history->entityType);
                                  self->m_table->reloadData();
                                  // Only a book whose update state is 1 posts the change; deleting
                                  // a programme or an unmarked book stays silent.
                                  if (history->entityType == ZQPlayerEntityBook && history->updateState == 1) {
                                    NotificationCenter::defaultCenter().post(
                                        QString::fromLatin1(kLocalBookUpdateStateChangeNotification));
                                  }
                                  self->showEmptyWhenNoRows();
                                });
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  overlay->showView(alert, 0);
}

// The record is found from the cell's current row at the tap; without a callback or a record for
// that row nothing happens.
void ZQHistoryListView::recommendButtonDidClickWithCell(ZQBooklistCell* cell) {
  if (!m_recommend) return;
  if (const auto history = m_records.value(m_table->indexPathForCell(cell).row)) m_recommend(history);
}

}  // namespace zq
