// The player's comments page against the local service: the head's row heights by the
// number of announcers, the announcer row collapsing past 60 pt and coming back, the empty
// state until a first comment shows, failures with and without a network and their
// retry, an entity without a stored record, and parameters given twice.
#include "ApiTestSupport.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "app/ZQTools.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQBookDetail.h"
#include "models/ZQUser.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "player/ui/ZQPlayerCommentVC.h"
#include "screen/ui/LoadingView.h"
#include "social/ui/comments/ZQBookWriteCommentCell.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace zq::test::player_comment_page_test {
namespace {

// The hot comments and the newest page are both asked for at this path, so a planted answer cannot
// choose between them. It goes to whichever request arrives first.
const QString kCommentPath = QStringLiteral("/zzharu/interactclient/GetBookComment.action");
constexpr qint64 kBook = 101;      // two comments in the fixture
constexpr qint64 kQuietBook = 9102;  // none

// Stands in for the screen that embeds the comments page. The page is made when the host's view
// loads, so `page` is null until the window has shown the host.
class CommentHost : public ZQBaseVC {
 public:
  void viewDidLoad() override {
    ZQBaseVC::viewDidLoad();
    view()->setBackgroundColor(QColor(58, 66, 84));
    page = new ZQPlayerCommentVC;
    addChildViewController(page);
    view()->addSubview(page->view());
    page->didMoveToParentViewController(this);
  }
  // The page gets its size here because the host's bounds may still change after viewDidLoad. This
  // relies on viewDidLoad having made the page first.
  void viewDidLayoutSubviews() override {
    ZQBaseVC::viewDidLayoutSubviews();
    page->view()->setFrame(view()->bounds());
  }
  ZQPlayerCommentVC* page = nullptr;
};

// Builds a successful reply in the form the service's test controls take, to be used where a
// failure such as "code=1" could stand. A count of 2 gives comments 8000 and 8001 by users 3000
// and 3001; a count of 0 gives an empty list, still with status 0.
QString commentsReply(int count) {
  QJsonArray list;
  for (int i = 0; i < count; ++i)
    list.append(QJsonObject{{QStringLiteral("commentId"), 8000 + i},
                            {QStringLiteral("userId"), 3000 + i},
                            {QStringLiteral("nickName"), QStringLiteral("听友%1").arg(i + 1)},
                            {QStringLiteral("commentContent"), QStringLiteral("第%1条评论").arg(i + 1)},
                            {QStringLiteral("lastModify"), QStringLiteral("2025-12-15 10:00:00")}});
  const QByteArray body =
      QJsonDocument(QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("list"), list}}).toJson(QJsonDocument::Compact);
  // The JSON travels inside a query string, so its quotes, braces and Chinese text are
  // percent-encoded. Left raw, an "&" or "#" in a comment would cut the body short.
  return QStringLiteral("content=") + QString::fromUtf8(QUrl::toPercentEncoding(QString::fromUtf8(body)));
}

class PlayerCommentPageTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // The tables must exist before storeBook() can save a record.
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    network->setStatus(NetworkInfo::ReachableViaWiFi);
  }
  // The root controller goes first, and settling lets pending work finish while the window and
  // driver still exist. The null checks matter because some tests call TearDown() and SetUp()
  // themselves inside a loop: after the last round the framework tears down again, with nothing
  // open.
  void TearDown() override {
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    if (driver) driver->settle();
    window.reset();
    driver.reset();
    Device::setProfile(DeviceProfile::phone375x667());
    ActionTest::TearDown();
  }
  // Saves the record the page reads its announcers and stored comment count from, so it has to run
  // before load(). Three announcers get the ids 4000, 4001 and 4002. The count is independent of
  // how many comments the service returns.
  static void storeBook(qint64 id, int announcers, qint64 comments) {
    ZQBookDetail book;
    book.bId = id;
    book.name = QStringLiteral("书%1").arg(id);
    for (int i = 0; i < announcers; ++i) book.announcerIds.append(4000 + i);
    book.commentCount = comments;
    ASSERT_TRUE(ZQDBManager::shareDBManager().saveBookDetailInfoToDatabase(book));
  }
  // Shows the page and gives it its parameters, but loads nothing, so a test can still plant
  // replies or change the parameters before load(). The profile is set before the window is built,
  // so that the layout uses that phone's size.
  ZQPlayerCommentVC* open(qint64 entityId, const DeviceProfile& profile = DeviceProfile::phone375x667()) {
    Device::setProfile(profile);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    host = new CommentHost;
    ui::ViewController::setRootViewController(window.get(), new ui::NavigationController(host));
    window->makeKeyAndVisible();
    // Settling loads the host's view, which creates host->page; the next line would otherwise use
    // a null pointer.
    driver->settle();
    host->page->setPara({{QStringLiteral("entityId"), entityId}, {QStringLiteral("entityType"), 4}});
    return host->page;
  }
  bool loadingShown() const {
    ZQRLoadingView* loading = zqr_loadingView(host->page);
    return loading && !loading->isHidden() && loading->superview();
  }
  // Gives the message of the page's status view, or an empty string when that view is detached or
  // hidden. The empty state and the failures share this view, so an empty result means that
  // neither shows.
  QString hint() const {
    ZQErrorView* error = zqr_ErrorView(host->page->view());
    return error->superview() && !error->isHidden() ? error->errorMessageLabel()->text() : QString();
  }
  // Whether the load-more footer's text shows anywhere on the page.
  bool footerTextShown(const char* text) const {
    // A match in the view tree is not enough, since a label can be there while hidden or scrolled
    // away. One match visible on screen decides.
    for (ui::View* v : driver->findAllByText(QString::fromUtf8(text), host->page->view()))
      if (driver->isVisibleOnScreen(v)) return true;
    return false;
  }
  // The first load of a page sends the hot comments' request and the newest page's at
  // once, in no fixed order: both end as `query` says.
  void answerBothFirstRequests(const QString& query) {
    // Passing both values to one arg() call replaces the two markers in a single pass, so escapes
    // such as %22 in an encoded reply are not taken for markers.
    control(*service, QStringLiteral("/_test/fail?path=%1&times=2&%2").arg(kCommentPath, query));
  }
  // Waits for the loading view to go, not for every reply. A test that needs both lists filled
  // must also wait for the row count, as the collapse test does.
  void load() {
    host->page->loadCommentsData();
    ASSERT_TRUE(spinUntil([&] { return !loadingShown(); }));
    driver->settle();
  }
  void shot(const QString& name) {
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + QStringLiteral("/player"), name).isEmpty());
  }

  // Members are destroyed in reverse order, so the window goes before the driver, the same order
  // as in TearDown().
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  CommentHost* host = nullptr;
};

