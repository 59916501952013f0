/*
 * Builds and wires the rows two detail pages have in common, moves their pager, and ties their
 * info page to notices and lets it go again. A page calls the cell builders from its table
 * callbacks; taps then come back through blocks that hold the page or the row weakly, because a
 * cell's blocks can outlive either. The tools row passes through three steps: setupDetailToolsCell
 * installs the tap blocks, and the page's handlers forward to detailToolsItemTapped or
 * detailToolsMarkTapped. observeDetailInfoNotices and releaseDetailInfoPage are a pair keyed on
 * the same owner.
 */
#include "detail/ui/ZQDetailPageParts.h"

#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "detail/ui/ZQBookDescCell.h"
#include "detail/ui/ZQBookShareTabCell.h"
#include "detail/ui/ZQCollectFlow.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "social/ZQUserCollectionSync.h"
#include "social/ui/announcers/ZQMutiAnnouncerCell.h"
#include "social/ui/share/ZQShareManager.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QColor>
#include <QPointer>
#include <QRectF>

namespace zq {

namespace {
}  // namespace

// The division is cut down to a whole page, so the answer is right only at rest: with pages 375
// wide, offset 375 gives 1, but 374 in mid-scroll still gives 0.
int restingPagerPage(const ui::ScrollView* pager, double pageWidth) {
  if (!pager || pageWidth <= 0) return -1;
  return int(pager->contentOffset().x() / pageWidth);
}

void scrollPagerToPage(ui::ScrollView* pager, int index, double pageWidth, double height) {
  if (!pager) return;
  pager->scrollRectToVisible(QRectF(index * pageWidth, 0, pageWidth, height), false);
}

ui::TableViewCell* detailSeparatorCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId) {
  ui::TableViewCell* cell = table->dequeueReusableCell(cellId, p);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->contentView()->setBackgroundColor(style::kPageBackground);
  return cell;
}

ui::TableViewCell* detailDescCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId,
                                  const std::shared_ptr<ZQBaseModel>& record, std::function<void()> toggle) {
  auto* cell = table->dequeueReusableCell<ZQBookDescCell>(cellId, p);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setSpreadOutBlock(std::move(toggle));
  cell->setDataSource(record);
  return cell;
}

// Without a table the flag keeps its value, so the state never runs ahead of what is drawn.
void toggleDetailDescSpread(ui::TableView* table, bool& spreadOut) {
  if (!table) return;
  table->beginUpdates();
  spreadOut = !spreadOut;
  table->endUpdates();
}

ui::TableViewCell* detailAnnouncerCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId,
                                       ui::ViewController* jumpVC, const QList<qint64>* announcerIds) {
  auto* cell = table->dequeueReusableCell<ZQMutiAnnouncerCell>(cellId, p);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  // A reused row keeps the screen and the ids it already has. A null or empty id list leaves the
  // row unfilled, so a later call can still fill it once the ids are known.
  if (!cell->jumpVC()) cell->setJumpVC(jumpVC);
  if (cell->announcerIds().isEmpty() && announcerIds) cell->setAnnouncerIds(*announcerIds);
  return cell;
}

void setupDetailToolsCell(ZQBookShareTabCell* cell, QObject* screen, bool marked, bool rewardable,
                          std::function<void(int tag, ZQBookShareTabCell* row)> onItem,
                          std::function<void(ZQBookShareTabCell* row)> onMark) {
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setupCellMark(marked);
  cell->showCellReward(rewardable);
  QPointer<QObject> self(screen);
  QPointer<ZQBookShareTabCell> row(cell);
  // The row is held weakly because the block is stored in that same row; the handler therefore has
  // to accept a null row.
  cell->setItemTapBlock([self, row, onItem = std::move(onItem)](int tag) {
    if (self) onItem(tag, row);
  });
  cell->setMarkTapBlock([self, onMark = std::move(onMark)](int, ZQBookShareTabCell* tapped) {
    if (self) onMark(tapped);
  });
}

void detailToolsItemTapped(int tag, ZQBookShareTabCell* cell, ui::ViewController* host, qint64 entityType,
                           qint64 entityId, const std::shared_ptr<ZQBaseModel>& item,
                           const std::function<void()>& feedback) {
  if (tag == ZQBookShareTabCell::TagReward) {
    jumpToRewardVCWithVC(host, entityType, entityId);
    return;
  }
  // feedback is called unchecked, so the caller must pass a callable one.
  if (tag == ZQBookShareTabCell::TagFeedback) {
    feedback();
    return;
  }
  // Any tag other than the two above ends here. The view to spring from is set before sharing
  // starts, and a missing row sets it to null rather than leaving the previous one.
  ZQShareManager& share = ZQShareManager::defaultShareManeger();
  share.setPopFromView(cell ? cell->buttonShare() : nullptr);
  share.shareContentWithInfo(item);
}

void detailToolsMarkTapped(ZQBookShareTabCell* cell, ui::ViewController* host, const std::shared_ptr<ZQBaseModel>& item,
                           bool marked, const QString& removalMessage, std::function<void()> presented) {
  QPointer<ZQBookShareTabCell> row(cell);
  ZQCollectHost collect;
  collect.item = item;
  collect.hostScreen = host;
  collect.removalMessage = removalMessage;
  // The mark changes only when the flow reports back, which may be after the row is gone; hence
  // the weak row instead of the raw pointer.
  collect.markCallback = [row](bool nowMarked) {
    if (row) row->setupCellMark(nowMarked);
  };
  collect.presentedHook = std::move(presented);
  ZQCollectFlow::run(collect, marked);
}

// Notices stop even when the table was never made. The table's raw links to the page are cut here,
// so this must run before the page is destroyed.
void releaseDetailInfoPage(QObject* owner, ui::TableView* table) {
  NotificationCenter::defaultCenter().removeObserver(owner);
  if (!table) return;
  table->setTableHeaderView(nullptr);
  table->setDelegate(nullptr);
  table->setDataSource(nullptr);
}

void observeDetailInfoNotices(QObject* owner, std::function<void()> userChanged,
                              std::function<void()> collectionsRead) {
  QPointer<QObject> self(owner);
  auto& center = NotificationCenter::defaultCenter();
  center.addObserver(owner, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                     [self, userChanged = std::move(userChanged)](const Notification&) {
                       if (self) userChanged();
                     });
  center.addObserver(owner, QString::fromLatin1(kSuccessGetCollectionNotification), nullptr,
                     [self, collectionsRead = std::move(collectionsRead)](const Notification&) {
                       if (self) collectionsRead();
                     });
}

}  // namespace zq
