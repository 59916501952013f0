/*
 * Shows a book's chapters as a table and carries out what a row offers: play, buy, download,
 * pause, resume, delete. The model m_vm guards the chapters with a lock, and after a question or
 * an event a chapter is found again by id, as the list may have been replaced. List type 0 is the
 * online list, paged by header and footer; type 1 holds the downloaded chapters. Download events
 * may come on any thread, so they write the model and post the row's redraw to the main thread. A
 * batch download passes storage, range, quota and network checks before it is queued.
 */
#include "detail/ui/ZQBookSectionListVC.h"

#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "PlayAudio/PlayerManager/ZQBookOriginalData.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "models/ZQPayType.h"
#include "screen/ui/CheckNetwork.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "app/ZQTools.h"
#include "base/Saturated.h"
#include "data/ZQDBManager.h"
#include "data/ZQDataManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "detail/ui/ZQChooseArea.h"
#include "detail/ui/ZQDetailArt.h"
#include "detail/ui/ZQSectionPlayAnimator.h"
#include "detail/ui/ZQSectionTapRule.h"
#include "download/DownloadFiles.h"
#include "download/DownloadNotifications.h"
#include "download/ZQDownloadCount.h"
#include "download/ZQDownloader.h"
#include "download/ZQNewDownloadManager.h"
#include "download/ui/CheckDownloadCount.h"
#include "download/ui/ZQBatchDeleteConfirmV.h"
#include "download/ui/ZQBatchDownloadView.h"
#include "pay/ui/ZQVipMemberVC.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Animation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "mine/ZQSettingManager.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQDownloadState.h"
#include "models/ZQEntityType.h"
#include "models/ZQPlayItem.h"
#include "models/ZQSection.h"
#include "models/ZQServerCode.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQBecomeVipTipVC.h"
#include "pay/ui/ZQPurchaseViewController.h"
#include "pay/ui/ZQQuickVipPayVC.h"
#include "pay/ui/ZQVipChapterTipVC.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <utility>
#include <limits>

namespace zq {

namespace {
// The two header buttons share one handler, onTopButtonTouchEvent, which tells them apart by these
// tags.
constexpr int kChangeAreaTag = 100;
constexpr int kRightButtonTag = 101;

// Only once per run of the app, whatever the stored key says.
bool g_firstPlayHintChecked = false;

// Options 0 and 1, waiting and list, have no text; changeSectionlistDisplayWithOption asks for one
// only from 2 up.
QString displayText(qint64 option) {
  switch (option) {
    case 2: return QStringLiteral("无可用网络，请检查您的网络");
    case 3: return QStringLiteral("请求失败,请重试");
    case 4: return QStringLiteral("该资源不存在或已被删除");
    default: return QString();
  }
}

// A whole number sent as a number; text, lists and fractions are not numbers here.
std::optional<qint64> integerValue(const QVariant& v) {
  // The type id decides, not whether a conversion would work: the string "12" and the boolean true
  // both end in the default branch, although QVariant could convert them.
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
      return v.toLongLong();
    case QMetaType::ULongLong: {
      const qulonglong u = v.toULongLong();
      // A larger unsigned value would turn negative in the cast.
      if (u > qulonglong(std::numeric_limits<qint64>::max())) return std::nullopt;
      return qint64(u);
    }
    case QMetaType::Double: {
      const double d = v.toDouble();
      // 3.0 gives 3 and 3.5 gives nothing. The limit lies just below 2^53, up to which a double
      // holds each whole number exactly. NaN fails the first test, since it is unequal to itself,
      // and infinity fails the second.
      if (d != std::floor(d) || std::abs(d) > 9.0e15) return std::nullopt;
      return qint64(d);
    }
    default:
      return std::nullopt;
  }
}

// The page's chapters without the ones it repeats (by id).
ZQList<ZQSection> withoutRepeats(const ZQList<ZQSection>& page, QSet<qint64>& seen) {
  // The caller's set decides what counts as a repeat: an empty one removes doubles inside the
  // page, one filled with the listed ids also removes what the list already has. The first
  // occurrence stays and the order is kept. Ids 5, 7, 5 with 7 already seen give just 5. Null
  // records are dropped.
  ZQList<ZQSection> out;
  for (const auto& s : page) {
    if (!s || seen.contains(s->sId)) continue;
    seen.insert(s->sId);
    out.append(s);
  }
  return out;
}
}  // namespace

ZQBookSectionListVC::ZQBookSectionListVC(std::shared_ptr<ZQBookDetail> detail, QObject* parent)
    : ZQChapterListBaseVC({kTopBarHeight, kBannerHeight, kNewBannerHeight, kEditBarHeight}, QStringLiteral("章节"), parent),
      m_vm(std::make_shared<ZQBookSectionListVM>()) {
  m_vm->setBookDetail(std::move(detail));
}

ZQBookSectionListVC::~ZQBookSectionListVC() {
  // The observers go first, so dismissing the chooser below cannot call back into a screen that is
  // being destroyed.
  unregisterNotificationEvent();
  // The chooser lives on the window: it must not outlast the list that answers it.
  if (m_chooseAreaView) m_chooseAreaView->dismiss();
}

// Sets two values that can part later: m_enterListType is handed to the player with a chapter,
// m_sectionListType is the list on show. changeDisplayListType changes the second alone, and a tap
// that plays a chapter copies it back into the first.
void ZQBookSectionListVC::setEnterListType(qint64 type) {
  m_enterListType = type;
  m_sectionListType.set(type);
}

void ZQBookSectionListVC::setTrackingParams(const QVariant& params) { pageTrackingState(this).trackingParams = params; }

// ---- views ----

void ZQBookSectionListVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerDetailArt();
  view()->setBackgroundColor(style::kWhite);
  registerNotificatoinEvent();
  createSubviews();
  createAdView();
  // The playing chapter is highlighted wherever it is in the list: one reload a change.
  QPointer<ZQBookSectionListVC> self(this);
  screensPlayManager().apm_subEntityId().observe(this, [self](const qint64&, const qint64&) {
    if (self && self->m_table) self->m_table->reloadData();
  });
  // The display option may have been chosen before the view existed; it was kept in m_display and
  // is applied now.
  changeSectionlistDisplayWithOption(m_display);
}

void ZQBookSectionListVC::createSubviews() {
  const double w = view()->bounds().width();
  const double h = view()->bounds().height();

  m_topView = new ui::View(QRectF(0, 0, w, kTopBarHeight));
  m_topView->setBackgroundColor(style::kWhite);
  view()->addSubview(m_topView);
  addCountLabel(m_topView, 160, style::kTextGrey);

  // With a width of 375 the batch button covers 290 to 370 and the chapter chooser 230 to 290, so
  // the two touch without overlapping.
  m_btnBatch = addHeaderButton(m_topView, QRectF(w - 85, 0, 80, kTopBarHeight));
  m_btnBatch->setTag(kRightButtonTag);
  m_btnChange = addHeaderButton(m_topView, QRectF(w - 145, 0, 60, kTopBarHeight));
  m_btnChange->setTag(kChangeAreaTag);
  QPointer<ZQBookSectionListVC> self(this);
  for (ui::Button* b : {m_btnBatch, m_btnChange})
    b->addTarget(this, ui::TouchUpInside, [self, b](ui::Control*) {
      if (self) self->onTopButtonTouchEvent(b);
    });
  m_btnChange->setTitle(QStringLiteral("选集"));
  m_btnChange->setImage(ui::ImageStore::named(QStringLiteral("changeArea")));
  addHeaderLine(m_topView, style::kLightBorder);
  addListTable(w, h);
}

// Made on first use, and null as long as the view is not loaded.
// changeSectionlistDisplayWithOption tests isViewLoaded before it uses the result.
ZQLoadingWaitingView* ZQBookSectionListVC::sectionsLoadingView() {
  if (!m_loadingView && isViewLoaded()) {
    m_loadingView = new ZQLoadingWaitingView(view()->bounds());
    m_loadingView->setHidden(true);
    view()->addSubview(m_loadingView);
    view()->bringSubviewToFront(m_loadingView);
  }
  return m_loadingView;
}

// Like the waiting view, made on first use and null before the view is loaded. It sits 30 from the
// top at first, but the centre set next decides its final place.
ZQErrorView* ZQBookSectionListVC::errorView() {
  if (!m_errorView && isViewLoaded()) {
    const double w = view()->bounds().width();
    m_errorView = ZQErrorView::errorNoImageViewWithFrame(QRectF(0, 30, w, 170));
    m_errorView->setCenter(QPointF(w / 2, view()->center().y()));
    m_errorView->reloadButton()->setHidden(false);
    m_errorView->setHidden(true);
    QPointer<ZQBookSectionListVC> self(this);
    m_errorView->setButtonTouchEventBlock([self] {
      if (!self) return;
      self->loadSectionlistData();
      self->changeSectionlistDisplayWithOption(0);
    });
    view()->addSubview(m_errorView);
  }
  return m_errorView;
}

void ZQBookSectionListVC::viewWillLayoutSubviews() {
  ZQBaseVC::viewWillLayoutSubviews();
  const QSizeF size = view()->bounds().size();
  // Layout passes also come without a change of size. Without this test each of them would scroll
  // the user back to the playing chapter.
  if (size == m_laidOutSize) return;
  m_laidOutSize = size;
  resizeSubviewFrame();
  scrollToCurPlayingSectionWithAnimation(false);
}

void ZQBookSectionListVC::resizeSubviewFrame() {
  if (!m_table) return;
  const QRectF b = view()->bounds();
  const double bannerHeight = layoutListBanner(this, view(), kBannerHeight);
  // The table takes what the top bar and the banner leave free, so a change of the banner's height
  // has to come through here.
  m_table->setFrame(QRectF(0, kTopBarHeight, b.width(), b.height() - kTopBarHeight - bannerHeight));
  m_topView->setFrame(QRectF(0, 0, b.width(), kTopBarHeight));
}

void ZQBookSectionListVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  // From here on download events come to this screen. The states are read from the database right
  // after, because changes made before this moment may not have reached its chapters.
  ZQNewDownloadManager::sharedDownloadManager().setDelegate(this);
  refreshSectionListStatus();
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (detail) {
    m_displaySortType = quint64(detail->sort);
    if (detail->updateState == 1) {
      // Cleared before the notification goes out: an observer reading this detail finds the new
      // value, and the next appearance posts nothing.
      detail->updateState = 0;
      NotificationCenter::defaultCenter().post(QString::fromLatin1(kLocalBookUpdateStateChangeNotification), nullptr,
                                               QVariantMap{{QStringLiteral("UserInfoFirstItemKey"), detail->bId}});
    }
  }
  changeDisplayListType(m_sectionListType.get());
  m_table->reloadData();
  showAdView();
  // Made on the first appearance, not in viewDidLoad, and once only. The animation runs in the
  // father's or parent's view when there is one, otherwise in this screen's own.
  if (!m_animator) {
    m_animator = new ZQSectionPlayAnimator(this);
    ui::ViewController* father = m_father ? m_father.data() : parentViewController();
    m_animator->setAnimatorContainer(father ? father->view() : view());
  }
}

