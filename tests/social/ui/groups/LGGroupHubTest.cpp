// A listener group's main screen against the local service: opening (waiting view, titles
// and counts, the missing group, a failed load with and without a cached group), the posts
// page with its pinned rows and load-more, joining and leaving, the post menu and its
// members-only gate, taps in post rows, author taps with two group screens stacked; and,
// on their own, the scroll linkage's rules, the like manager's single flight, the header's
// pull marks and name box, and the post menu. PNGs go to the output folder's
// "social/groups".
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariantMap>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQCacheHelper.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextMetrics.h"
#include "platform/foundation/Paths.h"
#include "platform/media/SimplePlayer.h"
#include "player/ui/ZQSlider.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "social/ui/groups/ZQListenerGroupPlayBar.h"
#include "social/ui/groups/ZQListenerGroupTopVCModel.h"
#include <QCoreApplication>
#include <QPointer>
#include <QDir>
#include <QFile>
#include "detail/ui/ZQBBookDetailVC.h"
#include "social/ZQLGNotifications.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGHeaderView.h"
#include "social/ui/groups/ZQLGJoinButton.h"
#include "social/ui/groups/ZQLGLikeManager.h"
#include "social/ui/groups/ZQLGMainPageVC.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "social/ui/groups/ZQLGScrollLinkage.h"
#include "social/ui/groups/ZQLGTopCell.h"
#include "social/ui/groups/ZQListenerGroupPostView.h"
#include "social/ui/groups/ZQPostTopicVC.h"
#include "support/CountingTextMetrics.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq::test::lg_group_hub_test {
namespace {

const QString kDetail = QStringLiteral("/zzharu/group/getGroupDetail.action");
const QString kContent = QStringLiteral("/zzharu/group/getGroupContentList.action");
const QString kJoin = QStringLiteral("/zzharu/group/addOrDeleteGroupUser.action");
const QString kLike = QStringLiteral("/zzharu/snsresource/snsAddLike.action");

TEST(LGScrollLinkage, BarFollowsTheHeaderThenPinsAndPagesHandBack) {
  const ZQLGScrollLinkage l;
  // The header's bottom edge is at 212 in the outer view.
  const struct {
    double offset, barY;
    double wantY;
    bool pages;
  } bars[] = {
      {0, 232, 232, false}, {100, 232, 132, false}, {167, 132, 65, false},
      {168, 132, 64, false},  // the jump lands on the pin line first
      {168, 64, 64, true},    {200, 64, 64, true},  {-30, 232, 262, false},
  };
  for (const auto& b : bars) {
    const auto p = l.placeSegmentBar(b.offset, b.barY, 212);
    EXPECT_DOUBLE_EQ(p.barY, b.wantY) << b.offset;
    EXPECT_EQ(p.pagesScroll, b.pages) << b.offset;
  }
  // A page shorter than the page area leaves the outer view in charge.
  EXPECT_FALSE(l.setPagesScrollEnable(true, 523, 300).applies);
  const auto tall = l.setPagesScrollEnable(true, 523, 2000);
  EXPECT_TRUE(tall.applies);
  EXPECT_FALSE(tall.outerBounces);
  EXPECT_TRUE(tall.pagesScrollEnabled);
  EXPECT_TRUE(l.setPagesScrollEnable(false, 523, 2000).outerBounces);
  // A page table back at exactly 0 hands back; it bounces only near its bottom.
  EXPECT_TRUE(l.pageDidScroll(0, 2000, 523).handBack);
  EXPECT_FALSE(l.pageDidScroll(0.5, 2000, 523).handBack);
  EXPECT_FALSE(l.pageDidScroll(100, 2000, 523).pageBounces);
  EXPECT_TRUE(l.pageDidScroll(1472, 2000, 523).pageBounces);
}

class LGGroupHub : public SocialUiTest {
 protected:
  void TearDown() override {
    SocialUiTest::TearDown();
    Device::setProfile(DeviceProfile::phone375x667());
  }
  ZQListenerGroupTopVC* open(qint64 groupId) {
    auto* screen = new ZQListenerGroupTopVC(groupId);
    showPushed(screen);
    return screen;
  }
  bool loaded(ZQListenerGroupTopVC* s) {
    return driver->runUntil([&] { return s->waitingView()->isHidden() || !s->fullScreenEmptyView()->isHidden(); });
  }
  bool postsShown(ZQListenerGroupTopVC* s) {
    return driver->runUntil([&] { return s->mainPage()->viewType() != ZQLGBaseVC::kViewLoading; });
  }
  // Every page the group was handed to has its first page: the posts page can show before
  // the other pages' requests, sent with its own, have reached the service.
  bool everyPageShown(ZQListenerGroupTopVC* s) {
    return driver->runUntil([&] {
      for (const ZQLGBaseVC* page : s->subViewControllers())
        if (page->viewType() == ZQLGBaseVC::kViewLoading) return false;
      return true;
    });
  }
  static std::shared_ptr<ZQListenerGroupDynamic> postOf(qint64 id) {
    auto p = std::make_shared<ZQListenerGroupDynamic>();
    p->contentId = id;
    p->contentSource = 17;
    return p;
  }
};

TEST_F(LGGroupHub, OpeningShowsTheGroupItsCountsAndItsPosts) {
  for (double w : {320.0, 375.0}) {
    Device::setProfile(w == 320 ? DeviceProfile::phone320x568() : DeviceProfile::phone375x667());
    holdNext(kDetail);
    auto* screen = open(601);
    // Before the reply: the waiting view, no share button, the bare titles, no "+".
    EXPECT_FALSE(screen->waitingView()->isHidden());
    EXPECT_TRUE(screen->shareBtn()->isHidden());
    EXPECT_EQ(screen->segTabBar()->titles(),
              (QStringList{"听友会\n主页", "推荐", "声音", "成员"}));
    EXPECT_TRUE(screen->postView()->postButton()->isHidden());
    EXPECT_EQ(screen->segTabBar()->frame(), QRectF(0, 232, w, 40));
    EXPECT_EQ(screen->contentScrollView()->frame(), QRectF(0, 252, w, Device::profile().height - 104));
    release(kDetail);
    ASSERT_TRUE(loaded(screen));
    EXPECT_EQ(screen->navBarTitleLab()->text(), "晨读会");
    EXPECT_FALSE(screen->shareBtn()->isHidden());
    EXPECT_FALSE(screen->postView()->postButton()->isHidden());
    // The counts of the pages behind the tabs: the 4 recommendations, 3 recordings and 2
    // members the group's lists hold.
    EXPECT_TRUE(driver->findByText(QStringLiteral("2\n成员")));
    EXPECT_TRUE(driver->findByText(QStringLiteral("4\n推荐")));
    EXPECT_TRUE(driver->findByText(QStringLiteral("3\n声音")));
    EXPECT_EQ(screen->headerView()->joinButton()->type(), 1u) << "role 3 offers leaving";
    // The title box: the "iPhone6" class's spinner is 36 wide with no gap, others 18 and 15.
    const bool six = Device::profile().machine == QLatin1String("iPhone7,2");
    EXPECT_DOUBLE_EQ(screen->navBarTitleLab()->frame().width(), six ? w - 156 : w - 150);
    ASSERT_TRUE(postsShown(screen));

    // The posts page: the pinned post with text as a row above the list, the one
    // without text in the list; a full first page keeps load-more.
    ZQLGMainPageVC* posts = screen->mainPage();
    ASSERT_EQ(posts->topDynamicList().size(), 1);
    EXPECT_EQ(posts->topDynamicList().first()->dynamic()->contentId, 7000);
    EXPECT_EQ(posts->dynamicList().size(), 19);
    EXPECT_TRUE(hasParams(lastParamsWith(kContent, "type", "1"), {{"type", "1"}, {"contentType", "1"}, {"groupId", "601"},
                                                 {"size", "20"}, {"referId", "0"}, {"opType", "H"}}));
    EXPECT_EQ(posts->tableView()->numberOfSections(), 2);
    EXPECT_TRUE(qobject_cast<ZQLGTopCell*>(driver->cellAt(posts->tableView(), {0, 1})));
    saveGroups(QStringLiteral("hub_opened_%1").arg(int(w)));

    // A real drag of the outer view carries the bar with the header, then pins it.
    driver->drag(screen->scrollView(), QPointF(0, -100));
    driver->settle();
    EXPECT_DOUBLE_EQ(screen->segTabBar()->frame().y(), 232 - screen->scrollView()->contentOffset().y());
    driver->dragTo(screen->scrollView(), QPointF(0, 168));
    driver->settle();
    EXPECT_DOUBLE_EQ(screen->segTabBar()->frame().y(), 64);
    saveGroups(QStringLiteral("hub_pinned_%1").arg(int(w)));
    driver->dragTo(screen->scrollView(), QPointF(0, 0));

    // The next page continues the list with the last row's values.
    posts->loadMoreDynamicDataWithLocate(false);
    ASSERT_TRUE(driver->runUntil([&] { return posts->dynamicList().size() == 24; }));
    EXPECT_TRUE(hasParams(lastParams(kContent), {{"size", "10"}, {"referId", "7019"}, {"opType", "T"},
                                                 {"contentType", "0"}, {"likeCount", "57"}}));

    // The menu open over the dimmed screen.
    ASSERT_TRUE(driver->tap(screen->postView()->postButton()));
    EXPECT_FALSE(screen->postViewBackView()->isHidden());
    saveGroups(QStringLiteral("hub_menu_%1").arg(int(w)));
    ASSERT_TRUE(driver->tap(screen->postView()->postButton()));
    EXPECT_TRUE(screen->postViewBackView()->isHidden());
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

// The floating "+" stands over the lower right of the posts: scrolled to its end, the list
// leaves the last post's action bar clear of it, so its 分享 can be tapped.
TEST_F(LGGroupHub, TheLastPostsShareButtonScrollsClearOfThePlus) {
  auto* screen = open(601);
  ASSERT_TRUE(loaded(screen));
  ASSERT_TRUE(postsShown(screen));
  ui::TableView* table = screen->mainPage()->tableView();
  ASSERT_TRUE(scrollGroupPageToEnd(screen, table));
  const int section = table->numberOfSections() - 1;
  const int lastRow = table->numberOfRowsInSection(section) - 1;
  auto* last = qobject_cast<ZQLGDynamicCell*>(table->cellForRowAtIndexPath({section, lastRow}));
  ASSERT_TRUE(last) << "the last post is on screen";
  ui::Button* share = last->actionCell()->shareButton();
  ASSERT_TRUE(driver->isVisibleOnScreen(share));
  ui::Button* plus = screen->postView()->postButton();
  const QRectF shareRect = share->convertRectTo(share->bounds(), nullptr);
  const QRectF plusRect = plus->convertRectTo(plus->bounds(), nullptr);
  EXPECT_FALSE(shareRect.intersects(plusRect)) << "分享 at y " << shareRect.top() << "–" << shareRect.bottom()
                                               << ", the + from " << plusRect.top();
  EXPECT_LE(shareRect.bottom(), plusRect.top());
  saveGroups(QStringLiteral("hub_posts_end_375"));
}

TEST_F(LGGroupHub, MissingGroupAndFailedLoadsWithAndWithoutCache) {
  auto* missing = open(602);
  ASSERT_TRUE(loaded(missing));
  EXPECT_FALSE(missing->fullScreenEmptyView()->isHidden());
  EXPECT_TRUE(driver->findByText(QStringLiteral("听友会不存在或已下线")));
  saveGroups(QStringLiteral("hub_missing_375"));
  // A reload cannot leave the missing state.
  missing->loadListenGroupDetail();
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_FALSE(missing->fullScreenEmptyView()->isHidden());

  // A failed load with a cached group younger than a day shows it after the tip.
  ZQCacheHelper::createListenerGroupDetailTable();
  auto cached = ZQListenerGroupDetail::listenerGroupDetailWithDict(
      QJsonObject{{"groupId", 604}, {"groupName", QStringLiteral("缓存的会")}, {"userCount", 5}, {"role", 3}});
  ZQCacheHelper::cacheListenerGroupDetail(cached.get());
  failNext(kDetail, QStringLiteral("status=500"));
  auto* fromCache = open(604);
  ASSERT_TRUE(loaded(fromCache));
  EXPECT_TRUE(tipShown(QStringLiteral("无可用网络，请检查您的网络!")));
  EXPECT_EQ(fromCache->navBarTitleLab()->text(), "缓存的会");
  EXPECT_TRUE(driver->findByText(QStringLiteral("5\n成员")));

  // Without one: "墨鲸听书", the header's information hidden, the pages in error.
  failNext(kDetail, QStringLiteral("status=500"));
  auto* bare = open(605);
  ASSERT_TRUE(loaded(bare));
  EXPECT_EQ(bare->navBarTitleLab()->text(), "墨鲸听书");
  EXPECT_TRUE(bare->headerView()->joinButton()->isHidden());
  for (ZQLGBaseVC* page : bare->subViewControllers()) EXPECT_EQ(page->viewType(), ZQLGBaseVC::kViewError);
  EXPECT_FALSE(bare->shareBtn()->isHidden());
  EXPECT_FALSE(bare->postView()->postButton()->isHidden());
  saveGroups(QStringLiteral("hub_offline_375"));
}

TEST_F(LGGroupHub, AFirstPageThatArrivesBeforeThePostsPageShowsStillEndsItsFooter) {
  // The group page hands its posts page the group as it opens, so the first page may
  // arrive before the page shows and installs its footer. 19 posts: nothing more to load.
  auto* posts = new ZQLGMainPageVC;
  auto group = std::make_shared<ZQListenerGroupDetail>();
  group->groupId = 604;
  posts->setGroupDetail(group);
  ASSERT_TRUE(driver->runUntil([&] { return posts->viewType() == ZQLGBaseVC::kViewContent && !posts->dynamicList().isEmpty(); }));
  ASSERT_EQ(posts->dynamicList().size(), 19);
  showPushed(posts);
  ZQRefreshFooter* more = footer(posts->tableView());
  ASSERT_TRUE(more);
  EXPECT_EQ(more->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(more->stateLabel()->text(), QStringLiteral("没有更多了"));
}

// Every page of posts the service sends is 10,000 long (distinct posts; copies of one
// post, as a server repeating itself would send): the group opens with its posts page at
// the first rows and scrolls to the last. Each post's texts are measured about once for
// each page that brought it (its row's layout), whatever the number of rows.
TEST_F(LGGroupHub, TenThousandPostsAreLaidOutOncePerPage) {
  for (const bool copies : {false, true}) {
    SCOPED_TRACE(copies ? "copies of one post" : "distinct posts");
    QJsonArray list;
    qint64 replyText = 0;
    for (int i = 0; i < 10'000; ++i) {
      const int n = copies ? 0 : i;
      const QString text = QStringLiteral("灯下 http://x.y/%1 她把旧信折好").arg(n);
      replyText += text.size() + 1;
      list.append(QJsonObject{{"contentId", 20'000 - n}, {"userNick", "u"}, {"groupId", 601}, {"contentType", 0},
                              {"createTime", 1.7e12 - n * 1000.0}, {"likeCount", 3}, {"description", text}});
    }
    control(*service, QStringLiteral("/_test/reset"));
    replaceNextBody(*service, kContent,
                    QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson(QJsonDocument::Compact)),
                    10);
    const DefaultTextMetricsAtEnd restore;
    const auto metrics = CountingTextMetrics::install();
    auto* screen = open(601);
    ASSERT_TRUE(loaded(screen));
    ASSERT_TRUE(postsShown(screen));
    ZQLGMainPageVC* posts = screen->mainPage();
    ASSERT_EQ(posts->dynamicList().size(), 10'000);
    ui::TableView* table = posts->tableView();
    const int section = table->numberOfSections() - 1;
    table->scrollToRowAtIndexPath({section, 10'000}, ui::TableViewScrollPosition::Bottom, false);
    driver->settle();
    EXPECT_TRUE(driver->cellAt(table, {section, 10'000}));
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
    EXPECT_LT(driver->findAll<ZQLGDynamicCell>(table).size(), 40);
    const int pages = arrived(kContent);
    EXPECT_GE(pages, 1);
    EXPECT_LT(metrics->measured(), 3 * pages * replyText + 50'000) << pages << " pages";
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

TEST_F(LGGroupHub, JoiningAndLeaving) {
  auto* screen = open(604);
  ASSERT_TRUE(loaded(screen));
  ASSERT_TRUE(postsShown(screen));
  EXPECT_EQ(screen->headerView()->joinButton()->type(), 0u) << "role 4 offers joining";
  EXPECT_EQ(screen->mainPage()->dynamicList().size(), 19);

  // The anonymous user is asked to log in and nothing is sent.
  ZQUserManager::shareUserManager().setActiveUser(nullptr);
  becomeUser(kAnonymousUserId);
  const int before = arrived(kJoin);
  ASSERT_TRUE(driver->tap(screen->headerView()->joinButton()));
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(arrived(kJoin), before);
  becomeUser(3001);

  // Without network: the tip, nothing sent.
  network->setDetail(0);
  ASSERT_TRUE(driver->tap(screen->headerView()->joinButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("无可用网络，请检查您的网络!")));
  network->setDetail(2);

  // A refusal changes nothing.
  failNext(kJoin, QStringLiteral("code=1"));
  ASSERT_TRUE(driver->tap(screen->headerView()->joinButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("操作失败")));
  EXPECT_EQ(screen->groupDetail()->userCount, 99);
  EXPECT_EQ(screen->headerView()->joinButton()->type(), 0u);

  // 99 members become 100, with the notice.
  QList<bool> joined;
  QObject listener;
  NotificationCenter::defaultCenter().addObserver(&listener, QStringLiteral("ZQLGJoinGroupNotification"), nullptr,
                                                  [&](const Notification& n) {
                                                    joined << n.userInfo->value("JoinGroup").toBool();
                                                    EXPECT_EQ(n.object, screen);
                                                  });
  ASSERT_TRUE(driver->tap(screen->headerView()->joinButton()));
  ASSERT_TRUE(driver->runUntil([&] { return !joined.isEmpty(); }));
  EXPECT_TRUE(tipShown(QStringLiteral("成功加入听友会")));
  EXPECT_TRUE(hasParams(lastParams(kJoin), {{"groupId", "604"}, {"opType", "1"}, {"userId", "3001"}}));
  EXPECT_EQ(screen->groupDetail()->userCount, 100);
  EXPECT_EQ(screen->groupDetail()->role, 3u);
  EXPECT_TRUE(driver->findByText(QStringLiteral("100\n成员")));
  EXPECT_EQ(screen->headerView()->joinButton()->type(), 1u);
  saveGroups(QStringLiteral("hub_joined_375"));

  // Leaving asks first; "取消" sends nothing, "确定" leaves.
  const int sent = arrived(kJoin);
  ASSERT_TRUE(driver->tap(screen->headerView()->joinButton()));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_EQ(arrived(kJoin), sent);
  ASSERT_TRUE(driver->tap(screen->headerView()->joinButton()));
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  ASSERT_TRUE(driver->runUntil([&] { return joined.size() == 2; }));
  EXPECT_EQ(joined, (QList<bool>{true, false}));
  EXPECT_EQ(screen->groupDetail()->role, 4u);
  EXPECT_EQ(screen->groupDetail()->userCount, 99);
  EXPECT_FALSE(lastParams(kJoin).contains("userId"));
  EXPECT_TRUE(tipShown(QStringLiteral("成功退出听友会")));

  // The post menu refuses a non-member, with the text of each kind.
  const QStringList refusals{QStringLiteral("你还不是该听友会成员，只有成员可以发布推荐"),
                             QStringLiteral("你还不是该听友会成员，只有成员可以发布帖子"),
                             QStringLiteral("你还不是该听友会成员，只有成员可以发布声音")};
  ui::Button* entries[] = {screen->postView()->recommendButton(), screen->postView()->topicButton(),
                           screen->postView()->recordButton()};
  for (int kind = 0; kind < 3; ++kind) {
    ASSERT_TRUE(driver->tap(screen->postView()->postButton())) << driver->lastFailure().toStdString();
    ASSERT_TRUE(driver->tap(entries[kind])) << driver->lastFailure().toStdString();
    ASSERT_TRUE(tipShown(refusals.at(kind)));
    ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
    driver->settle();
  }
  EXPECT_EQ(nav->viewControllers().size(), 2);
}

TEST_F(LGGroupHub, JoinByApplicationAndTheComposersOfAMember) {
  auto* applied = open(605);
  ASSERT_TRUE(loaded(applied));
  const int before = arrived(kJoin);
  ASSERT_TRUE(driver->tap(applied->headerView()->joinButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("该听友会已设置为申请加入模式，请升级墨鲸听书最新版后申请加入")));
  EXPECT_EQ(arrived(kJoin), before);
  // Role 5 may open composers: "发帖" pushes the composer, with a way back.
  ASSERT_TRUE(driver->tap(applied->postView()->postButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->tap(applied->postView()->topicButton())) << driver->lastFailure().toStdString();
  driver->settle();
  auto* composer = qobject_cast<ZQPostTopicVC*>(nav->topViewController());
  ASSERT_TRUE(composer);
  EXPECT_EQ(composer->curGroupId(), 605);
  EXPECT_FALSE(applied->didClickBackItem());
  EXPECT_TRUE(applied->postViewBackView()->isHidden()) << "the menu closed";
  nav->popViewController(false);
  driver->settle();
  EXPECT_TRUE(applied->didClickBackItem());

  // A president sees no join button.
  auto* president = open(603);
  ASSERT_TRUE(loaded(president));
  EXPECT_TRUE(president->headerView()->joinButton()->isHidden());
  EXPECT_FALSE(president->headerView()->titleLab()->isHidden());
  saveGroups(QStringLiteral("hub_president_375"));
}

TEST_F(LGGroupHub, TapsInPostRowsAndAuthorTapsWithTwoGroupScreens) {
  auto* screen = open(601);
  ASSERT_TRUE(loaded(screen));
  ASSERT_TRUE(postsShown(screen));
  ZQLGMainPageVC* posts = screen->mainPage();
  const auto& list = posts->dynamicList();
  auto rowOf = [&](qint64 id) {
    for (int i = 0; i < list.size(); ++i)
      if (list.at(i)->dynamic()->contentId == id) return list.at(i);
    return std::shared_ptr<ZQLGDynamicFrame>();
  };
  // A book opens its detail; a programme that is gone says so; a recording says the
  // player is not there yet.
  screen->subViewControllerDidClickEntityView(posts, rowOf(7002)->dynamic());
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQBBookDetailVC*>(nav->topViewController()));
  nav->popViewController(false);
  driver->settle();
  screen->subViewControllerDidClickEntityView(posts, rowOf(7004)->dynamic());
  EXPECT_TRUE(tipShown(QStringLiteral("该资源不存在或已被删除")));
  EXPECT_EQ(nav->topViewController(), screen);
  // A row opens the post detail, titled "帖子详情"; a failed local post opens nothing.
  screen->subViewControllerDidSelectedRowWithDynamic(posts, rowOf(7005)->dynamic());
  driver->settle();
  auto* detail = qobject_cast<ZQLGDynamicDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->contentId(), 7005);
  EXPECT_EQ(detail->curGroup(), screen->groupDetail());
  nav->popViewController(false);
  driver->settle();
  auto failed = postOf(1);
  failed->showRepublish = true;
  failed->contentSource = 1;
  screen->subViewControllerDidSelectedRowWithDynamic(posts, failed);
  EXPECT_TRUE(tipShown(QStringLiteral("声音还没有上传成功")));
  EXPECT_EQ(nav->topViewController(), screen);

  // An author tap with a second group screen on top opens one personal centre, from the top one.
  auto* second = new ZQListenerGroupTopVC(604);
  nav->pushViewController(second, false);
  ASSERT_TRUE(loaded(second));
  auto author = postOf(3);
  author->userId = 3002;
  author->userNick = QStringLiteral("南风");
  NotificationCenter::defaultCenter().post(
      QString::fromLatin1(kZQLGDynamicHeadClickNotify), nullptr,
      QVariantMap{{QString::fromLatin1(kZQLGDynamicHeadClickInfoKey), lgDynamicVariant(author)}});
  driver->settle();
  const auto stack = nav->viewControllers();
  int centres = 0;
  for (auto* vc : stack) centres += qobject_cast<ZQPersonalCenterVC*>(vc) ? 1 : 0;
  EXPECT_EQ(centres, 1);
  ASSERT_TRUE(qobject_cast<ZQPersonalCenterVC*>(nav->topViewController()));
  EXPECT_EQ(stack.at(stack.size() - 2), second);
  EXPECT_EQ(qobject_cast<ZQPersonalCenterVC*>(nav->topViewController())->curAnnouncer()->aId, 3002);
}

TEST_F(LGGroupHub, DeletionsAndMemberNoticesChangeCounts) {
  auto* screen = open(601);
  ASSERT_TRUE(loaded(screen));
  ASSERT_TRUE(everyPageShown(screen));
  ZQLGMainPageVC* posts = screen->mainPage();
  const int requests = arrived(kContent);
  // 19 rows: deleting a text post (only this page holds one) leaves 18, no request.
  auto gone = posts->dynamicList().at(4)->dynamic();
  ASSERT_EQ(gone->contentSource, ZQListenerGroupDynamic::kSourceTopic);
  NotificationCenter::defaultCenter().post(QStringLiteral("notificationDeleteDynamic"), nullptr,
                                           QVariantMap{{"delLGDynamic", lgDynamicVariant(gone)}});
  EXPECT_EQ(posts->dynamicList().size(), 18);
  EXPECT_EQ(arrived(kContent), requests);
  // A removal lowers the members, an appointment does not.
  NotificationCenter::defaultCenter().post(QStringLiteral("LGMemberStatusChangeNotice"));
  EXPECT_EQ(screen->groupDetail()->userCount, 2);
  NotificationCenter::defaultCenter().post(QStringLiteral("LGMemberStatusChangeNotice"), nullptr,
                                           QVariantMap{{"delete", 1}});
  EXPECT_EQ(screen->groupDetail()->userCount, 1);
  // From 11 rows one goes locally; from 10 the first page is asked again.
  while (posts->dynamicList().size() > 11) posts->deleteDynamicWithDynamic(posts->dynamicList().last()->dynamic());
  posts->deleteDynamicWithDynamic(posts->dynamicList().last()->dynamic());
  EXPECT_EQ(posts->dynamicList().size(), 10);
  EXPECT_EQ(arrived(kContent), requests);
  posts->deleteDynamicWithDynamic(posts->dynamicList().last()->dynamic());
  ASSERT_TRUE(driver->runUntil([&] { return posts->dynamicList().size() == 19; }));
  EXPECT_EQ(arrived(kContent), requests + 1);
}

TEST_F(LGGroupHub, LikesRunOneAtATimeAndFailuresSaySo) {
  auto& likes = ZQLGLikeManager::shareManager();
  holdNext(kLike);
  QStringList seen;
  likes.handleLikeActionWithLike(true, postOf(1), [&](const ZQErrorPtr& e) { seen << (e ? "error" : "ok"); });
  EXPECT_FALSE(likes.isFinished());
  likes.handleLikeActionWithLike(true, postOf(2), [&](const ZQErrorPtr&) { seen << "second"; });
  EXPECT_TRUE(tipShown(QStringLiteral("正在处理，请稍后")));
  release(kLike);
  ASSERT_TRUE(driver->runUntil([&] { return likes.isFinished(); }));
  EXPECT_EQ(seen, QStringList{"ok"});
  EXPECT_TRUE(hasParams(lastParams(kLike), {{"entityId", "1"}, {"entityType", "6"}, {"opType", "0"}}));

  failNext(kLike, QStringLiteral("code=1"));
  likes.handleLikeActionWithLike(false, postOf(3), nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return likes.isFinished(); }));
  EXPECT_TRUE(tipShown(QStringLiteral("点赞失败，请稍后重试!")));
  EXPECT_TRUE(hasParams(lastParams(kLike), {{"entityId", "3"}, {"opType", "1"}}));
}

TEST_F(LGGroupHub, HeaderMarksNameBoxAndJoinLooks) {
  const double w = 375;
  auto* header = new ZQLGHeaderView(QRectF(0, 212 - w, w, w));
  auto group = ZQListenerGroupDetail::listenerGroupDetailWithDict(QJsonObject{{"groupId", 1}, {"groupName", QStringLiteral("晨读会")}, {"role", 3}});
  header->setGroupDetail(group);
  header->layoutSubviews();
  EXPECT_DOUBLE_EQ(header->titleBGView()->frame().height(), 35);
  EXPECT_FALSE(header->joinButton()->isHidden());
  group->groupName = QString(40, QChar(0x957F));
  header->setGroupDetail(group);
  header->layoutSubviews();
  EXPECT_DOUBLE_EQ(header->titleBGView()->frame().height(), 70);
  EXPECT_LE(header->titleLab()->frame().width(), w - 54);
  saveGroups(QStringLiteral("header_long_name_375"), header);
  // The join face carries its white "+" in the left third, left of the label.
  const QImage face = ui::ImageStore::named(QStringLiteral("lg_join")).uprightPixels();
  ASSERT_FALSE(face.isNull());
  int markPixels = 0;
  for (int y = 0; y < face.height(); ++y)
    for (int x = 0; x < face.width() / 3; ++x) {
      const QColor c = face.pixelColor(x, y);
      if (c.alpha() > 200 && c.red() > 220 && c.green() > 220 && c.blue() > 220) ++markPixels;
    }
  EXPECT_GT(markPixels, 30);
  group->role = 1;
  header->setGroupDetail(group);
  EXPECT_TRUE(header->joinButton()->isHidden());
  header->setInfoWithHidden(true);
  EXPECT_TRUE(header->titleLab()->isHidden());
  EXPECT_TRUE(header->titleBGView()->isHidden());
  EXPECT_FALSE(header->bgImageView()->isHidden());
  ZQLGJoinButton joined(QRectF(0, 0, 82, 32), 2);
  EXPECT_TRUE(joined.joinImage()->isHidden());
  EXPECT_FALSE(joined.quitImage()->isHidden());
  joined.setType(0);
  EXPECT_FALSE(joined.joinImage()->isHidden());

  // Pull marks: 39 points do not refresh, 40 do; a deceleration clears both.
  ui::ScrollView outer;
  outer.setContentOffset(QPointF(0, -39));
  header->scrollViewDidScroll(&outer);
  header->scrollViewDidEndDragging(&outer, true);
  EXPECT_FALSE(header->isRefresh());
  outer.setContentOffset(QPointF(0, -40));
  header->scrollViewDidEndDragging(&outer, true);
  EXPECT_TRUE(header->isRefresh());
  EXPECT_TRUE(header->isDownDrag());
  header->scrollViewDidEndDecelerating(&outer);
  EXPECT_FALSE(header->isRefresh());
  EXPECT_FALSE(header->isDownDrag());
  delete header;
  ui::TextMetrics::install(nullptr);
}

TEST_F(LGGroupHub, PostMenuEntriesAndTheirTags) {
  auto* host = new ZQBaseVC;
  showPushed(host);
  auto* menu = new ZQListenerGroupPostView(QRectF(314, 552, 49, 49));
  host->view()->addSubview(menu);
  QList<bool> states;
  QList<qint64> kinds;
  menu->setAddPostBlk([&](bool open) { states << open; });
  menu->setPostBlock([&](qint64 kind) {
    kinds << kind;
    EXPECT_TRUE(menu->isActive()) << "the owner hears the entry before the menu closes";
  });
  EXPECT_EQ(menu->recommendButton()->tag(), 878);
  EXPECT_EQ(menu->topicButton()->tag(), 879);
  EXPECT_EQ(menu->recordButton()->tag(), 880);
  ASSERT_TRUE(driver->tap(menu->postButton()));
  ASSERT_TRUE(driver->tap(menu->postButton()));
  EXPECT_EQ(states, (QList<bool>{true, false}));
  // "推荐" stands 189 points above the menu's frame and still takes the tap.
  for (ui::Button* entry : {menu->recordButton(), menu->recommendButton(), menu->topicButton()}) {
    ASSERT_TRUE(driver->tap(menu->postButton()));
    ASSERT_TRUE(driver->tap(entry)) << driver->lastFailure().toStdString();
  }
  EXPECT_EQ(kinds, (QList<qint64>{2, 0, 1}));
  EXPECT_FALSE(menu->isActive());
  menu->tapBackgroundView();
  EXPECT_EQ(states.size(), 8) << "closing from the background reports nothing";
}

TEST_F(LGGroupHub, RecordingPlaysInTheGroupsOwnPlayer) {
  SimplePlayer::setFactory([](const QUrl& url) { return std::make_unique<FakeSimplePlayer>(url); });
  // A recording not yet posted waits in the documents folder.
  const QString tone = QCoreApplication::applicationDirPath() + QStringLiteral("/../service/files/audio/tone-440.mp3");
  const QString local = Paths::documents() + QStringLiteral("/rec-1.mp3");
  QDir().mkpath(Paths::documents());
  ASSERT_TRUE(QFile::copy(tone, local)) << tone.toStdString();

  // Addresses a server could send that must start nothing.
  for (const QString& bad : QStringList{QStringLiteral("file:///etc/passwd"), QStringLiteral("../x.mp3"), QStringLiteral("javascript:1"),
                             QString(Paths::documents() + QStringLiteral("/sub/../../x.mp3")), QString()})
    EXPECT_TRUE(ZQListenerGroupTopVCModel::playableUrl(bad).isEmpty()) << bad.toStdString();
  EXPECT_EQ(ZQListenerGroupTopVCModel::playableUrl(local), QUrl::fromLocalFile(local));
  EXPECT_EQ(ZQListenerGroupTopVCModel::playableUrl(QStringLiteral("http://h/a b.mp3")).toEncoded(),
            QByteArray("http://h/a%20b.mp3"));

  auto* screen = open(601);
  ASSERT_TRUE(loaded(screen));
  const double fullHeight = screen->contentScrollView()->frame().height();
  auto entity = std::make_shared<ZQLGDynamicEntity>();
  entity->entityType = 1;
  entity->entityName = QStringLiteral("晨读一段");
  entity->playUrl = local;
  NotificationCenter::defaultCenter().post(QStringLiteral("willPlayRecoringAudio"), nullptr,
                                           QVariantMap{{"audio", QVariant::fromValue(entity)}});
  ZQListenerGroupPlayBar* bar = screen->playBar();
  ASSERT_FALSE(bar->isHidden());
  EXPECT_TRUE(bar->isPlaying());
  EXPECT_EQ(bar->audioTitle()->text(), "晨读一段");
  EXPECT_TRUE(screen->vcModel()->isPlaying());
  EXPECT_TRUE(screen->vcModel()->isTiming());
  EXPECT_DOUBLE_EQ(screen->contentScrollView()->frame().height(), fullHeight - 46);
  driver->advance(2000);
  EXPECT_GT(bar->progressSlider()->progressValue(), 0);
  saveGroups(QStringLiteral("hub_playbar_375"));

  // A second recording does not shorten the page area again; a hostile one starts nothing.
  screen->playAudioEntity(entity);
  EXPECT_DOUBLE_EQ(screen->contentScrollView()->frame().height(), fullHeight - 46);
  // A book screen opening pauses it; so does the play manager starting.
  NotificationCenter::defaultCenter().post(QStringLiteral("pauseLGRecording"));
  EXPECT_FALSE(bar->isPlaying());
  EXPECT_FALSE(screen->vcModel()->isPlaying());
  EXPECT_FALSE(screen->vcModel()->isTiming());
  ASSERT_TRUE(driver->tap(bar->playButton()));
  EXPECT_TRUE(screen->vcModel()->isPlaying());
  ZQAudioPlayManager::shareInstance().apm_state().set(1);
  EXPECT_FALSE(bar->isPlaying());
  EXPECT_FALSE(screen->vcModel()->isPlaying());
  ZQAudioPlayManager::shareInstance().apm_state().set(0);

  // Holding the slider stops the progress; releasing in the middle plays from half.
  ASSERT_TRUE(driver->tap(bar->playButton()));
  bar->progressSlider()->setProgressValue(0.5);
  screen->listenerGroupAudioPlayTouchDownSlider(bar);
  EXPECT_FALSE(screen->vcModel()->isTiming());
  screen->listenerGroupAudioToggleToPlayTime(bar);
  SimplePlayer* player = screen->vcModel()->LGPlayer();
  ASSERT_TRUE(player);
  EXPECT_NEAR(player->currentTime(), player->duration() / 2, 0.01);
  EXPECT_TRUE(screen->vcModel()->isTiming());

  // A pushed screen keeps it playing; coming back shows the bar with its name.
  auto* over = new ZQBaseVC;
  screen->setDidClickBackItem(false);
  nav->pushViewController(over, false);
  driver->settle();
  EXPECT_TRUE(screen->vcModel()->isPlaying());
  nav->popViewController(false);
  driver->settle();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->audioTitle()->text(), "晨读一段");

  // The end resets the bar; the timer is gone.
  driver->advance(qint64(player->duration() * 1000) + 1000);
  EXPECT_DOUBLE_EQ(bar->progressSlider()->progressValue(), 0);
  EXPECT_FALSE(bar->isPlaying());
  EXPECT_FALSE(screen->vcModel()->isTiming());

  // Leaving by the back button stops it.
  ASSERT_TRUE(driver->tap(bar->playButton()));
  EXPECT_TRUE(screen->vcModel()->isPlaying());
  // The popped screen goes with its model; the stop comes while it leaves.
  QPointer<ZQListenerGroupTopVCModel> model = screen->vcModel();
  nav->popViewController(false);
  ASSERT_TRUE(model) << "the model outlives the leaving screen's disappearance";
  EXPECT_FALSE(model->isPlaying());
  EXPECT_FALSE(model->isTiming());
  driver->settle();
  SimplePlayer::setFactory(nullptr);
}

}  // namespace
}  // namespace zq::test::lg_group_hub_test
