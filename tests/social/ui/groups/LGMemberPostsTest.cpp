// A member's posts page in a group against the local service: rows, pages and their
// parameters, the footer offline, the states, a reply that lands after a newer first page's,
// likes one at a time, every follow flow (the record and the row put back on a refusal, with
// its message), follow notices, the way back, and the officers' member menu with its three
// actions over the group screen. PNGs go to the output folder's "social/groups".
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQListenerGroupMember.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "social/ZQFollowManager.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGLikeManager.h"
#include "social/ui/groups/ZQLGMemberListCell.h"
#include "social/ui/groups/ZQLGMenuView.h"
#include "social/ui/groups/ZQLGSearchResultDetailVC.h"
#include "social/ui/groups/ZQLGTopicViewController.h"
#include "social/ui/groups/ZQListenerGroupPostView.h"
#include "support/TestSupport.h"
#include "widgets/ui/dialogs/ZQTipsView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::lg_member_posts_test {
namespace {

const QString kContent = QStringLiteral("/zzharu/group/getGroupContentList.action");
const QString kFollow = QStringLiteral("/zzharu/snsresource/addFollower.action");
const QString kLike = QStringLiteral("/zzharu/snsresource/snsAddLike.action");
const QString kMembers = QStringLiteral("/zzharu/group/addOrDeleteGroupUser.action");

// Kept short: scripted replies travel in a request's query.
QString postsBody(int count, qint64 first = 8700) {
  QJsonArray list;
  for (int i = 0; i < count; ++i)
    list.append(QJsonObject{{"contentId", first + i}, {"groupId", 601}, {"contentSource", 17},
                            {"contentType", i == count - 1 ? 2 : 0}, {"description", "帖子"},
                            {"createTime", 1766000000000.0 - i * 60000.0}});
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson(QJsonDocument::Compact));
}

std::shared_ptr<ZQListenerGroupMember> memberOf(qint64 id, quint64 type, const QJsonValue& name = "秋水") {
  // The avatar the service's posts give the member.
  const QString avatar = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-1.bmp");
  auto m = ZQListenerGroupMember::listenerGroupMemberWithDict(
      QJsonObject{{"userId", id}, {"nickName", name}, {"headPic", avatar}});
  m->memberType = type;
  return m;
}

std::shared_ptr<ZQListenerGroupDetail> groupWithRole(quint64 role) {
  return ZQListenerGroupDetail::listenerGroupDetailWithDict(
      QJsonObject{{"groupId", 601}, {"groupName", "晨读会"}, {"role", qint64(role)}});
}

class LGMemberPosts : public SocialUiTest {
 protected:
  ZQLGSearchResultDetailVC* open(const std::shared_ptr<ZQListenerGroupMember>& member, quint64 role,
                                 bool autoPush = false) {
    auto* page = new ZQLGSearchResultDetailVC;
    page->setMember(member);
    page->setCurGroup(groupWithRole(role));
    page->setAutoPush(autoPush);
    if (nav) {
      nav->pushViewController(page, false);
      driver->settle();
    } else {
      showPushed(page);
    }
    return page;
  }
  // The member row shows the member as followed.
  static bool rowShowsFollowed(ZQLGSearchResultDetailVC* page) {
    return page->memberCell()->followButton()->titleForState(ui::StateNormal) != QStringLiteral("加关注");
  }
  bool settled(ZQLGSearchResultDetailVC* page) {
    return driver->runUntil([&] { return page->viewType() != ZQLGSearchResultDetailVC::kViewLoading; });
  }
  ZQLGDynamicCell* postCell(ZQLGSearchResultDetailVC* page, int row) {
    return qobject_cast<ZQLGDynamicCell*>(driver->cellAt(page->tableView(), {0, row}));
  }
  // The tip showing `text` stands clear of the floating `control` and lies over the screen
  // beneath it: its dark bar is drawn over what is there, which shows through only dimmed.
  void expectTipDrawnOverTheScreenClearOf(const QString& text, ui::View* control) {
    // The tip and the screen under it take their places as they are laid out.
    ui::View* tip = nullptr;
    ASSERT_TRUE(driver->runUntil([&] {
      driver->settle();
      tip = driver->findByText(text);
      while (tip && !qobject_cast<ZQTipsView*>(tip)) tip = tip->superview();
      return tip != nullptr;
    }));
    const QRectF bar = tip->convertRectTo(tip->bounds(), nullptr);
    ASSERT_TRUE(driver->isVisibleOnScreen(control));
    EXPECT_FALSE(bar.intersects(control->convertRectTo(control->bounds(), nullptr))) << "the tip lies over the control";
    const QImage with = driver->render();
    tip->setHidden(true);
    const QImage without = driver->render();
    tip->setHidden(false);
    // Beside the text, inside the bar.
    const double scale = with.width() / Device::profile().width;
    const QPoint at = (QPointF(bar.left() + 4, bar.center().y()) * scale).toPoint();
    EXPECT_LT(qGray(with.pixel(at)), qGray(without.pixel(at)) / 2)
        << "the screen is drawn over the tip at " << at.x() << "," << at.y();
  }
};

