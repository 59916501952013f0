// The book information page inside the book detail screen, against the local service and
// through the test driver: sections of demo books, the gateway request, rotating
// recommendations, failures, row and tool taps, the error report around a login, the
// collect flow, and PNGs of the page.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QTimeZone>
#include <QUrl>

#include "ApiTestSupport.h"
#include "DetailTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "account/ZQUserManager.h"
#include "app/ZQOnlineParams.h"
#include "app/ui/ZQPushVCManager.h"
#include "app/ui/ZQWebViewController.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSql.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQBookDescCell.h"
#include "detail/ui/ZQBookInfoAndCommentVC.h"
#include "detail/ui/ZQBookInfoAndCommentVM.h"
#include "detail/ui/ZQBookInfoView.h"
#include "detail/ui/ZQBookShareTabCell.h"
#include "detail/ui/ZQCollectFlow.h"
#include "mine/ui/ZQFeedbackVC.h"
#include "models/ZQBook.h"
#include "models/ZQBookDetail.h"
#include "models/ZQCollection.h"
#include "models/ZQEntity.h"
#include "models/ZQListenCollection.h"
#include "models/ZQUser.h"
#include "pay/ui/ZQRewardViewController.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "social/ZQListenCollectionManager.h"
#include "social/ZQUserCollectionSync.h"
#include "social/ui/collections/ZQChooseListenCollectionView.h"
#include "social/ui/comments/ZQCommentHelper.h"
#include "social/ui/collections/ZQCreateListenCollectionVC.h"
#include "social/ui/collections/ZQEntityInFolderVC.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/share/ZQShareManager.h"
#include "social/ui/share/ZQShareNewManager.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/rows/ZQRecommendSectionHeaderCell.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test::book_info_page_test {
namespace {

using Page = ZQBookInfoAndCommentVC;
const QString kGateway = QStringLiteral("/zzharu/gateway/batchOperation.action");
const QString kRecommend = QStringLiteral("/zzharu/bookclient/getRecommendByEntity.action");
const QString kFolders = QStringLiteral("/zzharu/collection/getFolderByEntity.action");
constexpr qint64 kSix = 140;   // 6 recommendations, 3 collections, links, e-book 12345, VIP, tips
constexpr qint64 kFive = 141;  // 5 recommendations, 1 collection
constexpr qint64 kOne = 142;   // 1 recommendation, no collection, one announcer

// Root of the navigation stack, so that the detail screen is pushed above it and can be popped
// again.
class Blank : public ui::ViewController {};

// Shows no login. It keeps the callback, so the test decides when the login ends and with what
// result. A second presentation replaces the first callback, and before any presentation it is
// empty and must not be called.
class RecordingLogin : public ZQLoginPresenter {
 public:
  int presented = 0;
  std::function<void(bool)> dismissed;
  void presentLoginFrom(QObject*, std::function<void(bool)> done) override {
    ++presented;
    dismissed = std::move(done);
  }
};

// Refuses both writes and touches nothing, so any change seen while it is installed comes from the
// flow itself.
class FailingStore : public ZQCollectStore {
 public:
  bool save(const ZQBaseModel&, const ZQListenCollection&) override { return false; }
  bool remove(const std::shared_ptr<ZQCollection>&) override { return false; }
};

class BookInfoPageTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    // The stream engine factory and the audio session go in before the play manager is built, so
    // that it can't start out with others.
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
    login = std::make_shared<RecordingLogin>();
    setLoginPresenter(login);
    setRewardPresenter(std::make_shared<ZQRewardVCPresenter>());
    ZQPushVCManager::setRecording(true);
    UrlOpener::clearRecord();
    // The tests start as user 3001. One that needs an anonymous user has to switch before it opens
    // the screen.
    becomeUser(3001);
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    nav = new ui::NavigationController(new Blank);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
  }
  void TearDown() override {
    // The screens go first, while the play manager and the driver still exist, and each settle
    // lets the work put off by that step run. The shared pointer to the manager is cleared before
    // the manager is destroyed, so it never points at a dead object.
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver->settle();
    driver.reset();
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    setLoginPresenter(nullptr);
    setRewardPresenter(nullptr);
    // Only some tests install a store or a parameter source. Clearing them here also covers a test
    // that left early at a failed ASSERT.
    ZQCollectFlow::setStore(nullptr);
    ZQOnlineParams::setSource(nullptr);
    ZQPushVCManager::setRecording(false);
    ZQPushVCManager::clearRecord();
    ZQUserManager::shareUserManager().forgetInMemorySession();
    ActionTest::TearDown();
  }

  // Switches the user in memory and posts no notice: a test that wants the page to react posts
  // kLoginUserChangeNotice itself afterwards. The token follows from the id, so 3001 gets
  // "tok-3001".
  static void becomeUser(qint64 id) {
    auto user = std::make_shared<ZQUser>();
    user->userId = id;
    user->token = QStringLiteral("tok-%1").arg(id);
    ZQUserManager::shareUserManager().setActiveUser(user);
    ZQUserManager::shareUserManager().setActiveUserChange(true);
  }

  // Opens the book's detail screen and waits for the page's lists.
  Page* open(qint64 id, qsizetype recommendations) {
    // The book carries nothing but its id, so a non-empty name in the wait below proves that the
    // detail came from the service. The wait also needs the exact number of recommendations; with
    // a wrong number it fails even though the page has loaded.
    auto book = std::make_shared<ZQBook>();
    book->bId = id;
    screen = new ZQBBookDetailVC(book);
    nav->pushViewController(screen, false);
    driver->settle();
    page = screen->bookInfoAndCommentVC();
    // EXPECT, because ASSERT can't be used in a function that returns a value. After a missed wait
    // the failure is reported and the test goes on.
    EXPECT_TRUE(spinUntil([&] {
      return page->ownVM()->detail() && page->ownVM()->detail()->name.size() > 0 &&
             page->ownVM()->recommendBooks().size() == recommendations;
    }));
    // The screen's loading cover stays up until the page's other loads (comments,
    // collections, prices) have landed, and each reloads the table: let them land first.
    EXPECT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
    return page;
  }
  ui::TableView* table() const { return page->commentTableView(); }
  int rows(int section) const { return table()->numberOfRowsInSection(section); }
  // Asks the page and not a cell, so it also answers for rows that are scrolled out of view or
  // have height 0.
  double height(int section, int row) const { return page->heightForRowAtIndexPath(table(), {section, row}); }
  // A table holds cells only for the rows near its visible part, so the row is scrolled in first.
  // The result can be null, and a cell should be fetched again after anything that reloads the
  // table.
  ui::TableViewCell* showRow(const ui::IndexPath& p) {
    table()->scrollToRowAtIndexPath(p, ui::TableViewScrollPosition::Middle, false);
    driver->settle();
    return driver->cellAt(table(), p);
  }
  ::testing::AssertionResult tapRow(const ui::IndexPath& p) {
    // The result carries the reason, so a failed ASSERT_TRUE(tapRow(...)) tells a missing cell
    // from a tap the driver could not make.
    ui::TableViewCell* cell = showRow(p);
    if (!cell) return ::testing::AssertionFailure() << "no cell at " << p.section << "/" << p.row;
    if (!driver->tap(cell)) return ::testing::AssertionFailure() << driver->lastFailure().toStdString();
    return ::testing::AssertionSuccess();
  }
  // Null when the row has no cell or one of another class.
  ZQBookShareTabCell* tools() { return dynamic_cast<ZQBookShareTabCell*>(showRow({Page::SectionTools, 0})); }
  // Ids of the recommended books shown now.
  QList<qint64> shownBooks() {
    // Row 0 is the separator, row 1 the title and the last row a spacer, so books sit from row 2
    // to the last but one. With index 2 and five rows, rows 2 and 3 give list items 2 and 3, which
    // are books 152 and 153 for the first demo book.
    QList<qint64> ids;
    const auto& list = page->ownVM()->recommendBooks();
    for (int r = 2; r < rows(Page::SectionRecommend) - 1; ++r) ids << list.at(page->curRecommendIndex() + r - 2)->bId;
    return ids;
  }
  ui::ViewController* top() const { return nav->topViewController(); }
  void backToScreen() {
    // The detail screen must still be in the stack, since the loop ends only when it is on top.
    while (top() != screen) {
      nav->popViewController(false);
      driver->settle();
    }
    // Opening another screen sets this flag. Clearing it lets the next check prove that the next
    // tap set it again.
    screen->setDidPresentVC(false);
  }
  QString png(const QString& name, const QStringList& placeholders = {}) {
    return savePicture(*driver, "/detail", name, placeholders);
  }

  std::unique_ptr<ZQAudioPlayManager> manager;
  std::shared_ptr<RecordingLogin> login;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  // The test never deletes these three: the screens are released through the window's root and the
  // stack. `screen` and `page` hold the values of the latest open(), and are stale once that
  // screen is popped.
  ui::NavigationController* nav = nullptr;
  ZQBBookDetailVC* screen = nullptr;
  Page* page = nullptr;
};

