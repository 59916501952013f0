/*
 * Runs the main screen of one group, from building its views to handling what other screens
 * report. m_vcModel loads the detail, setGroupDetail spreads it to the title, header, segment bar
 * and four pages, and later events change the counts in that object and redraw the titles. An
 * outer scroll view carries the header and pager; the segment bar lies beside it and is moved by
 * hand until it pins, when m_linkage passes scrolling to the pages. Recordings play through the
 * model's player, with the play bar as its controls. Notifications are registered after the views
 * exist because their handlers use the pages directly.
 */
#include "social/ui/groups/ZQListenerGroupTopVC.h"

#include <QVariantMap>
#include <cmath>

#include "API/ZQAddOrDeleteGroupUserApi.h"
#include "API/ZQNetManager.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "base/DeviceAddition.h"
#include "base/FormatNumber.h"
#include "data/ZQCacheHelper.h"
#include "data/ZQDBManager.h"
#include "data/ZQDataManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeContentListVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBook.h"
#include "models/ZQEntityType.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/SimplePlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "player/ui/ZQSlider.h"
#include "record/ui/ZQRecordManager.h"
#include "record/ui/ZQRecordingVC.h"
#include "screen/ui/ZQCustomNavBar.h"
#include "screen/ui/ZQCustomNavigationItem.h"
#include "screen/ui/ZQNaviBarItem.h"
#include "screen/ui/ZQShell.h"
#include "social/ZQLGNotifications.h"
#include "social/ui/groups/ZQDiscoveryVCModel.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/groups/ZQGroupsArt.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGBaseVC.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGHeaderView.h"
#include "social/ui/groups/ZQLGJoinButton.h"
#include "social/ui/groups/ZQLGLikeManager.h"
#include "social/ui/groups/ZQLGMainPageVC.h"
#include "social/ui/groups/ZQLGPostActions.h"
#include "social/ui/groups/ZQLGPostKindPageVC.h"
#include "social/ui/groups/ZQLGRecommendListVC.h"
#include "social/ui/groups/ZQLGSearchResultDetailVC.h"
#include "social/ui/groups/ZQListenerGroupPostView.h"
#include "social/ui/groups/ZQListenerGroupTopVCModel.h"
#include "social/ui/groups/ZQPostTopicVC.h"
#include "social/ui/groups/ZQLGRecommendPostVC.h"
#include "social/ui/groups/ZQPostTopicManager.h"
#include "tracking/ZQUserTrackManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQAlertView.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {

namespace {

constexpr double kLGTopNavHeight = 64;
constexpr double kLGTopHeaderVisible = 192;
// Added to the screen height to give the outer content height. The outer view itself is 20 points
// shorter than the screen, so it can scroll 148 + 20 = 168 points, which is the limit given to
// m_linkage in setupUI.
constexpr double kLGTopExtraScroll = 148;
constexpr double kLGTopPostSize = 49;
// Positions of the pages and of the segments alike. The page list, the segment titles and the
// pager's x offsets follow this order, so a change to one needs the same change in the others.
constexpr int kLGTopPosts = 0, kLGTopRecommend = 1, kLGTopSound = 2, kLGTopMembers = 3;

void lgTopNetworkTip() {
  ZQTranslucenceView::showTipsWithTitle(QStringLiteral("无可用网络，请检查您的网络!"), QStringLiteral("wifi_home"));
}

bool lgTopNoName(const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  return !post || !post->entity || post->entity->entityName.isEmpty();
}

void lgTopAlert(const QString& message, const QStringList& buttons, std::function<void(qint64)> done) {
  auto* overlay = new ZQTranslucenceView(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  auto* alert = new ZQAlertView(QStringLiteral("提示"), message, buttons, std::move(done));
  overlay->showView(alert, 0);
}

}  // namespace

ZQListenerGroupTopVC::ZQListenerGroupTopVC(qint64 groupId, QObject* parent) : ZQBaseVC(parent) {
  m_vcModel = new ZQListenerGroupTopVCModel(this);
  m_vcModel->setGroupId(groupId);
  setTitle(QStringLiteral("听友会"));
}

ZQListenerGroupTopVC::~ZQListenerGroupTopVC() {
  NotificationCenter::defaultCenter().removeObserver(this);
  ZQAudioPlayManager::shareInstance().apm_state().removeObserver(this);
}

qint64 ZQListenerGroupTopVC::groupId() const { return m_vcModel->groupId(); }
void ZQListenerGroupTopVC::setGroupId(qint64 groupId) { m_vcModel->setGroupId(groupId); }

ZQLGMainPageVC* ZQListenerGroupTopVC::mainPage() const {
  return m_subViewControllers.isEmpty() ? nullptr : qobject_cast<ZQLGMainPageVC*>(m_subViewControllers.first());
}

// ---- building ----

void ZQListenerGroupTopVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerGroupsArt();
  // The order matters: setupUILayout and registerNotification use the views and pages that setupUI
  // makes, the play bar and post menu are added later so that they lie over them, and the cache
  // table is created before the load that reads and writes it.
  setupUI();
  setupUILayout();
  registerNotification();
  // The visible overlay also marks the first load: finish in loadListenGroupDetail reveals the
  // share button when it finds the overlay still showing.
  m_waitingView->setHidden(false);
  addListenGroupPlayBar();
  addPostView();
  ZQCacheHelper::createListenerGroupDetailTable();
  loadListenGroupDetail();
}

