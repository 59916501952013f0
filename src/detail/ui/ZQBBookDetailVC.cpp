/*
 * Runs the life of a book screen: the constructors make both pages, viewDidLoad builds the bar,
 * the segments and the pager, and then the detail is requested, followed by local or requested
 * chapters. The segment bar and the pager report to this object, which keeps the two in step,
 * records page tracks and decides when the chapter page has its banner. The two bar items share
 * their space with the title, so changes to their visibility end in a new bar layout. Callbacks
 * that can come late hold a guarded pointer to the screen and do nothing once it is gone.
 */
#include "detail/ui/ZQBBookDetailVC.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "data/ZQDBManager.h"
#include "detail/ui/ZQBookInfoAndCommentVC.h"
#include "detail/ui/ZQBookInfoAndCommentVM.h"
#include "detail/ui/ZQBookSectionListVC.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "detail/ui/ZQDetailPageParts.h"
#include "download/ui/ZQDownloadVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQEntityType.h"
#include "models/ZQPayType.h"
#include "models/ZQSection.h"
#include "models/ZQServerCode.h"
#include "pay/ui/ZQPurchaseViewModel.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "record/ui/ZQRecordManager.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "screen/ui/ZQShell.h"
#include "tracking/ZQTrackableViewController.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {
const QString kInfoTitle = QStringLiteral("详情•评论");
const QString kListTitle = QStringLiteral("章节列表");
const QString kDownloadedListTitle = QStringLiteral("下载章节");
const QString kDefaultTitle = QStringLiteral("墨鲸听书");
const QString kMissingText = QStringLiteral("该资源不存在或已被删除");
const QString kOfflineDetail = QStringLiteral("无法播放在线书籍,可以到下载中收听已下载的书籍");
constexpr double kSegmentHeight = 40;
constexpr double kBarItemTop = 22;
constexpr double kBarItemHeight = 40;
constexpr double kDownloadItemHeight = 34;
constexpr double kPlayingRightInset = 4;
constexpr double kWideTitle = 210;
constexpr double kNarrowTitle = 160;
constexpr double kShownItemWidth = 40;
// The one error code that onDetailFailed treats as a missing book; other codes lead to the view
// with a retry.
constexpr qint64 kGoneCode = 1;

// One observer shared by all instances of the screen. It is built on first use and stays empty
// until someone sets it, so callers test it before calling.
ZQBBookDetailVC::TrackObserver& trackObserver() {
  static ZQBBookDetailVC::TrackObserver observer;
  return observer;
}
}  // namespace

// m_book is declared before m_detail, so it copies the pointer before the move empties the
// parameter. With the two members swapped in the header, m_book would end up null.
ZQBBookDetailVC::ZQBBookDetailVC(std::shared_ptr<ZQBookDetail> detail, qint64 sectionListType,
                                 std::shared_ptr<ZQSection> playSection, QObject* parent)
    : ZQBaseVC(parent), m_book(detail), m_detail(std::move(detail)) {
  createPages(sectionListType);
  // The chapter is kept in the list's view model alone; playSection() reads it from there, and
  // onDetailDelivered uses it to choose which chapters to request.
  if (playSection) m_listVC->ownerVM()->setAutoPlaySection(std::move(playSection));
}

// The detail is made from m_book and not from the parameter, which has already been moved from.
// This again relies on m_book being initialised first.
ZQBBookDetailVC::ZQBBookDetailVC(std::shared_ptr<ZQBook> book, QObject* parent)
    : ZQBaseVC(parent), m_book(std::move(book)), m_detail(ZQBookDetail::initWithBook(m_book.get())) {
  createPages(0);
}