TEST_F(BookInfoPageTest, DemoBookShowsEverySectionFromOneGatewayRequest) {
  open(kSix, 6);
  // Each inner request is recorded once under its own path although a single request was sent.
  EXPECT_EQ(received(kGateway).size(), 1);
  EXPECT_EQ(received(kRecommend).size(), 1);
  EXPECT_EQ(received(kFolders).size(), 1);

  EXPECT_TRUE(page->nameLabel()->text().startsWith(QStringLiteral("山城钟声 ")));
  // The row exists even without an activity and is only flattened to height 0, so the section
  // keeps its row at index 0 in both states.
  EXPECT_EQ(height(Page::SectionPurchase, 0), 0);  // no activity configured
  EXPECT_EQ(rows(Page::SectionDesc), 2);           // e-book edition
  EXPECT_GT(height(Page::SectionDesc, 0), 100);
  EXPECT_EQ(rows(Page::SectionAnnouncers), 2);
  EXPECT_EQ(height(Page::SectionAnnouncers, 1), 70);  // two announcers
  // The service sends three collections and the section shows two, which is why the title offers
  // its button for the rest.
  EXPECT_EQ(rows(Page::SectionFolders), 4);           // separator, title, two of three
  auto* title = dynamic_cast<ZQRecommendSectionHeaderCell*>(showRow({Page::SectionFolders, 1}));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->titleLabel()->text(), QStringLiteral("包含此书的听单"));
  EXPECT_FALSE(title->rightButton()->isHidden());
  EXPECT_EQ(title->rightButton()->titleForState(ui::StateNormal), QStringLiteral("更多"));
  // Separator, title, two books and a spacer; row 4 is that spacer.
  EXPECT_EQ(rows(Page::SectionRecommend), 5);
  EXPECT_EQ(height(Page::SectionRecommend, 4), 8);

  auto* bar = tools();
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->buttonGood()->isHidden());  // the book offers tipping
  EXPECT_EQ(bar->buttonMark()->titleForState(ui::StateNormal), QStringLiteral("收藏"));

  // Comments are not part of the gateway batch, so they get a wait of their own.
  ASSERT_TRUE(spinUntil([&] { return page->commentHelper()->comments().size() == 2; }));
  // The number can't come from the comments loaded, since two of them would make it 3.
  EXPECT_EQ(page->commentHelper()->writeBarText(), QStringLiteral("我来发表第9条评论"));
  EXPECT_EQ(rows(Page::SectionComments), 2);
  png(QStringLiteral("info-page-vip"));
  // Brings the lower sections into view, because the dates below are looked up on the screen.
  table()->scrollToRowAtIndexPath({Page::SectionRecommend, 0}, ui::TableViewScrollPosition::Top, false);
  ASSERT_TRUE(picturesArrived(*driver));  // the rows scrolled into view with their covers
  // The comments are dated by their days, weeks before the phone's clock.
  EXPECT_TRUE(driver->findByText(QStringLiteral("2025-12-15")));
  EXPECT_TRUE(driver->findByText(QStringLiteral("2025-12-14")));
  EXPECT_EQ(driver->findByText(QStringLiteral("刚刚")), nullptr);
  png(QStringLiteral("info-page-lists"));
}

