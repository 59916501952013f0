/*
 * Shows one programme as two side-by-side pages, detail with comments at index 0 and the audio
 * list at index 1, under a segment bar and a custom navigation bar. Loading the view builds the
 * bar and pages, starts the observers and then runs the detail load through the detail page's
 * model. The loading view leaves after a successful detail load only once the list has loaded too,
 * in whichever order the two finish. Taps, swipes and calls in code keep pager, segment bar and
 * the list's ad in step. If the service reports the programme gone, the detail page is removed and
 * a notice shown, while a list of downloaded audios stays usable.
 */
#include "detail/ui/ZQLProgrammeDetailVC.h"

#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQChangeOrderView.h"
#include "detail/ui/ZQDetailPageParts.h"
#include "detail/ui/ZQLProgrammeContentListVC.h"
#include "detail/ui/ZQLProgrammeContentListVCModel.h"
#include "detail/ui/ZQLProgrammeDetailAndCommentVC.h"
#include "detail/ui/ZQLProgrammeDetailAndCommentVCModel.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/ZQDownloadVC.h"
#include "models/ZQDownloadState.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayItem.h"
#include "models/ZQProgramme.h"
#include "models/ZQServerCode.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "record/ui/ZQRecordManager.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/LoadingView.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "tracking/ZQTrackableViewController.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

namespace {

const QString kDetailTitle = QStringLiteral("详情.评论");
const QString kLProgrammeDetailVCListTitle = QStringLiteral("声音列表");
const QString kLoadingTitle = QStringLiteral("努力加载中...");
const QString kLProgrammeDetailVCMissingText = QStringLiteral("该资源不存在或已被删除");
const QString kServerFailure = QStringLiteral("无法连接服务器,请检查您的网络");
const QString kNoNetwork = QStringLiteral("无可用网络,请检查您的网络");
const QString kLProgrammeDetailVCOfflineDetail = QStringLiteral("无法播放在线书籍,可以到下载中收听已下载的书籍");
constexpr double kLProgrammeDetailVCSegmentHeight = 40;
constexpr double kTitleWidth = 280, kTitleHeight = 20;
constexpr double kDownloadItemWidth = 30, kLProgrammeDetailVCDownloadItemHeight = 34;
// The display list type under which the pager and segment bar survive a programme that is gone
// from the service; see showNoDataView.
constexpr qint64 kDownloadedList = 1;

// One observer serves every programme screen. It is created on first use and stays empty until
// setUsageTrackObserver fills it, so callers test it first.
ZQLProgrammeDetailVC::TrackObserver& lProgrammeDetailVCTrackObserver() {
  static ZQLProgrammeDetailVC::TrackObserver observer;
  return observer;
}

}  // namespace

// Both pages exist from construction on, with their views not yet placed, so the pass-through
// setters below work before this screen's view is loaded. All three objects share the one
// programme record.
ZQLProgrammeDetailVC::ZQLProgrammeDetailVC(std::shared_ptr<ZQProgramme> programme, QObject* parent)
    : ZQBaseVC(parent), m_programme(std::move(programme)) {
  m_detailAndCommentVC = new ZQLProgrammeDetailAndCommentVC(m_programme, this);
  m_contentListVC = new ZQLProgrammeContentListVC(m_programme, this);
}

ZQLProgrammeDetailVC::~ZQLProgrammeDetailVC() {
  // Another programme screen may hold the download manager's delegate by now.
  ZQNewDownloadManager& downloads = ZQNewDownloadManager::sharedDownloadManager();
  // m_contentListVC must still be alive for this comparison, which is why the pages are released
  // at the end. The cast yields the list's delegate base, the type the manager's pointer is
  // compared as.
  if (m_contentListVC &&
      downloads.delegate() == static_cast<ZQNewDownloadManagerDelegate*>(m_contentListVC.data()))
    downloads.setDelegate(nullptr);
  // A notice that sits in a view is left to that view. Only one without a superview is deleted
  // here.
  if (m_noDataView && !m_noDataView->superview()) delete m_noDataView.data();
  if (isViewLoaded()) {
    // Neither the pager nor the segment bar may call back into the screen while its pages are
    // being taken down.
    if (m_scrollView) m_scrollView->setDelegate(nullptr);
    if (m_segement) m_segement->setDelegate(nullptr);
  }
  releasePage(m_detailAndCommentVC);
  releasePage(m_contentListVC);
}