ZQBBookDetailVC::~ZQBBookDetailVC() {
  // noDataView() can create the view without anyone attaching it. Without a superview nothing else
  // would delete it; with one, it belongs to the view tree and must not be deleted here.
  if (m_noDataView && !m_noDataView->superview()) delete m_noDataView.data();
  // The view tree may be gone already (a navigation controller deletes its views first).
  if (isViewLoaded()) {
    if (m_scrollView) m_scrollView->setDelegate(nullptr);
    if (m_segement) m_segement->setDelegate(nullptr);
  }
  // Each page is first taken out of the view and controller trees and then deleted, so neither
  // tree is left with a pointer to a dead page. Doing it in the destructor body means this
  // object's own members still exist meanwhile.
  for (ui::ViewController* page : {static_cast<ui::ViewController*>(m_infoVC), static_cast<ui::ViewController*>(m_listVC)}) {
    if (!page) continue;
    page->willMoveToParentViewController(nullptr);
    if (page->isViewLoaded()) page->view()->removeFromSuperview();
    if (page->parentViewController()) page->removeFromParentViewController();
    delete page;
  }
}

// Called from the constructors rather than from viewDidLoad, because sectionListType() and
// playSection() use m_listVC without a null check and may be called before the view loads.
void ZQBBookDetailVC::createPages(qint64 listType) {
  m_listVC = new ZQBookSectionListVC(m_detail, this);
  m_listVC->setEnterListType(listType);
  m_infoVC = new ZQBookInfoAndCommentVC(m_detail, this);
}

qint64 ZQBBookDetailVC::bookId() const { return m_detail ? m_detail->bId : 0; }

qint64 ZQBBookDetailVC::sectionListType() const { return m_listVC->sectionListType().get(); }

std::shared_ptr<ZQSection> ZQBBookDetailVC::playSection() const { return m_listVC->ownerVM()->autoPlaySection(); }

void ZQBBookDetailVC::setUsageTrackObserver(TrackObserver observer) { trackObserver() = std::move(observer); }

// Two screens count as the same when their details carry the same book id, even if they are
// different objects. A screen without a detail matches only itself.
bool ZQBBookDetailVC::isSameVC(ui::ViewController* other) const {
  if (other == this) return true;
  const auto* book = dynamic_cast<const ZQBBookDetailVC*>(other);
  return book && m_detail && book->m_detail && book->m_detail->bId == m_detail->bId;
}

// ---- set-up ----

void ZQBBookDetailVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kPauseLGRecordingNotification));

  QPointer<ZQBBookDetailVC> self(this);
  // The information page can come up with a newer detail. The screen takes it over first and then
  // passes it to the chapter list, so bookId() and the list refer to the same detail.
  m_infoVC->ownVM()->bookDetail().observe(this, [self](const std::shared_ptr<ZQBookDetail>& detail,
                                                       const std::shared_ptr<ZQBookDetail>&) {
    if (!self) return;
    self->m_detail = detail;
    self->m_listVC->refreshTotalSectionWithBookDetail(detail);
  });
  // The segment bar does not exist yet at this point. A change arriving early is ignored by the
  // null check in the refresh method, and buildContent reads the current type itself.
  m_listVC->sectionListType().observe(this, [self](const qint64& type, const qint64&) {
    if (self) self->refreshSegmentTitleWithSectionlistType(type);
  });
  // The chapter list follows the current chapter itself; the screen only its state.
  screensPlayManager().apm_state().observe(this, [self](const quint64&, const quint64&) {
    if (!self) return;
    detectPlayManagerPlayState(self);
    self->layoutBarItems();
  });

  // The order matters: the pages must be in the pager before loadBookData changes their state, and
  // the loading view must come last to lie above them.
  buildNavigationBar();
  buildContent();
  loadBookData();
}