TEST_F(BookInfoPageTest, RefreshRotatesTheRecommendationsAndCollectionsFollowTheirCount) {
  // Each refresh moves the start by two and goes back to 0 when that reaches the end. Six books
  // give 0, 2, 4, 0; five give 0, 2, 4 with a single book at 4, then 0; one book stays at 0.
  // Collections take two rows plus at most two items, so three make 4 rows and one makes 3, while
  // none leaves the section without rows.
  const struct {
    qint64 book;
    qsizetype recommendations;
    QList<QList<qint64>> shown;
    int folderRows;
    bool more;
  } cases[] = {
      {kSix, 6, {{150, 151}, {152, 153}, {154, 155}, {150, 151}}, 4, true},
      {kFive, 5, {{150, 151}, {152, 153}, {154}, {150, 151}}, 3, false},
      {kOne, 1, {{150}, {150}}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    open(c.book, c.recommendations);
    EXPECT_EQ(rows(Page::SectionFolders), c.folderRows);
    if (c.folderRows > 0) {
      auto* title = dynamic_cast<ZQRecommendSectionHeaderCell*>(showRow({Page::SectionFolders, 1}));
      ASSERT_TRUE(title);
      EXPECT_EQ(title->rightButton()->isHidden(), !c.more);
    }
    // Step i is checked before tap i, so the first list is the one shown on opening, and the list
    // after the last tap is not looked at.
    for (qsizetype i = 0; i < c.shown.size(); ++i) {
      EXPECT_EQ(shownBooks(), c.shown[i]) << "step " << i;
      // Fetched again in each step, since a refresh may give the row another cell.
      auto* title = dynamic_cast<ZQRecommendSectionHeaderCell*>(showRow({Page::SectionRecommend, 1}));
      ASSERT_TRUE(title);
      EXPECT_EQ(title->rightButton()->titleForState(ui::StateNormal), QStringLiteral("刷新"));
      ASSERT_TRUE(driver->tap(title->rightButton()));
    }
    // The next case opens a new screen from the root and does not stack on this one.
    nav->popViewController(false);
    driver->settle();
  }
}

TEST_F(BookInfoPageTest, FailedOrUnreadableBatchKeepsSectionsFourAndFive) {
  open(kFive, 5);
  // Past the end of a shorter list: separator, title and spacer only.
  page->refreshRecommendData();
  // The start goes from 0 to 2 to 4. Of five books only 154 is left there, so the section has
  // separator, title, one book and spacer.
  page->refreshRecommendData();
  EXPECT_EQ(page->curRecommendIndex(), 4);
  for (const QString& rule : {QStringLiteral("status=500"), QStringLiteral("body=malformed")}) {
    failNext(kGateway, rule);
    // Passes the detail already held, so the batch is asked for again while the book stays the
    // same.
    page->refreshBookDetailAndOtherInfoData(page->ownVM()->detail());
    ASSERT_TRUE(spinUntilNoRequestInFlight());
    driver->settle();
    EXPECT_EQ(rows(Page::SectionFolders), 3) << rule.toStdString();
    // Four rows also show that the start stayed at 4: back at 0 the section would show two books
    // and have five rows.
    EXPECT_EQ(rows(Page::SectionRecommend), 4) << rule.toStdString();
  }
}

TEST_F(BookInfoPageTest, FailureStateAndItsReloadButton) {
  open(kOne, 1);
  // State 3 is the failure view and state 1 the table. It is set by hand here, so the reload
  // button is tested without a failed request.
  page->changeViewWithOption(3);
  driver->settle();
  ASSERT_TRUE(page->errorView());
  EXPECT_TRUE(driver->isVisibleOnScreen(page->errorView()));
  EXPECT_TRUE(table()->isHidden());
  png(QStringLiteral("info-page-failure"));
  // Opening the screen has already sent a batch, so the reload is proved by a count above this
  // one.
  const auto before = received(kGateway).size();
  ASSERT_TRUE(driver->tap(page->errorView()->reloadButton()));
  // Both halves are needed: the state may change before the new request has reached the service.
  ASSERT_TRUE(spinUntil([&] { return page->viewOption() == 1 && received(kGateway).size() > before; }));
  EXPECT_FALSE(table()->isHidden());

  // Without a book there is nothing to reload: the failure state stays, nothing is asked.
  Page bare(nullptr);
  // No container lays this page out, so it gets its size by hand.
  bare.view()->setFrame(QRectF(0, 0, 375, 500));
  bare.changeViewWithOption(3);
  const auto sent = received(kGateway).size();
  bare.loadBookDetailAndOtherInfoData();
  EXPECT_EQ(bare.viewOption(), 3);
  // Lets queued work run first, so that a request sent late would still be counted.
  drainMainQueue();
  EXPECT_EQ(received(kGateway).size(), sent);
}

TEST_F(BookInfoPageTest, RowTapsOpenTheirScreensFromTheContainer) {
  open(kSix, 6);
  // The e-book row goes to the router as type 1001 with the reader's id as text.
  ZQPushVCManager::clearRecord();
  // Row 1 of this section exists only for a book with an e-book edition.
  ASSERT_TRUE(tapRow({Page::SectionDesc, 1}));
  const auto routed = ZQPushVCManager::record();
  // Stops here on an empty record, because the next lines read its first entry.
  ASSERT_FALSE(routed.isEmpty());
  EXPECT_EQ(routed.first().entity->et_type, 1001);
  EXPECT_EQ(routed.first().entity->et_id, QStringLiteral("12345"));
  // The page is embedded in the detail screen, so it has to hand over the navigation controller
  // that holds that screen.
  EXPECT_EQ(routed.first().nav, nav);
  backToScreen();

  // Collections: the server's list names no owner, so both open as another user's page;
  // one whose owner is the active user opens as the user's own.
  for (int row : {2, 3}) {
    // Rows 2 and 3 follow the separator and the title, so row - 2 is the index in the model's
    // list.
    ASSERT_TRUE(tapRow({Page::SectionFolders, row}));
    driver->settle();
    auto* opened = qobject_cast<ZQListenCollectionDetailVC*>(top());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->detailViewType(), 1);
    EXPECT_EQ(opened->listenCollection(), page->ownVM()->includeBookFolders().at(row - 2));
    EXPECT_TRUE(screen->didPresentVC());
    backToScreen();
  }
  // 3001 is the active user. The owner is written into the model's own object and no reload
  // follows, so the tap itself has to compare owner and user.
  page->ownVM()->includeBookFolders().first()->authorId = 3001;
  ASSERT_TRUE(tapRow({Page::SectionFolders, 2}));
  driver->settle();
  ASSERT_TRUE(qobject_cast<ZQListenCollectionDetailVC*>(top()));
  EXPECT_EQ(qobject_cast<ZQListenCollectionDetailVC*>(top())->detailViewType(), 0);
  backToScreen();

  // Row 3 is the second book shown: start 0 plus 3 - 2 gives list item 1, book 151.
  ASSERT_TRUE(tapRow({Page::SectionRecommend, 3}));
  driver->settle();
  auto* next = qobject_cast<ZQBBookDetailVC*>(top());
  ASSERT_TRUE(next);
  // The new screen has the same class as the one below it, so the cast alone would also accept a
  // tap that opened nothing.
  EXPECT_NE(next, screen);
  EXPECT_EQ(next->book()->bId, 151);
  EXPECT_TRUE(screen->didPresentVC());
  backToScreen();

  // "更多": every collection holding the book.
  auto* title = dynamic_cast<ZQRecommendSectionHeaderCell*>(showRow({Page::SectionFolders, 1}));
  ASSERT_TRUE(title);
  ASSERT_TRUE(driver->tap(title->rightButton()));
  driver->settle();
  auto* list = qobject_cast<ZQEntityInFolderVC*>(top());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->entityType(), 1);
  EXPECT_EQ(list->entityId(), kSix);
  EXPECT_TRUE(screen->didPresentVC());
}