// 0 shows the waiting view, 1 the table, and 2 to 4 the error view with its text; other values are
// ignored. The option is stored even before the view is loaded, and viewDidLoad applies it then.
void ZQBookSectionListVC::changeSectionlistDisplayWithOption(qint64 option) {
  if (option < 0 || option > 4) return;
  m_display = option;
  if (!isViewLoaded()) return;
  if (option == 0) {
    sectionsLoadingView()->setHidden(false);
    view()->bringSubviewToFront(m_loadingView);
  } else if (m_loadingView) {
    m_loadingView->setHidden(true);
  }
  m_table->setHidden(option != 1);
  if (option >= 2) {
    errorView()->setErrorMessage(displayText(option));
    m_errorView->setHidden(false);
  } else if (m_errorView) {
    m_errorView->setHidden(true);
  }
}

// In the downloaded list the chapters passed in are a fallback: the ones stored on the device
// replace them unless there are none. The order matters below: the model is final before the
// paging controls, the edit flags and the count are derived from it.
void ZQBookSectionListVC::refreshSectionListWithSections(const ZQList<ZQSection>& sections) {
  QSet<qint64> seen;
  m_vm->setBookSections(withoutRepeats(sections, seen));
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (m_sectionListType.get() != 0 && detail) {
    const ZQList<ZQSection> local = ZQBookOriginalData().requestBookSectionListFromLocalWithBId(detail->bId, detail->sort);
    if (!local.isEmpty()) m_vm->setBookSections(local);
  }
  if (m_table) checkRefreshViewShouldBeDisable(m_displaySortType);
  onListReplacedWhileEditing();
  // The downloaded list counts the rows it holds; the book's detail, which set the count
  // before, may have come first.
  if (m_sectionListType.get() != 0 && m_countLabel && !(m_table && m_table->isEditing())) {
    m_countLabel->setText(QStringLiteral("共%1章节").arg(m_vm->sectionCount()));
  }
  if (const std::shared_ptr<ZQSection> wanted = m_vm->autoPlaySection()) {
    playWithSection(*wanted);
    scrollToCurPlayingSectionWithAnimation(false);
    // Cleared once used, otherwise the next refresh would start the same chapter again.
    m_vm->setAutoPlaySection(nullptr);
  }
  if (m_table) m_table->reloadData();
}

void ZQBookSectionListVC::refreshTotalSectionWithBookDetail(const std::shared_ptr<ZQBookDetail>& detail) {
  if (!detail) return;
  std::shared_ptr<ZQBookDetail> mine = m_vm->bookDetail();
  if (!mine) {
    m_vm->setBookDetail(detail);
  } else if (mine != detail) {
    // The existing object is updated in place, so whoever shares it sees the new total and order.
    // Only these two fields are taken over.
    mine->sections = detail->sections;
    mine->sort = detail->sort;
  }
  m_displaySortType = quint64(detail->sort);
  if (!m_countLabel) return;
  // The downloaded list counts its rows. The online list is paged and holds just a part, so it
  // shows the book's total instead.
  const qint64 count = m_sectionListType.get() != 0 ? m_vm->sectionCount() : detail->sections;
  m_countLabel->setText(QStringLiteral("共%1章节").arg(count));
}

void ZQBookSectionListVC::scrollToCurPlayingSectionWithAnimation(bool animated) {
  const std::shared_ptr<ZQPlayItem> item = screensPlayManager().apm_curPlayItem();
  // The type has to be tested before the id is used: programme audios share the id space of
  // chapters, so the id alone could match a wrong row.
  if (!item || item->entityType != ZQPlayerEntityBook) return;
  scrollSectionlistBySectionId(item->pId, animated);
}

// ---- loading and paging ----

void ZQBookSectionListVC::loadSectionlistData() {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return;
  ZQAudioPlayManager& manager = screensPlayManager();
  // Without anything better the load starts at the top of the list: chapter 1 ascending, the last
  // chapter descending, such as 120 for a book of 120.
  qint64 start = m_displaySortType != 0 ? detail->sections : 1;
  const std::shared_ptr<ZQPlayItem> item = manager.apm_curPlayItem();
  const bool thisBookLoaded = manager.isPlaySameAlbumId(detail->bId, ZQPlayerEntityBook);
  const std::shared_ptr<ZQSection> autoPlay = m_vm->autoPlaySection();
  // The chapter in the player wins when this book is loaded there; a chapter waiting for auto play
  // counts only otherwise. The page asked for is the one containing the chosen chapter.
  if (item && thisBookLoaded && item->entityType == ZQPlayerEntityBook) start = item->section;
  else if (autoPlay && (!item || !thisBookLoaded)) start = autoPlay->section;

  QPointer<ZQBookSectionListVC> self(this);
  m_vm->loadSectionListDataWithSection(
      start, ZQBookOriginalData::CurrentPage, m_sectionListType.get(),
      [self, start](const ZQList<ZQSection>& list) {
        if (!self) return;
        QSet<qint64> seen;
        self->m_vm->setBookSections(withoutRepeats(list, seen));
        self->checkRefreshViewShouldBeDisable(self->m_displaySortType);
        self->showWhetherMoreFollows();
        // The model is already filled in the callback itself, while everything that touches the
        // table is sent to the main thread.
        dispatchMain([self] {
          if (!self) return;
          self->onListReplacedWhileEditing();
          self->m_table->reloadData();
          self->changeSectionlistDisplayWithOption(1);
        });
        if (const std::shared_ptr<ZQSection> wanted = self->m_vm->autoPlaySection()) {
          const std::shared_ptr<ZQBookDetail> d = self->m_vm->bookDetail();
          screensPlayManager().apm_playWithEntityId(d->bId, ZQPlayerEntityBook, wanted->section, self->m_enterListType,
                                                    wanted->playTime);
          self->m_vm->setAutoPlaySection(nullptr);
        }
        // Posted after the block that reloads the table, so the row to scroll to exists by then.
        dispatchMain([self, start] {
          if (!self) return;
          self->m_table->reloadData();
          self->scrollSectionlistBySectionIndex(start, false);
        });
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        // A failure without an error object counts as code 0 with an empty message and takes the
        // last branch.
        const qint64 code = error ? error->errorCode() : 0;
        const QString message = error ? error->errorMessage() : QString();
        if (code == ZQErrorCodeNoNetwork) {
          self->errorView()->setErrorMessage(message);
          self->changeSectionlistDisplayWithOption(2);
        } else if (code == ZQErrorCodeOffShelf) {
          ZQTranslucenceView::showTipsWithTitle(message, QString());
          self->changeSectionlistDisplayWithOption(4);
        } else {
          ZQTranslucenceView::showTipsWithTitle(message, QString());
          self->changeSectionlistDisplayWithOption(2);
        }
      });
}

// Brings the paging controls in line with the list type and can be called repeatedly. The
// downloaded list has neither control. For the online list they are added once: if either exists
// nothing is added, and new ones start with the footer's proper end state.
void ZQBookSectionListVC::checkRefreshViewShouldBeDisable(quint64) {
  if (!m_table) return;
  if (m_sectionListType.get() != 0) {
    zq_removeHeader(m_table);
    zq_removeFooter(m_table);
    return;
  }
  if (header(m_table) || footer(m_table)) return;
  QPointer<ZQBookSectionListVC> self(this);
  zq_addLegendHeaderWithRefreshingBlock(m_table, [self] {
    if (self) self->headerRefreshing();
  });
  zq_addGifFooterWithRefreshingBlock(m_table, [self] {
    if (self) self->footerRefreshing();
  });
  showWhetherMoreFollows();
}

// In a book of 120 chapters an ascending list is complete when its last row is chapter 120, a
// descending one when it is chapter 1. The comparisons are ranges, so a chapter number beyond a
// total that shrank also counts as the end. An empty list gives false.
bool ZQBookSectionListVC::listReachesTheEnd() {
  const qint64 count = m_vm->sectionCount();
  const std::shared_ptr<ZQSection> last = count > 0 ? sectionAt(count - 1) : nullptr;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!last || !detail) return false;
  return m_displaySortType == 0 ? last->section >= detail->sections : last->section <= 1;
}

void ZQBookSectionListVC::showWhetherMoreFollows() {
  // A list that already holds the last chapter in its order offers no more to load.
  ZQRefreshFooter* f = m_table ? footer(m_table) : nullptr;
  if (!f) return;
  if (listReachesTheEnd()) f->endRefreshingWithNoMoreData();
  else f->resetNoMoreData();
}

void ZQBookSectionListVC::headerRefreshing() {
  const std::shared_ptr<ZQSection> first = sectionAt(0);
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!first || !detail) {
    // Each early return has to end the refresh itself, as no request follows that would do it; the
    // header would stay in its refreshing state.
    if (ZQRefreshHeader* h = header(m_table)) h->endRefreshing();
    return;
  }
  const bool top = m_displaySortType == 0 ? first->section == 1 : first->section == detail->sections;
  // The page before must exist: below page 1 there is nothing to ask for (a book that
  // lost chapters may start page 1 with a later chapter).
  const std::shared_ptr<ZQBookDetail> stored = ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(detail->bId);
  // The page number is worked out from the stored book and its sort order. When the database does
  // not have the book, a null pointer is passed with the sort order of the shown detail.
  const qint64 before = ZQBookOriginalData::caculatePageNumWithBookDetail(
      stored.get(), first->section, ZQBookOriginalData::PreviousPage, stored ? stored->sort : detail->sort);
  if (top || before < 1) {
    if (ZQRefreshHeader* h = header(m_table)) h->endRefreshing();
    return;
  }
  loadRefreshSectionDataWithIndex(first->section, ZQBookOriginalData::PreviousPage, 0);
}

void ZQBookSectionListVC::footerRefreshing() {
  const qint64 count = m_vm->sectionCount();
  const std::shared_ptr<ZQSection> last = count > 0 ? sectionAt(count - 1) : nullptr;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  ZQRefreshFooter* f = footer(m_table);
  if (!last || !detail) {
    if (f) f->endRefreshing();
    return;
  }
  // Already at the end: the refresh is finished first and the footer is then set to offer nothing
  // more, without a request.
  if (listReachesTheEnd()) {
    if (f) {
      f->endRefreshing();
      f->endRefreshingWithNoMoreData();
    }
    return;
  }
  const std::shared_ptr<ZQBookDetail> stored = ZQDBManager::shareDBManager().getOneBookInfoFromDatabaseByBookId(detail->bId);
  const qint64 after = ZQBookOriginalData::caculatePageNumWithBookDetail(
      stored.get(), last->section, ZQBookOriginalData::NextPage, stored ? stored->sort : detail->sort);
  // A page number below 1 means there is no following page, so nothing is requested.
  if (after < 1) {
    if (f) f->endRefreshing();
    return;
  }
  loadRefreshSectionDataWithIndex(last->section, ZQBookOriginalData::NextPage, 1);
}

