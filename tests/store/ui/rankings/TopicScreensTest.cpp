// The topic detail page (its rows, states, likes and sharing), the topic list (pages of
// fifty, the cached first page, the step back after a failed page) and the recommended
// programme list (pages of twenty, the failure tip).
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "RadioTestSupport.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "models/ZQTopic.h"
#include "models/ZQUser.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "social/ZQLikeManager.h"
#include "social/ui/share/ZQShareManager.h"
#include "store/ui/rankings/ZQProgrammeListVC.h"
#include "store/ui/rankings/ZQTopicDescCell.h"
#include "store/ui/rankings/ZQTopicDetailVCModel.h"
#include "store/ui/rankings/ZQTopicDetailViewController.h"
#include "store/ui/rankings/ZQTopicListVC.h"
#include "store/ui/rankings/ZQTopicListVCModel.h"
#include "store/ui/rankings/ZQTwoRectImageCell.h"
#include "support/LabelValues.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

using namespace zq;
using namespace zq::test;

namespace topic_screens_test {
namespace {

// Serves the suggestions under a topic, a request separate from the kTopicBooksPath one, so a test
// scripts the two replies independently.
const QString kMoreTopicsPath = QStringLiteral("/zzharu/bookclient/ClientGetTopicList.action");

// Ten cover files are shared by all ids: 402 % 10 + 1 gives cover-3.bmp, 409 gives cover-10.bmp,
// and 410 wraps round to cover-1.bmp.
QString topicCover(qint64 id) { return QStringLiteral("${BASE_URL}/files/images/cover-%1.bmp").arg(id % 10 + 1); }

// Stands in for the login screen. It counts the requests and drops the completion callback, so a
// login asked for through it never finishes and nothing waiting on its result runs.
class RecordingLoginPresenter : public ZQLoginPresenter {
 public:
  void presentLoginFrom(QObject*, std::function<void(bool)>) override { ++asked; }
  int asked = 0;
};

// A topic whose cover the local service serves.
QJsonObject topicJson(qint64 id, const QString& name) {
  return {{"id", id}, {"name", name}, {"cover", topicCover(id)}, {"desc", QStringLiteral("关于%1").arg(name)}, {"type", 1}};
}

// Short records, so that a page of fifty still fits in one scripted reply.
QJsonArray topicsJson(qint64 first, int count) {
  // The ids run on without gaps from `first`: topicsJson(5001, 50) ends at 5050, so a following
  // page has to start at 5051. Tests work out the id behind a row from this.
  QJsonArray list;
  for (int i = 0; i < count; ++i) list.append(QJsonObject{{"id", first + i}, {"name", QStringLiteral("T%1").arg(first + i)}, {"type", 1}});
  return list;
}

// A topic reply with these fields (an absent key is left out) and `bookCount` books.
QString topicReply(qint64 id, const QJsonObject& fields, int bookCount) {
  // `fields` is const, so the id goes into a copy. Being inserted last, it replaces any "id"
  // already among the fields.
  QJsonObject extra = fields;
  extra.insert("id", id);
  return replyWithList(books(8000, bookCount), extra);
}

// Carries only the id, which is enough to open a detail page; the other fields keep their
// defaults.
std::shared_ptr<ZQTopic> topic(qint64 id) {
  auto t = std::make_shared<ZQTopic>();
  t->tId = id;
  return t;
}

// Adds to CategoryTest a database that is ready before a page opens, and a clean login state
// afterwards. The user manager and the login presenter outlive a single test, so whatever a test
// changes in them has to be undone here.
class TopicScreensTest : public CategoryTest {
 protected:
  void SetUp() override {
    CategoryTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a database
    // that could not be created.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
  }
  void TearDown() override {
    // The presenter and the session are global state. They are reset before the base class tears
    // down its own part, or the next test would start with this one's user or presenter.
    setLoginPresenter(nullptr);
    ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
    ZQUserManager::shareUserManager().forgetInMemorySession();
    CategoryTest::TearDown();
  }
  // Opens a topic page and returns once its requests are done and the screen has settled. The
  // topic is set before the page is shown, because loading needs its id. The wait uses EXPECT_TRUE
  // since gtest's ASSERT macros only compile in functions returning void. Replies must therefore
  // be scripted before this call.
  ZQTopicDetailViewController* openTopic(qint64 id, qint64 style = 0) {
    auto* page = new ZQTopicDetailViewController(style);
    page->setTopicDetailInfo(topic(id));
    showPushed(page);
    EXPECT_TRUE(idle());
    driver->settle();
    return page;
  }
  // Makes a user active directly in the shared manager, with no login screen involved; TearDown
  // removes it again.
  void logIn() {
    auto user = std::make_shared<ZQUser>();
    user->userId = 2001;
    user->token = QStringLiteral("tok-2001");
    ZQUserManager::shareUserManager().setActiveUser(user);
  }
};

// Fixes the row order of the standard style: the description at row 0, then one row per book, then
// four more rows. With two books that is 1 + 2 + 4 = 7.
TEST_F(TopicScreensTest, TwoBooksAndOneSuggestionMakeSevenRows) {
  // Despite its name, failNext scripts the next reply on a path either way: contentRule supplies a
  // body, while a string such as "code=7" makes the request fail.
  failNext(kTopicBooksPath, contentRule(topicReply(402, {{"name", "海边读物"}, {"cover", topicCover(402)}, {"desc", "听见海浪"}}, 2)));
  // The reply holds the open topic 402 as well as 405, yet one suggestion is expected below: a
  // page does not suggest itself.
  failNext(kMoreTopicsPath, contentRule(replyWithList({topicJson(402, "海边读物"), topicJson(405, "雨夜")})));
  ZQTopicDetailViewController* page = openTopic(402);
  ui::TableView* table = page->topicListTableView();
  ASSERT_EQ(page->shownState(), ZQTopicDetailViewController::kContent);
  ASSERT_EQ(table->numberOfRowsInSection(0), 7);
  const double desc = page->heightForRowAtIndexPath(table, {0, 0});
  // The description row grows with its text, so only a lower bound is checked; the other rows have
  // fixed heights.
  EXPECT_GT(desc, 62.5);
  const QList<double> rest = {118, 118, 10, 45, 104, 20};
  // `rest` starts at row 1, hence r - 1: row 3 is compared with rest.at(2), which is 10.
  for (int r = 1; r < 7; ++r) EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(table, {0, r}), rest.at(r - 1)) << r;
  auto suggestions = driver->findAll<ZQTwoRectImageCell>();
  ASSERT_EQ(suggestions.size(), 1);
  // One cell has room for two suggestions side by side. With a single one the left half is used
  // and the right half is hidden.
  EXPECT_FALSE(suggestions.first()->leftImage()->isHidden());
  EXPECT_TRUE(suggestions.first()->rightImage()->isHidden());
  save(QStringLiteral("topic_detail_375"));

