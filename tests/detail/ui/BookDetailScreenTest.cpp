// The book detail screen end to end against the local service, through the test driver:
// loading, stored and fetched details, the first chapter page by order and chapter to
// play, removed books online and as the downloaded list, failures, titles, page changes
// and their usage tracks, returns from other screens, the download item and hostile
// replies. The play manager runs on the fake stream engine.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "ApiTestSupport.h"
#include "DetailTestSupport.h"
#include "PlayAudio/PlayerManager/ZQAudioListPlayer.h"
#include "PlayAudio/PlayerManager/ZQAudioPlayManager.h"
#include "account/CheckAccountLogin.h"
#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "data/ZQSimpleDBCache.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "detail/ui/ZQBookInfoAndCommentVC.h"
#include "detail/ui/ZQBookSectionListVC.h"
#include "detail/ui/ZQBookSectionListVM.h"
#include "download/ui/ZQDownloadVC.h"
#include "models/ZQBookDetail.h"
#include "models/ZQDownloadItem.h"
#include "models/ZQPlayHistory.h"
#include "models/ZQSection.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/media/AudioSession.h"
#include "platform/media/FakeStreamEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"
#include "screen/ui/ZQNavigationBarPlayingButton.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

#include <QUrl>
#include "support/BannerAdsFixture.h"
#include "support/PicturesArrived.h"

namespace zq::test::book_detail_screen_test {
namespace {

const QString kDetailPath = QStringLiteral("/zzharu/bookclient/ClientGetBookDetail.action");
const QString kPagePath = QStringLiteral("/zzharu/bookclient/ClientGetBookResource.action");
constexpr qint64 kAscending = 130;   // 120 chapters, ascending
constexpr qint64 kDescending = 131;  // 120 chapters, sort 1
constexpr qint64 kPaid = 132;
constexpr qint64 kRemoved = 133;     // the service answers status 1
constexpr qint64 kNameless = 134;
const QString kMissing = QStringLiteral("该资源不存在或已被删除");

// Builds the rule text that makes the service answer with the given body. Percent-encoding leaves
// only ASCII, so the Latin-1 conversion loses nothing, and characters such as & or = in the JSON
// cannot be read as part of the rule.
QString encoded(const QByteArray& body) {
  return QStringLiteral("content=") + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body)));
}

// An empty screen: the root under the tested one, and the place to go when a test needs to leave
// it.
class Blank : public ui::ViewController {};

// Counts the login requests and never calls the callback, so a login stays unanswered.
class RecordingLogin : public ZQLoginPresenter {
 public:
  int presented = 0;
  void presentLoginFrom(QObject*, std::function<void(bool)>) override { ++presented; }
};