// The ids already listed go into the set first, so chapters that also appear in the new page are
// not added twice. The whole merge runs under the list's lock.
void ZQBookSectionListVC::mergePage(const ZQList<ZQSection>& page, bool inFront) {
  m_vm->withSections([&](ZQList<ZQSection>& list) {
    QSet<qint64> seen;
    for (const auto& s : list)
      if (s) seen.insert(s->sId);
    const ZQList<ZQSection> fresh = withoutRepeats(page, seen);
    if (inFront) {
      // Prepending reverses, so the page is walked backwards: chapters 1, 2, 3 before 4, 5 are put
      // in as 3, 2, 1 and the list reads 1 to 5.
      for (auto it = fresh.crbegin(); it != fresh.crend(); ++it) list.prepend(*it);
    } else {
      list.append(fresh);
    }
  });
}

// The index is the number of the chapter at the edge of the list, not a row. A flag of 0 puts the
// page in front and any other value puts it at the end.
void ZQBookSectionListVC::loadRefreshSectionDataWithIndex(qint64 index, qint64 direction, qint64 flag) {
  const bool append = flag != 0;
  QPointer<ZQBookSectionListVC> self(this);
  m_vm->loadSectionListDataWithSection(
      index, direction, m_sectionListType.get(),
      [self, index, append](const ZQList<ZQSection>& page) {
        if (!self || !self->m_table) return;
        self->mergePage(page, !append);
        self->m_table->reloadData();
        if (ZQRefreshHeader* h = header(self->m_table)) h->endRefreshing();
        if (append) {
          if (ZQRefreshFooter* f = footer(self->m_table)) {
            // A page shorter than kPageSize is taken as the last one. The test uses the page as
            // delivered, before repeats are removed, so overlapping chapters do not end the paging
            // early.
            if (page.size() < kPageSize) f->endRefreshingWithNoMoreData();
            else f->endRefreshing();
          }
        } else {
          // New rows in front push the old ones down. Scrolling to the chapter that was first
          // before brings the user back to where the pull began.
          self->scrollSectionlistBySectionIndex(index, false);
        }
      },
      [self](const ZQErrorPtr& error) {
        if (!self || !self->m_table) return;
        const qint64 code = error ? error->errorCode() : 0;
        ZQTranslucenceView::showTipsWithTitle(error ? error->errorMessage() : QString(),
                                              code == ZQErrorCodeNoNetwork ? QStringLiteral("wifi_home") : QString());
        // The failure handler does not know which control started the load, so it ends both.
        if (ZQRefreshHeader* h = header(self->m_table)) h->endRefreshing();
        if (ZQRefreshFooter* f = footer(self->m_table)) f->endRefreshing();
      });
}

void ZQBookSectionListVC::scrollSectionlistBySectionIndex(qint64 index, bool animated) {
  if (!m_table) return;
  // The index is a chapter number here, compared with the section field; the method below compares
  // ids. Row and scroll stay under the lock so the row found is still the right one. Without a
  // match the position stays.
  m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (int i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->section == index)
        m_table->scrollToRowAtIndexPath(ui::IndexPath(0, i), ui::TableViewScrollPosition::Middle, animated);
  });
}

void ZQBookSectionListVC::scrollSectionlistBySectionId(qint64 sectionId, bool animated) {
  if (!m_table) return;
  m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (int i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->sId == sectionId)
        m_table->scrollToRowAtIndexPath(ui::IndexPath(0, i), ui::TableViewScrollPosition::Middle, animated);
  });
}

void ZQBookSectionListVC::changeDisplayListType(qint64 type) {
  // The type changes at once, while the button and the count follow on the main thread. That block
  // reads the type again when it runs, so after several quick calls the display ends up showing
  // the last one.
  m_sectionListType.set(type);
  QPointer<ZQBookSectionListVC> self(this);
  dispatchMain([self] {
    if (!self || !self->m_btnBatch) return;
    const bool downloaded = self->m_sectionListType.get() == 1;
    self->m_btnBatch->setImage(
        ui::ImageStore::named(downloaded ? QStringLiteral("trash_all_section") : QStringLiteral("download_all")));
    self->m_btnBatch->setTitle(downloaded ? QStringLiteral("批量删除") : QStringLiteral("批量下载"));
    const std::shared_ptr<ZQBookDetail> detail = self->m_vm->bookDetail();
    // The downloaded list shows its number of rows, the online list the book's total, or 0 without
    // a detail.
    const qint64 count = downloaded ? self->m_vm->sectionCount() : (detail ? detail->sections : 0);
    self->m_countLabel->setText(QStringLiteral("共%1章节").arg(count));
  });
}

// Makes one unchecked flag for each row at the moment of first use. Flags belong to rows, not
// chapters, so they have to be cleared and made again whenever the list is replaced, as
// onListReplacedWhileEditing does.
ObservableList<bool>& ZQBookSectionListVC::selectedIndexPaths() {
  if (!m_selectedIndexPaths) {
    m_selectedIndexPaths = std::make_unique<ObservableList<bool>>();
    QList<bool> flags(m_vm->sectionCount(), false);
    m_selectedIndexPaths->setItems(std::move(flags));
    // The checked count follows the replacements: a flag set counts one more, a flag
    // cleared one less.
    QPointer<ZQBookSectionListVC> self(this);
    m_selectedIndexPaths->observe(this, [self](const ListChange<bool>& change) {
      if (!self || change.kind != ChangeKind::Replacement) return;
      for (qsizetype i = 0; i < change.newElements.size() && i < change.oldElements.size(); ++i) {
        // For booleans "greater" means false became true. Checking an already checked row compares
        // equal and leaves the count alone.
        if (change.newElements.at(i) > change.oldElements.at(i)) ++self->m_selectedCount;
        else if (change.newElements.at(i) < change.oldElements.at(i)) --self->m_selectedCount;
      }
      self->updateSelectedCountDisplay();
    });
  }
  return *m_selectedIndexPaths;
}

void ZQBookSectionListVC::refreshSectionListStatus() {
  if (m_vm->sectionCount() == 0) return;
  ZQDBManager& db = ZQDBManager::shareDBManager();
  m_vm->withSections([&](const ZQList<ZQSection>& list) {
    // Every chapter has its state read again from the database, so a stale one in memory does not
    // survive the screen's return.
    for (const auto& s : list)
      if (s) s->downloadStatus = db.queryAudioDownloadStatusWithByAudioId(s->sId, ZQPlayerEntityBook);
  });
  if (m_table) m_table->reloadData();
}

// ---- table ----

int ZQBookSectionListVC::numberOfRowsInSection(ui::TableView*, int) { return int(m_vm->sectionCount()); }

ui::TableViewCell* ZQBookSectionListVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  auto* cell = table->dequeueReusableCell<ZQSectionlistCell>(QString::fromLatin1(ZQSectionlistCell::kReuseIdentifier),
                                                             path);
  // The table always gets a cell: without a reusable one of the right class a plain cell is
  // returned.
  if (!cell) return new ui::TableViewCell;
  configureRow(cell, path);
  return cell;
}

void ZQBookSectionListVC::configureRow(ZQSectionlistCell* cell, const ui::IndexPath& path) {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  // The cell shares the model's lock. It is a recursive one, which the same thread can take again
  // while it already holds it, as it does in the block below.
  cell->setRecordLock(m_vm->recursiveLock());
  cell->setDisableDownloadBtn(detail && detail->cantDown != 0);
  cell->setDownloadDelegate(this, this);
  ZQAudioPlayManager& manager = screensPlayManager();
  // The row is configured with the list locked: the chapter cannot change under it.
  m_vm->withSections([&](const ZQList<ZQSection>& list) {
    const std::shared_ptr<ZQSection> section =
        path.row >= 0 && path.row < list.size() ? list[path.row] : std::shared_ptr<ZQSection>();
    cell->bindSectionData(section);
    // A reused cell may still carry the highlight of its previous row, so it is taken off before
    // the current chapter is compared. It happens before the null test, so that an empty row loses
    // it too.
    cell->setIsHightLighted(false);
    if (!section) return;
    if (detail && manager.isPlaySameTrackIndex(section->section, detail->bId, ZQPlayerEntityBook))
      cell->setIsHightLighted(true);
    const qint64 state = section->downloadStatus;
    cell->updateDownloadDisplayProgressValue(listRowDownloadProgress(state, section->downloadProgress, section->sId));
    cell->setDownloadStatus(state);
  });
}

bool ZQBookSectionListVC::showsDownloadedList() const { return m_sectionListType.get() == 1; }

qint64 ZQBookSectionListVC::listItemCount() const { return m_vm->sectionCount(); }

void ZQBookSectionListVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  table->deselectRowAtIndexPath(path, false);
  if (table->isEditing()) return;
  const std::shared_ptr<ZQSection> section = sectionAt(path.row);
  if (!section) return;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  // Everything the decision needs is collected here and sectionTapAction decides. The chapter's
  // own fields are copied under the lock, since download events can write them from other threads;
  // the lock is free again before a sheet opens or playback starts.
  ZQSectionTapInput in;
  in.haveVIP = haveVIP();
  in.playingThis = isPlayerPlayingWithSection(*section);
  in.bookCantDown = detail ? detail->cantDown : 0;
  m_vm->withSections([&](const ZQList<ZQSection>&) {
    in.hasBuy = section->hasBuy;
    in.downloadStatus = section->downloadStatus;
    in.payType = section->payType;
    in.strategy = section->strategy;
  });
  const ZQSectionTapAction action = sectionTapAction(in);
  using Kind = ZQSectionTapAction::Kind;
  switch (action.kind) {
    case Kind::TogglePlayPause:
      screensPlayManager().apm_togglePlayPause();
      return;
    case Kind::PurchaseSheet:
      willShowPurchaseViewWithIndex(path.row);
      return;
    case Kind::BecomeVipPrompt:
      showBecomeVipTipView(path.row, action.downloadWording);
      return;
    case Kind::QuickVipSheet:
      jumpQuickVipPayVCforPayType(action.payType, action.productIndex);
      return;
    case Kind::Play:
      // Has to precede playWithSection, which passes this value to the player.
      m_enterListType = m_sectionListType.get();
      // The animation comes before the playback: it is skipped for the player's current chapter,
      // and after the start this chapter would be that.
      executeAnimationWithTableView(table, path, section->sId);
      playWithSection(*section);
      return;
    case Kind::PlayAfterNetworkCheck: {
      m_enterListType = m_sectionListType.get();
      QPointer<ZQBookSectionListVC> self(this);
      // The network question may be answered much later. Screen and table are held weakly, while
      // the chapter is shared, so it stays usable even if the list drops it meanwhile.
      QPointer<ui::TableView> weakTable(table);
      checkNetworkIsAllowOnlineListening(this, [self, weakTable, path, section](bool allowed) {
        if (!self || !allowed) return;
        self->executeAnimationWithTableView(weakTable, path, section->sId);
        self->playWithSection(*section);
      });
      return;
    }
  }
}

