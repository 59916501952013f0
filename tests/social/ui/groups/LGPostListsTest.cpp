// The listener-group post lists against the local service: the recommendation and
// recording pages (one table over both configurations: footer counts, sorting offline,
// next-page parameters, merging, deletions, the gone-item check, silence under another
// parent, the reload notice before a group, a reply that lands after a newer first page's,
// there and on the group's posts page), the pages on the group screen, and the topic post
// list (title, pages 1 and 2, sort, pull, appearance and notice reloads, a reply that lands
// after a newer first page's, likes, login, recordings, empty and failed states). PNGs go
// to the output folder's "social/groups".
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>
#include <functional>
#include <string>

#include "SocialUiSupport.h"
#include "account/ZQUserManager.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "social/ZQLGNotifications.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/groups/ZQSectionHeaderCell.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGMainPageVC.h"
#include "social/ui/groups/ZQLGPostKindPageVC.h"
#include "social/ui/groups/ZQLGTopicViewController.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::lg_post_lists_test {
namespace {

const QString kContent = QStringLiteral("/zzharu/group/getGroupContentList.action");
const QString kSearch = QStringLiteral("/zzharu/search/groupContent.action");
const QString kLike = QStringLiteral("/zzharu/snsresource/snsAddLike.action");

using Notices = NoticeRecorder;

// Kept short: scripted replies travel in a request's query.
QJsonObject postJson(qint64 id, QJsonObject o = {}) {
  const QJsonObject defaults{{"contentId", id},           {"groupId", 601},   {"contentSource", 16},
                             {"contentType", 0},          {"likeCount", int(id % 50)}, {"entityType", 4},
                             {"entityName", "书"},        {"createTime", 1766000000000.0 - double(id) * 60000}};
  for (auto it = defaults.begin(); it != defaults.end(); ++it)
    if (!o.contains(it.key())) o.insert(it.key(), it.value());
  return o;
}

QString listBody(const QJsonArray& list) {
  return QString::fromUtf8(QJsonDocument(QJsonObject{{"status", 0}, {"msg", "成功"}, {"list", list}}).toJson(QJsonDocument::Compact));
}

QString pageOf(int count, qint64 first = 8000) {
  QJsonArray list;
  for (int i = 0; i < count; ++i) list.append(postJson(first + i));
  return listBody(list);
}

std::shared_ptr<ZQListenerGroupDetail> group601() {
  return ZQListenerGroupDetail::listenerGroupDetailWithDict(
      QJsonObject{{"groupId", 601}, {"groupName", "晨读会"}, {"role", 3}});
}

class LGPostLists : public SocialUiTest {
 protected:
  // A page on its own (its parent is a navigation controller), showing the first page
  // the service gives.
  ZQLGPostKindPageVC* openPage(bool recordings, const QString& firstPage) {
    ZQLGPostKindPageVC* page = recordings ? static_cast<ZQLGPostKindPageVC*>(new ZQLGSoundVC)
                                          : static_cast<ZQLGPostKindPageVC*>(new ZQLGRecommendTopicVC);
    showPushed(page);
    if (!firstPage.isEmpty()) answerNext(kContent, firstPage);
    page->setGroupDetail(group601());
    EXPECT_TRUE(driver->runUntil([&] { return page->viewType() != ZQLGBaseVC::kViewLoading; }));
    driver->settle();
    return page;
  }
  static ZQRefreshFooter::State footerState(ZQLGPostKindPageVC* page) { return footer(page->tableView())->state(); }
};

TEST_F(LGPostLists, BothPagesPageSortMergeAndDeleteByTheirOwnRules) {
  using S = ZQRefreshFooter::State;
  const struct {
    bool recordings;
    quint64 newest, hot;
    const char* title;
    const char* empty;
  } pages[] = {{false, 5, 8, "推荐收听", "还没有推荐的书籍和节目"}, {true, 2, 7, "录音上传", "还没有人发表录音帖子"}};
  for (const auto& c : pages) {
    SCOPED_TRACE(c.title);
    // Only a first page of exactly 20 promises more.
    for (const auto& [count, state] : {std::pair{19, S::NoMoreData}, std::pair{20, S::Idle}, std::pair{21, S::NoMoreData}}) {
      ZQLGPostKindPageVC* page = openPage(c.recordings, pageOf(count));
      EXPECT_EQ(page->postList().size(), count);
      EXPECT_EQ(page->viewType(), ZQLGBaseVC::kViewContent);
      EXPECT_EQ(footerState(page), state) << count;
      EXPECT_TRUE(hasParams(lastParams(kContent), {{"type", QString::number(c.newest)}, {"contentType", "1"},
                                                   {"groupId", "601"}, {"size", "20"}, {"referId", "0"},
                                                   {"likeCount", "0"}, {"opType", "H"}}));
    }
    ZQLGPostKindPageVC* page = openPage(c.recordings, pageOf(20));
    auto* header = qobject_cast<ZQSectionHeaderCell*>(driver->cellAt(page->tableView(), {0, 0}));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->titleLabel()->text(), c.title);

    // "热门" offline: the tip, no request, the header shows the choice, the next page uses it.
    const int asked = arrived(kContent);
    network->setStatus(NetworkInfo::NotReachable);
    header->setSortType(ZQSectionHeaderCell::kSortHottest);
    page->changeSortType(ZQSectionHeaderCell::kSortHottest);
    EXPECT_TRUE(tipShown(QStringLiteral("无可用网络，请检查您的网络!")));
    EXPECT_EQ(arrived(kContent), asked);
    EXPECT_EQ(page->curType(), c.hot);
    EXPECT_EQ(page->postList().first()->dynamic()->contentId, 8000) << "the order stays";
    // Nor does a next page go out offline.
    page->loadMoreData();
    EXPECT_TRUE(tipShown(QStringLiteral("无可用网络，请检查您的网络!")));
    EXPECT_EQ(arrived(kContent), asked);
    network->setStatus(NetworkInfo::ReachableViaWiFi);

    // The next page continues from the last post's kind, id and likes.
    QJsonArray first;
    for (int i = 0; i < 19; ++i) first.append(postJson(8100 + i));
    first.append(postJson(8812, {{"contentType", 2}, {"likeCount", 37}}));
    page->setCurType(c.newest);
    answerNext(kContent, listBody(first));
    page->reloadDataWithCompletion(nullptr);
    ASSERT_TRUE(driver->runUntil([&] { return page->postList().size() == 20 && page->postList().last()->dynamic()->contentId == 8812; }));
    answerNext(kContent, pageOf(9, 8200));
    page->loadMoreData();
    ASSERT_TRUE(driver->runUntil([&] { return page->postList().size() == 29; }));
    driver->settle();
    EXPECT_TRUE(hasParams(lastParams(kContent), {{"type", QString::number(c.newest)}, {"contentType", "2"}, {"referId", "8812"},
                                                 {"likeCount", "37"}, {"size", "10"}, {"opType", "T"}}));
    EXPECT_EQ(footerState(page), S::NoMoreData) << "9 posts end the list";

    // A next page that starts with a pinned post: appended on the recommendation page,
    // merged by kind on the recording page (the pinned post first).
    answerNext(kContent, pageOf(1, 8000));
    page->reloadDataWithCompletion(nullptr);
    ASSERT_TRUE(driver->runUntil([&] { return page->postList().size() == 1; }));
    QJsonArray pinned;
    for (int i = 0; i < 10; ++i) pinned.append(postJson(8300 + i, {{"contentType", i == 0 ? 1 : 0}}));
    answerNext(kContent, listBody(pinned));
    page->loadMoreData();
    ASSERT_TRUE(driver->runUntil([&] { return page->postList().size() == 11; }));
    driver->settle();
    EXPECT_EQ(page->postList().first()->dynamic()->contentId, c.recordings ? 8300 : 8000);
    EXPECT_EQ(footerState(page), S::Idle) << "10 posts may have more after them";

    // In the hot order a page with more likes than the list's last: appended on the
    // recommendation page, merged by likes on the recording page.
    page->setCurType(c.hot);
    answerNext(kContent, listBody({postJson(8400, {{"likeCount", 5}})}));
    page->reloadDataWithCompletion(nullptr);
    ASSERT_TRUE(driver->runUntil([&] { return page->postList().size() == 1; }));
    answerNext(kContent, listBody({postJson(8401, {{"likeCount", 30}})}));
    page->loadMoreData();
    ASSERT_TRUE(driver->runUntil([&] { return page->postList().size() == 2; }));
    EXPECT_TRUE(hasParams(lastParams(kContent), {{"type", QString::number(c.hot)}, {"likeCount", "5"}}));
    EXPECT_EQ(page->postList().first()->dynamic()->contentId, c.recordings ? 8401 : 8400);
    page->setCurType(c.newest);
    answerNext(kContent, pageOf(11, 8000));
    page->reloadDataWithCompletion(nullptr);
    ASSERT_TRUE(driver->runUntil([&] { return page->postList().size() == 11; }));

    // From 11 posts one goes locally; from 10 the first page is asked again.
    const int before = arrived(kContent);
    page->deleteDynamicWithDynamic(page->postList().at(3)->dynamic());
    EXPECT_EQ(page->postList().size(), 10);
    EXPECT_EQ(arrived(kContent), before);
    answerNext(kContent, pageOf(4));
    page->deleteDynamicWithDynamic(page->postList().at(3)->dynamic());
    ASSERT_TRUE(driver->runUntil([&] { return page->postList().size() == 4; }));

    // An empty first page shows the empty row, even over the posts shown before.
    answerNext(kContent, listBody({}));
    page->reloadDataWithCompletion(nullptr);
    ASSERT_TRUE(driver->runUntil([&] { return page->viewType() == ZQLGBaseVC::kViewEmpty; }));
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
    // The row comes with the table's next layout pass.
    EXPECT_TRUE(driver->runUntil([&] { return driver->findByText(QString::fromUtf8(c.empty)) != nullptr; }));
    // A failed refresh of a page with posts (the old list is kept) shows nothing new.
    failNext(kContent, QStringLiteral("code=1"));
    std::optional<bool> failedWithError;
    page->reloadDataWithErrorCompletion([&](const std::shared_ptr<const ZQError>& e) { failedWithError = e != nullptr; });
    ASSERT_TRUE(driver->runUntil([&] { return failedWithError.has_value(); }));
    EXPECT_TRUE(*failedWithError);
    EXPECT_EQ(page->viewType(), ZQLGBaseVC::kViewEmpty);
  }
}