// Runs the screen in a window with a navigation controller. A test opens the screen, then waits
// for a visible result, because replies arrive later than open() returns. nav and screen are plain
// pointers that the fixture does not delete; screen is the one opened last and must not be used
// once it has been popped.
class BookDetailScreenTest : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    ZQSimpleDBCache::setStrategyValueProvider(nullptr);
    // The fake engine and audio session are installed before the manager is created, so it cannot
    // start with real ones.
    FakeStreamEngine::installFactory();
    AudioSession::install(std::make_shared<FakeAudioSession>());
    manager = std::make_unique<ZQAudioPlayManager>();
    setScreensPlayManager(manager.get());
    ZQBBookDetailVC::setUsageTrackObserver([this](int viewId, qint64 bookId) {
      tracks << viewId;
      // Each track is checked against the book on show, which is why open() sets shownBook before
      // it pushes the screen.
      EXPECT_EQ(bookId, shownBook);
    });
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    nav = new ui::NavigationController(new Blank);
    ui::ViewController::setRootViewController(window.get(), nav);
    window->makeKeyAndVisible();
    driver->settle();
  }
  void TearDown() override {
    // The observer captures the fixture, so it is removed first; a track recorded while the
    // screens go down would otherwise still reach it.
    ZQBBookDetailVC::setUsageTrackObserver({});
    // The screens are taken down and settled while the window, driver and play manager still
    // exist, since their last steps may use them.
    ui::ViewController::setRootViewController(window.get(), nullptr);
    driver->settle();
    window.reset();
    driver->settle();
    driver.reset();
    // The screens' pointer is cleared before the manager is destroyed, so nothing can reach it
    // afterwards. The queue is then drained before the engine factory goes.
    setScreensPlayManager(nullptr);
    manager.reset();
    drainMainQueue();
    StreamEngine::setFactory(nullptr);
    setLoginPresenter(nullptr);
    ActionTest::TearDown();
  }

  // A detail with nothing but its id, so whatever else the screen shows must come from the
  // database or the service.
  static std::shared_ptr<ZQBookDetail> idOnly(qint64 id) {
    auto d = std::make_shared<ZQBookDetail>();
    d->bId = id;
    return d;
  }
  // Opens a book and lets the interface settle, without waiting for the service. A listType of 1
  // opens the downloaded list, play is a chapter to start at once, and viewIndex is the page to
  // begin on, set before the push so the first appearance uses it.
  ZQBBookDetailVC* open(qint64 id, qint64 listType = 0, std::shared_ptr<ZQSection> play = nullptr, int viewIndex = 0) {
    shownBook = id;
    screen = new ZQBBookDetailVC(idOnly(id), listType, std::move(play));
    screen->setViewIndex(viewIndex);
    nav->pushViewController(screen, false);
    driver->settle();
    return screen;
  }
  bool waitForTitle(const QString& title) {
    return spinUntil([&] { return screen->titleLabel()->text() == title; }, 10000);
  }
  ZQBookSectionListVC* list() const { return screen->bookSectionListVC(); }
  int rows() const { return list()->tableView()->numberOfRowsInSection(0); }
  // Gives the chapter number of the first row, or -1 while the list is empty. Only the number
  // leaves withSections, not a reference into the list.
  qint64 firstRowSection() const {
    return list()->ownerVM()->withSections([](const ZQList<ZQSection>& l) { return l.isEmpty() ? -1 : l.first()->section; });
  }
  void storeDownloaded(qint64 bookId, qint64 section, qint64 state) {
    ZQDownloadItem item;
    // The id combines book and chapter: chapter 3 of book 130 is 130003. It is unique as long as
    // chapters stay below 1000, and the download item test builds the same number to finish the
    // item.
    item.dId = bookId * 1000 + section;
    auto book = std::make_shared<ZQBook>();
    book->bId = bookId;
    item.belong = book;
    item.entityType = 4;
    item.dSection = section;
    item.name = QStringLiteral("已下载第%1章").arg(section);
    item.downloadStatus = state;
    ASSERT_TRUE(ZQDBManager::shareDBManager().insertDownloadTaskToDatabaseWithDonwloadItem(item));
  }
  // Stores a detail as if it had been fetched now. The 120 chapters make three pages of 50, 50 and
  // 20, and commentMean matters for freshness: with an empty one the row is shown but still
  // fetched again.
  void storeDetail(qint64 id, const QString& name, qint64 sort, const QString& commentMean) {
    ZQBookDetail d;
    d.bId = id;
    d.sections = 120;
    d.sort = sort;
    d.setName(name);
    d.commentMean = commentMean;
    auto& db = ZQDBManager::shareDBManager();
    ASSERT_TRUE(db.saveBookDetailInfoToDatabase(d));
    // The save time is set by a separate update, made once the row exists.
    ASSERT_TRUE(db.updateBookLastUpdateTimeByBookId(id));
  }
  QString png(const QString& name, const QStringList& placeholders = {}) {
    return savePicture(*driver, "/detail", name, placeholders);
  }
  // A null view counts as not visible, so views that are created on demand can be passed without a
  // check.
  bool visible(ui::View* v) const { return v && driver->isVisibleOnScreen(v); }

  std::unique_ptr<ZQAudioPlayManager> manager;
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::NavigationController* nav = nullptr;
  ZQBBookDetailVC* screen = nullptr;
  qint64 shownBook = 0;
  QList<int> tracks;
};