std::shared_ptr<ZQSection> ZQBookSectionListVC::sectionAt(qint64 row) {
  return m_vm->withSections([row](const ZQList<ZQSection>& list) {
    // A row outside the list gives null; the callers rely on that instead of testing the range
    // themselves.
    return row >= 0 && row < list.size() ? list[row] : std::shared_ptr<ZQSection>();
  });
}

// ---- play ----

bool ZQBookSectionListVC::isPlayerPlayingWithSection(const ZQSection& section) const {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return false;
  ZQAudioPlayManager& manager = screensPlayManager();
  return manager.isPlaySameTrackId(section.sId, detail->bId, ZQPlayerEntityBook) && manager.isAboutPlay();
}

void ZQBookSectionListVC::executeAnimationWithTableView(ui::TableView* table, const ui::IndexPath&, qint64 sectionId) {
  if (!table || !m_animator) return;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return;
  // The list may have changed while a question was open: find the chapter's row anew.
  const int row = m_vm->withSections([sectionId](const ZQList<ZQSection>& list) {
    for (int i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->sId == sectionId) return i;
    return -1;
  });
  if (row < 0) return;
  const std::shared_ptr<ZQPlayItem> item = screensPlayManager().apm_curPlayItem();
  // A chapter that is already the player's current item does not fly there again. Id, book and
  // type all have to match, because ids are shared with programme audios.
  if (item && item->pId == sectionId && item->albumId() == detail->bId && item->entityType == ZQPlayerEntityBook) return;
  animateRowToPlayer(table, row, m_father ? m_father.data() : parentViewController(), true);
}

void ZQBookSectionListVC::resetFirstPlayHintForTesting() { g_firstPlayHintChecked = false; }

void ZQBookSectionListVC::playWithSection(const ZQSection& section) {
  showListFirstPlayHintOnce(g_firstPlayHintChecked);
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  // Without a detail the chapter's own book id is used, so playing does not depend on the detail
  // having arrived.
  const qint64 bookId = detail ? detail->bId : section.sBookId;
  ZQAudioPlayManager& manager = screensPlayManager();
  // The chapter already in the player simply goes on; starting it anew would jump to its stored
  // play time.
  if (manager.isPlaySameTrackId(section.sId, bookId, ZQPlayerEntityBook)) {
    manager.apm_play();
    return;
  }
  manager.apm_playWithEntityId(bookId, ZQPlayerEntityBook, section.section, m_enterListType, section.playTime);
  if (m_table) m_table->reloadData();
}

// ---- prompts ----

bool ZQBookSectionListVC::haveVIP() const {
  // No active user counts as no member.
  const std::shared_ptr<ZQUser> user = ZQUserManager::shareUserManager().activeUser();
  return user && user->isVipMember();
}

// Prompts are shown on the father, else on the parent controller, and on this screen only when it
// has neither.
ui::ViewController* ZQBookSectionListVC::promptHost() {
  if (m_father) return m_father;
  if (ui::ViewController* parent = parentViewController()) return parent;
  return this;
}

void ZQBookSectionListVC::willShowPurchaseViewWithIndex(qint64 index) {
  // The index is a row. The sheet gets the chapter's number from the record, which can differ
  // widely: row 0 of a descending list is the last chapter.
  const std::shared_ptr<ZQSection> section = sectionAt(index);
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!section || !detail) return;
  auto* sheet = new ZQPurchaseViewController(detail->bId, section->section, section->name);
  sheet->showInViewController(promptHost());
}

void ZQBookSectionListVC::showBecomeVipTipView(qint64 index, bool canDwon) {
  auto* tip = new ZQBecomeVipTipVC(canDwon);
  QPointer<ZQBookSectionListVC> self(this);
  // Neither answer just closes the prompt: confirming goes on to the quick VIP payment, and
  // cancelling opens the purchase sheet for the same row.
  tip->setConformBlock([self] {
    if (self) self->jumpQuickVipPayVCforPayType(1, 3);
  });
  // The screen and the prompt are children of the same book detail screen, so the
  // prompt cannot outlive the screen while it is shown.
  tip->setCancleBlock([self, index] {
    if (self) self->willShowPurchaseViewWithIndex(index);
  });
  tip->showInViewController(promptHost());
}

void ZQBookSectionListVC::showChapterDownTipView(bool purchase, qint64 sectionIndex) {
  auto* tip = new ZQVipChapterTipVC(purchase ? 1 : 0);
  // Only the purchase form gets a confirm action, which opens the purchase sheet for the row
  // passed as sectionIndex.
  if (purchase) {
    QPointer<ZQBookSectionListVC> self(this);
    tip->setConformBlock([self, sectionIndex] {
      if (self) self->willShowPurchaseViewWithIndex(sectionIndex);
    });
  }
  tip->showInViewController(promptHost());
}

void ZQBookSectionListVC::jumpQuickVipPayVCforPayType(qint64 payType, qint64 defaultProductIndex) {
  // Pay types outside 0 to 3 open nothing.
  if (payType < 0 || payType > 3) return;
  // The overlay showing the sheet owns it until it is dismissed (also by a touch outside it).
  m_showedquickPayVC = ZQQuickVipPayVC::show(payType, defaultProductIndex);
}

ZQQuickVipPayVC* ZQBookSectionListVC::showedquickPayVC() const { return m_showedquickPayVC; }

// ---- banner ----

void ZQBookSectionListVC::showAdView() {
  const QRectF b = view()->bounds();
  zq::showAdView(this, view(), QRectF(0, b.height() - kNewBannerHeight, b.width(), kNewBannerHeight), this, this);
}

// ---- notifications ----

void ZQBookSectionListVC::registerNotificatoinEvent() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<ZQBookSectionListVC> self(this);
  center.addObserver(this, QString::fromLatin1(kPurchaseDidFinishOnePuchaseAction), nullptr,
                     [self](const Notification& n) {
                       if (self) self->onPurchaseSuccessNotification(n.userInfo);
                     });
  center.addObserver(this, QString::fromLatin1(kPurchaseDidFinishRefreshSections), nullptr, [self](const Notification&) {
    if (self) self->onDidRefreshSectionsSuccessNotification();
  });
  center.addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr, [self](const Notification&) {
    if (self) self->onAccountDidChangedNotification();
  });
  observeQueueAndBackground();
  // Turns a member function into an observer block. The QPointer is tested before the call, so a
  // notification after the screen's end does nothing.
  const auto on = [&](const char* name, void (ZQBookSectionListVC::*handler)(const Notification&)) {
    center.addObserver(this, QString::fromLatin1(name), nullptr, [self, handler](const Notification& n) {
      if (self) (self.data()->*handler)(n);
    });
  };
  on(ZQChooseAreaNotificationChangeListType, &ZQBookSectionListVC::onChooseAreaChangeListTypeNotification);
  on(ZQChooseAreaNotificationDidSelectedArea, &ZQBookSectionListVC::onChooseAreaDidSelectedAreaNotification);
  // A chooser closed without a choice shares the handler of a choice: the handler drops the
  // chooser first and then stops if no index comes with the notification.
  on(ZQChooseAreaNotificationDissmissDoNothing, &ZQBookSectionListVC::onChooseAreaDidSelectedAreaNotification);
  on(ZQChooseAreaNotificationDidSelectedSameArea, &ZQBookSectionListVC::onChooseAreaDidSelectedSameAreaNotification);
  center.addObserver(this, QString::fromLatin1(ZQDownloadManagerNotificationLeftCountIsZero), nullptr,
                     [self](const Notification&) {
                       // The handler changes rows and the overlay, so it is moved to the main
                       // thread whatever thread posted.
                       dispatchMain([self] {
                         if (self) self->onLeftCountIsZero();
                       });
                     });
}

void ZQBookSectionListVC::unregisterNotificationEvent() { NotificationCenter::defaultCenter().removeObserver(this); }

void ZQBookSectionListVC::onPurchaseSuccessNotification(const std::optional<QVariantMap>& userInfo) {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!userInfo || !detail) return;
  const std::optional<qint64> bookId = integerValue(userInfo->value(QStringLiteral("bookId")));
  const std::optional<qint64> errCode = integerValue(userInfo->value(QStringLiteral("purchaseErrCode")));
  // Just a finished purchase of this very book goes on. A missing error code counts as a failure,
  // not as 0.
  if (!bookId || *bookId != detail->bId || !errCode || *errCode != 0) return;
  const std::optional<qint64> type = integerValue(userInfo->value(QStringLiteral("purchaseType")));
  if (!type) return;
  // Type 0 covers the whole book and marks each loaded chapter as bought. Type 1 brings a list of
  // chapter numbers and marks those, compared with the section field and not with ids. Other types
  // change nothing beyond the reload.
  if (*type == 0) {
    m_vm->withSections([](const ZQList<ZQSection>& list) {
      for (const auto& s : list)
        if (s) s->hasBuy = 1;
    });
  } else if (*type == 1) {
    const QVariant raw = userInfo->value(QStringLiteral("sectionIndexs"));
    if (raw.typeId() != QMetaType::QVariantList && raw.typeId() != QMetaType::QStringList) return;
    QSet<qint64> bought;
    for (const QVariant& v : raw.toList())
      if (const std::optional<qint64> index = integerValue(v)) bought.insert(*index);
    m_vm->withSections([&](const ZQList<ZQSection>& list) {
      for (const auto& s : list)
        if (s && bought.contains(s->section)) s->hasBuy = 1;
    });
  }
  if (m_table) m_table->reloadData();
}

void ZQBookSectionListVC::onDidRefreshSectionsSuccessNotification() {
  loadSectionlistData();
  changeSectionlistDisplayWithOption(0);
}

void ZQBookSectionListVC::onAccountDidChangedNotification() {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  // A free book does not depend on who is logged in, so its list stays.
  if (!detail || detail->payType == ZQPayTypeFree) return;
  changeSectionlistDisplayWithOption(0);
  // Done before the load, which could otherwise be answered with chapters stored under the
  // previous account.
  ZQDBManager::shareDBManager().invalidBookSectionsByBookId(detail->bId);
  loadSectionlistData();
}

