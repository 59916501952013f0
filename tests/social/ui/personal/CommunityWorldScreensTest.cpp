// The community screens on the local service's demo community, as the demo account meets
// them: a book's comments, 白露's page and its tabs, the dynamics feed, a listener group's
// main page, members and a post, the letters and a conversation, and the mine tab. Each
// shows the world's people under their names and drawn avatars; a comment written on a
// book shows at once, with its stars, and a reply in its conversation. The screens are rendered
// to build/.../test-output/social/world/.
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

#include "SocialUiSupport.h"
#include "API/ZQGetGroupDetailApi.h"
#include "account/ZQUserManager.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "mine/ui/ZQMineVC.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQChatSession.h"
#include "models/ZQComment.h"
#include "models/ZQListenerGroupDetail.h"
#include "models/ZQUser.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "social/ZQDataManagerComment.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"
#include "social/ui/announcers/ZQHotAnnouncerVC.h"
#include "social/ui/comments/ZQCommentDialogueVC.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/groups/ZQLGDynamicDetailVC.h"
#include "social/ui/dynamics/ZQListenerDynamicVC.h"
#include "social/ui/groups/ZQListenerGroupTopVC.h"
#include "social/ui/messages/ZQMsgChatSessionDetailVC.h"
#include "social/ui/messages/ZQMsgMyMessageVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "social/ui/groups/ZQLGActionCell.h"
#include "social/ui/groups/ZQLGDynamicCell.h"
#include "social/ui/groups/ZQLGMainPageVC.h"
#include "social/ui/groups/ZQLGMemberVC.h"
#include "social/ui/dynamics/ZQDynamicDetailVC.h"
#include "social/ui/personal/ZQPersonCenterDynamicVC.h"
#include "social/ui/comments/ZQWriteCommentView.h"
#include "detail/ui/ZQBookInfoAndCommentVC.h"
#include "detail/ui/ZQBookInfoAndCommentVM.h"
#include "pay/ui/ZQRewardViewModel.h"
#include "API/ZQAddGroupAudioApi.h"
#include "models/ZQDynamic.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDynamic.h"
#include "social/ui/personal/ZQPersonalCenterFansVC.h"
#include "social/ui/personal/ZQPersonalCenterFollowVC.h"
#include "social/ui/personal/ZQPersonalCenterMainPageVC.h"
#include "support/ActionTestSupport.h"
#include "support/LabelValues.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "platform/foundation/Clock.h"

namespace zq::test::community_world_screens_test {
namespace {

class CommunityWorldScreens : public SocialUiTest {
 protected:
  static void SetUpTestSuite() {
    s_world = std::make_unique<LocalService>(QStringList{QStringLiteral("--community"), QStringLiteral(ZQ_DEMO_COMMUNITY_FILE)});
  }
  static void TearDownTestSuite() { s_world.reset(); }

  void SetUp() override {
    SocialUiTest::SetUp();
    ASSERT_TRUE(s_world->isRunning());
    // The phone's clock agrees with the service's, which dated the world and dates what
    // is written now.
    driver->clock().setNow(QDateTime::currentDateTimeUtc());
    service = s_world.get();
    const QString host = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(host, host, host);
    // The demo account, logged in.
    auto user = std::make_shared<ZQUser>();
    user->userId = 2001;
    user->nickname = QStringLiteral("小鲸鱼");
    user->token = QStringLiteral("demo-user-token-2001");
    user->cover = service->baseUrl() + QStringLiteral("/files/images/people/2001.png");  // as the login reply gives it
    ZQUserManager::shareUserManager().setActiveUser(user);
    ZQUserManager::shareUserManager().setActiveUserChange(true);
    ZQUserManager::shareUserManager().setToken(user->token);
  }