TEST_F(BookDetailScreenTest, NothingStoredShowsLoadingThenBothPagesAndTheTitle) {
  // The hold must be in place before open(), which sends the request; otherwise the reply could
  // arrive before the loading state is checked.
  holdNext(kDetailPath);
  open(kAscending);
  EXPECT_TRUE(visible(screen->loadingWaitingView()));
  // The option is 0 while nothing has arrived and 1 once chapters are listed; later tests see 2
  // when the detail fails, and 3 or 4 when the chapter page does.
  EXPECT_EQ(list()->displayOption(), 0);
  EXPECT_TRUE(screen->titleLabel()->text().isEmpty());
  png(QStringLiteral("screen-loading"));
  release(kDetailPath);

  ASSERT_TRUE(waitForTitle(QStringLiteral("雾港来信")));
  EXPECT_FALSE(visible(screen->loadingWaitingView()));
  EXPECT_EQ(list()->displayOption(), 1);
  // The book has 120 chapters, but one page holds 50.
  EXPECT_EQ(rows(), 50);
  EXPECT_EQ(firstRowSection(), 1);
  EXPECT_EQ(screen->bookInfoAndCommentVC()->nameLabel()->text().trimmed(), QStringLiteral("雾港来信"));
  EXPECT_TRUE(screen->bookInfoAndCommentVC()->view()->isUserInteractionEnabled());
  EXPECT_TRUE(list()->view()->isUserInteractionEnabled());
  EXPECT_EQ(screen->segement()->titles(), (QStringList{QStringLiteral("详情•评论"), QStringLiteral("章节列表")}));
  EXPECT_EQ(lastParams(kPagePath).value(QStringLiteral("pageNum")).toString(), QStringLiteral("1"));
  // The announcer row under the description holds the book's announcer.
  EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(QStringLiteral("青禾"), screen->bookInfoAndCommentVC()->view())));
  // Waits for the pictures, so the saved image does not depend on how fast they load.
  EXPECT_TRUE(picturesArrived(*driver));  // the cover and the announcer's avatar
  png(QStringLiteral("screen-page0"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("章节列表")));
  // One page is 375 wide, so this offset is the start of page 1.
  EXPECT_EQ(screen->scrollView()->contentOffset().x(), 375);
  png(QStringLiteral("screen-page1"));
}

TEST_F(BookDetailScreenTest, AStaleStoredRowShowsAtOnceThenTheServersWithOnePageRequestPerDelivery) {
  storeDetail(kAscending, QStringLiteral("旧的书名"), 0, QString());  // no rating: never fresh
  // The server's detail is held until the stored row has been seen; the first page reply
  // is held until after the detail, so each delivery asks.
  holdNext(kDetailPath);
  holdNext(kPagePath);
  open(kAscending);
  // The detail reply is still held, so this name can only come from the stored row.
  EXPECT_EQ(screen->bookInfoAndCommentVC()->nameLabel()->text().trimmed(), QStringLiteral("旧的书名"));
  release(kDetailPath);
  ASSERT_TRUE(spinUntil([&] { return received(kDetailPath).size() == 1; }, 10000));
  release(kPagePath);
  // Two page requests are expected, one for the stored detail and one for the server's, against a
  // single detail request.
  ASSERT_TRUE(spinUntil([&] { return received(kPagePath).size() == 2 && list()->displayOption() == 1; }, 10000));
  EXPECT_EQ(received(kDetailPath).size(), 1);
  ASSERT_TRUE(waitForTitle(QStringLiteral("雾港来信")));
  EXPECT_EQ(screen->bookInfoAndCommentVC()->nameLabel()->text().trimmed(), QStringLiteral("雾港来信"));
  EXPECT_EQ(screen->bookDetail()->name, QStringLiteral("雾港来信"));
  EXPECT_EQ(rows(), 50);
}