// ---- helpers of downloads ----

namespace {
constexpr int kOnlineList = 0;
const QString kCantDownTip = QStringLiteral("该书籍应版权方要求暂不提供下载");
const QString kBatchTitle = QStringLiteral("批量下载");

std::shared_ptr<ZQSection> rowSection(ui::TableViewCell* cell) {
  // The fallback cell of cellForRowAtIndexPath is no chapter cell and gives null, as does a row
  // without a chapter.
  auto* row = qobject_cast<ZQSectionlistCell*>(cell);
  return row ? std::dynamic_pointer_cast<ZQSection>(row->data()) : nullptr;
}

// Shows a range dialog with the input focus in its end field.
void showFocused(ZQBatchDownloadView* dialog) {
  dialog->show();
  dialog->sectionToTextField()->becomeFirstResponder();
}

// The range (1-based) that holds chapter `index` of a book of `total` chapters.
qint64 rangeOfSection(qint64 index, qint64 total, bool descending) {
  // Descending ranges count from the end: of 120 chapters, 120 to 71 are range 1, as (120 − 71) /
  // 50 + 1 is 1, and chapter 70 begins range 2.
  return descending ? saturatedSub(total, index) / 50 + 1 : pagesFor(index, 50);
}
}  // namespace

ZQBBookDetailVC* ZQBookSectionListVC::bookDetailVC() const {
  // Null when the screen sits in some other controller, so callers test the result.
  ui::ViewController* father = m_father ? m_father.data() : parentViewController();
  return qobject_cast<ZQBBookDetailVC*>(father);
}

void ZQBookSectionListVC::checkFatherDownloadEntry(bool knownDownloading) {
  // The father reads the database when it runs: one pending check of each kind is enough.
  if (m_fatherCheckPending[knownDownloading ? 1 : 0].exchange(true)) return;
  QPointer<ZQBookSectionListVC> self(this);
  dispatchMain([self, knownDownloading] {
    if (!self) return;
    // Cleared before the father reads, so an event during the check queues another one and is not
    // lost.
    self->m_fatherCheckPending[knownDownloading ? 1 : 0] = false;
    if (ZQBBookDetailVC* father = self->bookDetailVC()) father->checkDownloadingEnterBarItemStatus(knownDownloading);
  });
}

int ZQBookSectionListVC::rowOfSectionId(qint64 sectionId) {
  return m_vm->withSections([sectionId](const ZQList<ZQSection>& list) {
    for (int i = 0; i < list.size(); ++i)
      if (list[i] && list[i]->sId == sectionId) return i;
    return -1;
  });
}

bool ZQBookSectionListVC::setSectionState(qint64 sectionId, std::optional<qint64> status,
                                          std::optional<double> progress) {
  // An absent status or progress leaves that field alone. The result tells whether the chapter is
  // in the loaded list; callers use it to skip the redraw, or the whole operation, for a chapter
  // that is not.
  return m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (const auto& s : list) {
      if (!s || s->sId != sectionId) continue;
      if (status) s->downloadStatus = *status;
      if (progress) s->downloadProgress = *progress;
      return true;
    }
    return false;
  });
}

void ZQBookSectionListVC::reloadRowOfSection(qint64 sectionId, ui::TableViewRowAnimation animation) {
  if (m_table) reloadListRow(rowOfSectionId(sectionId), animation);
}

void ZQBookSectionListVC::postReloadOfSection(qint64 sectionId) {
  {
    std::lock_guard<std::mutex> guard(m_reloadMutex);
    // Progress events can come far faster than rows are drawn. While one redraw of a chapter is
    // waiting, further ones are dropped; the waiting one reads the newest state when it runs.
    if (m_pendingReloads.contains(sectionId)) return;
    m_pendingReloads.insert(sectionId);
  }
  QPointer<ZQBookSectionListVC> self(this);
  dispatchMain([self, sectionId] {
    if (!self) return;
    {
      std::lock_guard<std::mutex> guard(self->m_reloadMutex);
      // Taken out before the row is drawn: a change arriving during the drawing then posts a
      // redraw of its own.
      self->m_pendingReloads.remove(sectionId);
    }
    self->refreshRowOfSection(sectionId);
  });
}

void ZQBookSectionListVC::refreshRowOfSection(qint64 sectionId) {
  if (!m_table) return;
  // Edit mode draws check marks over the download icons: the table's reload sets them.
  if (!m_table->isEditing()) {
    const int row = rowOfSectionId(sectionId);
    const ui::IndexPath path(0, row);
    // A cell the table has for the row is filled again in place, without a table reload. If there
    // is none, or in edit mode, the row goes through the table below.
    if (auto* cell = row >= 0 ? qobject_cast<ZQSectionlistCell*>(m_table->cellForRowAtIndexPath(path)) : nullptr) {
      configureRow(cell, path);
      return;
    }
  }
  reloadRowOfSection(sectionId);
}

// ---- download manager events (any thread) ----

void ZQBookSectionListVC::refreshRowAfterEvent(qint64 sectionId, qint64 status, std::optional<double> progress) {
  // The redraw is posted only for a chapter of this list, but the father is told in any case,
  // since its entry depends on the database and not on the rows.
  if (setSectionState(sectionId, status, progress)) postReloadOfSection(sectionId);
  checkFatherDownloadEntry(false);
}

void ZQBookSectionListVC::changeSectionToStartDownload(qint64 id) { refreshRowAfterEvent(id, 2, std::nullopt); }

// The progress is set to full along with the state, so the row does not keep the last fraction
// reported.
void ZQBookSectionListVC::changeSectionToFinishStatus(qint64 id) { refreshRowAfterEvent(id, ZQDownloadStateFinished, 1.0); }

// The row needs nothing here: pauseDownloadTask has already written its state before it told the
// manager.
void ZQBookSectionListVC::changeSectionToPauseDownload(qint64) { checkFatherDownloadEntry(false); }

void ZQBookSectionListVC::downloadTaskWithId(qint64 id, const std::shared_ptr<const ZQError>& error) {
  const QString message = error ? error->errorMessage() : QString();
  // The message is copied and the tip shown on the main thread, as the event may come from another
  // one. The row then gets state 3, the same one a pause writes.
  dispatchMain([message] { ZQTranslucenceView::showTipsWithTitle(message); });
  refreshRowAfterEvent(id, 3, std::nullopt);
}

void ZQBookSectionListVC::downloadTaskProgressValueDidChanged(qint64 id, double progress, qint64 entityType) {
  // Programme audios share the id space of chapters: only chapters are this list's.
  if (entityType != ZQPlayerEntityBook) return;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return;
  qint64 entityId = 0;
  {
    std::lock_guard<std::mutex> guard(m_entityMutex);
    // Events for one audio come in long runs, so the book id of the last audio is remembered and
    // the database asked only when the audio changes. A negative result is not kept as an answer:
    // the next event asks again. The mutex keeps the pair together across threads.
    if (id != m_lastProgressAudioId || m_lastProgressEntityId < 0) {
      m_lastProgressAudioId = id;
      m_lastProgressEntityId = ZQDBManager::shareDBManager().queryEntityIdWithByAudioId(id, entityType);
    }
    entityId = m_lastProgressEntityId;
  }
  // Only audio of this book may tell the father that a download is known to run.
  if (entityId == detail->bId) checkFatherDownloadEntry(true);
  if (setSectionState(id, 2, progress)) postReloadOfSection(id);
}

// ---- row operations (main thread) ----

void ZQBookSectionListVC::addDownloadTaskToDownloadManager(ui::TableViewCell* cell, const ui::IndexPath&) {
  const std::shared_ptr<ZQSection> c = rowSection(cell);
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!c || !detail) return;
  // The cell's path may be out of date, so the row is looked up by id; the prompts below take this
  // row.
  const int r = rowOfSectionId(c->sId);
  if (r < 0) return;
  qint64 hasBuy = 0, status = 0, payType = 0, strategy = 0;
  m_vm->withSections([&](const ZQList<ZQSection>&) {
    hasBuy = c->hasBuy;
    status = c->downloadStatus;
    payType = c->payType;
    strategy = c->strategy;
  });
  const bool member = haveVIP();
  const bool restricted = strategy == 4 || strategy == 8;
  // Payment matters only for a chapter neither bought nor finished. For a paid one, strategy 0
  // leads to the purchase sheet, 1 does so for non-members and gives members a tip first, 2 sends
  // non-members to the VIP prompt. Other strategies leave the switch and meet the next test.
  if (hasBuy == 0 && status != ZQDownloadStateFinished) {
    if (payType != ZQPayTypeFree) {
      switch (strategy) {
        case 0:
          willShowPurchaseViewWithIndex(r);
          return;
        case 1:
          if (member) showChapterDownTipView(true, r);
          else willShowPurchaseViewWithIndex(r);
          return;
        case 2:
          if (!member) showBecomeVipTipView(r, detail->cantDown == 0);
          else if (detail->cantDown == 0) showChapterDownTipView(true, r);
          else ZQTranslucenceView::showTipsWithTitle(kCantDownTip);
          return;
        default:
          break;
      }
    }
    // Strategies 4 and 8 stop here even for a free chapter. Members get the tip without a
    // purchase, others the quick payment sheet.
    if (restricted) {
      if (member) showChapterDownTipView(false, r);
      else jumpQuickVipPayVCforPayType(2, 2);
      return;
    }
  }
  if (!checkDownloadLeftCount(this)) {
    // The quota is used up. The reload draws the rows from their records again, so the tapped one
    // does not look queued.
    m_table->reloadData();
    return;
  }
  QPointer<ZQBookSectionListVC> self(this);
  QPointer<ZQSectionlistCell> row(qobject_cast<ZQSectionlistCell*>(cell));
  checkNetworkIsAllowDownload(this, [self, row, c](bool allowed) {
    if (!self) return;
    if (!allowed) {
      if (row) row->setDownloadStatus(0);
      // Refused downloads are undone in the tapped cell, if it still exists, and the table is
      // drawn again from the records, which have not been changed yet.
      self->m_table->reloadData();
      return;
    }
    self->queueOneSection(c);
  });
}