  // True once every picture asked of the service so far is decoded or has failed.
  bool picturesArrived() const {
    for (const QJsonValue& r : control(*service, QStringLiteral("/_test/requests")).value("list").toArray()) {
      const QString path = r.toObject().value("path").toString();
      if (!path.startsWith(QStringLiteral("/files/images/"))) continue;
      const QUrl url(service->baseUrl() + path);
      if (!ImageDownloader::shared().isCached(url) && !ImageDownloader::shared().isFailed(url)) return false;
    }
    return true;
  }
  // The window once its requests are answered and its pictures have arrived and faded in.
  QString shot(const QString& name, const QStringList& placeholders = kCoverPlaceholders) {
    EXPECT_TRUE(driver->runUntil([&] { return HttpClient::shared().operationCount() == 0 && picturesArrived(); }));
    driver->advance(1000);
    driver->settle();
    return savePicture(*driver, QStringLiteral("/social/world"), name, placeholders);
  }
  // What the world holds was written days ago: no row reads "刚刚" (a moment still to come
  // reads so, as every one did while the phone's clock lagged the world's).
  void expectNothingJustNow() { EXPECT_EQ(driver->findByText(QStringLiteral("刚刚")), nullptr); }
  bool shows(const QString& text) { return driver->runUntil([&] { return driver->findByText(text) != nullptr; }); }
  // Writes `text` through the write row heading the last section of `table` (a detail's
  // comment section) and waits for the section to list it. The screen's replies come first:
  // one that reloads the table while the finger is down takes the row from under it, and
  // the tap opens nothing.
  void writeComment(ui::TableView* table, ZQCommentHelper* helper, const QString& text) {
    ASSERT_TRUE(driver->runUntil([&] { return table->numberOfSections() >= 2 && HttpClient::shared().operationCount() == 0; }));
    const int section = table->numberOfSections() - 1;
    table->setContentOffset(QPointF(0, std::max(0.0, table->rectForSection(section).top() - 100)));
    driver->settle();
    ui::View* write = table->headerViewForSection(section);
    ASSERT_TRUE(write);
    ASSERT_TRUE(driver->tap(write)) << driver->lastFailure().toStdString();
    driver->settle();
    ASSERT_TRUE(helper->writeCommentView());
    ASSERT_TRUE(driver->type(text));
    driver->pressReturn();
    ASSERT_TRUE(driver->runUntil([&] { return !helper->comments().isEmpty() && helper->comments().first()->cContent == text; }));
  }

  static std::unique_ptr<LocalService> s_world;
};

std::unique_ptr<LocalService> CommunityWorldScreens::s_world;

TEST_F(CommunityWorldScreens, ABooksCommentsAreItsOwnAndAWrittenOneShowsWithItsStars) {
  auto detail = std::make_shared<ZQBookDetail>();
  detail->bId = 105;
  auto* book = new ZQBBookDetailVC(detail);
  showPushed(book);
  ASSERT_TRUE(driver->runUntil([&] { return book->bookDetail() && book->bookDetail()->sections > 0; }));
  // The newest comment of the book, as the service lists it, under its writer's name.
  bool listed = false;
  ZQList<ZQComment> newest;
  getBookCommentListWithOpType(QStringLiteral("H"), 0, 20, 4, 105, [&](const ZQList<ZQComment>& page) {
    newest = page;
    listed = true;
  }, nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return listed; }));
  ASSERT_GE(newest.size(), 3);
  EXPECT_TRUE(shows(newest.first()->cNickName));
  // Down to the comments.
  ui::TableView* longest = nullptr;
  for (ui::TableView* table : driver->findAll<ui::TableView>()) {
    if (!longest || table->contentSize().height() > longest->contentSize().height()) longest = table;
  }
  ASSERT_TRUE(longest);
  longest->setContentOffset(QPointF(0, std::max(0.0, longest->contentSize().height() - longest->frame().height())));
  driver->settle();
  shot(QStringLiteral("book-105-comments.png"));
  expectNothingJustNow();

  // A comment written now: first in the list, with its four stars.
  bool sent = false;
  submitCommentWithEntityId(105, -1, QStringLiteral("第七章的望远镜那段真好"), 4, QStringLiteral("小鲸鱼"), 4, -1, 0,
                            [&](qint64, qint64) { sent = true; }, nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return sent; }));
  bool loaded = false;
  ZQList<ZQComment> first;
  getBookCommentListWithOpType(QStringLiteral("H"), 0, 20, 4, 105, [&](const ZQList<ZQComment>& page) {
    first = page;
    loaded = true;
  }, nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return loaded; }));
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(first.first()->cContent, QStringLiteral("第七章的望远镜那段真好"));
  EXPECT_EQ(first.first()->cStarCount, 4);
  EXPECT_EQ(first.first()->cNickName, QStringLiteral("小鲸鱼"));

  // A reply to a listener's comment shows in that comment's conversation.
  const std::shared_ptr<ZQComment> answered = newest.first();
  bool replied = false;
  submitCommentWithEntityId(105, -1, QStringLiteral("同感，我也听哭了"), 5, QStringLiteral("小鲸鱼"), 4, answered->cId, 0,
                            [&](qint64, qint64) { replied = true; }, nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return replied; }));
  auto* dialogue = new ZQCommentDialogueVC;
  dialogue->setEntityId(105);
  dialogue->setEntityType(4);
  dialogue->setReplyId(answered->cId);
  showPushed(dialogue);
  // "@<whom it answers> <text>".
  EXPECT_TRUE(driver->runUntil([&] {
    return !driver->findAllByText(QRegularExpression(QStringLiteral("^@%1 同感，我也听哭了$").arg(answered->cNickName))).isEmpty();
  }));
  shot(QStringLiteral("book-105-reply.png"));
}