void ZQListenerGroupTopVC::setupUI() {
  const DeviceProfile& d = Device::profile();
  const double w = d.width;
  view()->setBackgroundColor(style::kWhite);

  auto* outer = new ZQScrollView;
  outer->setAlwaysBounceVertical(true);
  outer->setShowsVerticalScrollIndicator(false);
  outer->setBackgroundColor(style::kPageBackground);
  outer->setDelegate(this, this);
  view()->addSubview(outer);
  m_scrollView = outer;

  auto* header = new ZQLGHeaderView(QRectF(0, 20, w, kLGTopHeaderVisible));
  // The handlers below hold this guarded pointer, so one that fires after the screen is destroyed
  // does nothing.
  QPointer<ZQListenerGroupTopVC> self(this);
  header->joinButton()->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->joinListenFriendGroup();
  });
  outer->addSubview(header);
  m_headerView = header;

  addCustomNaviBar(this);
  setBackButtonWithTarget(this, this, [self] {
    if (self && self->navigationController()) self->navigationController()->popViewController(true);
  });
  ZQCustomNavigationItem* item = customNaviItem(this);

  // The spinner is wider and closer on the iPhone 6 class.
  const bool six = machineModelName() == QLatin1String("iPhone6");
  const double spinnerWidth = six ? 36 : 18, gap = six ? 0 : 15;
  const double spinnerX = w - 32 - gap - spinnerWidth;
  // On a 375-point-wide screen with the narrow spinner, spinnerX is 375 - 32 - 15 - 18 = 310 and
  // the title is 375 - 2 × 75 = 225 wide. Centred, it runs from 75 to 300 and ends 10 points
  // before the spinner.
  const double titleWidth = w - 2 * (w - spinnerX + 10);
  auto* title = new ui::Label;
  title->setFrame(QRectF((w - titleWidth) / 2, 20, titleWidth, 44));
  title->setTextColor(style::kWhite);
  title->setFont(ui::TextMetrics::shared().font(style::kTitleFontSize, true));
  title->setTextAlignment(ui::TextAlignment::Center);
  title->setBackgroundColor(style::kClear);
  item->setTitleView(title);
  m_navBarTitleLab = title;

  auto* spinner = new ZQLoadingView(QRectF(spinnerX, 20, spinnerWidth, 44));
  spinner->setHidden(true);
  m_loadingView = spinner;
  auto* share = new ui::Button(ui::Button::Type::Custom);
  share->setFrame(QRectF(w - 32, 20, 24, 44));
  share->setImage(ui::ImageStore::named(QStringLiteral("Share")), ui::StateNormal);
  share->setImage(ui::ImageStore::named(QStringLiteral("Share")), ui::StateHighlighted);
  share->setAccessibilityLabel(QStringLiteral("分享"));
  share->setHidden(true);
  share->addTarget(this, ui::TouchUpInside, [self](ui::Control*) {
    if (self) self->shareListenFriendGroup();
  });
  m_shareBtn = share;
  item->setRightButtonItems({share, spinner});

  auto* segment = ZQSegement::initInstanceForSegmentWithFrame(
      QRectF(0, kSegmentBarTop, w, 45),
      {QStringLiteral("听友会\n主页"), QStringLiteral("推荐"), QStringLiteral("声音"), QStringLiteral("成员")});
  for (ui::Button* b : segment->hotAreas()) {
    b->titleLabel()->setNumberOfLines(2);
    b->titleLabel()->setTextAlignment(ui::TextAlignment::Center);
  }
  segment->setDelegate(this, this);
  view()->addSubview(segment);
  m_segTabBar = segment;

  auto* pages = new ui::ScrollView;
  pages->setPagingEnabled(true);
  pages->setBounces(false);
  pages->setBackgroundColor(style::kPageBackground);
  pages->setShowsHorizontalScrollIndicator(false);
  pages->setDelegate(this, this);
  outer->addSubview(pages);
  m_contentScrollView = pages;

  // Starting at 64 leaves the navigation bar uncovered, so the back button can be reached while a
  // group loads or is reported missing.
  const QRectF overlay(0, kLGTopNavHeight, w, d.height - 44);
  auto* waiting = ZQLoadingWaitingView::initLGWaitingViewWithFrame(overlay);
  waiting->setHidden(true);
  view()->addSubview(waiting);
  m_waitingView = waiting;
  auto* missing = ZQErrorView::errorNoImageViewWithFrame(overlay);
  missing->setErrorMessage(QStringLiteral("听友会不存在或已下线"), QString());
  missing->reloadButton()->setHidden(true);
  missing->setBackgroundColor(style::kWhite);
  missing->setHidden(true);
  view()->addSubview(missing);
  m_fullScreenEmptyView = missing;

  setupSubViewControllers();
  segment->setSelectedIndex(kLGTopPosts);
  m_targetY = kLGTopNavHeight;
  m_linkage.pinLine = m_targetY;
  m_linkage.limit = 20 + kLGTopExtraScroll;
}

void ZQListenerGroupTopVC::setupSubViewControllers() {
  QList<ZQLGBaseVC*> pages{new ZQLGMainPageVC, new ZQLGRecommendTopicVC, new ZQLGSoundVC, new ZQLGMemberVC};
  for (ZQLGBaseVC* page : pages) addChildViewController(page);
  static_cast<ZQLGMemberVC*>(pages.at(kLGTopMembers))->setMemberVCDelegate(this, this);
  m_subViewControllers = pages;
}

void ZQListenerGroupTopVC::setupUILayout() {
  const DeviceProfile& d = Device::profile();
  const double w = d.width, h = d.height;
  m_scrollView->setFrame(QRectF(0, 20, w, h - 20));
  m_scrollView->setContentSize(QSizeF(0, h + kLGTopExtraScroll));
  // A w by w square whose bottom is fixed at 212, that is 20 + 192. On a 375-point-wide screen its
  // top is at -163, so the upper part lies above the content's origin.
  m_headerView->setFrame(QRectF(0, 212 - w, w, w));
  m_headerView->setClipsToBounds(true);
  m_segTabBar->setFrame(QRectF(0, kSegmentBarTop, w, kSegmentBarHeight));
  // Once the bar is pinned, 64 + the bar height + this height is exactly the screen height, so the
  // pages fill what is left under the bar.
  const double pagesHeight = h - kSegmentBarHeight - 44 - 20;
  // The bar's frame is in the screen's coordinates and the pager's in the outer view's, which
  // begins 20 points down; hence the 20 taken off.
  m_contentScrollView->setFrame(QRectF(0, m_segTabBar->frame().bottom() - 20, w, pagesHeight));
  m_contentScrollView->setContentSize(QSizeF(4 * w, 0));
  for (int i = 0; i < m_subViewControllers.size(); ++i) {
    ZQLGBaseVC* page = m_subViewControllers.at(i);
    page->tableView()->setBounces(false);
    page->tableView()->setScrollEnabled(false);
    page->view()->setFrame(QRectF(i * w, 0, w, pagesHeight));
    m_contentScrollView->addSubview(page->view());
  }
  // Kept for clearListenrGroupPlayerInfo, which gives back the height the play bar takes, so it
  // has to be read after the pager has its full size.
  m_contentScrollViewOriginalFrame = m_contentScrollView->frame();
}

void ZQListenerGroupTopVC::addPostView() {
  const DeviceProfile& d = Device::profile();
  auto* dim = new ui::View;
  dim->setFrame(QRectF(QPointF(0, 0), d.screenSize()));
  dim->setBackgroundColor(style::kDimOverlay);
  dim->setHidden(true);
  QPointer<ZQListenerGroupTopVC> self(this);
  auto* tap = new ui::TapGestureRecognizer;
  tap->addTarget([self](ui::GestureRecognizer*) {
    // Going through onAddButton rather than tapBackgroundView lets addPostBlk run, and that is
    // what hides the dim view. The dim view shows while the menu is open, so the toggle closes it.
    if (self && self->m_postView) self->m_postView->onAddButton();
  });
  dim->addGestureRecognizer(tap);
  view()->addSubview(dim);
  m_postViewBackView = dim;

  // On a 375 by 667 screen the menu sits at x 314, y 552. Its bottom, 601, is 20 points above the
  // top of the 46-point play bar at 621.
  auto* menu = new ZQListenerGroupPostView(
      QRectF(d.width - 12 - kLGTopPostSize, d.height - 20 - kLGTopPostSize - 46, kLGTopPostSize, kLGTopPostSize));
  menu->setAddPostBlk([self](bool open) {
    if (self && self->m_postViewBackView) self->m_postViewBackView->setHidden(!open);
  });
  menu->setPostBlock([self](qint64 kind) {
    if (self) self->openPostComposer(kind);
  });
  view()->addSubview(menu);
  view()->bringSubviewToFront(menu);
  menu->postViewDismiss();
  m_postView = menu;
  // A tip at the bottom of the window (a post published or not, a join) stands above the
  // "+" rather than over it.
  ZQTranslucenceView::keepBottomTipsClearOf(menu->postButton());
  keepPagesClearOfPostView();
}