TEST_F(LGMemberPosts, RowsPagesAndStates) {
  for (const auto& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    useProfile(profile);
    nav = nullptr;
    // The member's three posts in the group (the demo service's).
    auto* page = open(memberOf(3003, 3), 3);
    ASSERT_TRUE(settled(page));
    EXPECT_TRUE(hasParams(lastParams(kContent), {{"type", "100"}, {"contentType", "1"}, {"groupId", "601"},
                                                 {"userId", "3003"}, {"size", "10"}, {"referId", "0"}, {"opType", "H"}}));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 5);
    ASSERT_TRUE(page->memberCell());
    EXPECT_EQ(page->memberCell()->member()->aId, 3003);
    auto* header = qobject_cast<ZQSectionHeaderCell*>(driver->cellAt(page->tableView(), {0, 1}));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->titleLabel()->text(), "秋水的帖子");
    ZQLGDynamicCell* first = postCell(page, 2);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->recommendIcon()->isHidden());
    EXPECT_TRUE(first->deleteButton()->isHidden());
    saveGroups(QStringLiteral("member_posts_%1").arg(int(profile.width)));
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
  nav = nullptr;
  // 7 posts: 9 rows and the end; 10 posts: more may come, and the next page continues from
  // the last post; an empty next page is the end.
  answerNext(kContent, postsBody(7));
  auto* page = open(memberOf(3003, 3), 3);
  ASSERT_TRUE(settled(page));
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 9);
  EXPECT_EQ(footer(page->tableView())->state(), ZQRefreshFooter::State::NoMoreData);
  answerNext(kContent, postsBody(10));
  page->loadData();
  ASSERT_TRUE(driver->runUntil([&] { return page->topicData().size() == 10; }));
  EXPECT_EQ(footer(page->tableView())->state(), ZQRefreshFooter::State::Idle);
  page->loadMoreData();
  ASSERT_TRUE(driver->runUntil([&] { return footer(page->tableView())->state() == ZQRefreshFooter::State::NoMoreData; }));
  EXPECT_TRUE(hasParams(lastParams(kContent), {{"type", "100"}, {"contentType", "2"}, {"referId", "8709"},
                                               {"userId", "3003"}, {"size", "10"}, {"opType", "T"}}));
  EXPECT_EQ(page->topicData().size(), 10);
  // Offline the footer says so and asks nothing.
  const int asked = arrived(kContent);
  network->setStatus(NetworkInfo::NotReachable);
  page->loadMoreData();
  EXPECT_TRUE(tipShown(QStringLiteral("无可用网络，请检查您的网络!")));
  EXPECT_EQ(arrived(kContent), asked);
  network->setStatus(NetworkInfo::ReachableViaWiFi);

  // A member without posts: the member row, then the empty view; a failure: the error view,
  // whose button loads again.
  auto* quiet = open(memberOf(3001, 1, "白露"), 3);
  ASSERT_TRUE(settled(quiet));
  EXPECT_EQ(quiet->viewType(), ZQLGSearchResultDetailVC::kViewEmpty);
  // The empty row is looked for once the table has laid it out.
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    return driver->findByText(QStringLiteral("这位成员还没有在本听友会发过话，太懒啦！")) != nullptr;
  }));
  EXPECT_TRUE(footer(quiet->tableView())->isHidden()) << "no load-more under nothing";
  saveGroups(QStringLiteral("member_posts_empty_375"));
  failNext(kContent, QStringLiteral("code=1"));
  auto* failed = open(memberOf(3003, 3), 3);
  ASSERT_TRUE(settled(failed));
  EXPECT_EQ(failed->viewType(), ZQLGSearchResultDetailVC::kViewError);
  saveGroups(QStringLiteral("member_posts_error_375"));
  ASSERT_TRUE(driver->tap(failed->errorView()->reloadButton()));
  ASSERT_TRUE(driver->runUntil([&] { return failed->topicData().size() == 3; }));
  // A member with no name crashes nothing.
  auto* nameless = open(memberOf(3003, 3, QJsonValue::Null), 3);
  ASSERT_TRUE(settled(nameless));
  EXPECT_EQ(qobject_cast<ZQSectionHeaderCell*>(driver->cellAt(nameless->tableView(), {0, 1}))->titleLabel()->text(),
            "佚名的帖子");
}