TEST_F(CommunityWorldScreens, BaiLusPageShowsHerAndHerTabsHerWorksAndDynamics) {
  const char* names[] = {"bailu-home.png", "bailu-dynamics.png", "bailu-follows.png", "bailu-fans.png"};
  for (int tab = 0; tab < 4; ++tab) {
    auto person = std::make_shared<ZQAnnouncer>();
    person->aId = 3001;
    person->nickName = QStringLiteral("白露");
    auto* centre = new ZQPersonalCenterVC(1);
    centre->setCurAnnouncer(person);
    centre->setSelectedIndex(tab);
    showPushed(centre);
    ASSERT_TRUE(driver->runUntil([&] { return centre->curAnnouncer()->desc == QStringLiteral("声音温柔的讲述者，爱读城市与海。"); }));
    EXPECT_EQ(centre->curAnnouncer()->nickName, QStringLiteral("白露"));
    EXPECT_TRUE(centre->curAnnouncer()->cover.endsWith(QStringLiteral("/files/images/people/3001.png")));
    if (tab == 0) {
      ASSERT_TRUE(driver->runUntil([&] { return centre->mainPage()->displayState() != ZQPersonalCenterMainPageVC::StateLoading; }));
      EXPECT_TRUE(shows(QStringLiteral("海风与灯塔")));
    }
    shot(QString::fromLatin1(names[tab]));
    if (tab == 0) {
      // The home page shows all it has at once: no load-more footer spins under it, and its
      // rows' captions all have values.
      EXPECT_FALSE(footer(centre->mainPage()->myTableView()));
      EXPECT_EQ(labelsWithoutValue(*driver), QStringList());
    }
  }
}