TEST_F(BookDetailScreenTest, TheFirstPageFollowsTheBooksOrderAndTheChapterToPlay) {
  // A descending book (sort 1) opens at its last chapter: the first page of its order.
  open(kDescending);
  ASSERT_TRUE(waitForTitle(QStringLiteral("倒读的日记")));
  EXPECT_EQ(lastParams(kPagePath).value(QStringLiteral("pageNum")).toString(), QStringLiteral("1"));
  // Page 1 in descending order starts with the last chapter, so the service is asked for page 1
  // and not page 3.
  EXPECT_EQ(firstRowSection(), 120);
  nav->popViewController(false);
  driver->settle();

  // Sort 2 counts as descending for the loader, but the screen starts at chapter 1 then,
  // which is on the last page of that order.
  storeDetail(kDescending, QStringLiteral("倒读的日记"), 2, QStringLiteral("4.2"));
  // The first screen's last requests land before the count starts.
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  // The count marks where the next screen's requests begin: the entry at this position is the
  // first one it sends.
  const qsizetype before = received(kPagePath).size();
  open(kDescending);
  ASSERT_TRUE(spinUntil([&] { return received(kPagePath).size() > before && list()->displayOption() == 1; }, 10000));
  // The stored detail's page is the first one asked for (a later refresh may ask again).
  const QJsonArray pages = received(kPagePath);
  // Descending pages hold 120 to 71, 70 to 21 and 20 to 1, so chapter 1 is on page 3.
  EXPECT_EQ(pages.at(before).toObject().value(QLatin1String("query")).toObject().value(QLatin1String("pageNum")).toVariant().toString(),
            QStringLiteral("3"))
      << QJsonDocument(pages).toJson(QJsonDocument::Compact).toStdString();
  nav->popViewController(false);
  driver->settle();

  // Opened with a chapter to play: its page is asked for and the chapter plays.
  auto chapter = std::make_shared<ZQSection>();
  // In ascending order page 2 holds chapters 51 to 100, so chapter 75 needs page 2.
  chapter->section = 75;
  open(kAscending, 0, chapter, 1);
  ASSERT_TRUE(spinUntil([&] { return manager->apm_entityId() == kAscending; }, 10000));
  EXPECT_EQ(lastParams(kPagePath).value(QStringLiteral("pageNum")).toString(), QStringLiteral("2"));
  EXPECT_EQ(manager->apm_subEntityIndex(), 75);
  // The chapter to play is cleared once it has started, so a later delivery of the list has
  // nothing to start again.
  EXPECT_EQ(list()->ownerVM()->autoPlaySection(), nullptr);
  EXPECT_EQ(screen->selectedPageIndex(), 1);
}

TEST_F(BookDetailScreenTest, ARemovedBookOnlineShowsOnlyTheMissingBookView) {
  open(kRemoved);
  // Without a book name the title falls back to a fixed text, which failures and nameless books
  // show too.
  ASSERT_TRUE(waitForTitle(QStringLiteral("墨鲸听书")));
  ASSERT_NE(screen->noDataView(), nullptr);
  EXPECT_TRUE(visible(screen->noDataView()));
  EXPECT_EQ(screen->noDataView()->errorMessageLabel()->text(), kMissing);
  EXPECT_FALSE(visible(screen->noDataView()->reloadButton()));
  EXPECT_TRUE(screen->segement()->isHidden());
  EXPECT_TRUE(screen->scrollView()->isHidden());
  // With scrolling off, a swipe cannot bring up the chapter page either.
  EXPECT_FALSE(screen->scrollView()->isScrollEnabled());
  EXPECT_FALSE(list()->view()->isUserInteractionEnabled());
  EXPECT_FALSE(visible(screen->loadingWaitingView()));
  png(QStringLiteral("screen-missing"));
}