TEST_F(LGMemberPosts, AReplyToARequestSentBeforeTheNewestFirstPageChangesNothing) {
  answerNext(kContent, postsBody(10));
  auto* page = open(memberOf(3003, 3), 3);
  ASSERT_TRUE(settled(page));
  ASSERT_EQ(page->topicData().size(), 10);
  const QString threePosts = contentRule(postsBody(3, 9000));
  const auto post = [](const char* name) { NotificationCenter::defaultCenter().post(QString::fromLatin1(name)); };
  // The earlier request (its reply as `held` says) against the first page after a deletion.
  const struct {
    const char* what;
    std::function<void()> ask;
    QString held;
  } earlier[] = {
      {"reload after a like", [&] { post("LGLikeActionNotification"); }, threePosts},
      {"next page", [&] { footer(page->tableView())->beginRefreshing(); }, threePosts},
      {"failed next page", [&] { footer(page->tableView())->beginRefreshing(); }, QStringLiteral("code=1")},
  };
  for (const auto& e : earlier) {
    SCOPED_TRACE(e.what);
    EXPECT_TRUE(earlierReplyLandsLast(kContent, e.held, e.ask, postsBody(10, 9100),
                                      [&] { post("notificationDeleteDynamic"); }, [&] {
                                        const auto& rows = page->topicData();
                                        return rows.size() == 10 && rows.first()->dynamic()->contentId == 9100;
                                      }));
    EXPECT_EQ(page->viewType(), ZQLGSearchResultDetailVC::kViewContent);
    EXPECT_EQ(footer(page->tableView())->state(), ZQRefreshFooter::State::Idle);
  }
}

TEST_F(LGMemberPosts, PostsOpenLikeOneAtATimeAndEveryDeletionOrLikeReloads) {
  auto* page = open(memberOf(3003, 3), 3);
  ASSERT_TRUE(settled(page));
  ASSERT_TRUE(driver->runUntil([] { return ZQLGLikeManager::shareManager().isFinished(); }));
  // A like turns the button on with its pop, then the page asks for its first page again.
  NoticeRecorder likes(QStringLiteral("LGLikeActionNotification"));
  holdNext(kLike);
  const int loads = arrived(kContent);
  const int likesSent = arrived(kLike);
  QPointer<ZQLGActionCell> bar = postCell(page, 2)->actionCell();
  // The button's look when the notice goes out (the reload it starts redraws the rows).
  bool selectedAtNotice = false, poppedAtNotice = false;
  QObject watcher;
  NotificationCenter::defaultCenter().addObserver(&watcher, QStringLiteral("LGLikeActionNotification"), nullptr,
                                                  [&](const Notification&) {
                                                    selectedAtNotice = bar && bar->likeButton()->isSelected();
                                                    poppedAtNotice = bar && bar->likeButton()->imageView()->layer().hasAnimations();
                                                  });
  ASSERT_TRUE(driver->tap(bar->likeButton()));
  // A second tap meanwhile is refused by the like manager.
  ASSERT_TRUE(driver->tap(postCell(page, 3)->actionCell()->likeButton()));
  EXPECT_TRUE(driver->runUntil([&] { return driver->findByText(QStringLiteral("正在处理，请稍后")) != nullptr; }));
  release(kLike);
  ASSERT_TRUE(driver->runUntil([&] { return likes.seen.size() == 1; }));
  EXPECT_EQ(likes.seen.first().object, page);
  EXPECT_TRUE(likes.seen.first().userInfo->value("LikeMode").toBool());
  EXPECT_TRUE(selectedAtNotice);
  EXPECT_TRUE(poppedAtNotice);
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kContent) > loads; }));
  EXPECT_EQ(arrived(kLike), likesSent + 1);
  // A deletion anywhere reloads the first page too.
  const int before = arrived(kContent);
  NotificationCenter::defaultCenter().post(QStringLiteral("notificationDeleteDynamic"));
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kContent) > before; }));
  settled(page);
  driver->settle();

  // A row opens the post detail with the group; a topic opens the topic list; a web link
  // and the officers' buttons do nothing here.
  page->didSelectRowAtIndexPath(page->tableView(), {0, 2});
  driver->settle();
  auto* detail = qobject_cast<ZQLGDynamicDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->curGroup(), page->curGroup());
  nav->popViewController(false);
  driver->settle();
  page->LGDynamicCell_didClickLinkWithUrl(nullptr, QStringLiteral("http://127.0.0.1/pages/outside.html"));
  page->LGDynamicCell_didClickDeleteButton(postCell(page, 2), postCell(page, 2)->dynamicFrame()->dynamic());
  driver->settle();
  EXPECT_EQ(nav->topViewController(), page);
  page->LGDynamicCell_didClickLinkWithUrl(nullptr, QStringLiteral("lgtopic://读书会"));
  driver->settle();
  auto* topics = qobject_cast<ZQLGTopicViewController*>(nav->topViewController());
  ASSERT_TRUE(topics);
  EXPECT_EQ(topics->keyWord(), "读书会");
  EXPECT_EQ(topics->groupDetail(), page->curGroup());
}