TEST_F(BookInfoPageTest, PurchaseEntryOpensItsLinkByOpenType) {
  // An activity running today for the demo book, on the screen's clock.
  const QDate today = driver->clock().now().toTimeZone(QTimeZone(Device::profile().timeZone.toUtf8())).date();
  const QString start = today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
  const QString end = today.addDays(2).toString(QStringLiteral("yyyy-MM-dd"));
  // Without "open_type" the link opens in a web view inside the app; with 1 it goes to the
  // platform's opener.
  for (const auto& [openType, inApp] : {std::pair<QString, bool>{QString(), true}, {QStringLiteral(",\"open_type\":1"), false}}) {
    // The third placeholder stands directly behind a value, so its text brings its own leading
    // comma or is empty. Either way the JSON stays valid.
    const QString param = QStringLiteral(R"({"status":0,"list":[{"book_id":"140","start_time":"%1","end_time":"%2",)"
                                         R"("go_url":"http://127.0.0.1/activity","activity_title":"限时五折",)"
                                         R"("activity_tips":"去看看"%3}]})")
                              .arg(start, end, openType);
    // Set before open(), because the page reads the parameter while it loads. This source ignores
    // the key, so other online parameters get the same text.
    ZQOnlineParams::setSource([param](const QString&) -> std::optional<QString> { return param; });
    open(kSix, 6);
    EXPECT_TRUE(page->ownVM()->needShowPurchaseEnter());
    EXPECT_EQ(height(Page::SectionPurchase, 0), 41);
    if (inApp) png(QStringLiteral("info-page-purchase-entry"));
    UrlOpener::clearRecord();
    screen->setDidPresentVC(false);
    ASSERT_TRUE(tapRow({Page::SectionPurchase, 0}));
    driver->settle();
    // The flag is set for the external link too, although no screen is pushed then.
    EXPECT_TRUE(screen->didPresentVC());
    if (inApp) {
      EXPECT_TRUE(qobject_cast<ZQWebViewController*>(top()));
      EXPECT_TRUE(UrlOpener::openedUrls().isEmpty());
    } else {
      EXPECT_EQ(top(), screen);
      EXPECT_EQ(UrlOpener::openedUrls(), QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1/activity"))});
    }
    // Goes down to the blank root in both cases: the web view leaves two screens to pop, the
    // external link one. The next round then opens a new screen that reads its own parameter.
    while (nav->viewControllers().size() > 1) {
      nav->popViewController(false);
      driver->settle();
    }
  }
}

TEST_F(BookInfoPageTest, ToolsRowTipShareAndLinks) {
  open(kSix, 6);
  auto* bar = tools();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(picturesArrived(*driver));  // the announcer's avatar
  png(QStringLiteral("info-tools-with-tip"));
  ASSERT_TRUE(driver->tap(bar->buttonGood()));
  driver->settle();
  auto* reward = qobject_cast<ZQRewardViewController*>(top());
  ASSERT_TRUE(reward);
  EXPECT_EQ(reward->entityType(), 4);
  EXPECT_EQ(reward->entityId(), kSix);
  EXPECT_TRUE(screen->didPresentVC());
  backToScreen();

  // Fetched again, since the row may have another cell after the return from the tipping screen.
  bar = tools();
  ASSERT_TRUE(driver->tap(bar->buttonShare()));
  // The menu is anchored at the tapped button and shares the detail the page holds.
  EXPECT_EQ(ZQShareManager::defaultShareManeger().popFromView(), bar->buttonShare());
  EXPECT_EQ(ZQShareManager::defaultShareManeger().sharedContent(), page->ownVM()->detail());
  // The menu opened over the page; closed again for the steps below.
  EXPECT_TRUE(ZQShareNewManager::currentMenu());
  // An open menu would lie over the page and get in the way of the taps that follow.
  ZQShareNewManager::dismissMenu();
  driver->settle();

  // Links of the description reach the platform's opener.
  auto* desc = dynamic_cast<ZQBookDescCell*>(showRow({Page::SectionDesc, 0}));
  ASSERT_TRUE(desc);
  ASSERT_EQ(desc->descLabel()->links().size(), 2);
  UrlOpener::clearRecord();
  // Calls the label's link handler with the address of the second link, so the test need not know
  // where the link stands in the laid-out text.
  desc->descLabel()->didSelectLink(desc->descLabel(), desc->descLabel()->links()[1].address);
  EXPECT_EQ(UrlOpener::openedUrls(), QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1/talk"))});
  png(QStringLiteral("info-desc-collapsed"));
  // Measured before the tap; the row must grow from its own collapsed height, whatever that is for
  // this text.
  const double collapsed = height(Page::SectionDesc, 0);
  ASSERT_TRUE(driver->tap(desc->showAllBtn()));
  driver->settle();
  EXPECT_TRUE(page->descCellSpreadOut());
  EXPECT_GT(height(Page::SectionDesc, 0), collapsed);
  showRow({Page::SectionDesc, 0});
  png(QStringLiteral("info-desc-expanded"));

  nav->popViewController(false);
  driver->settle();
  open(kFive, 5);
  bar = tools();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->buttonGood()->isHidden());
  png(QStringLiteral("info-tools-without-tip"));
}

TEST_F(BookInfoPageTest, ErrorReportWaitsForALoginAndACancelledLoginForgetsIt) {
  // Has to come before open(), so that the page meets an anonymous user from the start.
  becomeUser(kAnonymousUserId);
  open(kOne, 1);
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback())) << driver->lastFailure().toStdString();
  EXPECT_EQ(login->presented, 1);
  // The flag is all that remembers the wish while the login is up; the report opens later only
  // because it is set.
  EXPECT_TRUE(page->isClickFeedbackBtn());
  EXPECT_TRUE(screen->didPresentVC());
  // The user logs in: the report opens on the change of user.
  becomeUser(3001);
  // The user is switched before the notice goes out, since whoever handles the notice looks at the
  // active user. The login's own callback follows after it, so the report has to be opened with
  // the flag still set at the notice.
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  login->dismissed(true);
  driver->settle();
  auto* report = qobject_cast<ZQFeedbackVC*>(top());
  ASSERT_TRUE(report);
  EXPECT_EQ(report->title(), QStringLiteral("书籍纠错"));
  EXPECT_EQ(report->type(), 1);
  EXPECT_EQ(report->data(), page->ownVM()->detail());
  EXPECT_FALSE(page->isClickFeedbackBtn());
  backToScreen();

  // Cancelled: a later login elsewhere opens nothing.
  becomeUser(kAnonymousUserId);
  // The count of 2 shows that the first login left nothing behind that would swallow this tap.
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  EXPECT_EQ(login->presented, 2);
  // A cancelled login clears the flag at once. The notice sent below then finds no pending report,
  // and the detail screen stays on top.
  login->dismissed(false);
  EXPECT_FALSE(page->isClickFeedbackBtn());
  becomeUser(3001);
  NotificationCenter::defaultCenter().post(QString::fromLatin1(kLoginUserChangeNotice));
  driver->settle();
  EXPECT_EQ(top(), screen);

  // A logged-in user goes straight to the report, with the book in its tracking.
  ASSERT_TRUE(driver->tap(tools()->buttonFeedback()));
  driver->settle();
  ASSERT_TRUE(qobject_cast<ZQFeedbackVC*>(top()));
  EXPECT_EQ(qobject_cast<ZQFeedbackVC*>(top())->trackingParams().toMap().value("bookId").toLongLong(), kOne);
}