void ZQBBookDetailVC::buildNavigationBar() {
  addCustomNavigationBar(this);
  ui::NavigationBar* bar = customNavigationBar(this);
  QPointer<ZQBBookDetailVC> self(this);

  m_titleLabel = new ui::Label;
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_titleLabel->setTextColor(style::kWhite);
  m_titleLabel->setBackgroundColor(style::kClear);
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  m_titleLabel->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer;
  // The tap works on whichever page is showing; it scrolls the chapter list but does not turn the
  // pager to it.
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->m_listVC->scrollToCurPlayingSectionWithAnimation(true);
  });
  m_titleLabel->addGestureRecognizer(tap);
  bar->addSubview(m_titleLabel);

  addLeftBackBarItem(this);

  m_playingBarItem = ZQNavigationBarPlayingButton::instancePlayingItemWithFrame(
      QRectF(0, 0, 40, 40), [self](ZQNavigationBarPlayingButton* item, ui::NavigationController*) {
        if (self) presentPlayerSoloVCFromBarItem(self, item);
      });
  m_playingBarItem->setNavigationController(navigationController());
  setRightPlayingItem(this, m_playingBarItem);

  m_downloadBarItem = ZQNavigationBarPlayingButton::instanceDownloadItemWithFrame(
      QRectF(0, 0, 30, 34), [self](ZQNavigationBarPlayingButton*, ui::NavigationController* nav) {
        if (!self || !nav) return;
        nav->pushViewController(ZQDownloadVC::initWithSegmentIndex(1), true);
        // Marks that the user left for another screen, so that viewWillAppear on the way back
        // keeps the current page instead of turning to m_viewIndex.
        self->setDidPresentVC(true);
      });
  m_downloadBarItem->setNavigationController(navigationController());
  // Starts hidden, so the layout below gives it no width. The check queued after it shows the item
  // if chapters are still waiting.
  m_downloadBarItem->setHidden(true);
  // The right items, now-playing outermost, placed by layoutBarItems.
  bar->addSubview(m_playingBarItem);
  bar->addSubview(m_downloadBarItem);
  layoutBarItems();
  checkDownloadingEnterBarItemStatus(false);
}

void ZQBBookDetailVC::layoutBarItems() {
  // The play-state observer is registered before the bar is built, so this can be reached with no
  // bar yet. The title label stands for the whole bar here.
  if (!m_titleLabel) return;
  ui::NavigationBar* bar = customNavigationBar(this);
  const double barWidth = bar->bounds().width();
  const bool downloadShown = !m_downloadBarItem->isHidden();
  // The narrow title makes room for the download item. In a 375-point bar with both items shown,
  // they start at 331 and 291; the wide title would reach 292.5 and run under the download item,
  // while the narrow one ends at 267.5.
  const double titleWidth = downloadShown ? kNarrowTitle : kWideTitle;
  m_titleLabel->setFrame(QRectF((barWidth - titleWidth) / 2, kBarItemTop, titleWidth, kBarItemHeight));
  // A hidden item gets width 0, so the space it took closes up: without the now-playing item, the
  // download item moves 40 points to the right.
  const double playingWidth = m_playingBarItem->isHidden() ? 0 : kShownItemWidth;
  const double playingX = barWidth - kPlayingRightInset - playingWidth;
  m_playingBarItem->setFrame(QRectF(playingX, kBarItemTop, playingWidth, kBarItemHeight));
  const double downloadWidth = downloadShown ? kShownItemWidth : 0;
  // The lower item is centred on its taller neighbour: 22 + (40 - 34) / 2 gives a top of 25, and
  // both have their middle at 42.
  m_downloadBarItem->setFrame(QRectF(playingX - downloadWidth, kBarItemTop + (kBarItemHeight - kDownloadItemHeight) / 2,
                                     downloadWidth, kDownloadItemHeight));
  // The pictures stay centred in the items as they widen from 0.
  for (ZQNavigationBarPlayingButton* item : {m_playingBarItem, m_downloadBarItem}) item->setNeedsLayout();
}