TEST_F(LGMemberPosts, FollowFlowsPutBackRecordAndRowOnARefusal) {
  auto member = memberOf(3003, 3);
  auto* page = open(member, 3);
  ASSERT_TRUE(settled(page));
  ZQLGMemberListCell* row = page->memberCell();
  ASSERT_TRUE(row);
  ui::Button* follow = row->followButton();
  ASSERT_FALSE(follow->isHidden());
  // Follow, accepted.
  ASSERT_TRUE(driver->tap(follow));
  EXPECT_EQ(member->isFollow, 1);
  EXPECT_TRUE(rowShowsFollowed(page)) << "at once";
  EXPECT_TRUE(tipShown(QStringLiteral("关注成功")));
  EXPECT_TRUE(hasParams(lastParams(kFollow), {{"userIds", "3003"}, {"type", "1"}}));
  // Unfollow: "取消" asks nothing and keeps the member followed.
  int sent = arrived(kFollow);
  ASSERT_TRUE(driver->tap(page->memberCell()->followButton()));
  EXPECT_TRUE(driver->findByText(QStringLiteral("确定取消关注？")));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_EQ(member->isFollow, 1);
  EXPECT_EQ(arrived(kFollow), sent);
  // Unfollow refused: the record and the row follow again, and the message shows.
  answerNext(kFollow, QStringLiteral(R"({"status":1,"msg":"操作太频繁"})"));
  ASSERT_TRUE(driver->tap(page->memberCell()->followButton()));
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  EXPECT_TRUE(tipShown(QStringLiteral("操作太频繁")));
  EXPECT_EQ(member->isFollow, 1);
  EXPECT_TRUE(rowShowsFollowed(page));
  // Unfollow accepted.
  ASSERT_TRUE(driver->tap(page->memberCell()->followButton()));
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  EXPECT_TRUE(tipShown(QStringLiteral("取消关注")));
  EXPECT_EQ(member->isFollow, 0);
  EXPECT_TRUE(hasParams(lastParams(kFollow), {{"type", "2"}}));
  EXPECT_FALSE(rowShowsFollowed(page));
  // Follow refused: both back to not followed, with the message.
  answerNext(kFollow, QStringLiteral(R"({"status":1,"msg":"关注失败"})"));
  ASSERT_TRUE(driver->tap(page->memberCell()->followButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("关注失败")));
  EXPECT_EQ(member->isFollow, 0);
  EXPECT_FALSE(rowShowsFollowed(page));
  // Offline, and logged out: nothing is sent.
  sent = arrived(kFollow);
  network->setStatus(NetworkInfo::NotReachable);
  ASSERT_TRUE(driver->tap(page->memberCell()->followButton()));
  EXPECT_TRUE(tipShown(QStringLiteral("无可用网络，请检查您的网络!")));
  EXPECT_EQ(member->isFollow, 0) << "nothing asked, nothing changed";
  network->setStatus(NetworkInfo::ReachableViaWiFi);
  becomeUser(kAnonymousUserId);
  ASSERT_TRUE(driver->tap(page->memberCell()->followButton()));
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(arrived(kFollow), sent);
  becomeUser(3001);

  // Follow notices: another user changes nothing; a member record becomes the page's
  // member; a plain announcer record lends only its state.
  auto notice = [](const std::shared_ptr<ZQAnnouncer>& a) {
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(FollowManagerNotificationFollowStateDidChange), nullptr,
        QVariantMap{{QString::fromLatin1(kNotificationAnnouncerFollowStateChange), QVariant::fromValue(a)}});
  };
  auto other = std::make_shared<ZQAnnouncer>();
  other->aId = 4001;
  other->isFollow = 1;
  notice(other);
  EXPECT_EQ(page->member(), member);
  EXPECT_EQ(member->isFollow, 0);
  auto plain = std::make_shared<ZQAnnouncer>();
  plain->aId = 3003;
  plain->isFollow = 1;
  notice(plain);
  EXPECT_EQ(page->member(), member);
  EXPECT_EQ(member->isFollow, 1);
  auto replacement = memberOf(3003, 2);
  replacement->isFollow = 0;
  notice(std::static_pointer_cast<ZQAnnouncer>(replacement));
  EXPECT_EQ(page->member(), replacement);
  driver->settle();
  EXPECT_EQ(page->memberCell()->member(), replacement);
  EXPECT_FALSE(page->memberCell()->roleIcon()->isHidden());

  // The avatar opens the personal centre.
  ASSERT_TRUE(driver->tap(page->memberCell()->announcerAvatar()));
  driver->settle();
  auto* centre = qobject_cast<ZQPersonalCenterVC*>(nav->topViewController());
  ASSERT_TRUE(centre);
  EXPECT_EQ(centre->curAnnouncer()->aId, 3003);
}