void ZQListenerGroupTopVC::keepPagesClearOfPostView() {
  if (!m_postView || !m_contentScrollView || !m_segTabBar) return;
  // With the bar pinned, the page area starts under it; a list scrolled to its end shows
  // its last row just above its bottom inset. Each page's list is a page of the area.
  const double pagesTop = m_targetY + m_segTabBar->frame().height();
  // With the bar pinned the pages end at the screen's bottom. For a height of 667 the menu's top
  // is 552, so the inset becomes 667 - 552 = 115.
  double inset = 0;
  for (ZQLGBaseVC* page : m_subViewControllers)
    inset = std::max(inset, pagesTop + page->view()->frame().bottom() - m_postView->frame().top());
  for (ZQLGBaseVC* page : m_subViewControllers) {
    ui::TableView* table = page->tableView();
    ui::EdgeInsets insets = table->contentInset();
    // Adds the difference from the last inset: the first call adds 115, a second with the same
    // layout adds 0, so repeated calls do not pile up.
    insets.bottom += inset - m_postViewInset;  // other holders (a load-more footer) keep theirs
    table->setContentInset(insets);
  }
  m_postViewInset = inset;
}

double ZQListenerGroupTopVC::pageContentHeight(ZQLGBaseVC* page) const {
  // The inset is room a list can scroll through, so it counts as content when a page is tested for
  // being long enough to scroll: 500 points of rows count as 615.
  return page->tableView()->contentSize().height() + m_postViewInset;
}

// ---- the group ----

void ZQListenerGroupTopVC::setGroupDetail(std::shared_ptr<ZQListenerGroupDetail> detail) {
  // The detail is stored here and in the model even when it is null or the view is not loaded; the
  // views are touched only past the check below.
  m_groupDetail = std::move(detail);
  m_vcModel->setGroupDetail(m_groupDetail);
  if (!m_groupDetail || !isViewLoaded()) return;
  m_navBarTitleLab->setText(m_groupDetail->groupName);
  m_headerView->setGroupDetail(m_groupDetail);
  updateSegmentBarTitles();
  // Roles 4 and 5 get type 0, a button that joins; other roles get type 1, which
  // joinListenFriendGroup treats as leaving. sendJoinOrLeave keeps to the same rule, writing role
  // 3 on joining and 4 on leaving.
  m_headerView->joinButton()->setType(m_groupDetail->role == 4 || m_groupDetail->role == 5 ? 0 : 1);
  for (ZQLGBaseVC* page : m_subViewControllers) page->setGroupDetail(m_groupDetail);
}

void ZQListenerGroupTopVC::updateSegmentBarTitles() {
  if (!m_groupDetail || !m_segTabBar) return;
  m_segTabBar->changeTitle(QStringLiteral("听友会\n主页"), 0);
  m_segTabBar->changeTitle(QStringLiteral("%1\n推荐").arg(formatStringWithNumber(m_groupDetail->recommentCount)), 1);
  m_segTabBar->changeTitle(QStringLiteral("%1\n声音").arg(formatStringWithNumber(m_groupDetail->audioCount)), 2);
  m_segTabBar->changeTitle(QStringLiteral("%1\n成员").arg(formatStringWithNumber(m_groupDetail->userCount)), 3);
}

void ZQListenerGroupTopVC::loadListenGroupDetail() {
  QPointer<ZQListenerGroupTopVC> self(this);
  // Ends a load that has something to show. On later loads the overlay is already hidden, so just
  // postViewShow runs, and that also folds an open menu.
  auto finish = [self] {
    if (!self) return;
    if (!self->m_waitingView->isHidden()) {
      self->m_waitingView->setHidden(true);
      self->m_shareBtn->setHidden(false);
    }
    self->m_postView->postViewShow();
  };
  m_vcModel->loadGroupDetail(
      [self, finish](const ZQList<ZQListenerGroupDetail>& list, ZQListenerGroupTopVCModel*) {
        if (!self) return;
        self->m_loadingView->stopAnimating();
        if (!list.isEmpty()) {
          // The views are filled and the cache written before finish lifts the overlay. That
          // cached copy is what the failure branch below falls back on.
          self->setGroupDetail(list.first());
          ZQCacheHelper::cacheListenerGroupDetail(list.first().get());
          finish();
        } else {
          self->m_postView->postViewShow();
        }
      },
      [self, finish](const std::shared_ptr<const ZQError>& error, ZQListenerGroupTopVCModel*) {
        if (!self) return;
        if (error && error->errorCode() == 2) {
          // The group is gone: the overlay stays until the screen is left.
          self->m_fullScreenEmptyView->setHidden(false);
          // The play bar and post menu were added after this view and would otherwise lie over it.
          self->view()->bringSubviewToFront(self->m_fullScreenEmptyView);
          return;
        }
        lgTopNetworkTip();
        // Other failures show the cached copy if there is one. Without it the title falls back to
        // a fixed text, the header hides its details and each page is put in its error state.
        if (auto cached = ZQCacheHelper::getListenerGroupDetailWithGroupID(self->groupId())) {
          self->setGroupDetail(cached);
        } else {
          self->m_headerView->setInfoWithHidden(true);
          self->m_navBarTitleLab->setText(QStringLiteral("墨鲸听书"));
          for (ZQLGBaseVC* page : self->m_subViewControllers) page->setViewType(ZQLGBaseVC::kViewError);
        }
        finish();
        self->m_loadingView->stopAnimating();
      });
}

// ---- appearing ----

void ZQListenerGroupTopVC::viewWillAppear(bool animated) {
  ZQBaseVC::viewWillAppear(animated);
  ZQShell::shared().hiddenTabBar();
  if (navigationController()) navigationController()->setNavigationBarHidden(true, false);
  checkoutPlayBar();
  // Set on each appearance, so the next disappearance counts as leaving unless pushScreen has
  // cleared it. viewWillDisappear stops the recording on that ground.
  m_didClickBackItem = true;
}

void ZQListenerGroupTopVC::viewDidAppear(bool animated) {
  ZQBaseVC::viewDidAppear(animated);
  const int index = m_segTabBar ? m_segTabBar->selectedIndex() : 0;
  ZQUserTrackManager::updateUserTrackWithViewId(index == 0 ? 43 : index == 1 ? 45 : 46, groupId());
}