// Accepts null, because showNoDataView may already have given up the detail page. The parent link
// is undone in the usual container order: announce the move, remove the view, then remove the
// controller.
void ZQLProgrammeDetailVC::releasePage(ui::ViewController* page) {
  if (!page) return;
  page->willMoveToParentViewController(nullptr);
  // Asking for view() on a page that never showed would load it just to remove it.
  if (page->isViewLoaded()) page->view()->removeFromSuperview();
  if (page->parentViewController()) page->removeFromParentViewController();
  delete page;
}

ZQLProgrammeDetailAndCommentVC* ZQLProgrammeDetailVC::detailAndCommentVC() const { return m_detailAndCommentVC; }
ZQLProgrammeContentListVC* ZQLProgrammeDetailVC::contentListVC() const { return m_contentListVC; }
ZQNavigationBarPlayingButton* ZQLProgrammeDetailVC::downloadBarItem() const { return m_downloadBarItem; }

qint64 ZQLProgrammeDetailVC::programmeId() const { return m_programme ? m_programme->pId : 0; }

void ZQLProgrammeDetailVC::setUsageTrackObserver(TrackObserver observer) { lProgrammeDetailVCTrackObserver() = std::move(observer); }

// ---- pass-through ----

std::shared_ptr<ZQProgrammeAudio> ZQLProgrammeDetailVC::autoPlayingAudio() const {
  // The value lives in the list page's model; this screen keeps no copy.
  return m_contentListVC ? m_contentListVC->vcModel()->autoPlayingAudio : nullptr;
}

void ZQLProgrammeDetailVC::setAutoPlayingAudio(std::shared_ptr<ZQProgrammeAudio> audio) {
  if (m_contentListVC) m_contentListVC->vcModel()->autoPlayingAudio = std::move(audio);
}

bool ZQLProgrammeDetailVC::playHistoryOrFirst() const {
  return m_contentListVC && m_contentListVC->vcModel()->playHistoryOrFirst;
}

void ZQLProgrammeDetailVC::setPlayHistoryOrFirst(bool on) {
  if (m_contentListVC) m_contentListVC->vcModel()->playHistoryOrFirst = on;
}

qint64 ZQLProgrammeDetailVC::contentDisplayListType() const {
  return m_contentListVC ? m_contentListVC->vcModel()->displayListType : 0;
}

void ZQLProgrammeDetailVC::setContentDisplayListType(qint64 type) {
  // Goes through the page's own method, where the two setters above write the model's field
  // directly.
  if (m_contentListVC) m_contentListVC->changeDisplayListType(type);
}

qint64 ZQLProgrammeDetailVC::contentActuallyListType() const {
  return m_contentListVC ? m_contentListVC->vcModel()->actuallyListType : 0;
}

void ZQLProgrammeDetailVC::setContentActuallyListType(qint64 type) {
  if (m_contentListVC) m_contentListVC->changeActuallyListType(type);
}

// Two different screens count as the same when their programmes have equal ids, for example both
// 42, even if the records are separate objects. Two screens without a programme are not the same.
bool ZQLProgrammeDetailVC::isSameVC(ui::ViewController* other) const {
  if (other == this) return true;
  // The cast gives null for a null argument and for any other kind of screen, and both end in
  // false.
  const auto* programme = dynamic_cast<const ZQLProgrammeDetailVC*>(other);
  return programme && m_programme && programme->m_programme && programme->m_programme->pId == m_programme->pId;
}

// ---- set-up ----

void ZQLProgrammeDetailVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  view()->setBackgroundColor(style::kPageBackground);
  // The bar comes first because createContentViews takes its height to place everything below it.
  initNavigationBar();
  createContentViews();
  registerNotificatoinEvent();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kPauseLGRecordingNotification));
  // Stays last: a stored detail can answer inside this call, and the handlers then use the title
  // label, both pages and the segment bar.
  loadProgrammeData();
}