// Stacks bar, segments and pager from top to bottom. For a view 667 high with a bar of 64, the
// segments start at 64, the pager starts at 104 and its pages are 563 high.
void ZQBBookDetailVC::buildContent() {
  const double barHeight = customBarHeight();
  const double w = view()->bounds().width();
  const double h = view()->bounds().height() - barHeight;
  m_segement = ZQSegement::initInstanceForSegmentWithFrame(QRectF(0, barHeight, w, kSegmentHeight),
                                                          {kInfoTitle, kListTitle});
  m_segement->setDelegate(this, this);
  view()->addSubview(m_segement);
  refreshSegmentTitleWithSectionlistType(m_listVC->sectionListType().get());

  const double h2 = h - kSegmentHeight;
  m_scrollView = new ZQScrollView;
  m_scrollView->setFrame(QRectF(0, barHeight + kSegmentHeight, w, h2));
  m_scrollView->setBackgroundColor(style::kPageBackground);
  m_scrollView->setShowsHorizontalScrollIndicator(false);
  // Two screen widths side by side: the information page lies at x = 0 and the chapter list at x =
  // w, which is why page index times width gives the scroll offset.
  m_scrollView->setContentSize(QSizeF(2 * w, h2));
  m_scrollView->setPagingEnabled(true);
  m_scrollView->setDelegate(this, this);
  view()->addSubview(m_scrollView);

  const QVariant tracking = QVariantList{bookId()};
  QPointer<ZQBBookDetailVC> self(this);
  m_infoVC->setFatherVC(this);
  m_infoVC->setTrackingParams(tracking);
  m_infoVC->setCoverTapBlock([self] {
    if (self) self->scrollToVisibleAreaByIndex(1);
  });
  // Each page joins the controller tree before its view is framed and inserted, and is told about
  // the move only when its view is in place.
  addChildViewController(m_infoVC);
  m_infoVC->view()->setFrame(QRectF(0, 0, w, h2));
  m_scrollView->addSubview(m_infoVC->view());
  m_infoVC->didMoveToParentViewController(this);

  m_listVC->setFatherVC(this);
  m_listVC->setTrackingParams(tracking);
  addChildViewController(m_listVC);
  m_listVC->view()->setFrame(QRectF(w, 0, w, h2));
  m_scrollView->addSubview(m_listVC->view());
  m_listVC->didMoveToParentViewController(this);
  // The bar was added before the segments and the pager, so without this step they would lie above
  // it.
  bringNavigationBarToFront(this);
}

// ---- loading ----

void ZQBBookDetailVC::loadBookData() {
  // Starts a whole loading round. It runs once from viewDidLoad and again for each retry, so it
  // resets the loading view, the list state and the touches itself.
  showLoading(true);
  // Display options of the list as used in this class: 0 while loading, 1 with chapters, 2 without
  // chapters, 3 after a failed chapter request and 4 when that request reports the book off the
  // shelf.
  m_listVC->changeSectionlistDisplayWithOption(0);
  // Touches on both pages come back in onDetailDelivered. When the book is gone, only the list
  // gets them back, and only if it has downloaded chapters.
  setPagesAcceptTouches(false);
  QPointer<ZQBBookDetailVC> self(this);
  ZQBookOriginalData().requestBookDetailDataWithBId(
      bookId(),
      [self](const std::shared_ptr<ZQBookDetail>& detail) {
        if (self) self->onDetailDelivered(detail);
      },
      [self](const ZQErrorPtr& error) {
        if (self) self->onDetailFailed(error);
      });
}

void ZQBBookDetailVC::onDetailDelivered(const std::shared_ptr<ZQBookDetail>& detail) {
  if (detail) {
    m_infoVC->changeViewWithOption(1);
    m_infoVC->refreshBookDetailAndOtherInfoData(detail);
    ZQBookSectionListVM* vm = m_listVC->ownerVM();
    // Must come before setupNavTitle and the chapter request, since the title is read from this
    // view model and not from m_detail.
    vm->setBookDetail(detail);
    QList<std::shared_ptr<ZQSection>> local;
    // A screen opened on the downloaded list tries the local chapters first. If there are none, it
    // falls through to the same request as an online list.
    if (m_listVC->enterListType() == 1) {
      setupNavTitle();
      local = ZQBookOriginalData().requestBookSectionListFromLocalWithBId(bookId(), detail->sort);
    }
    if (!local.isEmpty()) {
      m_listVC->changeSectionlistDisplayWithOption(1);
      m_listVC->refreshSectionListWithSections(local);
      showLoading(false);
    } else {
      // Picks the chapter whose page is requested. With sort 1 the list starts at the end, so a
      // book of 120 chapters asks for chapter 120; otherwise it asks for chapter 1. A chapter
      // waiting to be played overrides both: if it is number 57, the page around 57 is requested
      // so that the list can contain it.
      qint64 index = detail->sort == 1 ? detail->sections : 1;
      if (const std::shared_ptr<ZQSection> wanted = vm->autoPlaySection()) index = wanted->section;
      QPointer<ZQBBookDetailVC> self(this);
      ZQBookOriginalData().requestBookSectionListDataWithBookId(
          bookId(), index, ZQBookOriginalData::CurrentPage,
          [self](const QList<std::shared_ptr<ZQSection>>& sections) {
            if (self) self->onSectionsDelivered(sections);
          },
          [self](const ZQErrorPtr& error) {
            if (self) self->onSectionsFailed(error);
          });
    }
    // The callbacks are empty because nothing on this screen waits for the price.
    if (detail->payType != ZQPayTypeFree) ZQPurchaseViewModel::cachePriceFromServerByBookId(bookId(), {}, {});
  }
  // This does not wait for requested chapters. Until they arrive or fail, the loading view still
  // lies over the pages.
  setPagesAcceptTouches(true);
}