TEST_F(LGPostLists, UnderAnotherParentThePagesReportNothingAndAskForTheirGroup) {
  Notices reload(QStringLiteral("ZQReloadGroupDetailNotification"));
  for (bool recordings : {false, true}) {
    ZQLGPostKindPageVC* page = recordings ? static_cast<ZQLGPostKindPageVC*>(new ZQLGSoundVC)
                                          : static_cast<ZQLGPostKindPageVC*>(new ZQLGRecommendTopicVC);
    showPushed(page);
    // Before a group: the error row's button asks the group screen for the group.
    page->setViewType(ZQLGBaseVC::kViewError);
    driver->settle();
    const int asked = arrived(kContent);
    ASSERT_TRUE(driver->tap(page->errorView()->reloadButton()));
    EXPECT_EQ(reload.seen.size(), recordings ? 2 : 1);
    EXPECT_EQ(arrived(kContent), asked);
    saveGroups(QStringLiteral("page_error_%1_375").arg(recordings ? "sound" : "recommend"));
    // With posts, taps go nowhere: the parent is no group screen.
    answerNext(kContent, pageOf(3));
    page->setGroupDetail(group601());
    ASSERT_TRUE(driver->runUntil([&] { return page->postList().size() == 3; }));
    driver->settle();
    page->didSelectRowAtIndexPath(page->tableView(), {0, 1});
    driver->dragTo(page->tableView(), QPointF(0, 40));
    driver->settle();
    EXPECT_EQ(nav->topViewController(), page);
    // A web link does nothing; a topic opens the topic list.
    page->LGDynamicCell_didClickLinkWithUrl(nullptr, QStringLiteral("http://127.0.0.1/pages/outside.html"));
    driver->settle();
    EXPECT_EQ(nav->topViewController(), page);
    page->LGDynamicCell_didClickLinkWithUrl(nullptr, QStringLiteral("lgtopic://读书会"));
    driver->settle();
    auto* topics = qobject_cast<ZQLGTopicViewController*>(nav->topViewController());
    ASSERT_TRUE(topics);
    EXPECT_EQ(topics->keyWord(), "读书会");
  }
}