  // A book row opens the book; a suggestion opens its topic in the standard style.
  ui::NavigationController* nav = page->navigationController();
  page->didSelectRowAtIndexPath(table, {0, 1});
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQBBookDetailVC*>(nav->topViewController()));
  // Popped without animation, so the topic page is on top again before the suggestion is tapped.
  nav->popViewController(false);
  suggestions.first()->onTapLeftImage();
  driver->settle();
  auto* next = qobject_cast<ZQTopicDetailViewController*>(nav->topViewController());
  ASSERT_TRUE(next);
  EXPECT_EQ(next->topicDetailInfo()->tId, 405);
  EXPECT_EQ(next->topicStyle(), 0);
}

TEST_F(TopicScreensTest, StatesFollowWhatTheTopicHolds) {
  struct Case {
    const char* name;
    QString reply;  // empty: the request fails
    bool storedBefore;
    int state;
    QString title;
  };
  // The first two cases differ in whether the "desc" key is there at all: absent gives the empty
  // state, present but blank gives content. The title is the topic's name, or the app's fallback
  // title when no name has arrived.
  const Case cases[] = {
      {"no books, no cover, no description", topicReply(601, {{"name", "空"}}, 0), false,
       ZQTopicDetailViewController::kEmpty, "空"},
      {"an empty description counts", topicReply(602, {{"desc", ""}}, 0), false, ZQTopicDetailViewController::kContent,
       "墨鲸听书"},
      {"failure with nothing stored", QString(), false, ZQTopicDetailViewController::kError, "墨鲸听书"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reply.isEmpty()) failNext(kTopicBooksPath, "code=7");
    else failNext(kTopicBooksPath, contentRule(c.reply));
    // &c - cases is the index of the case, so the pages open topics 601, 602 and 603. The first
    // two match the ids in their replies, and 603 is loaded nowhere else in this test. The loop
    // must bind by reference for this subtraction to work.
    ZQTopicDetailViewController* page = openTopic(601 + (&c - cases));
    EXPECT_EQ(page->shownState(), c.state);
    if (c.state == ZQTopicDetailViewController::kEmpty) {
      EXPECT_FALSE(page->emptyView()->isHidden());
      EXPECT_TRUE(driver->findByText(QStringLiteral("获取数据失败，请稍后再试")));
      save(QStringLiteral("topic_detail_empty_375"));
    }
    if (c.state == ZQTopicDetailViewController::kError) save(QStringLiteral("topic_detail_error_375"));
    // A page without a title view reads as an empty string, so it fails the comparison instead of
    // crashing on a null pointer.
    EXPECT_EQ(customNavigationBarTitleView(page) ? customNavigationBarTitleView(page)->text() : QString(), c.title);
  }

  // A failed pull-to-refresh over a stored reply: the stored content and no tip.
  openTopic(402);
  clock->advance(10000);
  driver->settle();
  failNext(kGatewayPath, "code=7");
  ZQTopicDetailViewController* again = openTopic(402);
  EXPECT_EQ(again->shownState(), ZQTopicDetailViewController::kContent);
  EXPECT_EQ(again->booklists().size(), 1);
}