void ZQBBookDetailVC::onSectionsDelivered(const QList<std::shared_ptr<ZQSection>>& sections) {
  showLoading(false);
  if (!sections.isEmpty()) {
    m_listVC->changeSectionlistDisplayWithOption(1);
    m_listVC->refreshSectionListWithSections(sections);
  } else {
    // An empty answer is a success without chapters, so it gets its own display and not the
    // failure one.
    m_listVC->changeSectionlistDisplayWithOption(2);
  }
  setupNavTitle();
}

void ZQBBookDetailVC::onSectionsFailed(const ZQErrorPtr& error) {
  // A null error counts as code 0 and shows no tip. Being without a network shows no tip either;
  // there the list's failure display alone tells the user.
  const qint64 code = error ? error->errorCode() : 0;
  if (code != ZQErrorCodeNoNetwork && error) ZQTranslucenceView::showTipsWithTitle(error->errorMessage(), QString());
  setupNavTitle();
  showLoading(false);
  m_listVC->changeSectionlistDisplayWithOption(code == ZQErrorCodeOffShelf ? 4 : 3);
}

void ZQBBookDetailVC::onDetailFailed(const ZQErrorPtr& error) {
  showLoading(false);
  if (error && error->errorCode() == kGoneCode) {
    processWithBookOffLine();
  } else {
    QPointer<ZQBBookDetailVC> self(this);
    // The top inset of 64 leaves the bar items uncovered, as they end at 22 + 40 = 62. A retry
    // takes the error view away before it starts a new round, so the loading view is not hidden
    // behind it.
    zqr_showErrorViewWithInsetsRefreshBlock(view(), ui::EdgeInsets{64, 0, 0, 0}, [self] {
      if (!self) return;
      zqr_hideErrorView(self->view());
      self->loadBookData();
    });
    // The error view is looked up through the parent view, so the text can be set only after the
    // call above has put it there.
    zqr_ErrorView(view())->setErrorDetail(kOfflineDetail);
    m_listVC->changeSectionlistDisplayWithOption(2);
  }
  setupNavTitle();
}

ZQErrorView* ZQBBookDetailVC::noDataView() {
  if (!m_noDataView) {
    m_noDataView = ZQErrorView::errorViewWithFrame(QRectF(0, 44, view()->bounds().width(), 0));
    m_noDataView->setHidden(true);
  }
  return m_noDataView;
}