// Following 南风 from her page: her fans tab and the demo account's follows tab (its own page
// under hers) show at once what the service holds, with their counts; unfollowing takes it
// back on both.
TEST_F(CommunityWorldScreens, AFollowShowsAtOnceInBothPeoplesCountsAndLists) {
  const auto centreOf = [](qint64 id, int tab) {
    auto person = std::make_shared<ZQAnnouncer>();
    person->aId = id;
    auto* centre = new ZQPersonalCenterVC(1);
    centre->setCurAnnouncer(person);
    centre->setSelectedIndex(tab);
    return centre;
  };
  const auto countShown = [&](const QString& pattern) {
    const QRegularExpression re(pattern);
    for (ui::View* view : driver->findAllByText(re)) {
      auto* label = qobject_cast<ui::Label*>(view);
      if (label && !label->isHidden() && label->window()) return re.match(label->text()).captured(1).toInt();
    }
    return -1;
  };
  const auto lists = [](ZQPersonalCenterPeopleVC* page, qint64 id) {
    for (const auto& a : page->people()) {
      if (a && a->aId == id) return true;
    }
    return false;
  };

  ZQPersonalCenterVC* own = centreOf(2001, ZQPersonalCenterVC::TabFollows);
  ui::NavigationController* nav = showPushed(own);
  const QString myFollows = QStringLiteral("^我关注了(\\d+)位听友$");
  ASSERT_TRUE(driver->runUntil([&] { return countShown(myFollows) > 0; }));
  const int follows = countShown(myFollows);
  EXPECT_FALSE(lists(own->followPage(), 3002));

  ZQPersonalCenterVC* hers = centreOf(3002, ZQPersonalCenterVC::TabFans);
  nav->pushViewController(hers, false);
  driver->settle();
  const QString herFans = QStringLiteral("^(\\d+)位听友关注了Ta$");
  ASSERT_TRUE(driver->runUntil([&] { return countShown(herFans) > 0 && !hers->fansPage()->people().isEmpty(); }));
  const int fans = countShown(herFans);
  ASSERT_FALSE(lists(hers->fansPage(), 2001));

  // Each follow tap a second after the tap before: the follow button takes no repeated tap.
  driver->advance(1000);
  ASSERT_TRUE(driver->tap(hers->followButton())) << driver->lastFailure().toStdString();
  EXPECT_TRUE(driver->runUntil([&] { return countShown(herFans) == fans + 1 && lists(hers->fansPage(), 2001); }))
      << countShown(herFans);
  nav->popViewController(false);
  driver->settle();
  EXPECT_TRUE(driver->runUntil([&] { return countShown(myFollows) == follows + 1 && lists(own->followPage(), 3002); }))
      << countShown(myFollows);

  // Her page opened again says what the service holds; unfollowing there.
  hers = centreOf(3002, ZQPersonalCenterVC::TabFans);
  nav->pushViewController(hers, false);
  driver->settle();
  ASSERT_TRUE(driver->runUntil([&] {
    return countShown(herFans) == fans + 1 && lists(hers->fansPage(), 2001) &&
           hers->followButton()->titleForState(ui::StateNormal) == QStringLiteral("已关注");
  })) << countShown(herFans) << " " << lists(hers->fansPage(), 2001) << " "
      << hers->followButton()->titleForState(ui::StateNormal).toStdString() << " " << hers->fansPage()->people().size();
  driver->advance(1000);
  ASSERT_TRUE(driver->tap(hers->followButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定"))) << driver->lastFailure().toStdString();
  EXPECT_TRUE(driver->runUntil([&] { return countShown(herFans) == fans && !lists(hers->fansPage(), 2001); }))
      << countShown(herFans);
  nav->popViewController(false);
  driver->settle();
  EXPECT_TRUE(driver->runUntil([&] { return countShown(myFollows) == follows && !lists(own->followPage(), 3002); }))
      << countShown(myFollows);
}

TEST_F(CommunityWorldScreens, TheDynamicsFeedTheLettersAndAConversation) {
  auto* feed = new ZQListenerDynamicVC;
  showPushed(feed);
  ASSERT_TRUE(driver->runUntil([&] { return feed->showState() != ZQListenerDynamicVC::ShowLoading; }));
  shot(QStringLiteral("dynamics-feed.png"));
  expectNothingJustNow();

  auto* letters = new ZQMsgMyMessageVC(ZQMsgMyMessageVC::LettersPage);
  showPushed(letters);
  EXPECT_TRUE(shows(QStringLiteral("白露")));
  EXPECT_TRUE(shows(QStringLiteral("木子")));
  shot(QStringLiteral("letters.png"));
  expectNothingJustNow();

  auto session = std::make_shared<ZQChatSession>();
  session->userId = 3001;
  session->userNickName = QStringLiteral("白露");
  auto* chat = new ZQMsgChatSessionDetailVC;
  chat->setChatSession(session);
  showPushed(chat);
  ASSERT_TRUE(driver->runUntil([&] { return chat->chats().size() == 5; }));
  shot(QStringLiteral("letters-bailu.png"));
  expectNothingJustNow();
}

// The hot-announcers page of the world: the eight with the most fans fill the first grid, and
// the world's other announcers are the rows of 热门主播, each under its name and drawn face.
TEST_F(CommunityWorldScreens, TheHotAnnouncersPageListsTheAnnouncersPastItsGrid) {
  auto* hot = new ZQHotAnnouncerVC;
  showPushed(hot);
  ASSERT_TRUE(driver->runUntil([&] { return hot->loadingWaitingView()->isHidden() && HttpClient::shared().operationCount() == 0; }));
  driver->settle();
  ASSERT_GT(hot->recommendAnnouncers().size(), 8);
  ui::TableView* table = hot->tableView();
  ASSERT_EQ(table->numberOfRowsInSection(2), hot->recommendAnnouncers().size() - 7);
  table->scrollToRowAtIndexPath({2, 0}, ui::TableViewScrollPosition::Top, false);
  driver->settle();
  for (int row = 1; row < table->numberOfRowsInSection(2); ++row) {
    SCOPED_TRACE(row);
    table->scrollToRowAtIndexPath({2, row}, ui::TableViewScrollPosition::None, false);
    driver->settle();
    auto* cell = qobject_cast<ZQAnnouncerListCell*>(driver->cellAt(table, {2, row}));
    ASSERT_TRUE(cell);
    const auto& announcer = hot->recommendAnnouncers().at(row + 7);
    EXPECT_EQ(cell->announcerNameLabel()->text(), announcer->nickName);
    EXPECT_FALSE(announcer->nickName.isEmpty());
    EXPECT_TRUE(driver->runUntil([&] { return cell->announcerAvatar()->image().size() == QSizeF(160, 160); }))
        << "the face the world draws for " << announcer->nickName.toStdString();
  }
  table->scrollToRowAtIndexPath({2, 0}, ui::TableViewScrollPosition::Top, false);
  shot(QStringLiteral("hot-announcers-list.png"));
}

// A comment on the account's own dynamic or post names it in its notice row; a reply quotes
// what the account wrote. A tap opens the conversation under its title.
TEST_F(CommunityWorldScreens, CommentNoticesNameTheAccountsItemAndOpenTheConversation) {
  auto* messages = new ZQMsgMyMessageVC(ZQMsgMyMessageVC::CommentsPage);
  auto* navigation = showPushed(messages);
  const auto labelWith = [&](ui::View* root, const QString& part) -> ui::Label* {
    for (ui::Label* label : driver->findAll<ui::Label>(root)) {
      if (label->text().contains(part) && !label->isHidden() && (root || driver->isVisibleOnScreen(label))) return label;
    }
    return nullptr;
  };
  ASSERT_TRUE(driver->runUntil([&] { return labelWith(nullptr, QStringLiteral("回复了我的动态评论")) != nullptr; }));
  shot(QStringLiteral("comment-notices.png"));
  expectNothingJustNow();
  // Down to the comment on the account's post: its row names the post.
  ui::TableView* table = nullptr;
  for (ui::TableView* t : driver->findAll<ui::TableView>()) {
    if (driver->isVisibleOnScreen(t) && t->numberOfRowsInSection(0) > 0) table = t;
  }
  ASSERT_TRUE(table);
  ui::TableViewCell* onPost = nullptr;
  for (int row = 0; row < table->numberOfRowsInSection(0) && !onPost; ++row) {
    ui::TableViewCell* cell = driver->cellAt(table, ui::IndexPath(0, row));
    if (cell && labelWith(cell, QStringLiteral("评论了我的听友会帖子"))) onPost = cell;
  }
  ASSERT_TRUE(onPost) << "a comment on the account's post";
  table->setContentOffset(QPointF(0, onPost->frame().top()));
  driver->settle();
  EXPECT_TRUE(labelWith(onPost, QStringLiteral("分享一张今天听书时拍的照片。"))) << "the post it is on";
  shot(QStringLiteral("comment-notices-post.png"));

  ui::Label* said = labelWith(onPost, QStringLiteral("周末在夜读会一起来听吧。"));
  ASSERT_TRUE(said);
  ASSERT_TRUE(driver->tap(said)) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return dynamic_cast<ZQCommentDialogueVC*>(navigation->topViewController()) != nullptr; }));
  EXPECT_TRUE(shows(QStringLiteral("查看对话")));
  EXPECT_TRUE(shows(QStringLiteral("周末在夜读会一起来听吧。")));
  shot(QStringLiteral("comment-notice-dialogue.png"));
  expectNothingJustNow();
}