// ---- the collect flow ----

std::shared_ptr<ZQListenCollection> ownFolder(qint64 id, qint64 items, const QString& name) {
  // Author 3001 makes it a collection of the fixture's user, and type 1 is the type the tests list
  // from the store. `items` sets only the count on the record; the item rows themselves come from
  // storeItems.
  auto f = std::make_shared<ZQListenCollection>();
  f->folderId = id;
  f->colectionType = 1;
  f->authorId = 3001;
  f->itemsCount = items;
  f->collectionName = name;
  return f;
}

// Writes the rows straight into the table, past the collect flow and its limit. Ids start at 10000
// + folder * 1000, so folder 701 uses 711000 upwards and 702 starts at 712000: up to 1000 items
// per folder never clash, nor do they meet the demo book's id 142.
void storeItems(qint64 folder, qint64 count) {
  auto& db = ZQDBManager::shareDBManager().dbOperation();
  for (qint64 i = 0; i < count; ++i) {
    ASSERT_TRUE(db.modifyRecordBySqlString(ZQStatement(
        "insert into Collection (c_entityId, c_entityType, c_listenCollect_id, c_recordState, c_title) "
        "values (?, 4, ?, 1, '书')",
        {10000 + folder * 1000 + i, folder})));
  }
}

// Adds an empty collection store and a counter of change notifications to the page fixture.
class CollectFlowTest : public BookInfoPageTest {
 protected:
  void SetUp() override {
    BookInfoPageTest::SetUp();
    // Both tables are emptied, so the rows of the chooser depend only on what the test itself
    // stores.
    ZQListenCollectionManager::cleanCollectioinsTable();
    ZQListenCollectionManager::cleanListenCollectionTable();
    observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(kCollectionItemsChangedNotification), nullptr, [this](const Notification&) { ++changes; });
  }
  void TearDown() override {
    // Removed before anything else, because the callback holds `this` and tearing down the screens
    // could still post.
    NotificationCenter::defaultCenter().removeObserver(observer);
    BookInfoPageTest::TearDown();
  }
  ZQChooseListenCollectionView* chooser() const {
    const auto all = driver->findAll<ZQChooseListenCollectionView>();
    return all.isEmpty() ? nullptr : all.first();
  }
  // Taps collect and picks chooser row `index`.
  void collectInto(int index) {
    // Row 0 is the create row, so stored collections start at 1. An ASSERT that fails in here
    // leaves only this helper and the test goes on, which is why callers check the outcome
    // themselves.
    ASSERT_TRUE(driver->tap(tools()->buttonMark()));
    driver->settle();
    ZQChooseListenCollectionView* sheet = chooser();
    ASSERT_TRUE(sheet);
    ui::TableViewCell* row = driver->cellAt(sheet->tableView(), {0, index});
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver->tap(row));
    driver->settle();
  }
  // Needs an open sheet, as chooser() is null otherwise.
  int sheetRows() const { return chooser()->tableView()->numberOfRowsInSection(0); }
  // Looks for the book kOne alone, so the tests that use it have to open that book.
  bool collected() const { return ZQDBManager::shareDBManager().checkBookIsCollection(kOne); }
  QString markTitle() { return tools()->buttonMark()->titleForState(ui::StateNormal); }

  int changes = 0;
  ObserverToken observer;
};