void ZQLProgrammeDetailVC::initNavigationBar() {
  addCustomNavigationBar(this);
  QPointer<ZQLProgrammeDetailVC> self(this);

  m_navTitleLabel = new ui::Label;
  m_navTitleLabel->setFrame(QRectF(0, 0, kTitleWidth, kTitleHeight));
  m_navTitleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_navTitleLabel->setTextColor(style::kWhite);
  m_navTitleLabel->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  m_navTitleLabel->setBackgroundColor(style::kClear);
  // The tap recogniser added below needs a label that accepts touches.
  m_navTitleLabel->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer;
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->onTitleTouch();
  });
  m_navTitleLabel->addGestureRecognizer(tap);
  customNavigatioItem(this)->setTitleView(m_navTitleLabel);

  addLeftBackBarItem(this);
  const double side = Device::systemVersionAtLeast(QStringLiteral("7.0")) ? 30 : 40;
  addRightNavigationPlayingBarItemForFrame(this, QRectF(0, 0, side, side));

  m_downloadBarItem = ZQNavigationBarPlayingButton::instanceDownloadItemWithFrame(
      QRectF(0, 0, kDownloadItemWidth, kLProgrammeDetailVCDownloadItemHeight),
      [self](ZQNavigationBarPlayingButton*, ui::NavigationController* nav) {
        if (!self || !nav) return;
        nav->pushViewController(ZQDownloadVC::initWithSegmentIndex(1), true);
        // Tells the next viewWillAppear that the user is coming back from the download screen, so
        // the current page stays instead of jumping to m_viewIndex.
        self->setDidPresentVC(true);
      });
  // The screen keeps the entry while no bar item holds it.
  m_downloadBarItem->setParent(this);
  // The controller can still be null at this point. viewWillAppear sets it again, and the tap
  // handler above does nothing without one.
  m_downloadBarItem->setNavigationController(navigationController());
  checkDownloadingEnterBarItemStatus(false);
}

void ZQLProgrammeDetailVC::createContentViews() {
  const double navH = customNavigationBar(this)->frame().height();
  const double w = view()->bounds().width();
  const double h = view()->bounds().height();

  // The title order fixes the page indexes used throughout: 0 is the detail page, 1 the audio
  // list.
  m_segement = ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, navH, w, kLProgrammeDetailVCSegmentHeight), {kDetailTitle, kLProgrammeDetailVCListTitle});
  m_segement->setDelegate(this, this);
  view()->addSubview(m_segement);

  // For a view of 375 x 667 with a 64-high bar and the segment bar at 40, pageH is 667 - 64 - 40 =
  // 563 and the content size below is 750 x 563, two pages wide.
  const double pageH = h - navH - m_segement->frame().height();
  m_scrollView = new ZQScrollView;
  m_scrollView->setFrame(QRectF(0, navH + kLProgrammeDetailVCSegmentHeight, w, pageH));
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  m_scrollView->setContentSize(QSizeF(2 * w, pageH));
  m_scrollView->setPagingEnabled(true);
  m_scrollView->setDelegate(this, this);
  view()->addSubview(m_scrollView);

  const QVariant tracking = QVariantList{programmeId()};
  addChildViewController(m_detailAndCommentVC);
  // Set before view() is first asked for, so the parameters are in place when the page loads its
  // view.
  pageTrackingState(m_detailAndCommentVC).trackingParams = tracking;
  m_detailAndCommentVC->view()->setFrame(QRectF(0, 0, w, pageH));
  m_scrollView->addSubview(m_detailAndCommentVC->view());
  m_detailAndCommentVC->didMoveToParentViewController(this);
  // The page's view has been asked for by now, so code that runs while it loads comes before this
  // owner is set.
  m_detailAndCommentVC->setOwnerVC(this);

  addChildViewController(m_contentListVC);
  pageTrackingState(m_contentListVC).trackingParams = tracking;
  // The list lies one page width to the right, at x = 375 on a view 375 wide.
  m_contentListVC->view()->setFrame(QRectF(w, 0, w, pageH));
  m_scrollView->addSubview(m_contentListVC->view());
  m_contentListVC->didMoveToParentViewController(this);
  m_contentListVC->setFatherVC(this);
  // Views added after the navigation bar lie above it, so it has to be raised again.
  bringNavigationBarToFront(this);
}