TEST_F(CommunityWorldScreens, AGroupsMainPageMembersAndAPost) {
  auto* group = new ZQListenerGroupTopVC(1101);
  showPushed(group);
  EXPECT_TRUE(shows(QStringLiteral("夜读会")));
  shot(QStringLiteral("group-1101.png"));

  // The members' page with the group as the service describes it.
  auto described = ZQGetGroupDetailApi::initWithGroupId(1101);
  ASSERT_TRUE(run(described).succeeded);
  const auto detail = described->groupDetail;
  ASSERT_TRUE(detail);
  auto* members = new ZQLGMemberVC;
  showPushed(members);
  members->setGroupDetail(detail);
  EXPECT_TRUE(shows(QStringLiteral("2025-03-14")));
  EXPECT_TRUE(shows(QStringLiteral("白露")));
  shot(QStringLiteral("group-1101-members.png"));

  auto* post = new ZQLGDynamicDetailVC(7404);
  showPushed(post);
  ASSERT_TRUE(driver->runUntil([&] { return post->postCell() != nullptr && !post->tableView()->isHidden(); }));
  shot(QStringLiteral("group-post-7404.png"));
  expectNothingJustNow();
}

TEST_F(CommunityWorldScreens, TheMineTabShowsTheAccountUnderItsNameAndAvatar) {
  auto* tab = new ZQMineVC;
  auto* root = new ui::NavigationController(tab);
  ui::ViewController::setRootViewController(window.get(), root);
  tab->viewWillAppear(false);
  EXPECT_TRUE(shows(QStringLiteral("我的下载")));
  // The account's own collections: the default one at least.
  EXPECT_TRUE(shows(QStringLiteral("我创建的听单")));
  EXPECT_TRUE(shows(QStringLiteral("我喜欢的书籍（默认收藏）")));
  // The default collection's row shows its own picture, never its cover.
  EXPECT_TRUE(driver->runUntil([&] { return HttpClient::shared().operationCount() == 0 && picturesArrived(); }));
  EXPECT_TRUE(placeholdersOnlyBeside({QStringLiteral("我喜欢的书籍（默认收藏）")}));
  shot(QStringLiteral("mine-tab.png"), coversBut({QStringLiteral("mine_love_book")}));
}

