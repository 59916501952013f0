/*
 * Drives a paged table of recommended announcers, two rows to a record. Loading the view sets up
 * the bar, the follow observer and the footer, then asks for the first page; its answer replaces
 * the list, and a footer pull appends a page asked for by the id of the last record. Cells and
 * taps go from the row number to that list through one lookup. Follow changes arrive by
 * notification and swap the matching record in it. Service answers and queued blocks hold the
 * screen weakly, as they may come after it is gone.
 */
#include "social/ui/announcers/ZQAnnouncerListVC.h"

#include "account/CheckAccountLogin.h"
#include "models/ZQAnnouncer.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQDataManagerAnnouncer.h"
#include "social/ZQFollowManager.h"
#include "social/ui/announcers/ZQAnnouncerRowFollow.h"
#include "social/ui/announcers/ZQAnnouncerRowParts.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefreshTailView.h"

#include <algorithm>

namespace zq {

namespace {
// States passed to showEntityViewWithOption. An empty first page counts as content, since there is
// no state of its own for it.
enum { kAnnouncerListLoading = 0, kAnnouncerListContent = 1, kAnnouncerListError = 2 };
const QString kAnnouncerListCellId = QStringLiteral("announcerCell");
const QString kAnnouncerListGapCellId = QStringLiteral("gapCell");
const QString kAnnouncerListOpenType = QStringLiteral("H");
}  // namespace

ZQAnnouncerListVC::ZQAnnouncerListVC(QObject* parent) : ZQBaseEntityListVC(parent) {}

// The observer was registered under this object and its block calls into it, so the registration
// must end with the object.
ZQAnnouncerListVC::~ZQAnnouncerListVC() {
  NotificationCenter::defaultCenter().removeObserver(this,
                                                     QString::fromLatin1(FollowManagerNotificationFollowStateDidChange));
}

// The order matters: the table's frame is cut from the bar's height, and the footer has to exist
// before an answer can turn it off.
void ZQAnnouncerListVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  initNavigationBar();
  NotificationCenter::defaultCenter().addObserver(
      this, QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
      [this](const Notification& notification) { handlePersonCenterFollowStateChange(notification); });
  initRefreshView();
  loadFirstPage();
  QPointer<ZQAnnouncerListVC> self(this);
  if (ZQErrorView* error = errorView()) {
    // A retry is the same first load, which puts the loading state back before it asks.
    error->setButtonTouchEventBlock([self] {
      if (self) self->loadFirstPage();
    });
  }
}

// Gives the table what the custom bar leaves: under a bar 64 high, a view 568 high has 504 for it.
// The bar must be added first, because its frame is read here.
void ZQAnnouncerListVC::initNavigationBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, title());
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  const double top = customNavigationBar(this)->frame().height();
  const QRectF b = view()->bounds();
  tableView()->setFrame(QRectF(0, top, b.width(), b.height() - top));
}

// Runs at each appearance, so the tab bar is hidden again on coming back from a personal centre
// pushed on top.
void ZQAnnouncerListVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
}

// Reports the screen at each appearance, with one id for list kind 1 and another for the other
// kinds.
void ZQAnnouncerListVC::viewDidAppear(bool animated) {
  ZQBaseEntityListVC::viewDidAppear(animated);
  ZQUserTrackManager::updateUserTrackWithViewId(m_viewType == 1 ? 30 : 31, -19);
}

void ZQAnnouncerListVC::initRefreshView() {
  m_refreshView = ZQRefreshTailView::tail();
  m_refreshView->setParent(this);
  m_refreshView->setScrollView(tableView());
  m_refreshView->setDelegate(this, this);
}

// The list is replaced, not extended, so a retry cannot double records. The failure block touches
// no member and needs no check of the screen; the error state is already set when its tip shows.
void ZQAnnouncerListVC::loadFirstPage() {
  QPointer<ZQAnnouncerListVC> self(this);
  loadAnnouncerListDataFinish(
      [self](const ZQList<ZQAnnouncer>& announcers) {
        if (!self) return;
        self->m_announcerList = announcers;
        self->tableView()->reloadData();
      },
      [](const ZQErrorPtr& error) { ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString()); });
}