TEST_F(PlayerCommentPageTest, HeadRowsFollowTheNumberOfAnnouncers) {
  const double px = ZQTools::lineWidthBaseDevice();
  const double w = ZQBookWriteCommentCell::referenceHeight();
  const struct {
    // Row 0 holds the announcers and row 1 a hairline; without announcers both have no height.
    // With three, the head is 70 + px + w high; with none, just w.
    int announcers;
    double row0, row1;
  } cases[] = {{0, 0, 0}, {1, 60, px}, {3, 70, px}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.announcers);
    // The stored count of 12 differs on purpose from the two comments the service returns. The
    // write row must offer number 13, the stored count plus one, and not number 3.
    storeBook(kBook, c.announcers, 12);
    ZQPlayerCommentVC* p = open(kBook);
    EXPECT_EQ(p->headTableView()->numberOfRowsInSection(0), 2);  // no driver yet: no write row
    load();
    ASSERT_EQ(p->headTableView()->numberOfRowsInSection(0), 3);
    EXPECT_EQ(p->headRowHeight(0), c.row0);
    EXPECT_EQ(p->headRowHeight(1), c.row1);
    EXPECT_EQ(p->headRowHeight(2), w);
    EXPECT_EQ(p->headTableView()->frame(), QRectF(0, 10, 375, c.row0 + c.row1 + w));
    EXPECT_EQ(p->tableView()->frame().top(), p->headTableView()->frame().bottom());
    EXPECT_EQ(p->tableView()->numberOfRowsInSection(0), 2);
    auto* write = qobject_cast<ZQBookWriteCommentCell*>(p->headTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->commentCountLabel()->text(), QStringLiteral("我来发表第13条评论"));
    EXPECT_EQ(hint(), QString());
    // Each comment is dated by its day, weeks before the phone's clock.
    EXPECT_TRUE(driver->findByText(QStringLiteral("2025-12-15"), p->tableView()));
    EXPECT_TRUE(driver->findByText(QStringLiteral("2025-12-14"), p->tableView()));
    EXPECT_EQ(driver->findByText(QStringLiteral("刚刚")), nullptr);
    if (c.announcers == 1) shot(QStringLiteral("comments-page-375"));
    // A new count from the driver reloads the write row.
    p->commentHelper()->setTotalCommentCount(40);
    driver->settle();
    // The cell is fetched again because the reload may have replaced the one held before.
    write = qobject_cast<ZQBookWriteCommentCell*>(p->headTableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_NE(write, nullptr);
    EXPECT_EQ(write->commentCountLabel()->text(), QStringLiteral("我来发表第41条评论"));
    // Gives the next case a fresh page and fixture. The closing SetUp() is matched by the
    // framework's own TearDown() after the last case.
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerCommentPageTest, AnnouncerRowCollapsesPastSixtyPointsAndComesBack) {
  storeBook(kBook, 2, 30);
  ZQPlayerCommentVC* p = open(kBook);
  // The first load asks the hot comments and the newest page: both get 20.
  answerBothFirstRequests(commentsReply(20));
  load();
  const double w = ZQBookWriteCommentCell::referenceHeight();
  // Taken while the head is still open, to compare with once it has collapsed and come back.
  const double full = p->headFullHeight();
  // Three hot comments, the "more" row, the head and the 20 newest (the two replies land
  // in either order).
  ASSERT_TRUE(spinUntil([&] { return p->tableView()->numberOfRowsInSection(0) == 25; }));
  driver->settle();
  driver->dragTo(p->tableView(), QPointF(0, 100));
  EXPECT_TRUE(p->shouldHideAnnouncer());
  EXPECT_EQ(p->headTableView()->frame(), QRectF(0, 10, 375, w));
  // The shrunken head is as high as the write row alone. As that row is the last, the head must
  // scroll to its content's end to show it.
  EXPECT_EQ(p->headTableView()->contentOffset().y(), p->headTableView()->contentSize().height() - w);
  EXPECT_EQ(p->tableView()->frame().top(), 10 + w);
  shot(QStringLiteral("comments-page-collapsed-375"));
  // Exactly 60 is not past the limit, so this offset already brings the announcers back.
  driver->dragTo(p->tableView(), QPointF(0, 60));
  EXPECT_FALSE(p->shouldHideAnnouncer());
  EXPECT_EQ(p->headTableView()->frame(), QRectF(0, 10, 375, full));
  EXPECT_EQ(p->headTableView()->contentOffset(), QPointF(0, 0));
  // At the end of the list nothing changes, however far the offset.
  const double end = p->tableView()->contentSize().height() - p->tableView()->bounds().height();
  driver->dragTo(p->tableView(), QPointF(0, end));
  EXPECT_FALSE(p->shouldHideAnnouncer());
}

TEST_F(PlayerCommentPageTest, NoCommentsShowTheEmptyStateUntilAFirstCommentShows) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    storeBook(kQuietBook, 1, 0);
    ZQPlayerCommentVC* p = open(kQuietBook, profile);
    load();
    EXPECT_EQ(hint(), QStringLiteral("暂无评论"));
    EXPECT_EQ(zqr_ErrorView(p->view())->errorDetailLabel()->text(), QStringLiteral("快来抢沙发"));
    // An empty list is a successful answer, so there is nothing to retry.
    EXPECT_TRUE(zqr_ErrorView(p->view())->reloadButton()->isHidden());
    EXPECT_FALSE(p->tableView()->isScrollEnabled());
    shot(QStringLiteral("comments-page-empty-%1").arg(int(profile.width)));
    // The driver shows a first comment: the list is back and scrolls.
    failNext(kCommentPath, commentsReply(1));
    load();
    EXPECT_EQ(hint(), QString());
    EXPECT_TRUE(p->tableView()->isScrollEnabled());
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerCommentPageTest, FailuresOfferARetry) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    storeBook(kBook, 1, 2);
    ZQPlayerCommentVC* p = open(kBook, profile);
    // The hot comments and the newest page are both refused.
    answerBothFirstRequests(QStringLiteral("code=1"));
    load();
    EXPECT_EQ(hint(), QStringLiteral("评论加载失败"));
    EXPECT_EQ(zqr_ErrorView(p->view())->errorDetailLabel()->text(), QString());
    EXPECT_FALSE(footerTextShown("点击加载更多")) << "nothing to load more of above the failure";
    shot(QStringLiteral("comments-page-error-%1").arg(int(profile.width)));

    // This changes only the network state the app sees; the refusal still has to be planted. The
    // same refusal now reads as a network error, with a detail line and a retry button.
    network->setStatus(NetworkInfo::NotReachable);
    failNext(kCommentPath, QStringLiteral("code=1"));
    load();
    EXPECT_EQ(hint(), QStringLiteral("网络异常"));
    EXPECT_EQ(zqr_ErrorView(p->view())->errorDetailLabel()->text(), QStringLiteral("加载评论失败"));
    ui::Button* retry = zqr_ErrorView(p->view())->reloadButton();
    ASSERT_FALSE(retry->isHidden());
    EXPECT_FALSE(footerTextShown("点击加载更多"));
    shot(QStringLiteral("comments-page-offline-%1").arg(int(profile.width)));

    network->setStatus(NetworkInfo::ReachableViaWiFi);
    // The reply is held back until released, so the loading state can be checked without racing
    // the service.
    control(*service, QStringLiteral("/_test/fail?path=%1&status=200&hold=1&times=1").arg(kCommentPath));
    ASSERT_TRUE(driver->tap(retry));
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(zqr_loadingView(p)->title(), QStringLiteral("正在加载评论"));
    EXPECT_TRUE(p->tableView()->isHidden());
    control(*service, QStringLiteral("/_test/release?path=") + kCommentPath);
    // The tap has already started the load, so the test waits here itself; load() would send a
    // second one.
    ASSERT_TRUE(spinUntil([&] { return !loadingShown(); }));
    driver->settle();
    EXPECT_EQ(hint(), QString());
    EXPECT_EQ(p->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_FALSE(p->tableView()->isHidden());
    // A short page leaves the footer ready for another pull under the rows.
    EXPECT_TRUE(footerTextShown("点击加载更多"));
    TearDown();
    SetUp();
  }
}

