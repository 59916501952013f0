/*
 * Runs a two-page screen in which a segment bar and a horizontal pager drive each other. A tab
 * change scrolls the pager, and a finished swipe selects the tab, which runs the same steps and
 * sets the right bar item for that page. Edit mode is not stored here: it is read from the
 * downloading table and changed by notification, or directly on the table where paused downloads
 * must not resume. Observers and the manager's delegate are set in viewWillAppear and taken back
 * in viewWillDisappear.
 */
#include "download/ui/ZQDownloadVC.h"

#include "download/DownloadNotifications.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/ZQDownloadedListView.h"
#include "download/ui/ZQDownloadingListView.h"
#include "models/ZQDownloadState.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "widgets/ui/segments/ZQScrollView.h"

#include <cmath>

namespace zq {

namespace {
const QString kEditText = QStringLiteral("编辑");
const QString kDoneText = QStringLiteral("完成");

// Must hold each name that registerNotificationEvent observes, because unregisterNotificationEvent
// removes observers by this list. A name left out would keep its observer while the screen is
// hidden.
const char* const kObservedNames[] = {
    ZQDownloadManagerNotificationDeleteOneDownloadFile, ZQDownloadManagerNotificationDeleteAllDownloadedSection,
    ZQDownloadManagerNotificationDownloadStateChanged, ZQDownloadManagerNotificationDeleteAllUncompleteMission,
    ZQDownloadManagerNotificationEndDownload};

void post(const char* name, QObject* sender) { NotificationCenter::defaultCenter().post(QString::fromLatin1(name), sender); }
}  // namespace

ZQDownloadVC::ZQDownloadVC(int segmentIndex, QObject* parent) : ZQBaseVC(parent), m_defaultSegmentIndex(segmentIndex) {}

void ZQDownloadVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("我的下载"));
  addLeftBackBarItem(this);
  // Comes before the segment bar, because creating the bar selects a tab and that step sets the
  // use of this item.
  addRightNavigationPlayingOrEditBarItem();
  view()->addSubview(segement());
  view()->addSubview(scrollView());
  bringNavigationBarToFront(this);
}

void ZQDownloadVC::addRightNavigationPlayingOrEditBarItem() {
  QPointer<ZQDownloadVC> self(this);
  auto* item = ZQNavigationBarPlayingButton::instancePlayAndEditItemWithFrame(
      QRectF(0, 0, 50, 40), [self](ZQNavigationBarPlayingButton*, ui::NavigationController*) {
        if (self) self->rightItemTapped();
      });
  m_rightItem = item;
  setRightPlayingItem(this, item);
  item->setNavigationController(navigationController());
  setRightNaviPlayingBarItem(this, item);
}

// Call this before scrollView() is first used. Selecting the initial tab creates the pager, which
// in turn asks for this bar's frame, so m_segement is assigned and framed before the selection and
// the nested call gets the existing bar.
ZQSegement* ZQDownloadVC::segement() {
  if (m_segement) return m_segement;
  m_segement = ZQSegement::initInstanceForSegmentWithFrame(
      QRectF(0, customBarHeight(), Device::profile().width, kSegmentHeight),
      {QStringLiteral("已下载"), QStringLiteral("下载中")});
  m_segement->setDelegate(this, this);
  // Runs the tab-change steps, which create the pager.
  m_segement->setSelectedIndex(m_defaultSegmentIndex);
  return m_segement;
}

ZQScrollView* ZQDownloadVC::scrollView() {
  if (m_scrollView) return m_scrollView;
  // The pager takes the space left under the bar: if the bar ends at y = 102 in a view 667 high,
  // each page is 565 high.
  const double top = segement()->frame().bottom();
  const double w = view()->bounds().width();
  const double h = view()->bounds().height() - top;
  m_scrollView = new ZQScrollView;
  m_scrollView->setFrame(QRectF(0, top, w, h));
  m_scrollView->setPagingEnabled(true);
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  m_scrollView->setShowsVerticalScrollIndicator(false);
  m_scrollView->setDelaysContentTouches(false);
  m_scrollView->setBounces(false);
  // The pages lie side by side in the order of the Tab values, downloaded at x = 0 and downloading
  // at x = w, so index * w is the offset of a page.
  m_scrollView->setContentSize(QSizeF(2 * w, h));
  m_scrollView->setDelegate(this, this);
  m_downloadedView = new ZQDownloadedListView(QRectF(0, 0, w, h));
  m_downloadingView = new ZQDownloadingListView(QRectF(w, 0, w, h));
  m_downloadingView->setOwnerVC(this);
  m_scrollView->addSubview(m_downloadedView);
  m_scrollView->addSubview(m_downloadingView);
  m_scrollView->scrollRectToVisible(QRectF(m_defaultSegmentIndex * w, 0, w, h), false);
  return m_scrollView;
}

