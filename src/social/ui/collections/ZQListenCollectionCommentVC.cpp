/*
 * Shows a collection's head above a comment section run by ZQCommentHelper. Both need m_detail: if
 * it was set beforehand, viewWillAppear fills the head and creates the helper at once, otherwise
 * loadDetail fetches it by folder id and does the same on success. Until the helper exists the
 * table callbacks report no rows and no headers; afterwards they pass their questions on to it.
 * Section 0 has only a header, and section 1 holds the comments.
 */
#include "social/ui/collections/ZQListenCollectionCommentVC.h"

#include "account/ZQUserManager.h"
#include "ads/ui/ZQNativeAdsManager.h"
#include "models/ZQEntityType.h"
#include "models/ZQListenCollectionDetail.h"
#include "platform/foundation/Config.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/collections/ZQListenCollectionCommentHeadView.h"
#include "tracking/ZQTrackableViewController.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq {

namespace {
// The error code that leads to the "no longer exists" message instead of the general error view.
constexpr qint64 kNotFoundErrorCode = 3;
// Passed to the inherited showEntityViewWithOption, so the numbers have to match what the base
// page expects.
enum Option { kLoading = 0, kTable = 1, kError = 2, kNoData = 4 };
}  // namespace

ZQListenCollectionCommentVC::ZQListenCollectionCommentVC(QObject* parent) : ZQBaseEntityListVC(parent) {
  setTitle(QStringLiteral("评论"));
}

// Sets only the id. The detail stays null, which is what makes the first appearance load it; a
// cover has to be given separately through setCollectionCover.
ZQListenCollectionCommentVC* ZQListenCollectionCommentVC::initWithListenFolderID(qint64 folderId) {
  auto* page = new ZQListenCollectionCommentVC;
  page->m_folderId = folderId;
  return page;
}

qint64 ZQListenCollectionCommentVC::nativeAdPlacement() {
  // Gives 0 when the setting is absent, and also when its text is not a number.
  return Config::value(QStringLiteral("ads.programmeDetailNativePlacement"), QStringLiteral("0")).toLongLong();
}

void ZQListenCollectionCommentVC::viewDidLoad() {
  ZQBaseEntityListVC::viewDidLoad();
  QPointer<ZQListenCollectionCommentVC> self(this);
  // The page leaves the stack when the login user changes, instead of staying open with the
  // previous user's state.
  NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(kLoginUserChangeNotice), nullptr,
                                                  [self](const Notification&) {
                                                    if (self && self->navigationController()) {
                                                      self->navigationController()->popViewController(true);
                                                    }
                                                  });
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("评论"));
  addLeftBackBarItem(this);
  addRightNavigationPlayingBarItem(this);
  ui::TableView* table = tableView();
  const double bar = customBarHeight();
  QRectF f = table->frame();
  // setTop moves the upper edge and keeps the lower one, so the height shrinks by the bar: 0 to
  // 667 with a bar of 64 becomes y 64, height 603.
  f.setTop(f.top() + bar);
  table->setFrame(f);
  // Starts without data; setupHeadViewData fills it once a detail is known.
  m_headView = new ZQListenCollectionCommentHeadView;
  table->setBackgroundColor(view()->backgroundColor());
  table->setTableHeaderView(m_headView);
  bringNavigationBarToFront(this);
}

void ZQListenCollectionCommentVC::viewWillAppear(bool animated) {
  ZQBaseEntityListVC::viewWillAppear(animated);
  // A page opened with a detail may have m_folderId still at 0, so the detail's id comes first and
  // the page's own id is the fallback.
  const qint64 id = m_detail && m_detail->folderId != 0 ? m_detail->folderId : m_folderId;
  pageTrackingState(this).trackingParams = QVariantList{id};
  auto& ads = ZQNativeAdsManager::shareNativeAdsManager();
  ads.registerWillShowNativeAdWithPlacement(nativeAdPlacement());
  QPointer<ZQListenCollectionCommentVC> self(this);
  // The answer may come after the page is gone, hence the QPointer; the reload lets the rows be
  // asked for again.
  ads.reLoadNativeAdsWithCallBackBlock([self] {
    if (self) self->tableView()->reloadData();
  });
  // With a detail, each appearance refills the head, while the helper is created only once.
  // Without one, each appearance loads again, so returning to the page after a failed load is a
  // new try.
  if (m_detail) {
    setupHeadViewData();
    setupCommentHelper();
  } else {
    loadDetail();
  }
  ui::StatusBar::setHidden(false);
}

void ZQListenCollectionCommentVC::viewDidAppear(bool animated) {
  ZQBaseEntityListVC::viewDidAppear(animated);
  resignFirstResponder();
}