void ZQListenerGroupTopVC::viewWillDisappear(bool animated) {
  ZQBaseVC::viewWillDisappear(animated);
  // Leaving the stack stops the recording; a screen pushed over this one leaves it playing.
  if (m_didClickBackItem) {
    m_vcModel->stopPlayTiming();
    clearListenrGroupPlayerInfo();
  }
}

// ---- the recording player ----

void ZQListenerGroupTopVC::addListenGroupPlayBar() {
  const DeviceProfile& d = Device::profile();
  auto* bar = new ZQListenerGroupPlayBar(QRectF(0, d.height - ZQListenerGroupPlayBar::kHeight, d.width,
                                                ZQListenerGroupPlayBar::kHeight));
  bar->setHidden(true);
  bar->setPlayDelegate(this, this);
  view()->addSubview(bar);
  m_playBar = bar;
  QPointer<ZQListenerGroupTopVC> self(this);
  // State 1 is taken as the app's main playback starting, and the recording gives way to it.
  ZQAudioPlayManager::shareInstance().apm_state().observe(this, [self](const quint64& state, const quint64&) {
    if (self && state == 1) self->pauseFromOutside();
  });
}

void ZQListenerGroupTopVC::shortenPageArea() {
  // The flag keeps the height from being cut again for each new recording: 550 becomes 504 once
  // and stays so until clearListenrGroupPlayerInfo restores it.
  if (m_isChangedFrame) return;
  QRectF frame = m_contentScrollView->frame();
  frame.setHeight(frame.height() - ZQListenerGroupPlayBar::kHeight);
  m_contentScrollView->setFrame(frame);
  m_isChangedFrame = true;
}

void ZQListenerGroupTopVC::playBarStartTiming() {
  QPointer<ZQListenerGroupTopVC> self(this);
  m_vcModel->startPlayTiming([self] {
    if (self) self->refreshProgress();
  });
}

void ZQListenerGroupTopVC::playAudioEntity(const std::shared_ptr<ZQLGDynamicEntity>& entity) {
  // The model takes the entity first and the bar follows. isPlaying is set before
  // resetPlayButtons, which picks the images from it.
  m_vcModel->playAudioEntity(entity);
  m_playBar->setIsPlaying(true);
  playBarStartTiming();
  m_playBar->audioTitle()->setText(entity ? entity->entityName : QString());
  m_playBar->setHidden(false);
  view()->bringSubviewToFront(m_playBar);
  // The bar has just come to the front, so the menu is raised again to keep its entries above it.
  if (m_postView) view()->bringSubviewToFront(m_postView);
  m_playBar->resetPlayButtons();
  shortenPageArea();
}

void ZQListenerGroupTopVC::checkoutPlayBar() {
  // Runs on each appearance. If the model is still playing, as it may be after a pushed screen is
  // popped, the bar and its timer are brought back from the model's state; otherwise nothing
  // changes.
  if (!m_playBar || !m_vcModel->isPlaying()) return;
  m_playBar->setIsPlaying(true);
  playBarStartTiming();
  m_playBar->audioTitle()->setText(m_vcModel->curPlayingAudioName());
  m_playBar->setHidden(false);
  m_playBar->resetPlayButtons();
  shortenPageArea();
}

void ZQListenerGroupTopVC::refreshProgress() {
  m_playBar->progressSlider()->setProgressValue(m_vcModel->audioProgress());
  m_playBar->progressSlider()->setBufferValue(m_vcModel->audioPlayableProgress());
  // The end: the progress reached 1, or the player told it stopped at the end.
  if (m_playBar->progressSlider()->progressValue() == 1 || m_vcModel->reachedEnd()) {
    // A mark left standing would end the next playback at its first tick, so it is cleared here
    // and again when the button or a seek restarts the recording.
    m_vcModel->clearReachedEnd();
    m_vcModel->stopPlayTiming();
    m_playBar->setToZero();
  }
}

void ZQListenerGroupTopVC::clearListenrGroupPlayerInfo() {
  if (SimplePlayer* player = m_vcModel->LGPlayer()) player->stop();
  if (m_playBar) m_playBar->setHidden(true);
  if (m_contentScrollView && m_isChangedFrame) m_contentScrollView->setFrame(m_contentScrollViewOriginalFrame);
  m_isChangedFrame = false;
}

void ZQListenerGroupTopVC::listenerGroupAudioPlayOrPause(ZQListenerGroupPlayBar* bar) {
  SimplePlayer* player = m_vcModel->LGPlayer();
  // The bar has flipped its flag before calling, so true means playback is wanted now. The app's
  // main player is paused before the recording starts so that the two do not sound together.
  if (bar->isPlaying()) {
    m_vcModel->clearReachedEnd();
    playBarStartTiming();
    ZQAudioPlayManager::shareInstance().apm_pause();
    if (player) player->play();
  } else {
    m_vcModel->stopPlayTiming();
    if (player) player->pause();
  }
}

// Progress ticks would pull the thumb from under the finger; the release handler below starts them
// again.
void ZQListenerGroupTopVC::listenerGroupAudioPlayTouchDownSlider(ZQListenerGroupPlayBar*) { m_vcModel->stopPlayTiming(); }

void ZQListenerGroupTopVC::listenerGroupAudioToggleToPlayTime(ZQListenerGroupPlayBar* bar) {
  if (SimplePlayer* player = m_vcModel->LGPlayer()) {
    // An unknown length, reported as infinite or not a number, counts as 0 and so seeks to the
    // start. With 120 seconds and a progress of 0.5, t is 60.
    const double duration = std::isfinite(player->duration()) ? player->duration() : 0;
    const double t = std::max(0.0, bar->progressSlider()->progressValue() * duration);
    m_vcModel->clearReachedEnd();
    player->pause();
    player->setInitialTime(t);
    player->setCurrentTime(t);
    player->prepare();
    player->play();
  }
  // Releasing the slider starts playback even if the recording was paused, so the flag and images
  // are set to match.
  bar->setIsPlaying(true);
  bar->resetPlayButtons();
  playBarStartTiming();
}

// The play manager started, or a book or programme screen opened: a playing recording pauses.
void ZQListenerGroupTopVC::pauseFromOutside() {
  // A hidden or paused bar has nothing to pause. Otherwise the flag is dropped first, because
  // listenerGroupAudioPlayOrPause reads it to choose the pause branch, just as after a tap.
  if (!m_playBar || !m_playBar->isPlaying() || m_playBar->isHidden()) return;
  m_playBar->setIsPlaying(false);
  listenerGroupAudioPlayOrPause(m_playBar);
  m_playBar->resetPlayButtons();
}

// ---- scroll linkage ----

ZQLGBaseVC* ZQListenerGroupTopVC::currentPage() const {
  const int index = m_segTabBar ? m_segTabBar->selectedIndex() : 0;
  return index >= 0 && index < m_subViewControllers.size() ? m_subViewControllers.at(index) : nullptr;
}