void ZQAnnouncerListVC::loadAnnouncerListDataFinish(Finish finish, Failure failure) {
  showEntityViewWithOption(kAnnouncerListLoading);
  QPointer<ZQAnnouncerListVC> self(this);
  getListenBarRecommendAnnouncersWithOpenType(
      kAnnouncerListOpenType, 0, kFirstPageSize, m_viewType, 1, 1, false, true, true,
      [self, finish](const ZQList<ZQAnnouncer>& announcers) {
        if (!self) return;
        self->showEntityViewWithOption(kAnnouncerListContent);
        if (finish) finish(announcers);
        // A short page means the end: 20 records leave the footer as it is, 19 turn it off. This
        // comes after the caller's block, so the list already holds the records.
        if (announcers.size() < kFirstPageSize && self->m_refreshView) self->m_refreshView->setMore(false);
      },
      [self, failure](const ZQErrorPtr& error) {
        if (!self) return;
        self->showEntityViewWithOption(kAnnouncerListError);
        if (failure) failure(error);
      });
}

void ZQAnnouncerListVC::refreshDidBegining(QObject*) {
  QPointer<ZQAnnouncerListVC> self(this);
  loadMoreAnnouncerListDataFinish(
      [self](const ZQList<ZQAnnouncer>& page) {
        if (!self) return;
        // The page is already merged into the list here; what is queued is the table's reload and
        // the footer's state. The size is compared now because page is a reference that may not
        // live until the queued block runs. Ten records keep the footer on, nine switch it off.
        dispatchMain([self, more = page.size() >= kNextPageSize] {
          if (!self) return;
          self->tableView()->reloadData();
          if (self->m_refreshView) {
            self->m_refreshView->endRefreshing();
            self->m_refreshView->setMore(more);
          }
        });
      },
      [self](const ZQErrorPtr&) {
        // A failure ends the pull and leaves the list alone, so the next pull asks for the same
        // page again.
        dispatchMain([self] {
          if (self && self->m_refreshView) self->m_refreshView->endRefreshing();
        });
      });
}

void ZQAnnouncerListVC::loadMoreAnnouncerListDataFinish(Finish finish, Failure failure) {
  // Pages are found by the last record, not by a page number: if the list ends with an announcer
  // whose aId is 815, the request carries 815. An empty list or a null last record sends 0, the
  // same as a first load.
  const qint64 referId = m_announcerList.isEmpty() || !m_announcerList.last() ? 0 : m_announcerList.last()->aId;
  QPointer<ZQAnnouncerListVC> self(this);
  getListenBarRecommendAnnouncersWithOpenType(
      kAnnouncerListOpenType, referId, kNextPageSize, m_viewType, 1, 1, false, true, true,
      [self, finish](const ZQList<ZQAnnouncer>& page) {
        if (!self) return;
        self->showEntityViewWithOption(kAnnouncerListContent);
        if (self->m_announcerList.isEmpty()) {
          self->m_announcerList = page;
        } else {
          ZQList<ZQAnnouncer> merged = self->m_announcerList;
          merged.append(page);
          self->m_announcerList = merged;
        }
        if (finish) finish(page);
      },
      [failure](const ZQErrorPtr& error) {
        if (failure) failure(error);
      });
}

// Both rows of a pair lead to one record: rows 6 and 7 give index 3. A negative row needs its own
// test, because -1 / 2 is 0 and would pass as the first record. Rows past the list give null,
// which the callers accept.
std::shared_ptr<ZQAnnouncer> ZQAnnouncerListVC::recordAtRow(int row) const {
  const int index = row / 2;
  if (row < 0 || index >= m_announcerList.size()) return nullptr;
  return m_announcerList.at(index);
}

double ZQAnnouncerListVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  return indexPath.row % 2 == 0 ? kAnnouncerRowHeight : kGapRowHeight;
}