TEST_F(CollectFlowTest, ChooserListsTheStoreCollectionsAfterTheCreateRow) {
  open(kOne, 1);
  ASSERT_TRUE(driver->tap(tools()->buttonMark()));
  driver->settle();
  ASSERT_TRUE(chooser());
  // No own collection stored: the store offers the default collection after "创建新的听单".
  EXPECT_EQ(sheetRows(), 2);
  EXPECT_TRUE(driver->findByText(QStringLiteral("创建新的听单")));
  png(QStringLiteral("collect-chooser"));
  // A tap outside the sheet closes it and changes nothing.
  ASSERT_TRUE(driver->tapAt(QPointF(180, 100)));
  driver->settle();
  EXPECT_FALSE(chooser());
  EXPECT_FALSE(collected());
  EXPECT_EQ(changes, 0);
}

TEST_F(CollectFlowTest, ACollectionTakesAtMostOneHundredItems) {
  // The count on the record and the number of item rows are kept equal, so the limit holds
  // whichever of the two the flow reads.
  ZQListenCollectionManager::addOneListenCollectionToLocal(*ownFolder(701, 99, QStringLiteral("九十九")));
  ZQListenCollectionManager::addOneListenCollectionToLocal(*ownFolder(702, 100, QStringLiteral("满了")));
  storeItems(701, 99);
  storeItems(702, 100);
  open(kOne, 1);
  // The chooser follows the order of this list with the create row in front, hence i + 1. An
  // unknown folder gives -1, for which there is no row.
  const auto list = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
  auto rowOf = [&](qint64 folderId) {
    for (qsizetype i = 0; i < list.size(); ++i)
      if (list[i]->folderId == folderId) return int(i + 1);
    return -1;
  };

  // The full collection comes first while the book is still uncollected: with 100 items it is
  // refused, and title and counter stay as they were.
  collectInto(rowOf(702));
  EXPECT_FALSE(collected());
  EXPECT_EQ(markTitle(), QStringLiteral("收藏"));
  EXPECT_EQ(changes, 0);

  // 99 is still below the limit, so the book becomes the 100th item.
  collectInto(rowOf(701));
  EXPECT_TRUE(collected());
  // The argument says 0 items, so 100 can only come from counting the stored rows. The next line
  // checks that the record's own count was raised as well.
  EXPECT_EQ(ZQListenCollectionManager::getAllItemsCountFromLocalInListenCollection(*ownFolder(701, 0, "")), 100);
  EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(701)->itemsCount, 100);
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("已成功添加到九十九"));
  EXPECT_EQ(markTitle(), QStringLiteral("已收藏"));
  // The notification may come after the tap has been handled, so it is waited for. Exactly one
  // also confirms that the refused attempt sent none.
  ASSERT_TRUE(spinUntil([&] { return changes == 1; }));

}