// What follows writes into the world the tests above read; each reads what it needs first.

// The row of the group's main page showing `contentId`, when one is on screen.
ZQLGDynamicCell* postRow(ZQLGMainPageVC* page, qint64 contentId) {
  for (ui::TableViewCell* c : page->tableView()->visibleCells()) {
    auto* cell = qobject_cast<ZQLGDynamicCell*>(c);
    if (cell && cell->dynamicFrame() && cell->dynamicFrame()->dynamic() && cell->dynamicFrame()->dynamic()->contentId == contentId)
      return cell;
  }
  return nullptr;
}
std::shared_ptr<ZQListenerGroupDynamic> postOf(ZQLGMainPageVC* page, qint64 contentId) {
  for (const auto& f : page->dynamicList()) {
    if (f && f->dynamic() && f->dynamic()->contentId == contentId) return f->dynamic();
  }
  return nullptr;
}

// A like in a post's detail shows in the group's list with the detail's count once the list
// is reloaded from the service, and a tap there withdraws it (one like for one account); a
// page opened again says the same. Two comments written in the detail count in the list at
// once.
TEST_F(CommunityWorldScreens, ALikeAndCommentsInAPostsDetailShowInTheGroupsListAtOnce) {
  auto* group = new ZQListenerGroupTopVC(1101);
  ui::NavigationController* nav = showPushed(group);
  ZQLGMainPageVC* page = group->mainPage();
  ZQLGDynamicCell* row = nullptr;
  ASSERT_TRUE(driver->runUntil([&] {
    for (ui::TableViewCell* c : page->tableView()->visibleCells()) {
      auto* cell = qobject_cast<ZQLGDynamicCell*>(c);
      if (cell && cell->dynamicFrame() && cell->dynamicFrame()->dynamic() && !cell->dynamicFrame()->dynamic()->entity->isLiked()) {
        row = cell;
        return true;
      }
    }
    return false;
  }));
  const std::shared_ptr<ZQListenerGroupDynamic> shown = row->dynamicFrame()->dynamic();
  const qint64 id = shown->contentId;
  const qint64 likes = shown->entity->likeCount.get();
  const qint64 comments = shown->commentCount.get();

  // Its detail, opened from the row.
  const auto openDetail = [&] {
    EXPECT_TRUE(driver->tap(row->actionCell()->middleButton())) << driver->lastFailure().toStdString();
    driver->settle();
    auto* detail = qobject_cast<ZQLGDynamicDetailVC*>(nav->topViewController());
    EXPECT_TRUE(detail && driver->runUntil([&] { return detail->postCell() && detail->commentHelper(); }));
    return detail;
  };
  ZQLGDynamicDetailVC* detail = openDetail();
  ASSERT_TRUE(detail);
  // Two comments: the list's row counts them at once.
  ZQCommentHelper* helper = detail->commentHelper();
  for (const QString& text : {QStringLiteral("这张照片拍得真好"), QStringLiteral("同感")}) {
    ASSERT_NO_FATAL_FAILURE(writeComment(detail->tableView(), helper, text));
  }
  nav->popViewController(false);
  driver->settle();
  row = postRow(page, id);
  ASSERT_TRUE(row);
  EXPECT_EQ(postOf(page, id)->commentCount.get(), comments + 2);
  EXPECT_EQ(row->actionCell()->middleButton()->titleForState(ui::StateNormal), QString::number(comments + 2));

  // A like in the detail: back in the list, the post reloaded from the service is liked,
  // with one like more.
  detail = openDetail();
  ASSERT_TRUE(detail);
  const auto beforeReload = postOf(page, id);
  ASSERT_TRUE(driver->tap(detail->postCell()->actionCell()->likeButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return detail->postCell()->actionCell()->likeButton()->isSelected(); }));
  nav->popViewController(false);
  driver->settle();
  ASSERT_TRUE(driver->runUntil([&] {
    const auto now = postOf(page, id);
    return now && now != beforeReload && postRow(page, id);
  }));
  const auto reloaded = postOf(page, id);
  EXPECT_TRUE(reloaded->entity->isLiked());
  EXPECT_EQ(reloaded->entity->likeCount.get(), likes + 1);
  EXPECT_EQ(reloaded->commentCount.get(), comments + 2);
  row = postRow(page, id);
  EXPECT_TRUE(row->actionCell()->likeButton()->isSelected());
  EXPECT_EQ(row->actionCell()->likeButton()->titleForState(ui::StateNormal), QString::number(likes + 1));
  driver->advance(3000);
  shot(QStringLiteral("group-1101-liked.png"));

  // A tap in the list withdraws the one like.
  ASSERT_TRUE(driver->tap(row->actionCell()->likeButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return !postOf(page, id)->entity->isLiked(); }));
  EXPECT_EQ(postOf(page, id)->entity->likeCount.get(), likes);

  // The group opened again shows what the service holds.
  auto* again = new ZQListenerGroupTopVC(1101);
  nav->pushViewController(again, false);
  driver->settle();
  ASSERT_TRUE(driver->runUntil([&] { return postOf(again->mainPage(), id) != nullptr; }));
  EXPECT_FALSE(postOf(again->mainPage(), id)->entity->isLiked());
  EXPECT_EQ(postOf(again->mainPage(), id)->entity->likeCount.get(), likes);
  EXPECT_EQ(postOf(again->mainPage(), id)->commentCount.get(), comments + 2);
}