// Has two outcomes. If the list is the downloaded one and local chapters exist, the message takes
// the place of the information page and the chapters stay usable on page 1. In the other cases the
// segments and the pager disappear and the message stands alone on the screen.
void ZQBBookDetailVC::processWithBookOffLine() {
  ZQErrorView* missing = noDataView();
  missing->setHidden(false);
  const QRectF b = view()->bounds();
  missing->setCenter(QPointF(b.width() / 2, b.center().y()));
  missing->setBackgroundColor(style::kPageBackground);
  missing->reloadButton()->setHidden(true);
  missing->setErrorMessage(kMissingText, QString());
  const bool downloadedList = m_listVC->sectionListType().get() == 1;
  // The view is reused and may still sit in another parent from an earlier call. Its centre is
  // counted in the parent's coordinates, so parent and centre have to change together.
  missing->removeFromSuperview();
  if (downloadedList) {
    // On page 0 of the pager, at the same height.
    missing->setCenter(QPointF(b.width() / 2, m_scrollView->convertPointFrom(QPointF(0, b.center().y()), view()).y()));
    m_scrollView->addSubview(missing);
  } else {
    view()->addSubview(missing);
  }

  // Hiding the pager would also hide a message placed inside it, so the message is moved to the
  // screen's own view and centred again in that view's coordinates.
  auto hideContent = [this, missing] {
    m_scrollView->setHidden(true);
    m_segement->setHidden(true);
    m_scrollView->setScrollEnabled(false);
    setPagesAcceptTouches(false);
    if (missing->superview() != view()) {
      missing->removeFromSuperview();
      missing->setCenter(QPointF(view()->bounds().width() / 2, view()->bounds().center().y()));
      view()->addSubview(missing);
    }
  };
  if (downloadedList) {
    const QList<std::shared_ptr<ZQSection>> local = ZQBookOriginalData().requestBookSectionListFromLocalWithBId(
        bookId(), m_detail ? m_detail->sort : 0);
    if (!local.isEmpty()) {
      m_infoVC->changeViewWithOption(3);
      m_infoVC->view()->setHidden(true);
      m_listVC->changeSectionlistDisplayWithOption(1);
      m_listVC->refreshSectionListWithSections(local);
      // loadBookData switched touches off for both pages; only the list gets them back, as the
      // information page is hidden.
      m_listVC->view()->setUserInteractionEnabled(true);
    } else {
      hideContent();
    }
  } else {
    hideContent();
  }
  // Runs after the last change of parent, so the message ends up above its siblings in whichever
  // view holds it.
  if (missing->superview()) missing->superview()->bringSubviewToFront(missing);
}

// Before the list has a detail, or when the name is empty, the default title is used, so the bar
// is not left blank after a failure.
void ZQBBookDetailVC::setupNavTitle() {
  const std::shared_ptr<ZQBookDetail> detail = m_listVC->ownerVM()->bookDetail();
  const QString name = detail ? detail->name : QString();
  if (m_titleLabel) m_titleLabel->setText(name.isEmpty() ? kDefaultTitle : name);
}

// Only type 1 selects the downloaded title; any other value gets the normal one. The last argument
// is the segment's index, the chapter list being the second.
void ZQBBookDetailVC::refreshSegmentTitleWithSectionlistType(qint64 type) {
  if (m_segement) m_segement->changeTitle(type == 1 ? kDownloadedListTitle : kListTitle, 1);
}

void ZQBBookDetailVC::setPagesAcceptTouches(bool on) {
  m_infoVC->view()->setUserInteractionEnabled(on);
  m_listVC->view()->setUserInteractionEnabled(on);
}

void ZQBBookDetailVC::showLoading(bool show) {
  // Created on first use and then kept. It begins below the bar, so the back item can still be
  // used during loading.
  if (!m_loadingView) {
    const double barHeight = customBarHeight();
    const QRectF b = view()->bounds();
    m_loadingView = new ZQLoadingWaitingView(QRectF(0, barHeight, b.width(), b.height() - barHeight));
    m_loadingView->setHidden(true);
    view()->addSubview(m_loadingView);
  }
  m_loadingView->setHidden(!show);
  // Views added since the last round, such as an error view, would otherwise cover it.
  if (show) view()->bringSubviewToFront(m_loadingView);
}

// ---- pages ----

int ZQBBookDetailVC::selectedPageIndex() const { return m_segement ? m_segement->selectedIndex() : m_viewIndex; }

// An index other than 0 or 1 is recorded with view id 0.
void ZQBBookDetailVC::recordPageTrack(int index) {
  const int viewId = index == 0 ? kInfoPageTrack : index == 1 ? kSectionPageTrack : 0;
  ZQUserTrackManager::updateUserTrackWithViewId(viewId, QVariantList{bookId()});
  if (trackObserver()) trackObserver()(viewId, bookId());
}

void ZQBBookDetailVC::applyBannerRule(int index) {
  if (index == 1) {
    ui::View* banner = m_listVC->adView();
    // A banner that is already visible is left alone, so choosing the chapter page again does not
    // ask for another. Leaving the page removes the banner.
    if (!banner || banner->isHidden()) m_listVC->showAdView();
  } else {
    m_listVC->destoryAdsView();
  }
}