double ZQListenerGroupTopVC::pageAreaHeight() const { return m_contentScrollView ? m_contentScrollView->frame().height() : 0; }

void ZQListenerGroupTopVC::scrollViewDidScroll(ui::ScrollView* scrollView) {
  if (scrollView != m_scrollView) return;
  m_headerView->scrollViewDidScroll(scrollView);
  handleSegTabBarMovingWithScrollView(scrollView);
}

void ZQListenerGroupTopVC::handleSegTabBarMovingWithScrollView(ui::ScrollView* scrollView) {
  // The linkage gets the outer offset, the bar's current top and the header's bottom, and answers
  // with the bar's new top and whether the lists may scroll. The bar is not inside the outer view,
  // so it has to be placed here on each scroll.
  const auto placed = m_linkage.placeSegmentBar(scrollView->contentOffset().y(), m_segTabBar->frame().y(),
                                                m_headerView->frame().bottom());
  setSubViewControllersScrollEnable(placed.pagesScroll);
  QRectF bar = m_segTabBar->frame();
  bar.moveTop(placed.barY);
  m_segTabBar->setFrame(bar);
}

void ZQListenerGroupTopVC::setSubViewControllersScrollEnable(bool enable) {
  ZQLGBaseVC* current = currentPage();
  if (!current) return;
  const auto h = m_linkage.setPagesScrollEnable(enable, pageAreaHeight(), pageContentHeight(current));
  // Without `applies` everything stays as it is. The heights tested are those of the current page,
  // yet the result goes to all the lists, so that a switch of page finds them in the same state.
  if (!h.applies) return;
  m_scrollView->setBounces(h.outerBounces);
  for (ZQLGBaseVC* page : m_subViewControllers) {
    ui::TableView* table = page->tableView();
    if (h.pagesScrollEnabled) {
      // A list being released starts at 0.5 rather than 0, because an offset of exactly 0 is what
      // subViewControllerDidEndDecelerating takes as the sign to give scrolling back. A list that
      // already scrolls keeps its place.
      if (!table->isScrollEnabled()) table->setContentOffset(QPointF(0, 0.5));
      table->setScrollEnabled(true);
    } else {
      table->setScrollEnabled(false);
    }
  }
}

void ZQListenerGroupTopVC::setAllSubVCScrollToTop() {
  // Gives scrolling back to the outer view: each list returns to its start and is locked, and the
  // outer view may bounce again.
  for (ZQLGBaseVC* page : m_subViewControllers) {
    page->tableView()->setContentOffset(QPointF(0, 0));
    page->tableView()->setScrollEnabled(false);
  }
  m_scrollView->setBounces(true);
}

void ZQListenerGroupTopVC::subViewControllerDidScroll(ZQLGBaseVC* page) {
  ui::TableView* table = page->tableView();
  const auto s = m_linkage.pageDidScroll(table->contentOffset().y(), table->contentSize().height(),
                                         table->bounds().height());
  if (s.handBack) setAllSubVCScrollToTop();
  table->setBounces(s.pageBounces);
}

void ZQListenerGroupTopVC::subViewControllerDidEndDecelerating(ZQLGBaseVC* page) {
  if (page->tableView()->contentOffset().y() == 0) setAllSubVCScrollToTop();
}

void ZQListenerGroupTopVC::scrollViewDidEndDragging(ui::ScrollView* scrollView, bool decelerate) {
  if (scrollView == m_scrollView) m_headerView->scrollViewDidEndDragging(scrollView, decelerate);
}

void ZQListenerGroupTopVC::scrollViewDidEndDecelerating(ui::ScrollView* scrollView) {
  if (scrollView == m_contentScrollView) {
    const double w = Device::profile().width;
    // At rest the offset is a whole number of pages, for example 750 / 375 = 2. The segment bar is
    // touched only if its index differs, so it is not selected again for a page it already shows.
    const int index = int(std::floor(scrollView->contentOffset().x() / w));
    if (index != m_segTabBar->selectedIndex()) m_segTabBar->setSelectedIndex(index);
    m_loadingView->stopAnimating();
    ZQLGBaseVC* current = currentPage();
    // A list that does not fill the area cannot scroll the pinned bar back down, so the outer view
    // takes over. With 300 points of rows plus the 115 inset in an area of 550, 415 is less than
    // 550 and this branch runs.
    if (current && m_segTabBar->frame().y() <= m_targetY &&
        pageContentHeight(current) < pageAreaHeight()) {
      m_scrollView->setBounces(true);
      current->tableView()->setBounces(true);
      setAllSubVCScrollToTop();
    }
    return;
  }
  if (scrollView != m_scrollView) return;
  if (m_headerView->isRefresh() && m_headerView->isDownDrag()) {
    loadListenGroupDetail();
    m_loadingView->setHidden(false);
    m_loadingView->startAnimating();
  }
  m_headerView->scrollViewDidEndDecelerating(scrollView);
}

void ZQListenerGroupTopVC::segement(ZQSegement*, int index, bool) {
  if (!m_contentScrollView) return;
  const QPointF target(index * Device::profile().width, 0);
  // Taps arrive twice; the page view only moves when it is not there yet.
  if (m_contentScrollView->contentOffset() != target) m_contentScrollView->setContentOffset(target, true);
}

void ZQListenerGroupTopVC::moveSegmentBarToTop() {
  const double navBottom = kLGTopNavHeight;
  // With the bar at 200, d is 136: the bar goes up to 64 and the outer view scrolls 136 further,
  // so the pages keep their place under the bar. A bar already at or above 64 stays, and the lists
  // are still asked to scroll.
  const double d = m_segTabBar->frame().y() - navBottom;
  if (d > 0) {
    QRectF bar = m_segTabBar->frame();
    bar.moveTop(navBottom);
    m_segTabBar->setFrame(bar);
    m_scrollView->setContentOffset(m_scrollView->contentOffset() + QPointF(0, d));
  }
  setSubViewControllersScrollEnable(true);
}

// ---- joining, leaving, sharing ----

bool ZQListenerGroupTopVC::checkLogin() {
  // For an anonymous user the login is started and false comes back; the caller drops its action,
  // and nothing here resumes it afterwards.
  if (ZQUserManager::shareUserManager().activeUserId() != kAnonymousUserId) return true;
  checkloginWithVC(this);
  return false;
}

void ZQListenerGroupTopVC::joinListenFriendGroup() {
  if (!checkLogin()) return;
  if (ZQNetManager::getNetworkStatus() == 0) {
    lgTopNetworkTip();
    return;
  }
  if (!m_groupDetail) return;
  // Type 1 means the user belongs to the group, so the tap is a request to leave and asks first.
  // Index 1 is "确定", the second button.
  if (m_headerView->joinButton()->type() == 1) {
    QPointer<ZQListenerGroupTopVC> self(this);
    lgTopAlert(QStringLiteral("真的要退出么？"), {QStringLiteral("取消"), QStringLiteral("确定")}, [self](qint64 index) {
      if (self && index == 1) self->sendJoinOrLeave(false);
    });
    return;
  }
  if (m_groupDetail->entryType != 1) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("该听友会已设置为申请加入模式，请升级墨鲸听书最新版后申请加入"));
    return;
  }
  sendJoinOrLeave(true);
}

