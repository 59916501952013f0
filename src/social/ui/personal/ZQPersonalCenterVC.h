#pragma once
// A person's centre: the head (avatar, name, marks, signature, the follow and letter
// buttons), a bar of four tabs (home, dynamics, follows, fans) and the four pages side by
// side in a paging container, all inside one outer table. The outer table scrolls until
// the head reaches its pin point; then a bar with the person's name fades in and the
// pages scroll. The same screen is the active user's own centre (a shorter head, no
// follow or letter button, no report item).
#include "mine/ui/tab/ZQMineHeadView.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/segments/ZQSegement.h"

#include <QPointer>
#include <functional>
#include <memory>

namespace zq::ui {
class Button;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQAnnouncer;
class ZQPersonalCenterChildVC;
class ZQPersonalCenterMainPageVC;
class ZQPersonCenterDynamicVC;
class ZQPersonalCenterFollowVC;
class ZQPersonalCenterFansVC;
class ZQScrollView;
struct Notification;

class ZQPersonalCenterVC : public ZQBaseVC,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public ZQSegementDelegate,
                           public ZQMineHeadViewDelegate {
  Q_OBJECT
 public:
  enum Tab { TabHome = 0, TabDynamics = 1, TabFollows = 2, TabFans = 3 };
  static const QStringList& tabTitles();

  // Type 1 is the only page type: a four-tab centre for any person.
  explicit ZQPersonalCenterVC(qint64 type = 1, QObject* parent = nullptr);
  ~ZQPersonalCenterVC() override;

  qint64 type() const { return m_type; }
  qint64 mainPageType() const { return m_type; }
  // The person shown: aId is required; the name and cover show until the person's
  // information arrives, which is then written into this record.
  std::shared_ptr<ZQAnnouncer> curAnnouncer() const { return m_announcer; }
  void setCurAnnouncer(std::shared_ptr<ZQAnnouncer> announcer) { m_announcer = std::move(announcer); }
  int selectedIndex() const { return m_selectedIndex; }
  // Before the push: the tab to open on.
  void setSelectedIndex(int index) { m_selectedIndex = qBound(0, index, 3); }
  // Before the push: the new fans the caller knows of (read once, on the own centre).
  qint64 newFansCount() const { return m_newFansCount; }
  void setNewFansCount(qint64 count) { m_newFansCount = count; }
  bool isLogin() const { return m_isLogin; }
  void checkoutLoginState();
  // Kept for the callers that set them; the screen does not read them (the follow
  // manager stores every accepted follow change itself).
  qint64 enterWay() const { return m_enterWay; }
  void setEnterWay(qint64 way) { m_enterWay = way; }
  bool needUpdateDBFollowState() const { return m_needUpdateDBFollowState; }
  void setNeedUpdateDBFollowState(bool on) { m_needUpdateDBFollowState = on; }
  // The page shows the active user (a logged-in one).
  bool isOwnCentre() const;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  // Views (made on first use).
  ui::TableView* contentTableView();
  ZQMineHeadView* headView();
  ZQSegement* segement();
  ZQScrollView* segmentContainerView();
  ui::View* navBar();
  ui::Label* navBarLabel() const { return m_navBarLabel; }
  ui::Button* backButton() const { return m_backButton; }
  ui::Button* followButton() const { return m_followButton; }
  ui::Button* chatButton() const { return m_chatButton; }
  ui::Button* shareButton() const { return m_shareButton; }
  double attentionY() const { return m_attentionY; }
  double segmentHeight() const;

  ZQPersonalCenterChildVC* page(int index) const;
  ZQPersonalCenterMainPageVC* mainPage() const;
  ZQPersonCenterDynamicVC* dynamicPage() const;
  ZQPersonalCenterFollowVC* followPage() const;
  ZQPersonalCenterFansVC* fansPage() const;

  // Scrolling between the outer table and the pages.
  void refreshScrollViewProperty(bool enable);
  void swipSelfView();
  // The current pin point of the outer table.
  double pinPoint() const;

  // Actions.
  void setFollowState(qint64 state);
  void didClickFollowButton();
  void didClickChatButton();
  void moreAction();
  void didClickBackButton();
  bool checkLogin();
  void hideFansBadgeWithCount(int count);

  // Outer table.
  int numberOfRowsInSection(ui::TableView*, int) override { return 1; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  double heightForHeaderInSection(ui::TableView*, int) override { return segmentHeight(); }
  // The bar inside a reusable header, which the table keeps while it is out of sight.
  ui::View* viewForHeaderInSection(ui::TableView*, int) override;
  bool shouldHighlightRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  void scrollViewDidScroll(ui::ScrollView* scrollView) override;
  void scrollViewDidEndDecelerating(ui::ScrollView* scrollView) override;

  void segement(ZQSegement* segement, int index, bool animated) override;
  void headViewClickPictureDidFinish(ZQMineHeadView*) override {}
  void headViewClickLoginDidFinish(ZQMineHeadView*) override;
  void headViewClickRegisterDidFinish(ZQMineHeadView*) override;

 private:
  void initActionButtons();
  void createPages();
  void requestAnnouncerInfo();
  // Reads the person's record (counts, follow state, head; with `countsOnly` the counts
  // alone); `then` runs after the reply, whether it came or failed.
  void fetchAnnouncerInfo(bool countsOnly, std::function<void()> then);
  void refreshCountRows();  // the head and the lists' count rows, from the person's counts
  // A follow or unfollow the service accepted: the counts and lists it changes on this
  // page (the person's fans, or the own page's follows) are read again.
  void followStateChanged(const Notification& notification);
  void updateAnnouncerInfo();
  void updatePersonalCenterInfo();
  void handleUserLoginChange();
  void handleNewFansNotification(const Notification& notification);
  void setupChildVCWithScrollEnable(bool pinned);
  void refreshHeadView(bool expanding, const QRectF& frame);
  void selectPage(int index, bool fromSwipe);
  void fadeNavBar(double alpha, double seconds);
  void presentLogin();

  qint64 m_type = 1;
  std::shared_ptr<ZQAnnouncer> m_announcer;
  int m_selectedIndex = 0;
  qint64 m_newFansCount = 0;
  bool m_isLogin = false;
  qint64 m_enterWay = 0;
  bool m_needUpdateDBFollowState = false;
  double m_attentionY = 0;
  bool m_settling = false;

  QPointer<ui::TableView> m_contentTableView;
  QPointer<ZQMineHeadView> m_headView;
  QPointer<ZQSegement> m_segement;
  QPointer<ui::View> m_segmentHeader;
  QPointer<ZQScrollView> m_segmentContainerView;
  QPointer<ui::View> m_navBar;
  ui::Label* m_navBarLabel = nullptr;
  ui::Button* m_backButton = nullptr;
  ui::Button* m_followButton = nullptr;
  ui::Button* m_chatButton = nullptr;
  ui::Button* m_shareButton = nullptr;
  QList<QPointer<ZQPersonalCenterChildVC>> m_pages;
};

}  // namespace zq