void ZQDownloadVC::setEditText(const QString& text) {
  if (m_rightItem && m_rightItem->editTextLabel()) m_rightItem->editTextLabel()->setText(text);
}

void ZQDownloadVC::resetRightItemToNowPlaying() {
  if (!m_rightItem) return;
  // The use type is set first, because detectPlayManagerPlayState returns early for EditUse and
  // would keep the item shown without asking about the player.
  m_rightItem->setUseType(NowPlayingUse);
  setEditText(kEditText);
  detectPlayManagerPlayState();
}

void ZQDownloadVC::detectPlayManagerPlayState() {
  if (m_rightItem && m_rightItem->useType() == EditUse) {
    m_rightItem->setHidden(false);
    return;
  }
  defaultDetectPlayManagerPlayState(this);
}

void ZQDownloadVC::segement(ZQSegement*, int index, bool animated) {
  // Goes through the getter because the first call arrives while the bar is still being set up,
  // before the pager and its two pages exist.
  ZQScrollView* pager = scrollView();
  const QSizeF page = pager->bounds().size();
  pager->scrollRectToVisible(QRectF(index * page.width(), 0, page.width(), page.height()), animated);
  if (index == DownloadedTab) {
    resetRightItemToNowPlaying();
    // Posted whether or not editing was on, so the downloading page does not stay in edit mode
    // behind the other tab.
    post(ZQDownloadinglistVCNotificationDownloadinglistEndedEdit, this);
  } else if (index == DownloadingTab) {
    if (m_downloadingView->getDownloadingItemCount() > 0 && m_rightItem) {
      m_rightItem->setUseType(EditUse);
      m_rightItem->setHidden(false);
    } else {
      detectPlayManagerPlayState();
    }
  }
}

void ZQDownloadVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  // A table is a scroll view too, but its horizontal offset says nothing about the page shown.
  if (qobject_cast<ui::TableView*>(scrollView)) return;
  const double width = view()->bounds().width();
  if (width <= 0) return;
  // With a width of 375, an offset of 375 gives tab 1 and one from 0 up to just under 375 gives
  // tab 0. The check above keeps a view without width from causing a division by zero.
  segement()->setSelectedIndex(int(std::floor(scrollView->contentOffset().x() / width)));
}

void ZQDownloadVC::rightItemTapped() {
  if (!m_rightItem) return;
  if (m_rightItem->useType() == NowPlayingUse) {
    presentPlayerSoloVCFromBarItem(this, m_rightItem);
    return;
  }
  // The mode is read from the table and not from the label, so a tap still does the right thing
  // after editing was ended elsewhere.
  if (m_downloadingView->downloadingTableView()->isEditing()) {
    setEditText(kEditText);
    post(ZQDownloadinglistVCNotificationDownloadinglistEndedEdit, this);
  } else {
    setEditText(kDoneText);
    post(ZQDownloadVCNotificationDownloadinglistStartEdit, this);
  }
}

void ZQDownloadVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  scrollView();
  m_downloadingView->setIsShowed(true);
  ZQShell::shared().hiddenTabBar();
  // Both lists are loaded again on each appearance, since a hidden screen observes no
  // notifications and may have missed changes.
  m_downloadedView->getDownloadedList();
  m_downloadingView->getDownloadingList();
  registerNotificationEvent();
  ZQNewDownloadManager::sharedDownloadManager().setDelegate(m_downloadingView);
  if (segement()->selectedIndex() == DownloadingTab && m_rightItem) {
    // The number of unfinished downloads may have changed while the screen was hidden, so the use
    // is worked out again. The label returns to its start text because disappearing ended the edit
    // mode.
    m_rightItem->setUseType(m_downloadingView->getDownloadingItemCount() > 0 ? EditUse : NowPlayingUse);
    setEditText(kEditText);
    detectPlayManagerPlayState();
  }
}

void ZQDownloadVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  // The pages exist once scrollView() has run. Without them viewWillAppear has not registered
  // anything, so there is nothing to take back.
  if (!m_downloadingView) return;
  m_downloadingView->setIsShowed(false);
  unregisterNotificationEvent();
  auto& manager = ZQNewDownloadManager::sharedDownloadManager();
  // Cleared only while it is still this page, so a delegate set by someone else in the meantime is
  // kept.
  if (manager.delegate() == m_downloadingView) manager.setDelegate(nullptr);
  // Left directly, without the notification: downloads paused for editing stay paused.
  ui::TableView* table = m_downloadingView->downloadingTableView();
  table->setEditing(false);
  if (segement()->selectedIndex() == DownloadingTab && m_rightItem) {
    if (m_downloadingView->getDownloadingItemCount() == 0) m_rightItem->setUseType(NowPlayingUse);
    setEditText(kEditText);
  }
  table->setEditing(false);
}

void ZQDownloadVC::registerNotificationEvent() {
  // Keeps a second appearance without a disappearance in between from adding the observers again.
  if (m_observing) return;
  m_observing = true;
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<ZQDownloadVC> self(this);
  // The downloaded page posts its own changes to the main thread, so these may call it
  // from any thread.
  const auto reloadDownloaded = [self](const Notification&) {
    if (self && self->m_downloadedView) self->m_downloadedView->getDownloadedList();
  };
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationDeleteOneDownloadFile), nullptr,
                     reloadDownloaded);
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection), nullptr,
                     reloadDownloaded);
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationDownloadStateChanged), nullptr,
                     [reloadDownloaded](const Notification& n) {
                       // Missing user info, a missing "Data" map or a status that is no number
                       // leaves ok false, and the notification is ignored. Of the valid states
                       // only the finished one reloads the downloaded page.
                       const QVariantMap data = n.userInfo.value_or(QVariantMap()).value(QStringLiteral("Data")).toMap();
                       bool ok = false;
                       const qint64 status = data.value(QStringLiteral("status")).toLongLong(&ok);
                       if (ok && status == ZQDownloadStateFinished) reloadDownloaded(n);
                     });
  // Runs fn at once on the main thread and queues it there from any other. The screen is checked
  // inside run, when the work executes, because it may have been destroyed while the work was
  // queued.
  const auto onMain = [self](std::function<void(ZQDownloadVC*)> fn) {
    const auto run = [self, fn] {
      if (self) fn(self);
    };
    if (isMainThread()) {
      run();
    } else {
      dispatchMain(run);
    }
  };
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllUncompleteMission), nullptr,
                     [onMain](const Notification&) {
                       onMain([](ZQDownloadVC* vc) {
                         // With the unfinished downloads deleted there is nothing left to edit, so
                         // the item goes back to now playing before its visibility is decided.
                         if (vc->m_rightItem) vc->m_rightItem->setUseType(NowPlayingUse);
                         vc->setEditText(kEditText);
                         vc->detectPlayManagerPlayState();
                         // Directly, so nothing is resumed.
                         vc->m_downloadingView->downloadingTableView()->setEditing(false);
                       });
                     });
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationEndDownload), nullptr,
                     [onMain](const Notification&) {
                       onMain([](ZQDownloadVC* vc) { vc->m_downloadingView->getDownloadingList(); });
                     });
}

void ZQDownloadVC::unregisterNotificationEvent() {
  if (!m_observing) return;
  m_observing = false;
  // Removes name by name, so an observation this object holds under another name is left alone.
  for (const char* name : kObservedNames) NotificationCenter::defaultCenter().removeObserver(this, QString::fromLatin1(name));
}

}  // namespace zq