TEST_F(LGPostLists, OnTheGroupScreenThePagesShowTheirPostsAndReportTaps) {
  for (const auto& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    useProfile(profile);
    const int w = int(profile.width);
    auto* screen = new ZQListenerGroupTopVC(601);
    showPushed(screen);
    auto* recommend = qobject_cast<ZQLGRecommendTopicVC*>(screen->subViewControllers().at(1));
    auto* sound = qobject_cast<ZQLGSoundVC*>(screen->subViewControllers().at(2));
    ASSERT_TRUE(recommend && sound);
    ASSERT_TRUE(driver->runUntil([&] { return recommend->recommendList().size() == 4 && sound->soundList().size() == 3; }));
    EXPECT_TRUE(hasParams(lastParamsWith(kContent, "type", "5"), {{"size", "20"}, {"opType", "H"}, {"groupId", "601"}}));
    EXPECT_TRUE(hasParams(lastParamsWith(kContent, "type", "2"), {{"size", "20"}, {"opType", "H"}, {"groupId", "601"}}));
    screen->segTabBar()->setSelectedIndex(1);
    screen->segement(screen->segTabBar(), 1, false);
    saveGroups(QStringLiteral("page_recommend_%1").arg(w));
    screen->segTabBar()->setSelectedIndex(2);
    screen->segement(screen->segTabBar(), 2, false);
    saveGroups(QStringLiteral("page_sound_%1").arg(w));

    // A recommended item that is gone says so on the recommendation page.
    int gone = -1;
    for (int i = 0; i < recommend->recommendList().size(); ++i)
      if (recommend->recommendList().at(i)->dynamic()->entity->entityName.isNull()) gone = i;
    ASSERT_GE(gone, 0);
    ASSERT_TRUE(driver->cellAt(recommend->tableView(), {0, gone + 1}));
    recommend->didSelectRowAtIndexPath(recommend->tableView(), {0, gone + 1});
    EXPECT_TRUE(tipShown(QStringLiteral("该资源不存在或已被删除")));
    EXPECT_EQ(nav->topViewController(), screen);
    // The recording page reports its rows without that check: the group screen opens the post.
    sound->didSelectRowAtIndexPath(sound->tableView(), {0, 1});
    driver->settle();
    auto* detail = qobject_cast<ZQLGDynamicDetailVC*>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->contentId(), sound->soundList().first()->dynamic()->contentId);
    nav->popViewController(false);
    driver->settle();
    // A topic link keeps the group's recording playing under the topic list.
    ASSERT_TRUE(screen->didClickBackItem());
    recommend->LGDynamicCell_didClickLinkWithUrl(nullptr, QStringLiteral("lgtopic://读书会"));
    driver->settle();
    EXPECT_FALSE(screen->didClickBackItem());
    ASSERT_TRUE(qobject_cast<ZQLGTopicViewController*>(nav->topViewController()));
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

TEST_F(LGPostLists, AReplyToARequestSentBeforeTheNewestFirstPageChangesNothing) {
  const QString fivePosts = contentRule(pageOf(5, 9000));
  for (const std::string kind : {"recommendations", "recordings", "posts"}) {
    SCOPED_TRACE(kind);
    // The page, showing a first page of 20, its posts and its sort.
    ZQLGBaseVC* page = nullptr;
    std::function<ZQList<ZQLGDynamicFrame>()> rows;
    std::function<void(quint64)> sort;
    if (kind == "posts") {
      auto* posts = new ZQLGMainPageVC;
      showPushed(posts);
      answerNext(kContent, pageOf(20));
      posts->setGroupDetail(group601());
      ASSERT_TRUE(driver->runUntil([&] { return posts->viewType() == ZQLGBaseVC::kViewContent; }));
      page = posts;
      rows = [posts] { return posts->dynamicList(); };
      sort = [posts](quint64 order) { posts->changeSortType(order); };
    } else {
      ZQLGPostKindPageVC* kindPage = openPage(kind == "recordings", pageOf(20));
      page = kindPage;
      rows = [kindPage] { return kindPage->postList(); };
      sort = [kindPage](quint64 order) { kindPage->changeSortType(order); };
    }
    ASSERT_EQ(rows().size(), 20);
    // A reload's completion runs once, when the posts are the newest first page's.
    int completions = 0;
    qint64 firstAtCompletion = 0;
    const auto completion = [&] {
      ++completions;
      firstAtCompletion = rows().value(0) ? rows().first()->dynamic()->contentId : 0;
    };
    // The earlier request (its reply as `held` says) against the newest order's first page.
    const struct {
      const char* what;
      std::function<void()> ask;
      QString held;
    } earlier[] = {
        {"the other order", [&] { sort(ZQSectionHeaderCell::kSortHottest); }, fivePosts},
        {"a reload", [&] { page->reloadDataWithCompletion(completion); }, fivePosts},
        {"next page", [&] { footer(page->tableView())->beginRefreshing(); }, fivePosts},
        {"failed next page", [&] { footer(page->tableView())->beginRefreshing(); }, QStringLiteral("code=1")},
    };
    for (const auto& e : earlier) {
      SCOPED_TRACE(e.what);
      EXPECT_TRUE(earlierReplyLandsLast(kContent, e.held, e.ask, pageOf(20, 9100),
                                        [&] { sort(ZQSectionHeaderCell::kSortNewest); }, [&] {
                                          const auto now = rows();
                                          return now.size() == 20 && now.first()->dynamic()->contentId == 9100;
                                        }));
      EXPECT_EQ(page->viewType(), ZQLGBaseVC::kViewContent);
      EXPECT_EQ(footer(page->tableView())->state(), ZQRefreshFooter::State::Idle);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(firstAtCompletion, 9100);
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
}

class LGTopicList : public LGPostLists {
 protected:
  ZQLGTopicViewController* open(const std::shared_ptr<ZQListenerGroupDetail>& group, const QString& keyword) {
    auto* topics = new ZQLGTopicViewController;
    topics->vcModel()->setGroupDetail(group);
    topics->vcModel()->setKeyWord(keyword);
    showPushed(topics);
    return topics;
  }
  bool shown(ZQLGTopicViewController* t, int count) {
    return driver->runUntil([&] { return t->vcModel()->topics().size() == count && !t->tableView()->isHidden(); });
  }
};

TEST_F(LGTopicList, PagesFromOneSortsAndReloadsThePageOnEveryAsk) {
  for (const auto& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    useProfile(profile);
    const int w = int(profile.width);
    auto* topics = open(group601(), QStringLiteral("读书会"));
    EXPECT_TRUE(driver->findByText(QStringLiteral("#读书会#")));
    ASSERT_TRUE(shown(topics, 10));
    EXPECT_TRUE(hasParams(lastParams(kSearch), {{"groupId", "601"}, {"keyWord", "读书会"}, {"pageNum", "1"},
                                                {"pageSize", "10"}, {"queryType", "1"}}));
    EXPECT_EQ(footer(topics->tableView())->state(), ZQRefreshFooter::State::Idle);
    auto* header = qobject_cast<ZQSectionHeaderCell*>(driver->cellAt(topics->tableView(), {0, 0}));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->titleLabel()->text(), "话题帖子");
    saveGroups(QStringLiteral("topics_%1").arg(w));
    // Page 2 brings 9: appended, and the end.
    topics->requestMoreData();
    ASSERT_TRUE(shown(topics, 19));
    EXPECT_TRUE(hasParams(lastParams(kSearch), {{"pageNum", "2"}}));
    EXPECT_EQ(footer(topics->tableView())->state(), ZQRefreshFooter::State::NoMoreData);
    EXPECT_EQ(topics->vcModel()->curPage(), 1);
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
  }
  auto* topics = open(group601(), QStringLiteral("读书会"));
  ASSERT_TRUE(shown(topics, 10));
  // A full second page moves the counter on; the next pull asks for page 3.
  answerNext(kSearch, pageOf(10, 8500));
  topics->requestMoreData();
  ASSERT_TRUE(shown(topics, 20));
  EXPECT_EQ(topics->vcModel()->curPage(), 2);
  topics->requestMoreData();
  ASSERT_TRUE(driver->runUntil([&] { return lastParams(kSearch).value("pageNum") == "3"; }));
  // A failed next page says so whatever the error, and keeps the list.
  failNext(kSearch, QStringLiteral("code=1"));
  topics->requestMoreData();
  EXPECT_TRUE(tipShown(QStringLiteral("无可用网络，请检查您的网络!")));
  EXPECT_EQ(topics->vcModel()->topics().size(), 20);

  // Sort, pull, coming back, a deletion and a like each ask for the first page again.
  const struct {
    const char* what;
    std::function<void()> ask;
    const char* queryType;
  } asks[] = {
      {"sort", [&] { topics->changeSortType(ZQLGTopicVCModel::kSortHot); }, "2"},
      {"pull", [&] { driver->pullToRefresh(topics->tableView(), 120); }, "2"},
      {"appearance",
       [&] {
         nav->pushViewController(new ZQBaseVC, false);
         driver->settle();
         nav->popViewController(false);
       },
       "2"},
      {"deletion", [&] { NotificationCenter::defaultCenter().post(QStringLiteral("notificationDeleteDynamic")); }, "2"},
      {"like", [&] { NotificationCenter::defaultCenter().post(QStringLiteral("LGLikeActionNotification")); }, "2"},
      {"newest", [&] { topics->changeSortType(ZQLGTopicVCModel::kSortNewest); }, "1"},
  };
  for (const auto& a : asks) {
    const int before = arrived(kSearch);
    a.ask();
    ASSERT_TRUE(driver->runUntil([&] { return arrived(kSearch) > before; })) << a.what;
    ASSERT_TRUE(driver->runUntil([&] { return topics->vcModel()->topics().size() == 10; })) << a.what;
    EXPECT_TRUE(hasParams(lastParams(kSearch), {{"pageNum", "1"}, {"queryType", a.queryType}})) << a.what;
    EXPECT_EQ(topics->vcModel()->curPage(), 1) << a.what;
  }
}

TEST_F(LGTopicList, EmptyAndFailedFirstPagesAndWhatStaysOnScreen) {
  answerNext(kSearch, listBody({}));
  auto* empty = open(group601(), QStringLiteral("没有的话题"));
  ASSERT_TRUE(driver->runUntil([&] { return !empty->emptyView()->isHidden(); }));
  EXPECT_TRUE(driver->findByText(QStringLiteral("未搜索到结果")));
  EXPECT_TRUE(empty->emptyView()->reloadButton()->isHidden());
  saveGroups(QStringLiteral("topics_empty_375"));

  failNext(kSearch, QStringLiteral("code=1"));
  auto* failed = open(group601(), QStringLiteral("读书会"));
  ASSERT_TRUE(driver->runUntil([&] { return !failed->errorView()->isHidden(); }));
  EXPECT_TRUE(driver->findByText(QStringLiteral("网络连接失败")));
  saveGroups(QStringLiteral("topics_error_375"));
  ASSERT_TRUE(driver->tap(failed->errorView()->reloadButton()));
  ASSERT_TRUE(shown(failed, 10));
  // Shown posts stay through an empty reply and a failure.
  answerNext(kSearch, listBody({}));
  failed->requestData();
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_EQ(failed->vcModel()->topics().size(), 10);
  failNext(kSearch, QStringLiteral("code=1"));
  failed->requestData();
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  EXPECT_FALSE(failed->tableView()->isHidden());
  EXPECT_EQ(failed->vcModel()->topics().size(), 10);
}

TEST_F(LGTopicList, AReplyToARequestSentBeforeTheNewestFirstPageChangesNothing) {
  auto* topics = open(group601(), QStringLiteral("读书会"));
  ASSERT_TRUE(shown(topics, 10));
  const QString threePosts = contentRule(pageOf(3, 9000));
  // The earlier request (its reply as `held` says) against a later first page.
  const struct {
    const char* what;
    std::function<void()> ask;
    QString held;
  } earlier[] = {
      {"reload", [&] { topics->requestData(); }, threePosts},
      {"pull", [&] { driver->pullToRefresh(topics->tableView(), 120); }, threePosts},
      {"next page", [&] { footer(topics->tableView())->beginRefreshing(); }, threePosts},
      {"failed next page", [&] { footer(topics->tableView())->beginRefreshing(); }, QStringLiteral("code=1")},
  };
  for (const auto& e : earlier) {
    SCOPED_TRACE(e.what);
    EXPECT_TRUE(earlierReplyLandsLast(kSearch, e.held, e.ask, pageOf(10, 9100), [&] { topics->requestData(); }, [&] {
      const auto& rows = topics->vcModel()->topics();
      return rows.size() == 10 && rows.first()->dynamic()->contentId == 9100;
    }));
    EXPECT_EQ(topics->vcModel()->curPage(), 1);
    EXPECT_EQ(footer(topics->tableView())->state(), ZQRefreshFooter::State::Idle);
    EXPECT_FALSE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络!")));
  }
}

TEST_F(LGTopicList, RowsOpenTheDetailLikeShareAndPlayWithoutLeaving) {
  QJsonArray mixed;
  mixed.append(postJson(8601, {{"contentSource", 1}, {"entityType", 1}, {"entityId", 9001}, {"entityName", "晨读第一章"},
                               {"playUrl", "${BASE_URL}/files/audio/tone-440.mp3"}, {"playTime", 125}}));
  mixed.append(postJson(8602, {{"entityFlag", 8}, {"likeCount", 5}}));
  mixed.append(postJson(8603, {{"entityName", QJsonValue::Null}}));
  // Each poster's avatar and each book's cover, pictures the local service serves.
  for (qsizetype i = 0; i < mixed.size(); ++i) {
    QJsonObject post = mixed.at(i).toObject();
    post.insert("userCover", QStringLiteral("${BASE_URL}/files/images/cover-%1.bmp").arg(i + 1));
    post.insert("entityCover", QStringLiteral("${BASE_URL}/files/images/cover-%1.bmp").arg(i + 4));
    mixed.replace(i, post);
  }
  answerNext(kSearch, listBody(mixed));
  auto* topics = open(group601(), QStringLiteral("读书会"));
  ASSERT_TRUE(shown(topics, 3));
  saveGroups(QStringLiteral("topics_recording_book_375"));
  auto* recording = qobject_cast<ZQLGDynamicCell*>(driver->cellAt(topics->tableView(), {0, 1}));
  ASSERT_TRUE(recording);
  // A recording's cover asks the group screen below to play it; the list stays.
  Notices plays(QStringLiteral("willPlayRecoringAudio"));
  ASSERT_TRUE(driver->tap(recording->entityCoverMaskImage())) << driver->lastFailure().toStdString();
  ASSERT_EQ(plays.seen.size(), 1);
  EXPECT_EQ(plays.seen.first().userInfo->value("audio").value<std::shared_ptr<ZQLGDynamicEntity>>()->entityId, 9001);
  EXPECT_EQ(nav->topViewController(), topics);

  // A liked post's button withdraws the like; the list reloads after the notice.
  auto* liked = qobject_cast<ZQLGDynamicCell*>(driver->cellAt(topics->tableView(), {0, 2}));
  ASSERT_TRUE(liked->actionCell()->likeButton()->isSelected());
  Notices likes(QStringLiteral("LGLikeActionNotification"));
  const int searches = arrived(kSearch);
  ASSERT_TRUE(driver->tap(liked->actionCell()->likeButton()));
  ASSERT_TRUE(driver->runUntil([&] { return likes.seen.size() == 1; }));
  EXPECT_TRUE(hasParams(lastParams(kLike), {{"entityId", "8602"}, {"opType", "1"}}));
  EXPECT_FALSE(likes.seen.first().userInfo->value("LikeMode").toBool());
  EXPECT_EQ(likes.seen.first().object, topics);
  ASSERT_TRUE(driver->runUntil([&] { return arrived(kSearch) > searches; }));
  ASSERT_TRUE(shown(topics, 10));
  // Anonymous: the login screen, no request.
  becomeUser(kAnonymousUserId);
  const int sent = arrived(kLike);
  auto* row = qobject_cast<ZQLGDynamicCell*>(driver->cellAt(topics->tableView(), {0, 1}));
  ASSERT_TRUE(driver->tap(row->actionCell()->likeButton()));
  EXPECT_EQ(login->presented, 1);
  EXPECT_EQ(arrived(kLike), sent);

  // The comment button and a row open the post detail with the group.
  ASSERT_TRUE(driver->tap(row->actionCell()->middleButton()));
  driver->settle();
  auto* detail = qobject_cast<ZQLGDynamicDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->curGroup()->groupId, 601);
  // Coming back asks for the first page again. The service answers that request before the
  // next reply is scripted, so the script is for the later request (whose reply wins).
  const qsizetype answeredBefore = received(kSearch).size();
  nav->popViewController(false);
  ASSERT_TRUE(driver->runUntil([&] { return received(kSearch).size() > answeredBefore; }));
  driver->settle();
  // A gone item on a row that shows it says so.
  answerNext(kSearch, listBody(mixed));
  topics->requestData();
  ASSERT_TRUE(shown(topics, 3));
  driver->settle();
  topics->didSelectRowAtIndexPath(topics->tableView(), {0, 3});
  EXPECT_TRUE(tipShown(QStringLiteral("该资源不存在或已被删除")));
  EXPECT_EQ(nav->topViewController(), topics);
  // Only topic links open anything here.
  topics->LGDynamicCell_didClickLinkWithUrl(nullptr, QStringLiteral("https://127.0.0.1/pages/outside.html"));
  driver->settle();
  EXPECT_EQ(nav->topViewController(), topics);
}

}  // namespace
}  // namespace zq::test::lg_post_lists_test