ui::TableViewCell* ZQAnnouncerListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const auto announcer = recordAtRow(indexPath.row);
  if (indexPath.row % 2 == 0) {
    // The two row kinds have separate reuse ids, so an announcer row never gets a gap cell.
    // Delegate, type and selection style are set once, when the cell is made; the record is bound
    // again at each use.
    auto* cell = qobject_cast<ZQAnnouncerListCell*>(table->dequeueReusableCell(kAnnouncerListCellId));
    if (!cell) {
      cell = new ZQAnnouncerListCell(ui::TableViewCell::Style::Default, kAnnouncerListCellId);
      cell->setCellDelegate(this, this);
      cell->setType(1);
      cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    }
    cell->setupCellAnnouncerWithData(announcer);
    return cell;
  }
  ui::TableViewCell* cell = table->dequeueReusableCell(kAnnouncerListGapCellId);
  if (!cell) {
    cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, kAnnouncerListGapCellId);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  }
  configrueGapCell(cell, announcer);
  return cell;
}

// Drops the old strip and builds a new one, so a reused cell cannot show two updates on top of
// each other. The strip fills 32 of the row's 45 points; the other 13 show the page background and
// part this announcer from the next.
void ZQAnnouncerListVC::configrueGapCell(ui::TableViewCell* cell, const std::shared_ptr<ZQAnnouncer>& announcer) {
  ui::View* content = cell->contentView();
  // Held in a list of its own, since removing a view changes the children of the content view
  // during the loop.
  const QList<ui::View*> old = content->subviews();
  for (ui::View* v : old) {
    v->removeFromSuperview();
    v->deleteLater();
  }
  const double width = Device::profile().width;
  auto* strip = new ui::View;
  strip->setFrame(QRectF(0, 0, width, 32));
  strip->setBackgroundColor(style::kSoftBackground);
  auto* label = new ui::Label;
  label->setFrame(QRectF(12, 0, width - 12, 32));
  label->setBackgroundColor(style::kClear);
  label->setTextColor(style::kTextGrey);
  label->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  const QString recent = announcer ? announcerRecentProgrammeText(*announcer, false) : QStringLiteral("--");
  label->setText(QStringLiteral("最近更新：") + recent);
  strip->addSubview(label);
  auto* line = new ui::View;
  line->setFrame(QRectF(0, 31.5, width, 0.5));
  line->setBackgroundColor(style::kSeparator);
  strip->addSubview(line);
  content->addSubview(strip);
  content->setBackgroundColor(style::kPageBackground);
  cell->setBackgroundColor(style::kPageBackground);
}

void ZQAnnouncerListVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  // Only the first announcer row gets a line above it.
  if (indexPath.row != 0) return;
  if (auto* row = qobject_cast<ZQAnnouncerListCell*>(cell)) {
    row->showTopWholeLine();
    row->bottomPartLine()->setHidden(false);
  }
}

// Gap rows react too: a tap on row 7 opens the same announcer as one on row 6.
void ZQAnnouncerListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, true);
  openPersonalCentre(recordAtRow(indexPath.row));
}

void ZQAnnouncerListVC::openPersonalCentre(const std::shared_ptr<ZQAnnouncer>& announcer) {
  ui::NavigationController* nav = navigationController();
  if (!announcer || !nav) return;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(announcer);
  nav->pushViewController(centre, true);
}

void ZQAnnouncerListVC::didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) {
  if (cell) openPersonalCentre(cell->cellData());
}

void ZQAnnouncerListVC::didTapFollowImageWithCell(const std::shared_ptr<ZQAnnouncer>& announcer,
                                                  ZQAnnouncerListCell* cell) {
  followFromAnnouncerRow(this, announcer, cell, QStringLiteral("取消关注"));
}

// The replacement is tried twice. The first run is a test: a change to an announcer who is not
// listed ends here and queues nothing. The second works on the list as it stands when the queued
// block runs, so a page appended in between is kept.
void ZQAnnouncerListVC::handlePersonCenterFollowStateChange(const Notification& notification) {
  const auto changed = announcerOfFollowNotification(notification);
  if (!replacingFirstAnnouncer(m_announcerList, changed)) return;
  QPointer<ZQAnnouncerListVC> self(this);
  dispatchMain([self, changed] {
    if (!self) return;
    if (auto list = replacingFirstAnnouncer(self->m_announcerList, changed)) self->m_announcerList = *list;
    self->tableView()->reloadData();
  });
}

}  // namespace zq