void ZQBookSectionListVC::queueOneSection(const std::shared_ptr<ZQSection>& section) {
  const qint64 sId = section->sId;
  m_vm->withSections([&](const ZQList<ZQSection>&) {
    // Two writes on purpose: the chapter was captured before the network question, and the list
    // may by now hold another record with the same id, which the call below reaches.
    section->downloadStatus = ZQDownloadStateWaiting;
    section->downloadProgress = 0;
  });
  setSectionState(sId, 1, 0.0);
  reloadRowOfSection(sId);
  // The manager queues only a free or bought chapter whose strategy is below 4; the row
  // stays waiting only for a chapter it reports queued.
  m_pendingAdds.insert(sId);
  QPointer<ZQBookSectionListVC> self(this);
  ZQNewDownloadManager::sharedDownloadManager().addNewOneDownloadMissionWithBook(
      m_vm->bookDetail(), section, [self, sId](const std::optional<ZQList<ZQBaseModel>>& queued) {
        const bool ok = queued && !queued->isEmpty();
        dispatchMain([self, sId, ok] {
          // Removing the id also tells who comes first: if onLeftCountIsZero has already taken it,
          // the row is restored and this answer is ignored.
          if (!self || !self->m_pendingAdds.remove(sId)) return;
          if (!ok) self->restoreStoredState(sId);
        });
      });
  checkFatherDownloadEntry(false);
}

bool ZQBookSectionListVC::hasPendingSingleAdd() const { return !m_pendingAdds.isEmpty(); }

void ZQBookSectionListVC::restoreStoredState(qint64 sectionId) {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  ZQDBManager& db = ZQDBManager::shareDBManager();
  const qint64 status = db.queryAudioDownloadStatusWithByAudioId(sectionId, ZQPlayerEntityBook);
  const std::shared_ptr<ZQDownloadItem> item = detail ? db.queryDownloadItemWithEntityId(detail->bId, sectionId) : nullptr;
  // The database decides what the row shows. A negative status becomes 0, and without a stored
  // download item the progress is 0.
  setSectionState(sectionId, std::max<qint64>(0, status), item ? item->downloadProgress : 0.0);
  reloadRowOfSection(sectionId);
}

void ZQBookSectionListVC::onLeftCountIsZero() {
  // The manager refused without calling back: what waited for its answer is refused.
  const QSet<qint64> pending = std::exchange(m_pendingAdds, {});
  for (qint64 sId : pending) restoreStoredState(sId);
  // A running batch loses its overlay too, and the cleared flag makes its final step return early.
  if (m_addingBatch) {
    endBatchOverlay();
    checkDownloadLeftCount(this);
  }
}

void ZQBookSectionListVC::pauseDownloadTask(ui::TableViewCell* cell, const ui::IndexPath&) {
  const std::shared_ptr<ZQSection> tapped = rowSection(cell);
  if (!tapped) return;
  const qint64 id = tapped->sId;
  // The state is written first and also decides: if the chapter has left the list, the manager is
  // not told to pause it.
  if (!setSectionState(id, 3, std::nullopt)) return;
  ZQNewDownloadManager::sharedDownloadManager().pauseOneDownloadMissionBySectionId(id);
  reloadRowOfSection(id);
}

void ZQBookSectionListVC::continueDownloadTask(ui::TableViewCell* cell, const ui::IndexPath&) {
  const std::shared_ptr<ZQSection> tapped = rowSection(cell);
  if (!tapped) return;
  const qint64 id = tapped->sId;
  QPointer<ZQBookSectionListVC> self(this);
  checkNetworkIsAllowDownload(this, [self, id](bool allowed) {
    if (!self || !allowed) return;
    const std::shared_ptr<ZQBookDetail> detail = self->m_vm->bookDetail();
    if (!detail) return;
    // The list may have changed while the question was open: the chapter is looked up by
    // id, and nothing happens when it is gone.
    const std::shared_ptr<ZQDownloadItem> item = ZQDBManager::shareDBManager().queryDownloadItemWithEntityId(detail->bId, id);
    // The progress comes from the stored item, so a resumed row goes on from there and not from
    // zero.
    if (!self->setSectionState(id, 1, item ? item->downloadProgress : 0.0)) return;
    ZQNewDownloadManager::sharedDownloadManager().continueOneDownloadMission(id);
    self->reloadRowOfSection(id);
  });
}

void ZQBookSectionListVC::closeAfterLastDownloadedSection() {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  // The detail is wrapped as a pointer to its base class. A QVariant keeps the exact type it was
  // made from, so receivers have to ask for that one.
  sendNotificationWithName(QString::fromLatin1(ZQDownloadManagerNotificationDeleteAllDownloadedSection),
                           QVariant::fromValue(std::static_pointer_cast<ZQBaseModel>(detail)));
  ui::ViewController* father = m_father ? m_father.data() : parentViewController();
  if (ui::NavigationController* nav = father ? father->navigationController() : nullptr) nav->popViewController(true);
}

void ZQBookSectionListVC::deleteDownloadFromFileSystem(ui::TableViewCell* cell, const ui::IndexPath&) {
  const std::shared_ptr<ZQSection> c = rowSection(cell);
  if (!c) return;
  QPointer<ZQBookSectionListVC> self(this);
  confirmDeleteDownload(
      QStringLiteral("章节"),
      [self, c] {
        const std::shared_ptr<ZQBookDetail> detail = self ? self->m_vm->bookDetail() : nullptr;
        return detail && screensPlayManager().isPlaySameTrackId(c->sId, detail->bId, ZQPlayerEntityBook);
      },
      [self, c] {
              const std::shared_ptr<ZQBookDetail> detail = self->m_vm->bookDetail();
              if (!detail) return;
              self->m_vm->withSections([&](const ZQList<ZQSection>&) {
                // The captured record and the one now in the list can be different objects, so
                // both are reset: this one directly, the other by id in the next call.
                c->downloadStatus = ZQDownloadStateNone;
                c->downloadProgress = 0;
              });
              self->setSectionState(c->sId, 0, 0.0);
              screensPlayManager().deleteIndexIfNeed(c->section, detail);
              const qint64 sId = c->sId;
              deleteOneCompleteDownloadMissionFromFileSystemWithSection(*c, [self, sId] {
                dispatchMain([self, sId] {
                  if (!self) return;
                  // Online the row stays and just loses its download state. The downloaded list
                  // still holds the deleted chapter at this point, so a count of 1 means it was
                  // the last and the page closes; otherwise the list is loaded again.
                  if (self->m_sectionListType.get() == kOnlineList) {
                    self->reloadRowOfSection(sId, ui::TableViewRowAnimation::Automatic);
                  } else if (self->m_vm->sectionCount() == 1) {
                    self->closeAfterLastDownloadedSection();
                  } else {
                    self->loadSectionlistData();
                  }
                });
              });
      });
}

// ---- top bar and range chooser ----

void ZQBookSectionListVC::onTopButtonTouchEvent(ui::Button* button) {
  if (!button) return;
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (button->tag() == kChangeAreaTag) {
    // The button switches: a visible chooser is dismissed, and a new one is made only when none is
    // held. One that is held but not visible is left alone, so a second is not laid over it.
    if (m_chooseAreaView && m_chooseAreaView->visible()) {
      m_chooseAreaView->dismiss();
      m_chooseAreaView = nullptr;
    } else if (!m_chooseAreaView) {
      ui::Window* window = ui::Window::keyWindow();
      if (!window) return;
      auto* chooser = new ZQChooseArea(QRectF(QPointF(0, 0), Device::profile().screenSize()),
                                       detail ? detail->sections : 0, kPageSize, m_sectionListType.get(), this, this,
                                       qint64(m_displaySortType));
      m_chooseAreaView = chooser;
      chooser->setAlpha(0);
      window->addSubview(chooser);
      chooser->show();
    }
    return;
  }
  if (button->tag() != kRightButtonTag) return;
  // The right button depends on the list: online it opens the batch download, unless the book may
  // not be downloaded, and in the downloaded list it starts edit mode, once.
  if (m_sectionListType.get() == kOnlineList) {
    if (detail && detail->cantDown != 0) ZQTranslucenceView::showTipsWithTitle(kCantDownTip);
    else onBatchDownloadButtonClicked(button);
    return;
  }
  if (!m_table->isEditing()) enterEditMode();
}

bool ZQBookSectionListVC::enableBtnChangeType() {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return false;
  const qint64 type = m_sectionListType.get();
  // Switching is offered only when the other list would show something else. Online that needs at
  // least one downloaded chapter. From the downloaded list it is refused while the father's
  // no-data view shows, or when the rows already equal the total, such as 120 of 120.
  if (type == kOnlineList)
    return !ZQDBManager::shareDBManager()
                .queryAllDownloadedAudioByEntityId(detail->bId, ZQPlayerEntityBook, qint64(m_displaySortType))
                .isEmpty();
  if (type == 1) {
    ZQBBookDetailVC* father = bookDetailVC();
    if (father && !father->noDataView()->isHidden()) return false;
    return m_vm->sectionCount() != detail->sections;
  }
  return true;
}

qint64 ZQBookSectionListVC::getSelectedAreaIndex() {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail || !m_table) return 1;
  const QList<ui::IndexPath> visible = m_table->indexPathsForVisibleRows();
  const bool descending = m_displaySortType == 1;
  const bool online = m_sectionListType.get() == kOnlineList;
  return m_vm->withSections([&](const ZQList<ZQSection>& list) -> qint64 {
    if (list.isEmpty() || visible.isEmpty()) return 1;
    int first = visible.first().row;
    // The lowest row is searched for, so the order of the visible paths does not matter.
    for (const ui::IndexPath& p : visible) first = std::min(first, p.row);
    // Online the middle of the screen decides: with rows 40 to 49 visible, 40 + 9 / 2 gives row
    // 44. The downloaded list uses the top visible row.
    if (online) first += int((visible.size() - 1) / 2);
    if (first < 0 || first >= list.size() || !list[first]) return 1;
    return rangeOfSection(list[first]->section, detail->sections, descending);
  });
}

QList<bool> ZQBookSectionListVC::disableArrayWithAreaCount(qint64 areaCount, qint64) {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (areaCount <= 0 || !detail) return {};
  QList<bool> flags(std::min(areaCount, ZQChooseArea::kMaxAreas), false);
  // Online no range is flagged. In the downloaded list a flag turns true when one of its chapters
  // lies in the range: descending, with 120 chapters in all, chapter 70 sets the second flag.
  if (m_sectionListType.get() == kOnlineList) return flags;
  const bool descending = m_displaySortType == 1;
  m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (const auto& s : list) {
      if (!s) continue;
      const qint64 range = rangeOfSection(s->section, detail->sections, descending);
      // The flags are capped at kMaxAreas, so a chapter of a later range has no flag to set.
      if (range >= 1 && range <= flags.size()) flags[range - 1] = true;
    }
  });
  return flags;
}

// Only this screen's own chooser is answered: another list, also one further down the
// stack, must not switch, jump or reload on a choice made in a chooser it did not open.
// The chooser that posted is dismissed and dropped.
bool ZQBookSectionListVC::takeOwnChooser(const Notification& n) {
  if (!m_chooseAreaView || n.object != m_chooseAreaView.data()) return false;
  m_chooseAreaView->dismiss();
  m_chooseAreaView = nullptr;
  return true;
}