void ZQLProgrammeDetailVC::registerNotificatoinEvent() {
  QPointer<ZQLProgrammeDetailVC> self(this);
  // One half of a pair with onDetailLoaded. If the list finishes first, m_isLoadDataSuccess is
  // still false and this returns, leaving onDetailLoaded to lift the loading view. If the detail
  // came first, it is lifted here.
  m_contentListVC->isLoadData().observe(this, [self](const bool& loaded, const bool&) {
    if (!self || !loaded || !self->m_isLoadDataSuccess) return;
    zqr_hideLoadingView(self);
    self->setPagesAcceptTouches(true);
  });
  screensPlayManager().apm_state().observe(this, [self](const quint64&, const quint64&) {
    if (self) self->playerStateDidChanged();
  });
}

QList<ui::View*> ZQLProgrammeDetailVC::zqr_needHiddenViews() {
  return {static_cast<ui::View*>(m_scrollView), static_cast<ui::View*>(m_segement)};
}

// ---- loading ----

void ZQLProgrammeDetailVC::setPagesAcceptTouches(bool on) {
  // The loaded test keeps this from creating a page's view only to set a flag on it.
  if (m_detailAndCommentVC && m_detailAndCommentVC->isViewLoaded())
    m_detailAndCommentVC->view()->setUserInteractionEnabled(on);
  if (m_contentListVC && m_contentListVC->isViewLoaded()) m_contentListVC->view()->setUserInteractionEnabled(on);
}

void ZQLProgrammeDetailVC::loadProgrammeData() {
  // Touches stay off until both the detail and the list are in. The error view's retry comes
  // through here as well, so it switches them off again.
  setPagesAcceptTouches(false);
  zqr_onlyShowLoadingViewWithTitle(this, kLoadingTitle);
  QPointer<ZQLProgrammeDetailVC> self(this);
  if (m_detailAndCommentVC) {
    // The model may answer inside this call (a stored detail) and again later.
    m_detailAndCommentVC->vcModel()->loadDataWithSuccessBlock(
        [self](ZQLProgrammeDetailAndCommentVCModel*) {
          if (self) self->onDetailLoaded();
        },
        [self](const ZQErrorPtr& error, ZQLProgrammeDetailAndCommentVCModel*) {
          if (self) self->onDetailFailed(error);
        });
  }
  // An answer inside the call above may have led to the screen being closed, so the weak pointer
  // is tested before this is used.
  if (self) bringNavigationBarToFront(this);
}

void ZQLProgrammeDetailVC::onDetailLoaded() {
  // showNoDataView clears the page, so an answer that arrives after it is dropped. Otherwise this
  // handler can run twice for one load, with the stored detail and then the server's, and each
  // step may be repeated.
  if (!m_detailAndCommentVC) return;
  m_navTitleLabel->setText(m_detailAndCommentVC->vcModel()->programme ? m_detailAndCommentVC->vcModel()->programme->name
                                                                      : QString());
  m_detailAndCommentVC->loadProgrammeDataSuccess();
  // Must be set even when the list is not ready: the list observer waits for this flag before it
  // lifts the loading view.
  m_isLoadDataSuccess = true;
  if (m_contentListVC && m_contentListVC->isLoadData().get()) {
    zqr_hideLoadingView(this);
    zqr_hideErrorView(view());
    setPagesAcceptTouches(true);
  }
  bringNavigationBarToFront(this);
}