// This style has neither a description row nor suggestions, so book n sits at row n, whereas in
// the standard style it sits at row n + 1. The cover view is not created at all.
TEST_F(TopicScreensTest, BooksOnlyStyleListsJustTheBooks) {
  failNext(kTopicBooksPath, contentRule(topicReply(701, {{"name", "书单"}}, 2)));
  ZQTopicDetailViewController* page = openTopic(701, ZQTopicDetailVCModel::kStyleBooksOnly);
  ASSERT_EQ(page->topicListTableView()->numberOfRowsInSection(0), 2);
  EXPECT_FALSE(page->coverImageView());
  EXPECT_DOUBLE_EQ(page->heightForRowAtIndexPath(page->topicListTableView(), {0, 0}), 118);
  page->didSelectRowAtIndexPath(page->topicListTableView(), {0, 0});
  driver->settle();
  auto* detail = qobject_cast<ZQBBookDetailVC*>(page->navigationController()->topViewController());
  EXPECT_TRUE(detail);
}

// Follows one like button through four attempts in turn: logged out, off line, refused, accepted.
// Each step checks that the button, the topic's count and the manager's records agree, and the
// later steps start from the state the earlier ones left.
TEST_F(TopicScreensTest, LikesNeedALoginAndANetworkAndRevertOnFailure) {
  ZQUserManager::shareUserManager().setActiveUserId(kAnonymousUserId);
  // Both calls are needed for a logged-out start, the active id and the session in memory; the
  // assertion below confirms it before anything is tapped.
  ZQUserManager::shareUserManager().forgetInMemorySession();
  ASSERT_FALSE(checkIfLoginAccount());
  auto presenter = std::make_shared<RecordingLoginPresenter>();
  setLoginPresenter(presenter);
  ZQTopicDetailViewController* page = openTopic(402);
  auto cells = driver->findAll<ZQTopicDescCell>();
  ASSERT_EQ(cells.size(), 1);
  ZQTopicDescCell* cell = cells.first();
  const qint64 count = page->topicDetailInfo()->likeCount;
  const QString title = cell->likeBtn()->titleForState(ui::StateNormal);
  const auto likesSent = received(kLikePath).size();

  // Logged out: the login screen is asked for, nothing changes.
  driver->tap(cell->likeBtn());
  driver->settle();
  EXPECT_EQ(presenter->asked, 1);
  EXPECT_EQ(page->topicDetailInfo()->likeCount, count);
  EXPECT_EQ(cell->likeBtn()->titleForState(ui::StateNormal), title);

  logIn();
  // Binds the topic again now that a user is active, so that the baselines `selected` and `shown`
  // below are that user's.
  cell->setTopicInfo(page->topicDetailInfo());
  const bool selected = cell->likeBtn()->isSelected();
  const qint64 shown = page->topicDetailInfo()->likeCount;

  // Off line: the tip and nothing else.
  network->setDetail(0);
  cell->likeBtnDidClicked();
  driver->settle();
  EXPECT_TRUE(driver->findByText(QStringLiteral("无可用网络，请检查您的网络！")));
  EXPECT_EQ(cell->likeBtn()->isSelected(), selected);
  network->setDetail(2);
  clock->advance(10000);

  // Refused: it shows at once, then goes back with the error's tip.
  failNext(kLikePath, "code=3");
  cell->likeBtnDidClicked();
  // Read before idle() lets the reply in, so this sees the change made at the tap itself and not
  // one made by the answer.
  EXPECT_NE(cell->likeBtn()->isSelected(), selected);
  // With `shown` at 12, an unselected button goes to 13 and a selected one to 11; the refusal then
  // has to bring it back to 12.
  EXPECT_EQ(page->topicDetailInfo()->likeCount, shown + (selected ? -1 : 1));
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_EQ(cell->likeBtn()->isSelected(), selected);
  EXPECT_EQ(page->topicDetailInfo()->likeCount, shown);
  EXPECT_EQ(cell->likeBtn()->titleForState(ui::StateNormal), QStringLiteral("%1人赞").arg(shown));
  // The like manager keeps its own count per topic, which must be rolled back along with the
  // topic's. A missing count becomes -1 and so fails the comparison.
  EXPECT_EQ(ZQLikeManager::shareLikeManager().likeCountForTopicId(402).value_or(-1), shown);

  // Accepted: the new state stays and is recorded for the user.
  clock->advance(10000);
  cell->likeBtnDidClicked();
  ASSERT_TRUE(idle());
  EXPECT_NE(cell->likeBtn()->isSelected(), selected);
  // opType is 0 for giving a like and 1 for taking it back, so it follows the state from before
  // the tap.
  EXPECT_TRUE(hasParams(lastParams(kLikePath), {{"entityId", 402}, {"entityType", 7}, {"opType", selected ? 1 : 0}}));
  EXPECT_EQ(ZQLikeManager::shareLikeManager().isCachedlikeEntity(page->topicDetailInfo()), !selected);
  // Only the refused and the accepted taps reached the service. The logged-out and off-line ones
  // must be stopped before a request is sent.
  EXPECT_EQ(received(kLikePath).size() - likesSent, 2);
}

