#pragma once
// A listener group's main screen, opened by the group's id: the group's bar with its name,
// share button and refresh spinner; the header with cover, name and join button; a segment
// bar over four pages (posts, recommendations, recordings, members) that scroll as one with
// the header; and the floating post menu. It loads the group (the cache answers a failed
// load for a day), joins and leaves it, and keeps its pages and counts current as posts
// are published, liked, pinned and deleted and members leave.
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "screen/ui/ZQBaseVC.h"
#include "social/ui/groups/ZQLGHeaderView.h"
#include "social/ui/groups/ZQLGMemberVC.h"
#include "social/ui/groups/ZQLGScrollLinkage.h"
#include "social/ui/groups/ZQListenerGroupPlayBar.h"
#include "social/ui/groups/ZQListenerGroupPostView.h"
#include "widgets/ui/segments/ZQSegement.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QPointer>
#include <memory>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

struct Notification;
class ZQErrorView;
class ZQLGActionCell;
class ZQLGBaseVC;
class ZQLGDynamicCell;
class ZQLGDynamicEntity;
class ZQLGHeaderView;
class ZQLGMainPageVC;
class ZQListenerGroupDetail;
class ZQListenerGroupDynamic;
class ZQListenerGroupPostView;
class ZQListenerGroupTopVCModel;
class ZQLoadingView;
class ZQLoadingWaitingView;