void ZQLProgrammeDetailVC::onDetailFailed(const ZQErrorPtr& error) {
  // This can arrive after a stored copy has already been shown, so both the loading and the error
  // view are cleared before the notice appears.
  if (error && error->errorCode() == ZQErrorCodeOffShelf) {
    zqr_hideLoadingView(this);
    zqr_hideErrorView(view());
    showNoDataView();
    return;
  }
  if (m_detailAndCommentVC) m_detailAndCommentVC->loadProgrammeDataFail();
  // The record handed to the screen may already carry a name, which then serves as title although
  // the load failed. An empty name leaves the title as it was.
  if (m_programme && !m_programme->name.isEmpty()) m_navTitleLabel->setText(m_programme->name);
  zqr_hideLoadingView(this);
  QPointer<ZQLProgrammeDetailVC> self(this);
  // The message depends on whether a network is available now, not on the error received. The
  // retry closure holds the screen weakly, since the error view may call it much later.
  zqr_showErrorViewWithInsetsMessage(view(), ui::EdgeInsets{}, ZQNetManager::networkIsAvailable() ? kServerFailure : kNoNetwork,
                                     kLProgrammeDetailVCOfflineDetail, true, false, [self] {
                                       if (!self) return;
                                       zqr_hideErrorView(self->view());
                                       zqr_onlyShowLoadingViewWithTitle(self, kLoadingTitle);
                                       self->loadProgrammeData();
                                     });
  bringNavigationBarToFront(this);
}

// Built on first need and null until the screen's view and pager exist, so callers have to test
// the result.
ZQErrorView* ZQLProgrammeDetailVC::noDataView() {
  if (!m_noDataView && isViewLoaded() && m_scrollView) {
    const double w = view()->bounds().width();
    const double screenH = Device::profile().screenSize().height();
    // Only the size of this frame lasts, because setCenter below decides the position.
    m_noDataView = ZQErrorView::errorViewWithFrame(QRectF(0, 44, w, screenH - 44));
    // With the downloaded list the notice goes inside the pager. Its centre, half a page from the
    // left, puts it over page 0, so the list on page 1 can still be reached. Otherwise it goes on
    // the screen's own view, because showNoDataView hides the pager and would hide the notice with
    // it.
    if (contentDisplayListType() == kDownloadedList) {
      m_scrollView->addSubview(m_noDataView);
    } else {
      view()->addSubview(m_noDataView);
    }
    m_noDataView->setBackgroundColor(m_scrollView->backgroundColor());
    m_noDataView->setCenter(QPointF(m_scrollView->center().x(), m_scrollView->frame().height() / 2));
    m_noDataView->reloadButton()->setHidden(true);
    // Creating the notice does not show it; showNoDataView does that.
    m_noDataView->setHidden(true);
    m_noDataView->setErrorMessage(kLProgrammeDetailVCMissingText, QString());
  }
  return m_noDataView;
}

void ZQLProgrammeDetailVC::showNoDataView() {
  if (ZQErrorView* missing = noDataView()) {
    missing->setHidden(false);
    if (missing->superview()) missing->superview()->bringSubviewToFront(missing);
  }
  if (m_detailAndCommentVC) {
    ZQLProgrammeDetailAndCommentVC* page = m_detailAndCommentVC;
    // The member is cleared before the teardown, so anything that runs during it, or a later
    // answer, finds no detail page.
    m_detailAndCommentVC = nullptr;
    page->willMoveToParentViewController(nullptr);
    if (page->isViewLoaded()) page->view()->removeFromSuperview();
    page->removeFromParentViewController();
    // Deletion is deferred because this runs inside a failure callback from the page's own model,
    // and deleting at once could destroy objects still in use further up the call stack.
    page->deleteLater();
  }
  // The display type alone decides whether anything but the notice stays. Unless it is the
  // downloaded list, pager and segment bar are hidden together.
  if (contentDisplayListType() != kDownloadedList) {
    m_scrollView->setHidden(true);
    m_scrollView->setScrollEnabled(false);
    m_segement->setHidden(true);
  } else if (m_contentListVC && m_contentListVC->isViewLoaded()) {
    // The downloaded audios stay playable while the programme is gone from the service.
    m_contentListVC->view()->setUserInteractionEnabled(true);
  }
}

// ---- pages ----

void ZQLProgrammeDetailVC::recordPageTrack(int index) {
  // An index other than 0 or 1 is recorded with view id 0. The observer receives the same pair as
  // the track manager.
  const int viewId = index == 0 ? kDetailPageTrack : index == 1 ? kListPageTrack : 0;
  ZQUserTrackManager::updateUserTrackWithViewId(viewId, programmeId());
  if (lProgrammeDetailVCTrackObserver()) lProgrammeDetailVCTrackObserver()(viewId, programmeId());
}