TEST_F(LGMemberPosts, BackWithAutoPushAndNoGroupScreenPopsOne) {
  showPushed(new ZQBaseVC);
  auto* page = open(memberOf(3003, 3), 3, true);
  ASSERT_TRUE(settled(page));
  const auto before = nav->viewControllers().size();
  page->onBackBarButtonItem();
  driver->settle();
  EXPECT_EQ(nav->viewControllers().size(), before - 1);
}

TEST_F(LGMemberPosts, APresidentAppointsDismissesAndRemovesAMemberOverTheGroupScreen) {
  for (const auto& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    useProfile(profile);
    const double w = profile.width;
    auto* group = new ZQListenerGroupTopVC(601);
    showPushed(group);
    ASSERT_TRUE(driver->runUntil([&] { return group->groupDetail() != nullptr; }));
    const qint64 members = group->groupDetail()->userCount;
    auto member = memberOf(3003, 3);
    auto* page = open(member, 1, false);
    ASSERT_TRUE(settled(page));
    NoticeRecorder changes(QStringLiteral("LGMemberStatusChangeNotice"));

    // An ordinary member: remove, appoint, view; the menu under the row.
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    ZQLGMenuView* menu = page->menuView();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->items(), (QStringList{"移出听友会", "设为副会长", "查看主页"}));
    // Under the row, its pointer up on the row's bottom edge, hiding none of the row.
    const QRectF row = page->tableView()->convertRectTo(page->tableView()->rectForRowAtIndexPath({0, 0}), nullptr);
    EXPECT_EQ(menu->direction(), 0);
    EXPECT_EQ(menu->frame(), QRectF((w - 285) / 2, row.bottom(), 285, 45));
    saveGroups(QStringLiteral("member_menu_appoint_%1").arg(int(w)));
    ASSERT_TRUE(driver->tap(menu->middleButton()));
    EXPECT_TRUE(driver->findByText(QStringLiteral("确定把该用户设为副会长?")));
    ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
    EXPECT_TRUE(tipShown(QStringLiteral("副会长设置成功")));
    EXPECT_TRUE(hasParams(lastParams(kMembers), {{"groupId", "601"}, {"userId", "3003"}, {"opType", "3"}}));
    EXPECT_EQ(member->memberType, 2u);
    ASSERT_EQ(changes.seen.size(), 1);
    EXPECT_FALSE(changes.seen.last().userInfo.has_value());
    EXPECT_FALSE(page->memberCell()->roleIcon()->isHidden());

    // Now a vice-president: the dismissal asks nothing.
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    menu = page->menuView();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->items(), (QStringList{"移出听友会", "取消副会长", "查看主页"}));
    saveGroups(QStringLiteral("member_menu_dismiss_%1").arg(int(w)));
    ASSERT_TRUE(driver->tap(menu->middleButton()));
    EXPECT_TRUE(tipShown(QStringLiteral("已取消设置副会长")));
    EXPECT_TRUE(hasParams(lastParams(kMembers), {{"opType", "4"}}));
    EXPECT_EQ(member->memberType, 3u);
    EXPECT_EQ(changes.seen.size(), 2);

    // "查看主页" opens the personal centre.
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    ASSERT_TRUE(driver->tap(page->menuView()->rightButton()));
    driver->settle();
    ASSERT_TRUE(qobject_cast<ZQPersonalCenterVC*>(nav->topViewController()));
    nav->popViewController(false);
    driver->settle();

    // Removal: "取消" asks nothing; "确定" closes the page at once, before the answer.
    const int sent = arrived(kMembers);
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    ASSERT_TRUE(driver->tap(page->menuView()->leftButton()));
    EXPECT_TRUE(driver->findByText(QStringLiteral("被移出后的成员不能再加入听友会,确定把该用户移出听友会?")));
    ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
    driver->settle();
    EXPECT_EQ(arrived(kMembers), sent);
    holdNext(kMembers);
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    ASSERT_TRUE(driver->tap(page->menuView()->leftButton()));
    ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
    driver->settle();
    EXPECT_EQ(nav->topViewController(), group);
    EXPECT_EQ(changes.seen.size(), 2) << "not yet answered";
    release(kMembers);
    // (The personal centre opened above has refreshed the shared record's name.)
    EXPECT_TRUE(tipShown(QStringLiteral("已经将%1移出听友会").arg(member->nickName)));
    EXPECT_TRUE(hasParams(lastParams(kMembers), {{"opType", "5"}, {"userId", "3003"}}));
    ASSERT_EQ(changes.seen.size(), 3);
    EXPECT_EQ(changes.seen.last().userInfo->value("delete").toInt(), 1);
    EXPECT_EQ(group->groupDetail()->userCount, members - 1);

    // A refused removal shows its message over the group screen.
    auto* again = open(memberOf(3002, 3, "南风"), 1);
    ASSERT_TRUE(settled(again));
    answerNext(kMembers, QStringLiteral(R"({"status":1,"msg":"无权操作"})"));
    again->didSelectRowAtIndexPath(again->tableView(), {0, 0});
    ASSERT_TRUE(driver->tap(again->menuView()->leftButton()));
    ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
    ASSERT_TRUE(driver->runUntil([&] { return driver->findByText(QStringLiteral("无权操作")) != nullptr; }));
    EXPECT_EQ(nav->topViewController(), group);
    expectTipDrawnOverTheScreenClearOf(QStringLiteral("无权操作"), group->postView()->postButton());
    saveGroups(QStringLiteral("member_removal_refused_%1").arg(int(w)));
    driver->advance(5000);
    EXPECT_EQ(changes.seen.size(), 3);
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    nav = nullptr;
  }
}