TEST_F(CollectFlowTest, AStoreThatFailsShowsNoSuccessAndChangesNothing) {
  ZQListenCollectionManager::addOneListenCollectionToLocal(*ownFolder(703, 0, QStringLiteral("空的")));
  ZQCollectFlow::setStore(std::make_shared<FailingStore>());
  open(kOne, 1);
  // Clears a message left from before, so the text checked below can only belong to this attempt.
  ui::ProgressHud::dismiss();
  const auto list = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
  int row = -1;
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list[i]->folderId == 703) row = int(i + 1);
  // Rules out both a missing folder (-1) and the create row (0), which would open another screen.
  ASSERT_GT(row, 0);
  collectInto(row);
  EXPECT_NE(ui::ProgressHud::text(), QStringLiteral("已成功添加到空的"));
  EXPECT_EQ(markTitle(), QStringLiteral("收藏"));
  EXPECT_EQ(ZQListenCollectionManager::getFolderWithId(703)->itemsCount, 0);
  // Lets queued notifications run before the counter is read; otherwise 0 would prove nothing.
  drainMainQueue();
  EXPECT_EQ(changes, 0);
}

TEST_F(CollectFlowTest, FirstItemBecomesTheCoverAndRemovalAsksFirstAndFollowsTheStore) {
  ZQListenCollectionManager::addOneListenCollectionToLocal(*ownFolder(703, 0, QStringLiteral("空的")));
  open(kOne, 1);
  const auto list = ZQListenCollectionManager::getAllListenCollectionsFromLocalWithType(1);
  int row = -1;
  for (qsizetype i = 0; i < list.size(); ++i)
    if (list[i]->folderId == 703) row = int(i + 1);
  ASSERT_GT(row, 0);
  collectInto(row);
  ASSERT_TRUE(collected());
  ASSERT_TRUE(spinUntil([&] { return changes == 1; }));
  // Read from the store again, because the flow does not update the object built by ownFolder.
  const auto filled = ZQListenCollectionManager::getFolderWithId(703);
  ASSERT_TRUE(filled);
  EXPECT_EQ(filled->itemsCount, 1);
  EXPECT_FALSE(filled->collectionCover.isEmpty());
  // The cover kept on the record and the one looked up by id must agree.
  EXPECT_EQ(filled->collectionCover, ZQListenCollectionManager::getListenCollectionCoverWithId(703));

  // Cancelled: still collected.
  ASSERT_TRUE(driver->tap(tools()->buttonMark()));
  driver->settle();
  ASSERT_TRUE(driver->findByText(QStringLiteral("真的要取消收藏这本书么？")));
  png(QStringLiteral("collect-remove-confirm"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("取消")));
  driver->settle();
  EXPECT_TRUE(collected());
  EXPECT_EQ(markTitle(), QStringLiteral("已收藏"));

  // A failing store: the mark and the item stay.
  ZQCollectFlow::setStore(std::make_shared<FailingStore>());
  ASSERT_TRUE(driver->tap(tools()->buttonMark()));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->settle();
  EXPECT_TRUE(collected());
  EXPECT_EQ(markTitle(), QStringLiteral("已收藏"));
  drainMainQueue();
  // Still the one notification from collecting; a removal that failed sends none.
  EXPECT_EQ(changes, 1);

  // Confirmed with the real store.
  ZQCollectFlow::setStore(nullptr);
  ASSERT_TRUE(driver->tap(tools()->buttonMark()));
  driver->settle();
  ASSERT_TRUE(driver->tapText(QStringLiteral("确定")));
  driver->settle();
  EXPECT_FALSE(collected());
  EXPECT_EQ(markTitle(), QStringLiteral("收藏"));
  EXPECT_EQ(ui::ProgressHud::text(), QStringLiteral("取消收藏"));
  // One notification for the add and one for the confirmed removal.
  ASSERT_TRUE(spinUntil([&] { return changes == 2; }));
}