void ZQListenerGroupTopVC::sendJoinOrLeave(bool join) {
  QVariantMap params{{QStringLiteral("groupId"), m_groupDetail->groupId}, {QStringLiteral("opType"), join ? 1 : 2}};
  if (join) params.insert(QStringLiteral("userId"), ZQUserManager::shareUserManager().activeUserId());
  auto api = std::make_shared<ZQAddOrDeleteGroupUserApi>(params);
  QPointer<ZQListenerGroupTopVC> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, join](ZQRequest&) {
        if (!self || !self->m_groupDetail) return;
        auto& g = *self->m_groupDetail;
        ZQTranslucenceView::showTipsWithTitle(join ? QStringLiteral("成功加入听友会") : QStringLiteral("成功退出听友会"));
        self->m_headerView->joinButton()->setType(join ? 1 : 0);
        // The role and count are adjusted here rather than loaded again, with the count held at 0
        // or above. Role 4 is also what makes openPostComposer refuse.
        g.role = join ? 3 : 4;
        g.userCount = join ? g.userCount + 1 : std::max<qint64>(0, g.userCount - 1);
        self->updateSegmentBarTitles();
        self->m_subViewControllers.at(kLGTopMembers)->setGroupDetail(self->m_groupDetail);
        NotificationCenter::defaultCenter().post(
            QString::fromLatin1(kZQLGJoinGroupNotification), self,
            QVariantMap{{QStringLiteral("JoinGroup"), join},
                        {QStringLiteral("GroupDetail"), QVariant::fromValue(self->m_groupDetail)}});
      },
      [](ZQRequest& request) {
        const ZQErrorPtr error = request.error() ? request.error() : ZQError::defaultNetworkError();
        ZQTranslucenceView::showTipsWithTitle(error->errorMessage());
      });
}

void ZQListenerGroupTopVC::shareListenFriendGroup() {
  if (ZQNetManager::getNetworkStatus() == 0) {
    lgTopNetworkTip();
    return;
  }
  ZQShareManager& share = ZQShareManager::defaultShareManeger();
  share.setPopFromView(m_shareBtn);
  share.shareContentWithInfo(m_groupDetail);
}

// ---- the post menu ----

void ZQListenerGroupTopVC::openPostComposer(qint64 kind) {
  if (ZQUserManager::shareUserManager().activeUserId() == kAnonymousUserId) {
    checkloginWithVC(this);
    return;
  }
  // Role 4, which sendJoinOrLeave writes on leaving, is turned away with a message that fits the
  // kind: 0 recommendation, 1 topic, otherwise recording.
  if (m_groupDetail && m_groupDetail->role == 4) {
    const QString message = kind == 0   ? QStringLiteral("你还不是该听友会成员，只有成员可以发布推荐")
                            : kind == 1 ? QStringLiteral("你还不是该听友会成员，只有成员可以发布帖子")
                                        : QStringLiteral("你还不是该听友会成员，只有成员可以发布声音");
    lgTopAlert(message, {QStringLiteral("确定")}, nullptr);
    return;
  }
  const qint64 id = groupId();
  if (kind == 0) {
    auto* picker = new ZQLGRecommendListVC;
    picker->setCurGroupId(id);
    pushScreen(picker);
  } else if (kind == 1) {
    auto* composer = new ZQPostTopicVC;
    composer->setCurGroupId(id);
    pushScreen(composer);
  } else {
    auto* recorder = new ZQRecordingVC;
    recorder->setCurGroupId(id);
    pushScreen(recorder);
  }
}

void ZQListenerGroupTopVC::pushScreen(ui::ViewController* screen) {
  // Cleared before the push, because the push makes this screen disappear and viewWillDisappear
  // would then stop the recording. viewWillAppear sets it again on return.
  m_didClickBackItem = false;
  // With no navigation controller nobody takes the screen over, so it is deleted here; callers
  // must not use it after this call.
  if (ui::NavigationController* nav = navigationController())
    nav->pushViewController(screen, true);
  else
    delete screen;
}

// ---- taps in post rows ----

void ZQListenerGroupTopVC::subViewControllerDidClickEntityCover(ZQLGBaseVC*,
                                                               const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (!post || !post->entity) return;
  // A recording plays in place on this screen; other kinds open a screen of their own, or nothing
  // if lgEntityScreenOfPost gives null.
  if (post->entity->entityType == ZQLGPostEntityRecording) {
    playAudioEntity(post->entity);
    return;
  }
  ui::ViewController* screen = lgEntityScreenOfPost(*post);
  if (!screen) return;
  if (auto* programme = qobject_cast<ZQLProgrammeDetailVC*>(screen))
    if (ZQLProgrammeContentListVC* list = programme->contentListVC()) list->setIsEnterFromListenerGroup(true);
  pushScreen(screen);
}

void ZQListenerGroupTopVC::subViewControllerDidClickEntityView(ZQLGBaseVC* page,
                                                              const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (lgTopNoName(post)) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("该资源不存在或已被删除"));
    return;
  }
  subViewControllerDidClickEntityCover(page, post);
}

void ZQListenerGroupTopVC::subViewControllerDidSelectedRowWithDynamic(ZQLGBaseVC*,
                                                                     const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  if (!post) return;
  // A post still waiting to be sent again opens no detail. Recordings and topics say why; a post
  // from another source ends silently.
  if (post->showRepublish) {
    if (post->contentSource == ZQListenerGroupDynamic::kSourceRecording)
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("声音还没有上传成功"));
    else if (post->contentSource == ZQListenerGroupDynamic::kSourceTopic)
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("图片还没有上传成功"));
    return;
  }
  openPostDetail(post);
}

void ZQListenerGroupTopVC::openPostDetail(const std::shared_ptr<ZQListenerGroupDynamic>& post) {
  ZQLGDynamicDetailVC* detail = ZQLGDynamicDetailVC::initWithLGDynamic(post);
  detail->setCurCroup(m_groupDetail);
  pushScreen(detail);
}