void ZQBBookDetailVC::segement(ZQSegement* segement, int index, bool) {
  // Only the first report of a tap on another item differs from the stored selection.
  if (index != segement->selectedIndex()) recordPageTrack(index);
  scrollPagerToPage(m_scrollView, index, view()->bounds().width(), m_scrollView->bounds().height());
  applyBannerRule(index);
}

void ZQBBookDetailVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  // The two directions meet in the segment bar: a tap there moves the pager, while a swipe ends
  // here and moves the selection.
  if (scrollView != m_scrollView) return;
  const int index = restingPagerPage(m_scrollView, view()->bounds().width());
  // A negative index means the pager did not come to rest on a page, so the selection stays as it
  // is.
  if (index < 0) return;
  // The comparison has to come before setSelectedIndex, which would make both values equal and
  // lose the page change.
  if (index != m_segement->selectedIndex()) recordPageTrack(index);
  m_segement->setSelectedIndex(index);
  applyBannerRule(index);
}

void ZQBBookDetailVC::scrollToVisibleAreaByIndex(int index) {
  if (!isViewLoaded() || !m_segement) {
    // Not built yet: the page shows when the screen comes into view.
    m_viewIndex = index;
    return;
  }
  // m_viewIndex is not changed here, so a later appearance without the did-present flag returns to
  // the stored page and not to this one.
  scrollPagerToPage(m_scrollView, index, view()->bounds().width(), view()->bounds().height());
  m_segement->setSelectedIndex(index);
}

// The second argument has no effect.
void ZQBBookDetailVC::scrollToVisibleAreaByIndex(int index, int) { scrollToVisibleAreaByIndex(index); }

// ---- appearance ----

void ZQBBookDetailVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // The items were given their navigation controller when the view loaded; it is refreshed here in
  // case the screen has since been put into another one.
  for (ZQNavigationBarPlayingButton* item : {m_playingBarItem, m_downloadBarItem})
    if (item) item->setNavigationController(navigationController());
  ui::StatusBar::setHidden(false);
  ZQShell::shared().hiddenTabBar();
  // The flag works once: it is cleared here, so the next appearance turns to m_viewIndex again
  // unless another screen is opened from this one first.
  if (m_didPresent) {
    m_didPresent = false;
  } else {
    if (m_infoVC->isFromComment()) m_infoVC->setIsFromComment(false);
    scrollToVisibleAreaByIndex(m_viewIndex);
  }
  checkDownloadingEnterBarItemStatus(false);
  // Comes after the page has been settled above, because it depends on the final selection.
  if (selectedPageIndex() == 1) m_listVC->showAdView();
}

void ZQBBookDetailVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  // Each appearance counts as a view of the current page, in addition to the tracks recorded when
  // the page changes.
  recordPageTrack(selectedPageIndex());
}

// ---- the download item ----

void ZQBBookDetailVC::checkDownloadingEnterBarItemStatus(bool knownDownloading) {
  // The work is posted rather than done at once, so the screen may be gone when it runs; the
  // guarded pointer covers that case.
  QPointer<ZQBBookDetailVC> self(this);
  dispatchMain([self, knownDownloading] {
    if (self) self->evaluateDownloadItem(knownDownloading);
  });
}

void ZQBBookDetailVC::evaluateDownloadItem(bool knownDownloading) {
  if (!m_downloadBarItem) return;
  if (knownDownloading) {
    m_downloadBarItem->setHidden(false);
    m_downloadBarItem->runAnimation(true);
  } else {
    // Only asked when the caller does not already know of a running download. Chapters still
    // waiting keep the item visible but without animation.
    const bool waiting = ZQDBManager::shareDBManager().queryNotDownloadedWithByEntityId(bookId(), ZQPlayerEntityBook);
    m_downloadBarItem->runAnimation(false);
    m_downloadBarItem->setHidden(!waiting);
  }
  checkPlayManagerPlayState(this);
  // Last, because the widths and the title's size follow from the hidden flags set above.
  layoutBarItems();
}

}  // namespace zq