class ZQListenerGroupTopVC : public ZQBaseVC,
                             public ui::ScrollViewDelegate,
                             public ZQSegementDelegate,
                             public ZQLGMemberVCDelegate,
                             public ZQListenerGroupPlayBarDelegate {
  Q_OBJECT
 public:
  static constexpr double kSegmentBarTop = 232;
  static constexpr double kSegmentBarHeight = 40;
  explicit ZQListenerGroupTopVC(qint64 groupId, QObject* parent = nullptr);
  ~ZQListenerGroupTopVC() override;

  qint64 groupId() const;
  void setGroupId(qint64 groupId);
  ZQListenerGroupTopVCModel* vcModel() const { return m_vcModel; }
  const std::shared_ptr<ZQListenerGroupDetail>& groupDetail() const { return m_groupDetail; }
  void setGroupDetail(std::shared_ptr<ZQListenerGroupDetail> detail);

  bool didClickBackItem() const { return m_didClickBackItem; }
  void setDidClickBackItem(bool on) { m_didClickBackItem = on; }
  bool isRepublish() const { return m_republish; }

  // ---- what the pages report ----
  void subViewControllerDidScroll(ZQLGBaseVC* page);
  void subViewControllerDidEndDecelerating(ZQLGBaseVC* page);
  void subViewControllerDidSelectedRowWithDynamic(ZQLGBaseVC* page, const std::shared_ptr<ZQListenerGroupDynamic>& post);
  void subViewControllerDidClickEntityView(ZQLGBaseVC* page, const std::shared_ptr<ZQListenerGroupDynamic>& post);
  void subViewControllerDidClickEntityCover(ZQLGBaseVC* page, const std::shared_ptr<ZQListenerGroupDynamic>& post);
  void subViewControllerDidClickActionCell(ZQLGBaseVC* page, ZQLGDynamicCell* cell, quint64 actionType);

  // ---- actions ----
  void joinListenFriendGroup();
  void shareListenFriendGroup();
  void loadListenGroupDetail();
  void moveSegmentBarToTop();
  void updateSegmentBarTitles();

  // ---- parts ----
  ui::ScrollView* scrollView() const { return m_scrollView; }
  ZQLGHeaderView* headerView() const { return m_headerView; }
  ZQSegement* segTabBar() const { return m_segTabBar; }
  ui::ScrollView* contentScrollView() const { return m_contentScrollView; }
  const QList<ZQLGBaseVC*>& subViewControllers() const { return m_subViewControllers; }
  ZQLGMainPageVC* mainPage() const;
  ui::Label* navBarTitleLab() const { return m_navBarTitleLab; }
  ui::Button* shareBtn() const { return m_shareBtn; }
  ZQLoadingView* loadingView() const { return m_loadingView; }
  ZQLoadingWaitingView* waitingView() const { return m_waitingView; }
  ZQErrorView* fullScreenEmptyView() const { return m_fullScreenEmptyView; }
  ZQListenerGroupPostView* postView() const { return m_postView; }
  ui::View* postViewBackView() const { return m_postViewBackView; }
  const ZQLGScrollLinkage& linkage() const { return m_linkage; }
  ZQListenerGroupPlayBar* playBar() const { return m_playBar; }
  bool isChangedFrame() const { return m_isChangedFrame; }

  // ---- the group's recording player ----
  void playAudioEntity(const std::shared_ptr<ZQLGDynamicEntity>& entity);
  void checkoutPlayBar();
  void refreshProgress();
  void clearListenrGroupPlayerInfo();
  void listenerGroupAudioPlayOrPause(ZQListenerGroupPlayBar* bar) override;
  void listenerGroupAudioToggleToPlayTime(ZQListenerGroupPlayBar* bar) override;
  void listenerGroupAudioPlayTouchDownSlider(ZQListenerGroupPlayBar* bar) override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewDidEndDragging(ui::ScrollView* scrollView, bool decelerate) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;
  void segement(ZQSegement* segement, int index, bool animated) override;
  void LGMemberVC_removeMember(ZQLGMemberVC*, const std::shared_ptr<ZQListenerGroupMember>&) override;

 private:
  void setupUI();
  void setupUILayout();
  void setupSubViewControllers();
  void registerNotification();
  void addPostView();
  void addListenGroupPlayBar();
  void playBarStartTiming();
  void shortenPageArea();
  // Every page's list ends with room under its last row down to the page area's bottom
  // once the bar is pinned, so that the last row scrolls clear of the floating "+".
  void keepPagesClearOfPostView();
  // A page's rows with that room, as far as the page reaches when scrolled to its end.
  double pageContentHeight(ZQLGBaseVC* page) const;
  void pauseFromOutside();
  void handleSegTabBarMovingWithScrollView(ui::ScrollView* scrollView);
  void setSubViewControllersScrollEnable(bool enable);
  void setAllSubVCScrollToTop();
  ZQLGBaseVC* currentPage() const;
  double pageAreaHeight() const;
  bool checkLogin();
  void sendJoinOrLeave(bool join);
  void openPostComposer(qint64 kind);
  void pushScreen(ui::ViewController* screen);
  void openPostDetail(const std::shared_ptr<ZQListenerGroupDynamic>& post);
  void likeActionWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& post, ZQLGActionCell* bar);
  void refreshDataAfterLikeActionWithTopic(const std::shared_ptr<ZQListenerGroupDynamic>& post, bool add);
  bool isTopGroupScreen() const;
  void showFailedPosts(bool republish);
  void afterPosting(bool locate, bool skipFailed);
  void showPostsPage();

  void clickLGDynamicHead(const Notification& n);
  void republishButtonClick(const Notification& n);
  void deleteDynamicNotificationHandle(const Notification& n);
  void upTopDynamicNotificationHandle(const Notification& n);
  void memeberStateChange(const Notification& n);

  ZQListenerGroupTopVCModel* m_vcModel = nullptr;
  std::shared_ptr<ZQListenerGroupDetail> m_groupDetail;
  QPointer<ui::ScrollView> m_scrollView;
  QPointer<ZQLGHeaderView> m_headerView;
  QPointer<ZQSegement> m_segTabBar;
  QPointer<ui::ScrollView> m_contentScrollView;
  QRectF m_contentScrollViewOriginalFrame;
  QList<ZQLGBaseVC*> m_subViewControllers;
  QPointer<ui::Label> m_navBarTitleLab;
  QPointer<ui::Button> m_shareBtn;
  QPointer<ZQLoadingView> m_loadingView;
  QPointer<ZQLoadingWaitingView> m_waitingView;
  QPointer<ZQErrorView> m_fullScreenEmptyView;
  QPointer<ZQListenerGroupPostView> m_postView;
  QPointer<ui::View> m_postViewBackView;
  QPointer<ZQListenerGroupPlayBar> m_playBar;
  bool m_isChangedFrame = false;
  bool m_didClickBackItem = true;
  bool m_republish = false;
  double m_targetY = 64;
  double m_postViewInset = 0;  // the part of the pages' bottom inset that keepPagesClearOfPostView holds
  ZQLGScrollLinkage m_linkage;
};

}  // namespace zq