TEST_F(CollectFlowTest, AnonymousCreateRowLeadsToLoginAndCollectsNothing) {
  becomeUser(kAnonymousUserId);
  open(kOne, 1);
  // Row 0 leads an anonymous user to the login and not to the create screen.
  collectInto(0);
  EXPECT_EQ(login->presented, 1);
  EXPECT_TRUE(screen->didPresentVC());
  becomeUser(3001);
  // A successful login does not resume the interrupted step: nothing is collected and no create
  // screen opens until the user taps again.
  login->dismissed(true);
  driver->settle();
  EXPECT_FALSE(collected());
  EXPECT_EQ(top(), screen);

  // A logged-in user gets the create screen; the new collection takes the item.
  screen->setDidPresentVC(false);
  collectInto(0);
  auto* create = qobject_cast<ZQCreateListenCollectionVC*>(top());
  ASSERT_TRUE(create);
  EXPECT_TRUE(screen->didPresentVC());
  EXPECT_EQ(create->entity(), page->ownVM()->detail());
  // Calls the creation directly without typing into the name field. The book is saved only after
  // the service has answered, hence the wait.
  create->createWithName(QStringLiteral("新的听单"));
  ASSERT_TRUE(spinUntil([&] { return collected(); }));
  drainMainQueue();
  EXPECT_EQ(changes, 0);  // creating neither counts nor notifies
}

}  // namespace
}  // namespace zq::test::book_info_page_test