// A comment on a book and a post in a group are the account's newest dynamics, in its own
// dynamics tab and in the listeners' dynamics feed.
TEST_F(CommunityWorldScreens, TheAccountsCommentAndPostAreItsNewestDynamics) {
  bool sent = false;
  submitCommentWithEntityId(108, -1, QStringLiteral("结尾的钟声还在耳边"), 5, QStringLiteral("小鲸鱼"), 4, -1, 0,
                            [&](qint64, qint64) { sent = true; }, nullptr);
  ASSERT_TRUE(driver->runUntil([&] { return sent; }));
  auto post = std::make_shared<ZQAddGroupAudioApi>(QVariantMap{{QStringLiteral("groupId"), 1101},
                                                              {QStringLiteral("type"), 3},
                                                              {QStringLiteral("description"), QStringLiteral("周末一起听夜读会的新书")}});
  ASSERT_TRUE(run(post).succeeded);

  auto me = std::make_shared<ZQAnnouncer>();
  me->aId = 2001;
  auto* centre = new ZQPersonalCenterVC(1);
  centre->setCurAnnouncer(me);
  centre->setSelectedIndex(ZQPersonalCenterVC::TabDynamics);
  showPushed(centre);
  ASSERT_TRUE(driver->runUntil([&] { return centre->dynamicPage()->dynamics().size() >= 2; }));
  const auto own = centre->dynamicPage()->dynamics();
  EXPECT_EQ(own.at(0)->dy_des, QStringLiteral("周末一起听夜读会的新书"));
  EXPECT_EQ(own.at(0)->dy_entityName, QStringLiteral("夜读会"));
  EXPECT_EQ(own.at(1)->dy_des, QStringLiteral("结尾的钟声还在耳边"));
  EXPECT_EQ(own.at(1)->getCommentSummary(), QStringLiteral(" 评论了书籍"));
  EXPECT_TRUE(shows(QStringLiteral("周末一起听夜读会的新书")));
  shot(QStringLiteral("own-dynamics.png"));
  // The post's row opens the post.
  ZQMsgCommentCell* postRow = nullptr;
  for (ui::TableViewCell* c : centre->dynamicPage()->myTableView()->visibleCells()) {
    auto* cell = qobject_cast<ZQMsgCommentCell*>(c);
    if (cell && cell->dynamic() == own.at(0)) postRow = cell;
  }
  ASSERT_TRUE(postRow);
  ASSERT_TRUE(driver->tap(postRow->entityView())) << driver->lastFailure().toStdString();
  driver->settle();
  auto* opened = qobject_cast<ZQLGDynamicDetailVC*>(centre->navigationController()->topViewController());
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->contentId(), own.at(0)->dy_entityId);
  ASSERT_TRUE(driver->runUntil([&] { return opened->postCell() != nullptr; }));

  auto* feed = new ZQListenerDynamicVC;
  showPushed(feed);
  ASSERT_TRUE(driver->runUntil([&] { return feed->showState() != ZQListenerDynamicVC::ShowLoading; }));
  bool comment = false, posted = false;
  ASSERT_TRUE(driver->runUntil([&] {
    for (const auto& d : feed->dynamicList()) {
      comment = comment || (d->dy_userId == 2001 && d->dy_des == QStringLiteral("结尾的钟声还在耳边"));
      posted = posted || (d->dy_userId == 2001 && d->dy_des == QStringLiteral("周末一起听夜读会的新书"));
    }
    return comment && posted;
  }));

  // A comment on the post's dynamic, written in its detail, counts in the feed at once.
  std::shared_ptr<ZQDynamic> mine;
  for (const auto& d : feed->dynamicList()) {
    if (!mine && d->dy_userId == 2001 && d->dy_des == QStringLiteral("周末一起听夜读会的新书")) mine = d;
  }
  const qint64 before = mine->dy_commentCount;
  auto* detail = new ZQDynamicDetailVC;
  detail->setCurDynamic(mine);
  feed->navigationController()->pushViewController(detail, false);
  driver->settle();
  ASSERT_TRUE(driver->runUntil([&] { return detail->commentHelper() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(writeComment(detail->tableView(), detail->commentHelper(), QStringLiteral("我也去")));
  feed->navigationController()->popViewController(false);
  driver->settle();
  EXPECT_EQ(mine->dy_commentCount, before + 1);
  EXPECT_TRUE(shows(QStringLiteral("评论 %1").arg(before + 1)));
}

// A tip's words are one of the book's comments: first at once, still there when the book is
// opened again, and the write row's number is the count of the list down to its end.
TEST_F(CommunityWorldScreens, ATipsWordsStayAmongTheBooksCommentsAndTheirCountHolds) {
  ZQUserManager::shareUserManager().activeUser()->coin = 88;
  const auto openBook = [&]() -> ZQCommentHelper* {
    auto detail = std::make_shared<ZQBookDetail>();
    detail->bId = 104;
    auto* book = new ZQBBookDetailVC(detail);
    showPushed(book);
    ZQCommentHelper* helper = nullptr;
    // The comments and the service's detail, whose count the helper takes when it comes
    // (a reply may be read before its detail reaches the screen).
    EXPECT_TRUE(driver->runUntil([&] {
      ZQBookInfoAndCommentVC* info = book->bookInfoAndCommentVC();
      helper = info ? info->commentHelper() : nullptr;
      return helper && !helper->comments().isEmpty() && info->ownVM()->detail() != detail &&
             HttpClient::shared().operationCount() == 0;
    }));
    return helper;
  };
  ZQCommentHelper* helper = openBook();
  ASSERT_TRUE(helper);
  const qint64 total = helper->totalCommentCount();

  auto tip = std::make_shared<ZQRewardViewModel>();
  tip->setEntityId(104);
  tip->setEntityType(4);
  tip->setPayType(ZQRewardViewModel::kPayTypeCoin);
  bool tipped = false;
  tip->rewardWithMoneyAmount(500, QString(), [&] { tipped = true; }, [](const ZQErrorPtr&) {});
  ASSERT_TRUE(driver->runUntil([&] { return tipped; }));
  const QString words = QStringLiteral("打赏5元！支持墨鲸听书，加油！");
  ASSERT_TRUE(driver->runUntil([&] { return helper->comments().first()->cContent == words; }));
  EXPECT_EQ(helper->totalCommentCount(), total + 1);

  // Opened again: the service's comment, and the count the list holds to its end.
  helper = openBook();
  ASSERT_TRUE(helper);
  EXPECT_EQ(helper->comments().first()->cContent, words);
  EXPECT_EQ(helper->comments().first()->cUserId, 2001);
  EXPECT_EQ(helper->totalCommentCount(), total + 1);
  for (int page = 0; page < 50; ++page) {
    qsizetype got = -1;
    helper->loadCommentsSuccess([&](const ZQList<ZQComment>& more) { got = more.size(); }, nullptr);
    ASSERT_TRUE(driver->runUntil([&] { return got >= 0; }));
    driver->settle();
    if (got == 0) break;
  }
  EXPECT_EQ(helper->comments().size(), total + 1);
  EXPECT_EQ(helper->totalCommentCount(), total + 1);
  EXPECT_EQ(helper->writeBarText(), QStringLiteral("我来发表第%1条评论").arg(total + 2));
}

}  // namespace
}  // namespace zq::test::community_world_screens_test