TEST_F(PlayerCommentPageTest, AnEntityWithoutAStoredRecordStillLoads) {
  ZQPlayerCommentVC* p = open(kBook);
  // Replaces the entity given by open() before anything loads, so the driver is created for
  // 987654, which has no record.
  p->setPara({{QStringLiteral("entityId"), 987654}, {QStringLiteral("entityType"), 4}});
  load();
  ASSERT_NE(p->commentHelper(), nullptr);
  EXPECT_EQ(p->commentHelper()->entityId(), 987654);
  // No stored count: the count is that of the comments the list shows.
  EXPECT_EQ(p->commentHelper()->totalCommentCount(), p->commentHelper()->comments().size());
  EXPECT_TRUE(p->announcerIds().isEmpty());
  EXPECT_EQ(p->headTableView()->frame().height(), ZQBookWriteCommentCell::referenceHeight());
  EXPECT_FALSE(loadingShown());
}

TEST_F(PlayerCommentPageTest, EqualParametersChangeNothingAndTheDriverKeepsItsEntity) {
  storeBook(kBook, 1, 2);
  ZQPlayerCommentVC* p = open(kBook);
  const QVariantMap first = p->para();
  // The same values in other types, text "101" and 4.0, must leave the stored parameters equal to
  // the first ones.
  p->setPara({{QStringLiteral("entityId"), QStringLiteral("101")}, {QStringLiteral("entityType"), 4.0}});
  EXPECT_EQ(p->para(), first);
  load();
  // After loading, new parameters change what the page reports, while the driver made for book 101
  // keeps its entity.
  p->setPara({{QStringLiteral("entityId"), 300}, {QStringLiteral("entityType"), 2}});
  EXPECT_EQ(p->entityId(), 300);
  EXPECT_EQ(p->entityType(), 2);
  EXPECT_EQ(p->commentHelper()->entityId(), kBook);
}

TEST_F(PlayerCommentPageTest, ATapOnTheWriteRowAsksForALoginOnce) {
  // Counts the requests and never calls the completion back, so the login stays unanswered and
  // nothing that would follow it runs.
  struct CountingLogin : ZQLoginPresenter {
    int presented = 0;
    void presentLoginFrom(QObject*, std::function<void(bool)>) override { ++presented; }
  };
  auto login = std::make_shared<CountingLogin>();
  setLoginPresenter(login);
  // The tap leads to a login only for an anonymous user, so one is made active before the page
  // opens.
  auto anonymous = std::make_shared<ZQUser>();
  anonymous->userId = kAnonymousUserId;
  ZQUserManager::shareUserManager().setActiveUser(anonymous);
  storeBook(kBook, 0, 2);
  ZQPlayerCommentVC* p = open(kBook);
  load();
  // With no announcers the two rows above have no height, but the write row keeps index 2.
  ui::TableViewCell* write = driver->cellAt(p->headTableView(), {0, 2});
  ASSERT_TRUE(qobject_cast<ZQBookWriteCommentCell*>(write));
  ASSERT_TRUE(driver->tap(write));
  driver->settle();
  // The row's own tap and the table's selection are one tap.
  EXPECT_EQ(login->presented, 1);
  // The presenter and the active user are shared beyond this fixture, so both are put back for the
  // tests that follow.
  setLoginPresenter(nullptr);
  ZQUserManager::shareUserManager().forgetInMemorySession();
}

}  // namespace
}  // namespace zq::test::player_comment_page_test