TEST_F(BookDetailScreenTest, ARemovedBookAsTheDownloadedListKeepsItsChaptersPlayable) {
  // State 4 is listed and state 2 is not, so two of the three stored chapters make rows.
  storeDownloaded(kRemoved, 2, 4);
  storeDownloaded(kRemoved, 5, 4);
  storeDownloaded(kRemoved, 6, 2);  // still downloading: not listed
  open(kRemoved, 1, nullptr, 1);
  // On page 0, out of sight while page 1 shows.
  ASSERT_TRUE(spinUntil([&] { return screen->noDataView()->superview() == screen->scrollView(); }, 10000));
  // The view is not hidden itself; it is merely scrolled off, which is why isHidden() is checked
  // and not visible().
  EXPECT_FALSE(screen->noDataView()->isHidden());
  EXPECT_EQ(screen->segement()->hotAreas().value(1)->titleForState(ui::StateNormal), QStringLiteral("下载章节"));
  EXPECT_FALSE(screen->segement()->isHidden());
  EXPECT_TRUE(screen->bookInfoAndCommentVC()->view()->isHidden());
  EXPECT_EQ(list()->displayOption(), 1);
  EXPECT_EQ(rows(), 2);
  png(QStringLiteral("screen-downloaded-only-page1"));

  // The second row holds chapter 5. Its position, 1, differs from the chapter number, so playing
  // by position would start the wrong chapter.
  ui::TableViewCell* row = driver->cellAt(list()->tableView(), ui::IndexPath(0, 1));
  ASSERT_TRUE(driver->tap(row)) << driver->lastFailure().toStdString();
  ASSERT_TRUE(spinUntil([&] { return manager->apm_entityId() == kRemoved; }, 10000));
  EXPECT_EQ(manager->apm_subEntityIndex(), 5);

  // A drag to the right goes back to page 0, where the missing-book view takes the place of the
  // details.
  driver->drag(screen->scrollView(), QPointF(300, 0), QPointF(800, 0));
  driver->settle();
  EXPECT_EQ(screen->selectedPageIndex(), 0);
  EXPECT_TRUE(visible(screen->noDataView()));
  // The tip the play started with closes after its six seconds.
  driver->advance(7000);
  EXPECT_FALSE(driver->findByText(QStringLiteral("再次点击章节名可以暂停播放")));
  png(QStringLiteral("screen-downloaded-only-page0"));
}