TEST_F(TopicScreensTest, SharingPopsFromTheButtonOnATabletAndFromThePageOnAPhone) {
  for (const DeviceProfile& profile : {DeviceProfile::phone375x667(), DeviceProfile::tablet768x1024()}) {
    // The screen size and the device profile are set separately, and both before the page is
    // built, so that layout and isTablet() agree.
    setScreen(profile.width, profile.height);
    Device::setProfile(profile);
    ZQTopicDetailViewController* page = openTopic(402);
    // value(0) gives a null pointer for an empty list, so a missing cell fails the assertion below
    // instead of reading out of bounds.
    auto* cell = driver->findAll<ZQTopicDescCell>().value(0);
    ASSERT_TRUE(cell);
    cell->shareBtnDidClicked();
    auto& share = ZQShareManager::defaultShareManeger();
    EXPECT_EQ(share.sharedContent(), page->topicDetailInfo());
    ui::View* expected = profile.isTablet() ? static_cast<ui::View*>(cell->shareBtn()) : page->view();
    EXPECT_EQ(share.popFromView(), expected);
  }
}

TEST_F(TopicScreensTest, HostileTopicRepliesAreShownWithoutHarm) {
  // The fixture of topic 498: a 300-character name, a 10,000-character description, a
  // null cover, a negative like count, a 20-digit id, a null name and entries that are
  // not books.
  ZQTopicDetailViewController* page = openTopic(498);
  EXPECT_EQ(page->shownState(), ZQTopicDetailViewController::kContent);
  // A height this large shows that the long description is laid out in full and not cut to a few
  // lines.
  EXPECT_GT(page->heightForRowAtIndexPath(page->topicListTableView(), {0, 0}), 1000);
  auto* cell = driver->findAll<ZQTopicDescCell>().value(0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->likeBtn()->titleForState(ui::StateNormal), QStringLiteral("-5人赞"));
  // Row 0 is the description, so the row numbered like the book count is the last book. Scrolling
  // there makes the table build the rows for the odd entries too.
  page->topicListTableView()->scrollToRowAtIndexPath({0, int(page->booklists().size())}, ui::TableViewScrollPosition::Bottom, false);
  driver->settle();
}