void ZQBookSectionListVC::onChooseAreaChangeListTypeNotification(const Notification& n) {
  if (!takeOwnChooser(n)) return;
  // The new type has to be in place before the paging controls are adjusted and the load starts,
  // as both read it. The old rows are cleared so that chapters of the other list do not remain if
  // the load fails.
  changeDisplayListType(m_sectionListType.get() == 1 ? 0 : 1);
  checkRefreshViewShouldBeDisable(m_displaySortType);
  m_vm->withSections([](ZQList<ZQSection>& list) { list.clear(); });
  loadSectionlistData();
}

void ZQBookSectionListVC::onChooseAreaDidSelectedAreaNotification(const Notification& n) {
  if (!takeOwnChooser(n)) return;
  if (!n.userInfo) return;
  const std::optional<qint64> index = integerValue(n.userInfo->value(QStringLiteral("index")));
  const std::optional<qint64> size = integerValue(n.userInfo->value(QStringLiteral("size")));
  const std::optional<qint64> order = integerValue(n.userInfo->value(QStringLiteral("order")));
  const QVariant enableValue = n.userInfo->value(QStringLiteral("enable"));
  if (!index || !size || !order) return;
  // A notification without a boolean here counts as enabled.
  const bool enable = enableValue.typeId() == QMetaType::Bool ? enableValue.toBool() : true;
  const qint64 type = m_sectionListType.get();
  if (!enable && type != kOnlineList) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("这个区间没有下载章节"), QString());
    return;
  }
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return;
  qint64 offset = 0;
  // The numbers come from a notification, so the arithmetic is checked and an overflow ends the
  // jump. The offset is the number of chapters before the chosen range: index 2 with size 50 gives
  // 50.
  if (__builtin_mul_overflow(*index - 1, *size, &offset)) return;
  qint64 target = 0;
  // The first chapter of the range: for offset 50 in a book of 120 this is 70 when the order is 1,
  // and 51 otherwise.
  if (*order == 1 ? __builtin_sub_overflow(detail->sections, offset, &target)
                  : __builtin_add_overflow(offset, qint64(1), &target))
    return;
  const bool descending = m_displaySortType == 1;
  const int row = m_vm->withSections([&](const ZQList<ZQSection>& list) {
    for (int i = 0; i < list.size(); ++i) {
      if (!list[i]) continue;
      const qint64 e = list[i]->section;
      // The online list needs the exact chapter. The downloaded list has gaps, so the first row at
      // or past the target is taken: with chapters 10 and 60 and target 51, ascending, the row of
      // 60.
      if (type == kOnlineList ? e == target : (descending ? e <= target : e >= target)) return i;
    }
    return -1;
  });
  if (row >= 0) {
    m_table->scrollToRowAtIndexPath(ui::IndexPath(0, row), ui::TableViewScrollPosition::Top, false);
    return;
  }
  // A chapter missing from the online list is merely not loaded yet, so its page replaces the list
  // below. The downloaded list has nothing more to fetch.
  if (type != kOnlineList) return;
  changeSectionlistDisplayWithOption(0);
  QPointer<ZQBookSectionListVC> self(this);
  m_vm->loadSectionListDataWithSection(
      target, ZQBookOriginalData::CurrentPage, type,
      [self](const ZQList<ZQSection>& sections) {
        if (!self) return;
        self->m_vm->setBookSections(sections);
        dispatchMain([self] {
          if (!self) return;
          self->onListReplacedWhileEditing();
          self->m_table->reloadData();
          // An empty page has no row 0 to scroll to.
          if (self->m_table->numberOfRowsInSection(0) > 0)
            self->m_table->scrollToRowAtIndexPath(ui::IndexPath(0, 0), ui::TableViewScrollPosition::Top, true);
          self->changeSectionlistDisplayWithOption(1);
        });
      },
      [self](const ZQErrorPtr&) {
        if (self) self->changeSectionlistDisplayWithOption(2);
      });
}

void ZQBookSectionListVC::onChooseAreaDidSelectedSameAreaNotification(const Notification& n) {
  if (!takeOwnChooser(n)) return;
  if (m_table->numberOfRowsInSection(0) > 0)
    m_table->scrollToRowAtIndexPath(ui::IndexPath(0, 0), ui::TableViewScrollPosition::Top, true);
}

void ZQBookSectionListVC::onDidEnterBackground() {
  if (!m_chooseAreaView) return;
  m_chooseAreaView->dismiss();
  m_chooseAreaView = nullptr;
}

// ---- edit mode ----

void ZQBookSectionListVC::onListReplacedWhileEditing() {
  // Flags of a list that is no longer shown would delete chapters the user never checked.
  if (!m_table || !m_table->isEditing()) return;
  clearSelectedIndexPaths();
  // The observer counts replacements, and a fresh flag list is none, so the count has to be set to
  // zero by hand.
  m_selectedCount = 0;
  selectedIndexPaths();
  updateSelectedCountDisplay();
}

// The flags are made anew before editing starts, so they match the rows the reload draws and a
// check from an earlier round does not carry over.
void ZQBookSectionListVC::enterEditMode() {
  setHeaderButtonsHidden(true);
  showBatchDeleteSureOrCancelView();
  clearSelectedIndexPaths();
  m_selectedCount = 0;
  selectedIndexPaths();
  updateSelectedCountDisplay();
  m_table->setEditing(true);
  m_table->reloadData();
}

void ZQBookSectionListVC::leaveEditMode() {
  showBatchDeleteSureOrCancelView();
  m_table->setEditing(false);
  m_table->reloadData();
  // While editing the label served for the number of checked rows; here it goes back to the number
  // of chapters.
  m_countLabel->setText(QStringLiteral("共%1章节").arg(m_vm->sectionCount()));
  m_selectedCount = 0;
}

void ZQBookSectionListVC::onBatchDeleteCancelButtonEvent() {
  setHeaderButtonsHidden(false);
  leaveEditMode();
}

void ZQBookSectionListVC::onBatchDeleteSureButtonEvent() {
  QPointer<ZQBookSectionListVC> self(this);
  // The block runs after the deletion, or at once when nothing was checked. It is not run when the
  // list becomes empty, since the page is closed then.
  onBatchDeleteSection([self] {
    if (!self) return;
    self->clearSelectedIndexPaths();
    self->leaveEditMode();
  });
}

void ZQBookSectionListVC::sectionCellCheckStateDidChanged(ui::TableViewCell* cell, const ui::IndexPath& path,
                                                           bool checked) {
  const std::shared_ptr<ZQSection> c = rowSection(cell);
  // The chapter's present row counts, not the path the cell was made for; the path is used only
  // for a cell without a chapter. A row outside the flags is ignored. The replacement triggers the
  // observer that keeps the count.
  const int row = c ? rowOfSectionId(c->sId) : path.row;
  ObservableList<bool>& flags = selectedIndexPaths();
  if (row < 0 || row >= flags.size()) return;
  flags.replace(row, checked);
}

// ---- batch delete ----

void ZQBookSectionListVC::onBatchDeleteSection(std::function<void()> finish) {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  ObservableList<bool>& flags = selectedIndexPaths();
  // The chapters checked now, first row first; a row without a flag is unchecked.
  ZQList<ZQSection> chosen = m_vm->withSections([&](const ZQList<ZQSection>& list) {
    ZQList<ZQSection> out;
    for (int i = 0; i < list.size() && i < flags.size(); ++i)
      if (flags.at(i) && list[i]) out.append(list[i]);
    return out;
  });
  // Nothing is checked or there is no book: edit mode ends without a question.
  if (chosen.isEmpty() || !detail) {
    setHeaderButtonsHidden(false);
    if (finish) finish();
    return;
  }
  QPointer<ZQBookSectionListVC> self(this);
  confirmDeleteChecked(
      QStringLiteral("章节"),
      [chosen, detail] {
        ZQAudioPlayManager& player = screensPlayManager();
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
          if (player.isPlaySameTrackIndex((*it)->section, detail->bId, ZQPlayerEntityBook)) return true;
        return false;
      },
      [self, chosen, detail, finish] {
        ZQAudioPlayManager& player = screensPlayManager();
        for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) {
          const std::shared_ptr<ZQSection>& s = *it;
          player.deleteIndexIfNeed(s->section, detail);
          deleteOneCompleteDownloadMissionFromFileSystemWithSection(*s, nullptr);
          // The lock is taken anew for each chapter and not held while files are deleted. The
          // record is removed as the same shared object, so the list shrinks step by step and the
          // count below is the true rest.
          self->m_vm->withSections([&](ZQList<ZQSection>& list) { list.removeOne(s); });
        }
        self->m_table->reloadData();
        if (self->m_vm->sectionCount() == 0) {
          self->closeAfterLastDownloadedSection();
          return;
        }
        if (finish) finish();
      });
}

// ---- pause and resume of the whole queue ----

void ZQBookSectionListVC::markAllTasks(qint64 status) {
  const ZQList<ZQDownloadItem> tasks = ZQDownloader::sharedDownloadManager().taskArray();
  for (const auto& task : tasks) {
    // Other kinds are skipped because programme audios share ids with chapters. A task for a
    // chapter outside the list finds no record. One reload at the end replaces one per row.
    if (!task || task->entityType != ZQPlayerEntityBook) continue;
    setSectionState(task->dId, status, task->downloadProgress);
  }
  QPointer<ZQBookSectionListVC> self(this);
  dispatchMain([self] {
    if (self && self->m_table) self->m_table->reloadData();
  });
}

// ---- batch download ----

void ZQBookSectionListVC::onBatchDownloadButtonClicked(ui::Button*) {
  if (checkDownloadLeftCount(this)) getReadyForBatchDownload();
}

qint64 ZQBookSectionListVC::getDefaultToSectionWithFromeSection(qint64 from) const {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  const qint64 sections = detail ? detail->sections : 0;
  if (from == sections) return sections;
  // A range of 50 counting both ends. For 120 chapters, 1 gives 50 and 71 gives 120, while 72 is
  // past 71 and also gives 120. Comparing with sections − 49 avoids a sum that could run past the
  // end.
  return from > sections - 49 ? sections : from + 49;
}

// Makes and remembers the dialog without showing it, so that a caller can still change its end
// field.
ZQBatchDownloadView* ZQBookSectionListVC::openRangeDialog(qint64 from, qint64 to, int editState, const QString& title,
                                                          std::function<void(qint64, qint64)> confirm) {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  auto* dialog = new ZQBatchDownloadView(QRectF(QPointF(0, 0), Device::profile().screenSize()), from, to, editState,
                                         title, std::move(confirm));
  dialog->setCurBookSections(detail ? detail->sections : 0);
  m_batchDownloadView = dialog;
  return dialog;
}