TEST_F(BookDetailScreenTest, FailuresWithNothingStoredShowTheErrorViewWhoseRefreshLoadsAgain) {
  // Only the next request fails, so the reload further down gets the service's normal answer.
  failNext(kDetailPath, encoded(R"({"status":2,"msg":"服务器繁忙"})"));
  open(kAscending);
  ZQErrorView* error = zqr_ErrorView(screen->view());
  ASSERT_TRUE(spinUntil([&] { return visible(error); }, 10000));
  EXPECT_EQ(error->errorDetailLabel()->text(), QStringLiteral("无法播放在线书籍,可以到下载中收听已下载的书籍"));
  EXPECT_EQ(list()->displayOption(), 2);
  EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("墨鲸听书"));
  png(QStringLiteral("screen-error"));

  ASSERT_TRUE(driver->tap(error->reloadButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(waitForTitle(QStringLiteral("雾港来信")));
  EXPECT_FALSE(visible(error));
  EXPECT_EQ(rows(), 50);
  // One request is the failed one and the other comes from the reload button; the screen does not
  // retry by itself.
  EXPECT_EQ(received(kDetailPath).size(), 2);
}

TEST_F(BookDetailScreenTest, ChapterPageFailuresByCode) {
  // For each reply status, the list's display option and whether the message pops up. Status 10
  // changes the list without a tip, 20 has a display of its own, and 2 shares the display of 10
  // but shows the tip.
  struct Case {
    int code;
    int display;
    bool tip;
  } cases[] = {{10, 3, false}, {20, 4, true}, {2, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // arg() replaces both markers, so the message carries its status and a tip left from another
    // case cannot match.
    failNext(kPagePath, encoded(QStringLiteral(R"({"status":%1,"msg":"章节出错%1"})").arg(c.code).toUtf8()));
    open(kNameless);
    ASSERT_TRUE(spinUntil([&] { return list()->displayOption() == c.display; }, 10000));
    EXPECT_EQ(screen->titleLabel()->text(), QStringLiteral("墨鲸听书"));  // the book has no name
    EXPECT_FALSE(visible(screen->loadingWaitingView()));
    // The tip's presence is compared with the expected flag, so an unwanted tip fails as well as a
    // missing one.
    EXPECT_EQ(driver->findByText(QStringLiteral("章节出错%1").arg(c.code)) != nullptr, c.tip);
    nav->popViewController(false);
    driver->settle();
    driver->advance(5000);  // the tip goes
  }
}

TEST_F(BookDetailScreenTest, SegmentTapsAndSwipesRecordOneTrackEachAndMoveTheBanner) {
  // The banner ads are set up before the screen opens, so they are there for its first appearance.
  ScopedBannerAds banners;
  open(kAscending);
  ASSERT_TRUE(waitForTitle(QStringLiteral("雾港来信")));
  // Page 0 is tracked as 24 and page 1 as 25.
  EXPECT_EQ(tracks, QList<int>{24});  // appeared on page 0
  // The list starts afresh here, so what follows contains only tracks caused by page changes.
  tracks.clear();
  ASSERT_TRUE(driver->tapText(QStringLiteral("章节列表")));
  EXPECT_EQ(tracks, QList<int>{25});
  EXPECT_EQ(screen->scrollView()->contentOffset().x(), 375);
  EXPECT_NE(list()->adView(), nullptr);
  ASSERT_TRUE(driver->tapText(QStringLiteral("章节列表")));  // the same page again
  EXPECT_EQ(tracks, QList<int>{25});
  driver->drag(screen->scrollView(), QPointF(300, 0), QPointF(800, 0));
  driver->settle();
  EXPECT_EQ(screen->selectedPageIndex(), 0);
  EXPECT_EQ(tracks, (QList<int>{25, 24}));
  // The banner follows the page on show: the chapter list had one on page 1 and gives it up on
  // page 0.
  EXPECT_EQ(list()->adView(), nullptr);
  // Moving in code must change the page and the offset like a tap, but only what the user does is
  // recorded.
  screen->scrollToVisibleAreaByIndex(1);  // in code: no track
  EXPECT_EQ(screen->selectedPageIndex(), 1);
  EXPECT_EQ(screen->scrollView()->contentOffset().x(), 375);
  EXPECT_EQ(tracks, (QList<int>{25, 24}));
  // Scrolling the chapter table never counts as a page change.
  driver->drag(list()->tableView(), QPointF(0, -400), QPointF(0, -900));
  driver->settle();
  EXPECT_EQ(screen->selectedPageIndex(), 1);
  EXPECT_EQ(tracks, (QList<int>{25, 24}));
}

TEST_F(BookDetailScreenTest, TitleTapScrollsToThePlayingChapter) {
  open(kAscending, 0, nullptr, 1);
  ASSERT_TRUE(waitForTitle(QStringLiteral("雾港来信")));
  manager->apm_playWithEntityId(kAscending, 4, 45, 0, 0);
  ASSERT_TRUE(spinUntil([&] { return manager->apm_subEntityIndex() == 45; }, 10000));
  // Starting a chapter must not move the table; only the tap on the title does.
  EXPECT_EQ(list()->tableView()->contentOffset().y(), 0);
  ASSERT_TRUE(driver->tap(screen->titleLabel()));
  driver->settle();
  // Rows count from 0 in ascending order, so chapter 45 is row 44, well below the first rows on
  // screen.
  EXPECT_TRUE(list()->tableView()->indexPathsForVisibleRows().contains(ui::IndexPath(0, 44)));
  EXPECT_GT(list()->tableView()->contentOffset().y(), 0);
}

TEST_F(BookDetailScreenTest, ReturningKeepsThePageOnlyAfterThePlayerDownloadsOrLogin) {
  // Something to resume, so the now-playing item shows.
  auto history = std::make_shared<ZQPlayHistory>();
  history->entityId = kAscending;
  history->entityType = 4;
  history->audioIndex = 3;
  history->updateTime = 1700000000;
  ASSERT_TRUE(ZQDBManager::shareDBManager().savePlayHistorys({history}));
  open(kAscending);
  ASSERT_TRUE(waitForTitle(QStringLiteral("雾港来信")));
  ASSERT_TRUE(driver->tapText(QStringLiteral("章节列表")));
  // Leaves the screen by the given action, comes back and returns the page then shown. It pops
  // only if the action ended on another screen, so an action that opened nothing cannot remove the
  // tested screen itself.
  auto backFrom = [&](const std::function<void()>& leave) {
    leave();
    driver->settle();
    if (nav->topViewController() != screen) nav->popViewController(false);
    driver->settle();
    return screen->selectedPageIndex();
  };
  // The now-playing item marks the screen before it opens the player.
  ZQNavigationBarPlayingButton* playing = rightPlayingItem(screen);
  ASSERT_NE(playing, nullptr);
  ASSERT_TRUE(spinUntil([&] { return !playing->isHidden() && playing->frame().width() == 40; }, 5000));
  EXPECT_EQ(playing->frame(), QRectF(375 - 4 - 40, 22, 40, 40));
  EXPECT_EQ(backFrom([&] {
              // An ASSERT returns only from the function it stands in. Here that is the lambda,
              // which returns nothing, so backFrom still goes on to restore the screen.
              ASSERT_TRUE(driver->tap(playing));
              // The mark is set by the tap; the blank screen pushed next then plays the part of
              // the player.
              EXPECT_TRUE(screen->didPresentVC());
              nav->pushViewController(new Blank, false);
            }),
            1);
  // A login asked through the gate.
  auto login = std::make_shared<RecordingLogin>();
  setLoginPresenter(login);
  // With an account logged in the gate would let the caller through and ask for no login, so this
  // part applies only without one.
  if (!checkIfLoginAccount()) {
    EXPECT_EQ(backFrom([&] {
                EXPECT_FALSE(checkloginWithVC(screen));
                EXPECT_EQ(login->presented, 1);
                nav->pushViewController(new Blank, false);
              }),
              1);
  }
  // The download item opens the downloading tab.
  storeDownloaded(kAscending, 7, 1);
  screen->checkDownloadingEnterBarItemStatus(false);
  // The item gets its width some time after the check was asked for, and a tap before that would
  // miss it.
  ASSERT_TRUE(spinUntil([&] { return screen->downloadBarItem()->frame().width() == 40; }, 5000));
  EXPECT_EQ(backFrom([&] {
              ASSERT_TRUE(driver->tap(screen->downloadBarItem())) << driver->lastFailure().toStdString();
              EXPECT_NE(qobject_cast<ZQDownloadVC*>(nav->topViewController()), nullptr);
            }),
            1);
  // A screen the list pushed: back on page viewIndex.
  EXPECT_EQ(backFrom([&] { nav->pushViewController(new Blank, false); }), 0);
}

TEST_F(BookDetailScreenTest, DownloadItemShowsWhileChaptersOfTheBookWait) {
  open(kAscending);
  ASSERT_TRUE(waitForTitle(QStringLiteral("雾港来信")));
  ZQNavigationBarPlayingButton* item = screen->downloadBarItem();
  EXPECT_TRUE(item->isHidden());
  // The title gives up 50 of its width, from 210 to 160, while the 40 wide item is shown.
  EXPECT_EQ(screen->titleLabel()->frame().width(), 210);
  storeDownloaded(kAscending, 3, 2);
  {
    // Download callbacks come from the download queue.
    SerialQueue downloads(QStringLiteral("download-callbacks"));
    // The call comes from a queue other than the main one, so the item changes later and the test
    // has to wait for it.
    downloads.async([this] { screen->checkDownloadingEnterBarItemStatus(true); });
  }
  ASSERT_TRUE(spinUntil([&] { return !item->isHidden(); }, 5000));
  EXPECT_TRUE(item->isAnimating());
  EXPECT_EQ(screen->titleLabel()->frame().width(), 160);
  EXPECT_EQ(item->frame().width(), 40);
  png(QStringLiteral("screen-downloading-item"));
  // This is the id storeDownloaded gave chapter 3. Once the row is finished no chapter of the book
  // is waiting, and the next check hides the item.
  ASSERT_TRUE(ZQDBManager::shareDBManager().saveAudioStatus(kAscending * 1000 + 3, 4, 4));
  screen->checkDownloadingEnterBarItemStatus(false);
  ASSERT_TRUE(spinUntil([&] { return item->isHidden(); }, 5000));
  EXPECT_EQ(screen->titleLabel()->frame().width(), 210);
  EXPECT_EQ(item->frame().width(), 0);
}

TEST_F(BookDetailScreenTest, PaidBooksRefreshTheirPriceAndTheListTypeRetitlesPageOne) {
  const QString pricePath = QStringLiteral("/zzharu/tradeclient/entityPrice.action");
  open(kAscending);
  ASSERT_TRUE(waitForTitle(QStringLiteral("雾港来信")));
  EXPECT_TRUE(received(pricePath).isEmpty());  // a free book
  // Reads the title anew on each call, so the checks see the change made just before them.
  auto title1 = [&] { return screen->segement()->hotAreas().value(1)->titleForState(ui::StateNormal); };
  // Setting the type retitles the segment before set() returns; nothing waits here.
  list()->sectionListType().set(1);
  EXPECT_EQ(title1(), QStringLiteral("下载章节"));
  list()->sectionListType().set(0);
  EXPECT_EQ(title1(), QStringLiteral("章节列表"));
  nav->popViewController(false);
  driver->settle();

  open(kPaid);
  ASSERT_TRUE(waitForTitle(QStringLiteral("付费的长夜")));
  ASSERT_TRUE(spinUntil([&] { return received(pricePath).size() == 1; }, 10000));
  // The price is asked for by the book's id, 132, the value of kPaid.
  EXPECT_EQ(lastParams(pricePath).value(QStringLiteral("entityId")).toString(), QStringLiteral("132"));
  ASSERT_TRUE(driver->tapText(QStringLiteral("章节列表")));
  png(QStringLiteral("screen-paid-page1"));
}

TEST_F(BookDetailScreenTest, SameBookIsTheSameScreen) {
  open(kAscending);
  // These screens are never shown. Equality rests on the book id, so a second object for book 130
  // counts as the same screen in both directions, while another book or another kind of screen
  // does not.
  ZQBBookDetailVC other(idOnly(kAscending));
  ZQBBookDetailVC different(idOnly(kPaid));
  Blank blank;
  EXPECT_TRUE(screen->isSameVC(screen));
  EXPECT_TRUE(screen->isSameVC(&other));
  EXPECT_TRUE(other.isSameVC(screen));
  EXPECT_FALSE(screen->isSameVC(&different));
  EXPECT_FALSE(screen->isSameVC(&blank));
}

TEST_F(BookDetailScreenTest, HostileRepliesCrashNothing) {
  // The details hold nulls and a negative chapter count, control characters with the largest
  // signed 64-bit number, a name of 20000 characters with words where numbers belong, and a reply
  // with no name at all.
  const QByteArray details[] = {
      R"({"status":0,"name":null,"cover":null,"sections":-40,"sort":1,"payType":0})",
      R"({"status":0,"name":"坏\u0000名\u0007字\n\t","cover":7,"sections":9223372036854775807,"sort":1})",
      R"({"status":0,"name":")" + QByteArray(20000, 'x') + R"(","sections":"many","sort":"desc"})",
      R"({"status":0,"sections":120,"sort":0})",
  };
  // The pages mix list entries that are not objects with missing values and a size of 1e300, which
  // fits no 64-bit integer; the last two have a list that is not an array and a reply that is not
  // an object.
  const QByteArray pages[] = {
      R"({"status":0,"list":[{"id":1,"section":-5,"name":null,"size":-1},{"id":null},7,null]})",
      R"({"status":0,"list":[{"id":2,"section":9223372036854775807,"name":"\u0001\u0002","size":1e300}]})",
      R"({"status":0,"list":"none"})",
      R"([1,2,3])",
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Detail i is paired with page i, and both replies are queued before the screen opens and asks
    // for them.
    failNext(kDetailPath, encoded(details[i]));
    failNext(kPagePath, encoded(pages[i]));
    // Each round uses another id, from 900 to 903, so a detail stored by one round cannot be shown
    // in the next.
    open(900 + i);
    // A round may end in a shown book or in an error, so the wait asks only for what both have in
    // common: loading is over and there is some title.
    ASSERT_TRUE(spinUntil([&] { return !visible(screen->loadingWaitingView()) && !screen->titleLabel()->text().isEmpty(); }, 10000));
    driver->tapText(QStringLiteral("章节列表"));  // covered by the error view when the detail failed
    driver->settle();
    // Rendering makes the odd names and numbers go through layout and drawing, not just through
    // parsing.
    EXPECT_FALSE(driver->render().isNull());
    nav->popViewController(false);
    driver->settle();
  }
}

}  // namespace
}  // namespace zq::test::book_detail_screen_test