// Walks the page counter through success, failure and retry: 1, then 2 and back to 1, then 2 for
// good. A page of exactly fifty promises another; a shorter one ends the list.
TEST_F(TopicScreensTest, TopicListPagesByFiftyAndStepsBackAfterAFailedPage) {
  failNext(kTopicListPath, contentRule(replyWithList(topicsJson(5001, 50))));
  auto* list = new ZQTopicListVC;
  showPushed(list);
  ASSERT_TRUE(idle());
  driver->settle();
  ZQTopicListVCModel* vm = list->vcModel();
  EXPECT_TRUE(hasParams(lastParams(kTopicListPath), {{"type", 1}, {"p", 1}, {"size", 50}, {"sort", 1}}));
  // Each topic takes two rows, itself and a strip below it, so topic n is at row 2n and fifty
  // topics make 100 rows.
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 100);
  EXPECT_TRUE(vm->hasNextPage());
  EXPECT_NE(footer(list->tableView())->state(), ZQRefreshFooter::State::NoMoreData);
  save(QStringLiteral("topic_list_375"));

  // Page 2 fails: the counter steps back, so the same page is asked again.
  failNext(kTopicListPath, "code=7");
  // A first argument of false asks for the page after the current one.
  list->requestDataWithFirstPage(false, true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(vm->curPage(), 1);
  EXPECT_EQ(vm->topicList().size(), 50);
  // Starts at 5051 because the first page ended at 5050. One topic short of fifty is enough to end
  // paging, with 50 + 49 = 99 in the list.
  failNext(kTopicListPath, contentRule(replyWithList(topicsJson(5051, 49))));
  list->requestDataWithFirstPage(false, true);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(hasParams(lastParams(kTopicListPath), {{"p", 2}}));
  EXPECT_EQ(vm->curPage(), 2);
  EXPECT_EQ(vm->topicList().size(), 99);
  EXPECT_FALSE(vm->hasNextPage());
  EXPECT_EQ(footer(list->tableView())->state(), ZQRefreshFooter::State::NoMoreData);

  // Rows: a topic, then a strip; a tap on a topic opens it, on a strip nothing.
  EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(list->tableView(), {0, 4}), 200);
  EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(list->tableView(), {0, 5}), 10);
  ui::NavigationController* nav = list->navigationController();
  list->didSelectRowAtIndexPath(list->tableView(), {0, 5});
  EXPECT_EQ(nav->topViewController(), list);
  list->didSelectRowAtIndexPath(list->tableView(), {0, 4});
  driver->settle();
  auto* detail = qobject_cast<ZQTopicDetailViewController*>(nav->topViewController());
  ASSERT_TRUE(detail);
  // Row 4 is topic 4 / 2 = 2, counted from zero, and 5001 + 2 = 5003.
  EXPECT_EQ(detail->topicDetailInfo()->tId, 5003);
}

// For a cached first page the threshold is twenty topics, not the fifty of a requested page: 20
// leaves loading more on, 19 turns it off.
TEST_F(TopicScreensTest, ACachedFirstPageOfTwentyKeepsLoadMoreOn) {
  struct Case {
    int cached;
    bool more;
  };
  for (const Case& c : {Case{20, true}, Case{19, false}}) {
    SCOPED_TRACE(c.cached);
    // One model writes the cache and another reads it, so the cache does not belong to a model
    // instance. In the second round 19 topics replace the 20 stored before.
    ZQTopicListVCModel(nullptr).cacheDataWithJsonObject(
        QJsonDocument::fromJson(replyWithList(topicsJson(6001, c.cached)).toUtf8()).object());
    ZQTopicListVCModel vm;
    bool called = false;
    vm.loadDataWithFirstPage(true, true, [&](const ZQList<ZQTopic>& topics) {
      called = true;
      EXPECT_EQ(topics.size(), c.cached);
    }, nullptr);
    EXPECT_TRUE(called);  // at once, from the cache
    EXPECT_EQ(vm.hasNextPage(), c.more);
    const auto before = received(kTopicListPath).size();
    // Gives a stray request time to arrive before the requests are counted again.
    ASSERT_TRUE(idle());
    EXPECT_EQ(received(kTopicListPath).size(), before);  // still fresh: no request
  }
}