TEST_F(LGMemberPosts, WhoGetsAMenuAndWhoThePersonalCentre) {
  const struct {
    const char* name;
    quint64 viewerRole, memberType;
    qint64 memberId;
    QStringList items;  // empty: the personal centre
  } cases[] = {
      {"a president on an ordinary member", 1, 3, 3003, {"移出听友会", "设为副会长", "查看主页"}},
      {"a president on his own row", 1, 1, 3001, {}},
      {"a vice-president on the president", 2, 1, 3003, {}},
      {"a vice-president on another", 2, 2, 3003, {}},
      {"a vice-president on a member", 2, 3, 3003, {"移出听友会", "查看主页"}},
      {"a member on anyone", 3, 3, 3003, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nav = nullptr;
    auto* page = open(memberOf(c.memberId, c.memberType), c.viewerRole);
    ASSERT_TRUE(settled(page));
    page->didSelectRowAtIndexPath(page->tableView(), {0, 0});
    driver->settle();
    if (c.items.isEmpty()) {
      EXPECT_FALSE(page->menuView());
      auto* centre = qobject_cast<ZQPersonalCenterVC*>(nav->topViewController());
      ASSERT_TRUE(centre);
      EXPECT_EQ(centre->curAnnouncer()->aId, c.memberId);
      continue;
    }
    ASSERT_TRUE(page->menuView());
    EXPECT_EQ(page->menuView()->items(), c.items);
    if (c.items.size() == 2) {
      // The second of two opens the personal centre.
      ASSERT_TRUE(driver->tap(page->menuView()->rightButton()));
      driver->settle();
      EXPECT_TRUE(qobject_cast<ZQPersonalCenterVC*>(nav->topViewController()));
    }
  }
}

}  // namespace
}  // namespace zq::test::lg_member_posts_test