void ZQBookSectionListVC::getReadyForBatchDownload() {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  if (!detail) return;
  ZQDBManager& db = ZQDBManager::shareDBManager();
  const qint64 sections = detail->sections;
  const qint64 last = db.queryDownloadLastAudioIndexWithEntityId(detail->bId, ZQPlayerEntityBook);
  // Goes on after the last downloaded chapter: with 70 of 120 it offers 71 to 120. If that was the
  // last chapter of the book, the range starts there, because one more would not exist.
  const qint64 start = last == sections ? sections : last + 1;
  const qint64 end = getDefaultToSectionWithFromeSection(start);
  int editState = ZQBatchDownloadView::EditFirst | ZQBatchDownloadView::EditLast | ZQBatchDownloadView::DownloadEnabled;
  QString title = QStringLiteral("下载");
  // With as many downloaded chapters as the book has, the dialog opens with neither editing nor
  // the download enabled, and its title says so.
  if (db.queryAllDownloadedAudioByEntityId(detail->bId, ZQPlayerEntityBook, 0).size() == sections) {
    editState = 0;
    title = QStringLiteral("书籍章节已全部下载");
  }
  QPointer<ZQBookSectionListVC> self(this);
  openRangeDialog(start, end, editState, title, [self](qint64 from, qint64 to) {
    if (self) self->validThenQueue(from, to, 0, true);
  })->show();
}

ZQBatchDownloadView* ZQBookSectionListVC::showBatchViewWithFromSection(qint64 from, qint64 to, qint64 subSection) {
  QPointer<ZQBookSectionListVC> self(this);
  ZQBatchDownloadView* dialog =
      openRangeDialog(from, to, 7, QStringLiteral("下载"), [self, subSection](qint64 first, qint64 last) {
        if (self) self->validThenQueue(first, last, subSection, false);
      });
  dialog->sectionToTextField()->becomeFirstResponder();
  return dialog;
}

bool ZQBookSectionListVC::validFromSection(qint64 from, qint64 to, qint64 subSection) {
  return validate(from, to, subSection, false);
}

void ZQBookSectionListVC::validThenQueue(qint64 from, qint64 to, qint64 subSection, bool callFather) {
  // Just the range confirmed in the first dialog asks the father to check its entry afterwards;
  // the dialogs offered again pass false.
  if (validate(from, to, subSection, callFather)) askNetworkThenFetch(from, to, callFather);
}

bool ZQBookSectionListVC::validate(qint64 from, qint64 to, qint64 subSection, bool callFather) {
  QPointer<ZQBookSectionListVC> self(this);
  // When the storage check does not pass, this call answers false. The block handed over can still
  // go on later, and it runs the range checks itself before it fetches, so a wrong range does not
  // slip through.
  const bool roomy = passesStorageCheck([self, from, to, subSection, callFather] {
    if (self && self->validRangeChecks(from, to, subSection)) self->askNetworkThenFetch(from, to, callFather);
  });
  return roomy && validRangeChecks(from, to, subSection);
}

bool ZQBookSectionListVC::validRangeChecks(qint64 from, qint64 to, qint64 subSection) {
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  const qint64 sections = detail ? detail->sections : 0;
  QPointer<ZQBookSectionListVC> self(this);
  // After a wrong range the dialog comes back with a valid one: 1 to 50, or 1 to the last chapter
  // of a shorter book, such as 1 to 30.
  const auto offerAgain = [self, sections, subSection](qint64) {
    if (self) showFocused(self->showBatchViewWithFromSection(1, sections < 51 ? sections : 50, subSection));
  };
  if (from > sections || from < 1 || to < from) {
    showAlert(kBatchTitle, QStringLiteral("输入的开始章节数无效，请确认后修改重试。"), {QStringLiteral("确定")},
              offerAgain);
    return false;
  }
  if (to > sections) {
    showAlert(kBatchTitle, QStringLiteral("输入的结束章节数无效，请确认后修改重试。"), {QStringLiteral("确定")},
              offerAgain);
    return false;
  }
  // From here 1 <= from <= to <= sections: no sum below can overflow.
  if (currentUserFeeType() < 1) {
    const qint64 left = ZQDownloadCount::getLeftDownloadCount();
    // The range counts both ends, less subSection: 1 to 50 with 0 needs 50, so 50 left passes and
    // 49 left asks the user.
    if (left < to - from - subSection + 1) {
      showAlert(
          QStringLiteral("下载章节"),
          QStringLiteral("普通会员每日可以下载100章，您今天还可以下载%1章。升级为VIP会员可以无限下载，一个月VIP会员仅需要6元哦！")
              .arg(left),
          {QStringLiteral("升级会员"), QStringLiteral("修改下载数")}, [self, from, to, left, subSection](qint64 index) {
            if (!self) return;
            // The first button leads to an upgrade, by way of the login when nobody is logged in.
            // The other one opens the range again.
            if (index == 0) {
              if (!currentLoginUserId()) checkloginWithVC(self);
              else if (ui::NavigationController* nav = self->navigationController())
                nav->pushViewController(new ZQVipMemberVC, true);
              return;
            }
            ZQBatchDownloadView* dialog = self->openRangeDialog(
                from, to, 7, QStringLiteral("下载"), [self, subSection](qint64 first, qint64 last) {
                  if (self) self->validThenQueue(first, last, subSection, false);
                });
            // Proposes the longest range the quota allows: from 11 with 30 left the end becomes
            // 40, which is again 30 chapters.
            dialog->sectionToTextField()->setText(QString::number(from + left - 1));
            showFocused(dialog);
          });
      return false;
    }
    // Users under the daily quota leave here; the limit for a single batch below applies to the
    // others.
    return true;
  }
  // The difference is one less than the number of chapters, so a range of exactly kBatchLimit
  // passes and one more is refused with a shorter proposal.
  if (to - from < kBatchLimit) return true;
  showAlert(kBatchTitle, QStringLiteral("单次下载章节数不能超过100，请修改下载数后重试。"), {QStringLiteral("确定")},
            [self, from, to, sections, subSection](qint64) {
              if (!self) return;
              ZQBatchDownloadView* dialog = self->showBatchViewWithFromSection(from, to, subSection);
              dialog->sectionToTextField()->setText(QString::number(std::min(from + kBatchLimit - 1, sections)));
              showFocused(dialog);
            });
  return false;
}

void ZQBookSectionListVC::askNetworkThenFetch(qint64 from, qint64 to, bool callFather) {
  QPointer<ZQBookSectionListVC> self(this);
  checkNetworkIsAllowDownload(this, [self, from, to, callFather](bool allowed) {
    if (self && allowed) self->fetchAndStart(from, to, callFather);
  });
}

void ZQBookSectionListVC::fetchAndStart(qint64 from, qint64 to, bool callFather) {
  QPointer<ZQBookSectionListVC> self(this);
  // The pages may arrive on a worker: the start goes to the main thread.
  ZQDataManager::shareDataManger().getAllSectionsReadyToDownloadWith(
      m_vm->bookDetail(), from, to,
      [self, from, to, callFather] {
        dispatchMain([self, from, to, callFather] {
          if (!self) return;
          self->showAlterViewAndStartBatchDownloadFrom(from, to);
          if (callFather) self->checkFatherDownloadEntry(false);
        });
      },
      nullptr);
}

void ZQBookSectionListVC::endBatchOverlay() {
  // The flag says whether the overlay is this screen's, so a second call, or one without a batch,
  // does not dismiss a hud shown by something else.
  if (!m_addingBatch) return;
  m_addingBatch = false;
  ui::ProgressHud::dismiss();
}

void ZQBookSectionListVC::showAlterViewAndStartBatchDownloadFrom(qint64 start, qint64 end) {
  m_addingBatch = true;
  QPointer<ZQBookSectionListVC> self(this);
  dispatchMain([self] {
    // The flag is read again when the block runs: if the batch has ended by then, no overlay
    // appears that nobody would take down.
    if (self && self->m_addingBatch)
      ui::ProgressHud::show(QStringLiteral("正在加入下载列表..."), ui::ProgressHud::MaskType::Black);
  });
  const std::shared_ptr<ZQBookDetail> detail = m_vm->bookDetail();
  // The model outlives the screen if need be: the worker copies the states into it.
  const std::shared_ptr<ZQBookSectionListVM> vm = m_vm;
  dispatchBackground(QueuePriority::Default, [self, vm, detail, start, end] {
    // The range's paid chapters not bought are left out by the queue: the user hears how many.
    qint64 unbought = 0;
    if (detail)
      for (const auto& record : ZQDBManager::shareDBManager().queryAllCouldBeDownloadAudioByEntityId(
               detail->bId, ZQPlayerEntityBook, start)) {
        const auto* section = dynamic_cast<const ZQSection*>(record.get());
        // The query is bounded only at the start, so the end is tested here. With chapters 1 to 10
        // chosen and 8, 9 and 12 paid and not bought, the count is 2.
        if (section && section->section <= end && section->payType != ZQPayTypeFree && section->hasBuy == 0) ++unbought;
      }
    ZQNewDownloadManager::sharedDownloadManager().addNewBatchDownloadMissionWithBook(
        detail, start, end, [self, vm, unbought](const std::optional<ZQList<ZQBaseModel>>& queued) {
          const ZQList<ZQBaseModel> records = queued.value_or(ZQList<ZQBaseModel>());
          // Copying the states back compares each queued record with the list, so this is kept off
          // the main thread as well.
          dispatchBackground(QueuePriority::Default, [self, vm, records, unbought] {
            for (const auto& record : records) {
              const auto* source = dynamic_cast<const ZQSection*>(record.get());
              if (!source) continue;
              // Locked for one record at a time, so the screen can read its rows in between.
              vm->withSections([&](const ZQList<ZQSection>& list) {
                for (const auto& s : list) {
                  if (!s || s->sId != source->sId) continue;
                  s->downloadStatus = source->downloadStatus;
                  s->downloadProgress = source->downloadProgress;
                  break;
                }
              });
            }
            const bool any = !records.isEmpty();
            dispatchMain([self, any, unbought] {
              if (!self) {
                // The hud does not belong to the screen and would stay up after it, so it is
                // dismissed directly.
                ui::ProgressHud::dismiss();
                return;
              }
              if (!self->m_addingBatch) return;  // the quota ran out and the overlay went
              if (any) self->m_table->reloadData();
              self->endBatchOverlay();
              // Nothing queued gets a refusal. Otherwise the user hears only about paid chapters
              // that were left out, and a complete batch ends without a message.
              if (!any) ZQTranslucenceView::showTipsWithTitle(QStringLiteral("所选章节不可下载！"));
              else if (unbought > 0)
                ZQTranslucenceView::showTipsWithTitle(
                    QStringLiteral("已加入下载列表，%1章付费章节未购买，未下载").arg(unbought));
            });
          });
        });
  });
}

}  // namespace zq