void ZQListenCollectionCommentVC::viewWillDisappear(bool animated) {
  ZQBaseEntityListVC::viewWillDisappear(animated);
  ZQNativeAdsManager::shareNativeAdsManager().unBindAdsShowView(nullptr);
}

void ZQListenCollectionCommentVC::loadDetail() {
  showEntityViewWithOption(kLoading);
  QPointer<ZQListenCollectionCommentVC> self(this);
  ZQListenCollectionManager::getListenCollectionDetailWithId(
      m_folderId,
      [self](const ZQList<ZQListenCollectionDetail>& details) {
        if (!self) return;
        // A reply without a detail is a failure, not a detail of nothing.
        if (details.isEmpty() || !details.first()) {
          self->showEntityViewWithOption(kError);
          return;
        }
        auto detail = details.first();
        // The reply's own id and cover are overwritten with those the page was opened with. The
        // cover is read at this moment, so setCollectionCover must have been called before the
        // reply arrives.
        detail->folderId = self->m_folderId;
        detail->collectionCover = self->m_collectionCover;
        // Has to be stored before the calls below, because both setup methods do nothing while
        // m_detail is null.
        self->m_detail = detail;
        self->setupHeadViewData();
        self->showEntityViewWithOption(kTable);
        self->setupCommentHelper();
      },
      [self](const ZQErrorPtr& error) {
        if (!self) return;
        // A missing error object counts as a general failure and takes the other branch.
        if (error && error->errorCode() == kNotFoundErrorCode) {
          // The view is added on first need and looked up again afterwards, since the message can
          // only be set on an existing one.
          if (!self->noDataView()) self->addNoDataView();
          if (self->noDataView()) self->noDataView()->setErrorMessage(QStringLiteral("该资源不存在或已被删除"));
          self->showEntityViewWithOption(kNoData);
        } else {
          self->showEntityViewWithOption(kError);
        }
      });
}

void ZQListenCollectionCommentVC::setupHeadViewData() {
  if (m_headView && m_detail) m_headView->setUpDataWithDetailInfo(*m_detail);
}

void ZQListenCollectionCommentVC::setupCommentHelper() {
  // Runs on each appearance with a detail, so the first check keeps the existing helper, and with
  // it the state of the comment section. The second keeps the dereferences below valid.
  if (m_commentHelper || !m_detail) return;
  m_commentHelper = new ZQCommentHelper(this, tableView(), EntityTypeListenFolder, m_detail->folderId, this);
  m_commentHelper->setTotalCommentCount(m_detail->commentCount);
}

int ZQListenCollectionCommentVC::numberOfRowsInSection(ui::TableView*, int section) {
  // Section 0 reports no rows because its content is the header alone.
  if (section != 1 || !m_commentHelper) return 0;
  return m_commentHelper->numbersOfRowsInCommentSection(1);
}

ui::TableViewCell* ZQListenCollectionCommentVC::cellForRowAtIndexPath(ui::TableView* table,
                                                                       const ui::IndexPath& indexPath) {
  if (m_commentHelper) {
    // When the helper has no cell for the row, the base page's cell is used, so the table still
    // gets an answer.
    if (ui::TableViewCell* cell = m_commentHelper->cellForIndexPath(indexPath)) return cell;
  }
  return ZQBaseEntityListVC::cellForRowAtIndexPath(table, indexPath);
}

double ZQListenCollectionCommentVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  return m_commentHelper ? m_commentHelper->cellHeightForIndexPath(indexPath) : 0;
}

// Chooses the helper's method by section exactly as viewForHeaderInSection does; the two must stay
// in step, or a header would get the height of another.
double ZQListenCollectionCommentVC::heightForHeaderInSection(ui::TableView*, int section) {
  if (!m_commentHelper) return 0;
  if (section == 0) return m_commentHelper->heightForFirstHeaderInSection(section);
  if (section == 1) return m_commentHelper->heightForHeaderInSection(section);
  return 0;
}

ui::View* ZQListenCollectionCommentVC::viewForHeaderInSection(ui::TableView*, int section) {
  // Null here goes with the height of 0 reported while there is no helper.
  if (!m_commentHelper) return nullptr;
  if (section == 0) return m_commentHelper->viewForFirstHeaderInSection(section);
  if (section == 1) return m_commentHelper->viewForHeaderInSection(section);
  return nullptr;
}

void ZQListenCollectionCommentVC::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  if (m_commentHelper) m_commentHelper->didSelectCellForIndexPath(indexPath);
}

}  // namespace zq