// The list's ad exists only while the list is the page in view. One page change can call this
// twice, so a banner already visible is kept and not created again.
void ZQLProgrammeDetailVC::handleAdsViewWithSegmentIndex(int index) {
  if (!m_contentListVC) return;
  if (index == 1) {
    ui::View* banner = m_contentListVC->adView();
    if (!banner || banner->isHidden()) m_contentListVC->createAdView();
  } else {
    m_contentListVC->destoryAdsView();
  }
}

void ZQLProgrammeDetailVC::loadContentListData() {
  if (m_contentListVC) m_contentListVC->loadData();
}

void ZQLProgrammeDetailVC::refreshContentListTable() {
  if (m_contentListVC) m_contentListVC->refreshContentListTable();
}

void ZQLProgrammeDetailVC::scrollToVisibleAreaByIndex(int index) { scrollToVisibleAreaByIndex(index, false); }

// Moves pager and segment bar together from code. With changeType set, a list showing downloaded
// audios is switched to type 0 and loaded again.
void ZQLProgrammeDetailVC::scrollToVisibleAreaByIndex(int index, bool changeType) {
  if (!isViewLoaded() || !m_segement) {
    // Not built yet: the page shows when the screen comes into view.
    m_viewIndex = index;
    return;
  }
  scrollPagerToPage(m_scrollView, index, view()->bounds().width(), view()->bounds().height());
  // The bar reports this change to segement() with the new index already stored, so no page track
  // is recorded for it.
  m_segement->setSelectedIndex(index);
  if (changeType && contentDisplayListType() == kDownloadedList) {
    // The type has to change before the load that follows, so that the list is asked for under the
    // new type.
    setContentDisplayListType(0);
    loadContentListData();
  }
  // A list without audios is asked again, unless its first load is still on its way
  // (opening on the list would otherwise send the same request twice).
  if (index == 1 && m_contentListVC && !m_contentListVC->vcModel()->isSectionLoaded() &&
      m_contentListVC->isLoadData().get())
    loadContentListData();
}

// Example: with 0 stored, a tap on the second title arrives as index 1 and is recorded, since 1
// differs from 0. A change to 1 made in code arrives with 1 already stored and is not recorded.
void ZQLProgrammeDetailVC::segement(ZQSegement* segement, int index, bool) {
  // The bar reports a tap before it stores it and a change in code after: only a tap on
  // the other title differs from the stored selection.
  if (index != segement->selectedIndex()) recordPageTrack(index);
  scrollPagerToPage(m_scrollView, index, view()->bounds().width(), m_scrollView->frame().height());
  // Editing of the list ends on each report from the bar, whichever page it leads to.
  if (m_contentListVC) m_contentListVC->endListEditting();
  handleAdsViewWithSegmentIndex(index);
}

void ZQLProgrammeDetailVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  if (scrollView != m_scrollView) return;
  // A negative result means the pager is not resting on a page, and then nothing is recorded or
  // selected.
  const int index = restingPagerPage(m_scrollView, view()->bounds().width());
  if (index < 0) return;
  // The comparison has to come before the new index is stored below. Afterwards both would be
  // equal and no swipe would be recorded.
  if (index != m_segement->selectedIndex()) recordPageTrack(index);
  m_segement->setSelectedIndex(index);
  handleAdsViewWithSegmentIndex(index);
}

// ---- appearance ----

void ZQLProgrammeDetailVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // The bar buttons keep their own navigation controller, so both are given the current one on
  // each appearance.
  if (ZQNavigationBarPlayingButton* playing = rightPlayingItem(this)) playing->setNavigationController(navigationController());
  if (m_downloadBarItem) m_downloadBarItem->setNavigationController(navigationController());
  ui::StatusBar::setHidden(false);
  ZQShell::shared().hiddenTabBar();
  // The flag covers a single return and is used up here. Any other appearance moves to
  // m_viewIndex, the page requested before the view was built.
  if (m_didPresent) {
    m_didPresent = false;
  } else {
    scrollToVisibleAreaByIndex(m_viewIndex);
  }
  checkDownloadingEnterBarItemStatus(false);
  // Runs after the scroll above, so the selection it reads is already the page about to show.
  if (m_segement && m_segement->selectedIndex() == 1 && m_contentListVC) m_contentListVC->createAdView();
}

void ZQLProgrammeDetailVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  // Covers the page already in view, which no tap or swipe would record. It counts again on each
  // appearance.
  recordPageTrack(m_segement ? m_segement->selectedIndex() : m_viewIndex);
}

// ---- bar ----

void ZQLProgrammeDetailVC::onTitleTouch() {
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kZQChangeOrderNotificationDidSelectedBtn));
}

void ZQLProgrammeDetailVC::onBackButtonClicked() {
  if (ui::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void ZQLProgrammeDetailVC::checkDownloadingEnterBarItemStatus(bool knownDownloading) {
  QPointer<ZQLProgrammeDetailVC> self(this);
  // The check runs in a block handed to dispatchMain. The screen may be gone by then, hence the
  // weak pointer.
  dispatchMain([self, knownDownloading] {
    if (self) self->evaluateDownloadEntry(knownDownloading);
  });
}

// Puts the download button in one of three states: shown and animated when the caller knows a
// download is running, shown and still when the database has unfinished items for this programme,
// and otherwise taken off the bar. The first case skips the database query.
void ZQLProgrammeDetailVC::evaluateDownloadEntry(bool knownDownloading) {
  if (!m_downloadBarItem || !isViewLoaded()) return;
  ZQNavigationBarPlayingButton* playing = rightPlayingItem(this);
  const QList<ui::View*> both{playing, m_downloadBarItem.data()};
  if (knownDownloading) {
    setRightNaviBarItems(this, both);
    m_downloadEntryShown = true;
    m_downloadBarItem->runAnimation(true);
    return;
  }
  const bool waiting = ZQDBManager::shareDBManager().queryNotDownloadedWithByEntityId(programmeId(), ZQPlayerEntityProgramme);
  if (waiting) {
    setRightNaviBarItems(this, both);
    m_downloadEntryShown = true;
    m_downloadBarItem->runAnimation(false);
  } else {
    // The animation is stopped before the button leaves the bar. The button itself lives on as
    // this screen's child and can be shown again.
    m_downloadBarItem->runAnimation(false);
    setRightNaviBarItems(this, {playing});
    m_downloadEntryShown = false;
  }
}

bool ZQLProgrammeDetailVC::isDownloadingEntryShown() const { return m_downloadEntryShown; }

// ---- player ----

void ZQLProgrammeDetailVC::playerStateDidChanged() { detectPlayManagerPlayState(this); }

// Tells whether an audio around the one now playing is fully downloaded: selector 0 means the
// current one, 1 the next and 2 the previous, in the order of the loaded list. Larger selectors
// give false, as does a missing list, another album or no current item.
bool ZQLProgrammeDetailVC::checkPlayItemIsLocal(quint64 selector) const {
  if (selector > 2 || !m_contentListVC) return false;
  ZQLProgrammeContentListVCModel* model = m_contentListVC->vcModel();
  ZQAudioPlayManager& player = screensPlayManager();
  if (!model->programme || !model->audios || model->audios->isEmpty()) return false;
  if (!player.isPlaySameAlbum(model->programme)) return false;
  const std::shared_ptr<ZQPlayItem> item = player.apm_curPlayItem();
  if (!item) return false;
  const ZQList<ZQProgrammeAudio>& audios = *model->audios;
  qsizetype at = -1;
  // Finds the playing item by audio id; null entries are skipped.
  for (qsizetype i = 0; i < audios.size(); ++i) {
    if (audios[i] && audios[i]->aId == item->pId) {
      at = i;
      break;
    }
  }
  // The playing audio may belong to this programme and still be absent from the loaded list, which
  // leaves no neighbours to judge.
  if (at < 0) return false;
  const qsizetype n = audios.size();
  qsizetype index = at;
  // Both directions wrap around. With three audios, next from position 2 is 0 and previous from 0
  // is 2; with a single audio every selector ends at 0.
  if (selector == 1) index = at + 1 >= n ? 0 : at + 1;
  if (selector == 2) index = at == 0 ? n - 1 : at - 1;
  return audios[index] && audios[index]->downloadStatus == ZQDownloadStateFinished;
}

}  // namespace zq