void ZQListenerGroupTopVC::subViewControllerDidClickActionCell(ZQLGBaseVC*, ZQLGDynamicCell* cell, quint64 actionType) {
  if (!cell || !cell->dynamicFrame()) return;
  const auto post = cell->dynamicFrame()->dynamic();
  // Both conditions are needed: a post without a named entity still takes actions if its cell does
  // not show the no-entity view.
  if (lgTopNoName(post) && !cell->noEntityView()->isHidden()) {
    ZQTranslucenceView::showTipsWithTitle(QStringLiteral("该资源不存在或已被删除"));
    return;
  }
  if (actionType == ZQLGDynamicCell::kActionLike) {
    likeActionWithTopic(post, cell->actionCell());
  } else if (actionType == ZQLGDynamicCell::kActionMiddle) {
    openPostDetail(post);
  } else if (actionType == ZQLGDynamicCell::kActionShare) {
    ZQShareManager& share = ZQShareManager::defaultShareManeger();
    share.setPopFromView(cell->actionCell()->shareButton());
    share.shareContentWithInfo(post);
  }
}

void ZQListenerGroupTopVC::likeActionWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& post, ZQLGActionCell* bar) {
  if (ZQNetManager::getNetworkStatus() == 0) {
    lgTopNetworkTip();
    return;
  }
  if (!checkLogin()) return;
  // The wanted state is the opposite of what the button shows now. The button changes after the
  // request succeeds, so a failure leaves it as it was.
  const bool like = !bar->likeButton()->isSelected();
  QPointer<ZQListenerGroupTopVC> self(this);
  QPointer<ZQLGActionCell> barRef(bar);
  ZQLGLikeManager::shareManager().handleLikeActionWithLike(like, post, [self, barRef, post, like](const ZQErrorPtr& error) {
    if (error) return;
    if (barRef) {
      barRef->likeButton()->setSelected(like);
      barRef->addAnimation();
    }
    // The pages here are updated directly. The notice that follows names this screen as its
    // object, so the handler in registerNotification can skip it.
    if (self) self->refreshDataAfterLikeActionWithTopic(post, like);
    // Every other screen showing the post follows; this one has already.
    lgPostLikeNotice(self, post, like);
  });
}

void ZQListenerGroupTopVC::refreshDataAfterLikeActionWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& post,
                                                               bool add) {
  QList<int> pages;
  // The posts page holds all three sources, and recordings and recommendations also have a page of
  // their own, so both copies get the new state. Another source updates nothing.
  if (post->contentSource == ZQListenerGroupDynamic::kSourceRecording) pages = {kLGTopPosts, kLGTopSound};
  else if (post->contentSource == ZQListenerGroupDynamic::kSourceRecommendation) pages = {kLGTopPosts, kLGTopRecommend};
  else if (post->contentSource == ZQListenerGroupDynamic::kSourceTopic) pages = {kLGTopPosts};
  for (int i : pages) m_subViewControllers.at(i)->refreshLikeStatusWithTopicId(post->contentId, add);
}

// ---- notices ----

void ZQListenerGroupTopVC::registerNotification() {
  auto& center = NotificationCenter::defaultCenter();
  QPointer<ZQListenerGroupTopVC> self(this);
  // Registers one handler. The stored closure copies self and handler, so it does not depend on
  // this function's locals, and it drops notices once the screen is gone.
  auto on = [&](const char* name, std::function<void(ZQListenerGroupTopVC*, const Notification&)> handler) {
    center.addObserver(this, QString::fromLatin1(name), nullptr, [self, handler](const Notification& n) {
      if (self) handler(self, n);
    });
  };
  on(kZQLGDynamicHeadClickNotify, [](ZQListenerGroupTopVC* s, const Notification& n) { s->clickLGDynamicHead(n); });
  on(kLoginUserChangeNotice, [](ZQListenerGroupTopVC* s, const Notification&) { s->loadListenGroupDetail(); });
  on(kZQLGRepublisBtnClickNotify, [](ZQListenerGroupTopVC* s, const Notification& n) { s->republishButtonClick(n); });
  auto republishOf = [](const Notification& n) {
    // Missing user info counts as a first publication, not a republish.
    return n.userInfo && n.userInfo->value(QStringLiteral("republish")).toBool();
  };
  on(kPostRecordingSuccessNotification, [republishOf](ZQListenerGroupTopVC* s, const Notification& n) {
    const bool r = republishOf(n);
    if (s->m_groupDetail) {
      // The count is raised by hand, with no new load of the detail; the sounds list reloads, and
      // afterPosting sees to the posts page.
      ++s->m_groupDetail->audioCount;
      s->updateSegmentBarTitles();
    }
    s->m_subViewControllers.at(kLGTopSound)->reloadDataWithCompletion(nullptr);
    s->afterPosting(!r, true);
  });
  on(kPostImageTopicSuccessNotification,
     [republishOf](ZQListenerGroupTopVC* s, const Notification& n) { s->afterPosting(!republishOf(n), true); });
  for (const char* failed : {kPostRecordingFailNotification, kPostImageTopicFailedNotification})
    on(failed, [republishOf](ZQListenerGroupTopVC* s, const Notification& n) { s->showFailedPosts(republishOf(n)); });
  on(kPostTopicDoneNotification, [](ZQListenerGroupTopVC* s, const Notification&) { s->afterPosting(true, true); });
  on(kPostRecommendTopicDoneNotification, [](ZQListenerGroupTopVC* s, const Notification&) {
    if (s->m_groupDetail) {
      ++s->m_groupDetail->recommentCount;
      s->updateSegmentBarTitles();
    }
    s->m_subViewControllers.at(kLGTopRecommend)->reloadDataWithCompletion(nullptr);
    s->afterPosting(true, true);
  });
  on(kLGLikeActionNotification, [](ZQListenerGroupTopVC* s, const Notification& n) {
    if (n.object == s) return;  // its own like, already shown
    for (ZQLGBaseVC* page : s->m_subViewControllers) page->reloadDataWithCompletion(nullptr);
  });
  on(kUpTopDynamicNotification, [](ZQListenerGroupTopVC* s, const Notification& n) { s->upTopDynamicNotificationHandle(n); });
  on(kNotificationDeleteDynamic, [](ZQListenerGroupTopVC* s, const Notification& n) { s->deleteDynamicNotificationHandle(n); });
  on(kZQReloadGroupDetailNotification, [](ZQListenerGroupTopVC* s, const Notification&) { s->loadListenGroupDetail(); });
  on(kZQLGBeginPostTopicNotification, [](ZQListenerGroupTopVC* s, const Notification&) { s->showPostsPage(); });
  on(kWillPlayRecoringAudioNotification, [](ZQListenerGroupTopVC* s, const Notification& n) {
    const auto entity = n.userInfo ? n.userInfo->value(QStringLiteral("audio")).value<std::shared_ptr<ZQLGDynamicEntity>>()
                                   : nullptr;
    if (entity) s->playAudioEntity(entity);
  });
  on(kPauseLGRecordingNotification, [](ZQListenerGroupTopVC* s, const Notification&) { s->pauseFromOutside(); });
  on(kLGMemberStatusChangeNotice, [](ZQListenerGroupTopVC* s, const Notification& n) { s->memeberStateChange(n); });
}

void ZQListenerGroupTopVC::showPostsPage() {
  // The pager is moved before the selection, so if that leads to segement, the offset is already
  // in place and no animation starts.
  m_contentScrollView->setContentOffset(QPointF(0, 0));
  m_segTabBar->setSelectedIndex(kLGTopPosts);
}