// Pages here continue from an id, not a page number: referId is 0 for the first page, then the id
// of the last programme loaded.
TEST_F(TopicScreensTest, ProgrammeListPagesByTwentyUntilAShortPage) {
  auto* list = new ZQProgrammeListVC;
  list->setViewType(7);
  list->setTitle(QStringLiteral("推荐节目"));
  showPushed(list);
  ASSERT_TRUE(idle());
  driver->settle();
  EXPECT_TRUE(hasParams(lastParams(kProgrammesPath), {{"opType", "H"}, {"referId", 0}, {"size", 20}, {"type", 7}, {"needFlag", 0}}));
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 20);
  EXPECT_EQ(list->trackViewId(), 34);
  // Every row's captions have their values: an uploader and an update time.
  EXPECT_EQ(labelsWithoutValue(*driver), QStringList());
  save(QStringLiteral("programme_list_375"));
  footer(list->tableView())->beginRefreshing();
  // The footer starts its load once its refreshing state shows; the rows follow the reply.
  ASSERT_TRUE(spinUntil([&] { return list->programmeList().size() == 39; }, 10000));
  ASSERT_TRUE(idle());
  driver->settle();
  // The first twenty programmes are 7001 to 7020, so the second page is asked for after 7020.
  EXPECT_TRUE(hasParams(lastParams(kProgrammesPath), {{"referId", 7020}}));
  EXPECT_EQ(list->programmeList().size(), 39);
  // The second page brought 39 - 20 = 19 programmes, fewer than the twenty asked for, and that
  // ends the list.
  EXPECT_EQ(footer(list->tableView())->state(), ZQRefreshFooter::State::NoMoreData);
  list->didSelectRowAtIndexPath(list->tableView(), {0, 38});
  driver->settle();
  auto* detail = qobject_cast<ZQLProgrammeDetailVC*>(list->navigationController()->topViewController());
  ASSERT_TRUE(detail);
  // There are no strips between these rows, so row 38 is the 39th programme: 7001 + 38 = 7039.
  EXPECT_EQ(detail->programme()->pId, 7039);

  // Never shown: the tracking id depends on the view type alone and is available before any view
  // is loaded.
  ZQProgrammeListVC hottest;
  hottest.setViewType(1);
  EXPECT_EQ(hottest.trackViewId(), 33);
}

// Both cases end in the same error view, and only the tip tells them apart. A network detail of 0
// means no connection, and the tip then names the network instead of the refused operation.
TEST_F(TopicScreensTest, ProgrammeListFailureShowsTheErrorViewWithTheRightTip) {
  struct Case {
    const char* name;
    int network;
    QString tip;
  };
  const Case cases[] = {
      {"server refuses", 2, QStringLiteral("操作失败")},
      {"no network", 0, QStringLiteral("无可用网络，请检查您的网络！")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    network->setDetail(c.network);
    failNext(kProgrammesPath, "code=5");
    auto* list = new ZQProgrammeListVC;
    list->setViewType(8);
    showPushed(list);
    ASSERT_TRUE(idle());
    driver->settle();
    EXPECT_FALSE(list->errorView()->isHidden());
    EXPECT_TRUE(driver->findByText(c.tip));
    // Saved for one case only, as both would write to the same name.
    if (c.network == 2) save(QStringLiteral("programme_list_error_375"));
    clock->advance(10000);
    driver->settle();
  }
  // An empty first page is an empty list, not the empty view.
  network->setDetail(2);
  failNext(kProgrammesPath, contentRule(replyWithList({})));
  auto* empty = new ZQProgrammeListVC;
  empty->setViewType(8);
  showPushed(empty);
  ASSERT_TRUE(idle());
  EXPECT_FALSE(empty->tableView()->isHidden());
  EXPECT_EQ(empty->tableView()->numberOfRowsInSection(0), 0);
}

// Repeats the three screens at a narrow width, mainly for the saved pictures. The size is set
// before any page is created, so the pages are laid out at 320 from the start.
TEST_F(TopicScreensTest, ScreensRenderAt320) {
  setScreen(320, 568);
  failNext(kTopicListPath, contentRule(replyWithList(topicsJson(5001, 4))));
  auto* list = new ZQTopicListVC;
  showPushed(list);
  ASSERT_TRUE(idle());
  // Four topics, each with its strip, make eight rows.
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 8);
  save(QStringLiteral("topic_list_320"));

  ZQTopicDetailViewController* page = openTopic(402);
  EXPECT_EQ(page->shownState(), ZQTopicDetailViewController::kContent);
  save(QStringLiteral("topic_detail_320"));

  auto* programmes = new ZQProgrammeListVC;
  programmes->setViewType(7);
  programmes->setTitle(QStringLiteral("推荐节目"));
  showPushed(programmes);
  ASSERT_TRUE(idle());
  EXPECT_EQ(programmes->tableView()->numberOfRowsInSection(0), 20);
  save(QStringLiteral("programme_list_320"));
}

}  // namespace

}  // namespace topic_screens_test