// A publication: the bar to the top (unless a republish), the posts page in newest order
// reloaded and, when `locate`, the newest post found.
void ZQListenerGroupTopVC::afterPosting(bool locate, bool skipFailed) {
  if (locate) moveSegmentBarToTop();
  ZQLGMainPageVC* posts = mainPage();
  // Newest order is set before the reload so that the reload uses it and the new post can be
  // located in the result.
  posts->setCurType(ZQLGMainPageVC::kTypeNewest);
  QPointer<ZQListenerGroupTopVC> self(this);
  posts->reloadDataWithErrorCompletion([self, locate, skipFailed](const std::shared_ptr<const ZQError>& error) {
    // After an error or a republish the list is not scrolled to a post. The posts page itself is
    // shown by the last step of this method, which does not wait for this completion.
    if (!self || error || !locate) return;
    self->mainPage()->locateToNewestDynamicWithDownFailedItem(skipFailed);
    self->m_republish = false;
  });
  showPostsPage();
}

void ZQListenerGroupTopVC::showFailedPosts(bool republish) {
  auto& db = ZQDBManager::shareDBManager();
  const ZQList<ZQLGDynamicFrame> failed =
      db.queryAllNonePostRecordingAudiosWithGroupId(groupId()) + db.queryAllNonePostImageTopicWithGroupId(groupId());
  if (failed.isEmpty()) return;
  QPointer<ZQListenerGroupTopVC> self(this);
  mainPage()->reloadDataWithPostFailedDynamics(failed, [self, republish] {
    if (!self) return;
    // A republish that failed again keeps the bar where it is and just shows the page; a first
    // failure moves up to the post.
    if (!republish) {
      self->moveSegmentBarToTop();
      self->mainPage()->locateToNewestDynamicWithDownFailedItem(false);
    }
    self->showPostsPage();
  });
}

bool ZQListenerGroupTopVC::isTopGroupScreen() const {
  ui::NavigationController* nav = navigationController();
  if (!nav) return true;
  const auto stack = nav->viewControllers();
  // Searched from the top of the stack down, the first group screen found decides. In a stack of
  // group A, group B and a detail screen, B gets true and A false, so one notice does not open the
  // author's page twice.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (qobject_cast<ZQListenerGroupTopVC*>(*it)) return *it == this;
  return true;
}

void ZQListenerGroupTopVC::clickLGDynamicHead(const Notification& n) {
  // Only the group screen nearest the top of its stack opens the author's page.
  if (!isTopGroupScreen()) return;
  const auto post = lgDynamicOfNotification(n, kZQLGDynamicHeadClickInfoKey);
  if (!post) return;
  auto author = std::make_shared<ZQAnnouncer>();
  author->aId = post->userId;
  author->nickName = post->userNick;
  author->cover = post->userCover;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(author);
  pushScreen(centre);
}

void ZQListenerGroupTopVC::republishButtonClick(const Notification& n) {
  // The cell travels as a QObject pointer; another type or a missing entry gives null and the tap
  // is ignored.
  auto* cell = n.userInfo ? qobject_cast<ZQLGDynamicCell*>(
                                n.userInfo->value(QString::fromLatin1(kZQLGRepublishBtnClickInfoKey)).value<QObject*>())
                          : nullptr;
  const auto post = cell && cell->dynamicFrame() ? cell->dynamicFrame()->dynamic() : nullptr;
  if (!post) return;
  // A topic is sent again from its stored text and image path. What gets past this branch is
  // treated as a recording and needs an entity, whose name, play URL and length are used again.
  if (post->contentSource == ZQListenerGroupDynamic::kSourceTopic) {
    const qint64 shareIndex = UserDefaults::standard().integerForKey(QString::fromLatin1(kShareTopicIndexKey));
    ZQPostTopicManager::shareManager().postRecordingWithContent(post->dynamicDescForDetail, groupId(),
                                                                post->imageFilePath, shareIndex, true);
    return;
  }
  const ZQLGDynamicEntity& e = *post->entity;
  ZQRecordManager::shareRecordManager().postRecordingWithTitle(e.entityName, post->dynamicDesc, groupId(), e.playUrl,
                                                               e.playTime, 0, true);
}

void ZQListenerGroupTopVC::upTopDynamicNotificationHandle(const Notification& n) {
  const auto post = lgDynamicOfNotification(n, "upTopOrRecommendChangedDynamic");
  mainPage()->reloadDataWithCompletion(nullptr);
  if (!post) return;
  if (post->contentSource == ZQListenerGroupDynamic::kSourceRecording)
    m_subViewControllers.at(kLGTopSound)->reloadDataWithCompletion(nullptr);
  if (post->contentSource == ZQListenerGroupDynamic::kSourceRecommendation)
    m_subViewControllers.at(kLGTopRecommend)->reloadDataWithCompletion(nullptr);
}

void ZQListenerGroupTopVC::deleteDynamicNotificationHandle(const Notification& n) {
  const auto post = lgDynamicOfNotification(n, "delLGDynamic");
  if (!post) return;
  // The posts page can drop the row without a detail, but the counts cannot change without one,
  // hence the check in between. A topic has no count of its own, so removing it leaves the titles
  // alone.
  mainPage()->deleteDynamicWithDynamic(post);
  if (!m_groupDetail) return;
  if (post->contentSource == ZQListenerGroupDynamic::kSourceRecording) {
    m_subViewControllers.at(kLGTopSound)->deleteDynamicWithDynamic(post);
    m_groupDetail->audioCount = std::max<qint64>(0, m_groupDetail->audioCount - 1);
    updateSegmentBarTitles();
  } else if (post->contentSource == ZQListenerGroupDynamic::kSourceRecommendation) {
    m_subViewControllers.at(kLGTopRecommend)->deleteDynamicWithDynamic(post);
    m_groupDetail->recommentCount = std::max<qint64>(0, m_groupDetail->recommentCount - 1);
    updateSegmentBarTitles();
  }
}

void ZQListenerGroupTopVC::memeberStateChange(const Notification& n) {
  // A removal carries {"delete": 1}; an appointment or dismissal carries nothing.
  if (!n.userInfo || !m_groupDetail) return;
  m_groupDetail->userCount = std::max<qint64>(0, m_groupDetail->userCount - 1);
  updateSegmentBarTitles();
}

void ZQListenerGroupTopVC::LGMemberVC_removeMember(ZQLGMemberVC*, const std::shared_ptr<ZQListenerGroupMember>&) {
  // The members page calls this through the delegate set in setupSubViewControllers. The count and
  // titles change here, not the list itself.
  if (!m_groupDetail) return;
  m_groupDetail->userCount = std::max<qint64>(0, m_groupDetail->userCount - 1);
  updateSegmentBarTitles();
}

}  // namespace zq
