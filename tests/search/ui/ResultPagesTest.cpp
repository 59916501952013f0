// The result pages against the local service: paging to an empty page, failures of the
// first and of later pages, late replies dropped, the all-results sections with their
// counts and bottom rows, the container's switching, and the instant rows.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "SearchUiSupport.h"
#include "models/ZQAnnouncer.h"
#include "models/ZQBookDetail.h"
#include "models/ZQListenCollection.h"
#include "models/ZQProgramme.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQAppDelegate.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "models/ZQUser.h"
#include "platform/foundation/Application.h"
#include "reader/book/ui/ZQRBookDetailVC.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "search/ZQSearchHistoryManager.h"
#include "search/ui/ZQAllSearchResultVC.h"
#include "search/ui/ZQBookSearchResultVC.h"
#include "search/ui/ZQReadBookSearchResultVC.h"
#include "search/ui/ZQAnnouncerSearchResultVC.h"
#include "search/ui/ZQInstantSearchListCell.h"
#include "search/ui/ZQInstantSearchResultVC.h"
#include "search/ui/ZQListenFolderSearchResultVC.h"
#include "search/ui/ZQMainSearchResultVC.h"
#include "search/ui/ZQNewSearchViewController.h"
#include "search/ui/ZQSearchBar.h"
#include "social/ui/collections/ZQListenCollectionDetailVC.h"
#include "social/ui/personal/ZQPersonalCenterVC.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "support/TestSupport.h"
#include "widgets/ui/rows/ZQSectionBottomCell.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/segments/ZQScrollView.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

using namespace zq;
using namespace zq::test;

namespace result_pages_test {
namespace {

const QString kAnnouncers = QStringLiteral("/zzharu/search/searchAnnouncer.action");
const QString kGateway = QStringLiteral("/zzharu/gateway/batchOperation.action");

class ResultPagesTest : public SearchUiTest {
 protected:
  template <class Page>
  Page* showPage() {
    auto* page = new Page;
    nav = showPushed(page);
    return page;
  }
  static bool settledOn(ZQSearchResultBaseVC* page, unsigned state) {
    return spinUntil([&] { return page->searchState() == state; });
  }
  void TearDown() override {
    ZQUserManager::shareUserManager().forgetInMemorySession();
    if (app) Application::shared().setDelegate(nullptr);
    app.reset();
    SearchUiTest::TearDown();
  }
  // The application delegate with the reader's services and navigation stacks, as the
  // launch makes them.
  void installReaderServices() {
    app = std::make_unique<ZQAppDelegate>();
    Application::shared().setDelegate(app.get());
    app->makeReaderServices();
  }
  // Taps row `path` of `page` once its results show; answers the screen pushed on top.
  ui::ViewController* tapRow(ZQSearchResultBaseVC* page, const ui::IndexPath& path) {
    const int before = int(nav->viewControllers().size());
    ui::TableViewCell* cell = driver->cellAt(page->resultTableView(), path);
    EXPECT_TRUE(cell && driver->tap(cell)) << driver->lastFailure().toStdString();
    driver->settle();
    return int(nav->viewControllers().size()) > before ? nav->topViewController() : nullptr;
  }
  ui::NavigationController* nav = nullptr;
  std::unique_ptr<ZQAppDelegate> app;
};

TEST_F(ResultPagesTest, PagesUntilAnEmptyPageAndKeepsWhatShows) {
  auto* page = showPage<ZQAnnouncerSearchResultVC>();
  page->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
  EXPECT_FALSE(page->loadingWaitingView()->isHidden());
  ASSERT_TRUE(settledOn(page, 2));
  EXPECT_EQ(page->resultArray().size(), 3);
  ZQRefreshFooter* footer = page->footer();
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->state(), ZQRefreshFooter::State::Idle);  // 3 of 20 still asks for more

  footer->beginRefreshing();
  ASSERT_TRUE(spinUntil([&] { return page->resultArray().size() == 5; }));
  EXPECT_TRUE(hasParams(lastParams(kAnnouncers), {{"keyWord", "夜"}, {"pageNum", 2}, {"pageSize", 20}}));
  EXPECT_EQ(page->curPageNum(), 2);

  footer->beginRefreshing();
  ASSERT_TRUE(spinUntil([&] { return footer->state() == ZQRefreshFooter::State::NoMoreData; }));
  EXPECT_EQ(page->resultArray().size(), 5);
  EXPECT_EQ(page->searchState(), 2u);
  EXPECT_FALSE(page->resultTableView()->isHidden());
}

TEST_F(ResultPagesTest, FailuresOfFirstAndLaterPages) {
  auto* page = showPage<ZQAnnouncerSearchResultVC>();
  failNext(kAnnouncers, QStringLiteral("code=9"));
  page->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
  ASSERT_TRUE(settledOn(page, 4));
  EXPECT_FALSE(page->errorView()->isHidden());
  EXPECT_TRUE(page->resultTableView()->isHidden());

  // The error view's button repeats page 1 for the same keyword.
  page->errorView()->onButtonTouchUpInSideEvent();
  EXPECT_FALSE(page->loadingWaitingView()->isHidden());
  ASSERT_TRUE(settledOn(page, 2));
  EXPECT_EQ(page->resultArray().size(), 3);

  // A later page failing: the page number steps back, the records stay.
  failNext(kAnnouncers, QStringLiteral("code=9"));
  page->footer()->beginRefreshing();
  ASSERT_TRUE(settledOn(page, 4));
  EXPECT_EQ(page->curPageNum(), 1);
  EXPECT_EQ(page->resultArray().size(), 3);
  EXPECT_FALSE(page->resultTableView()->isHidden());
  EXPECT_EQ(page->footer()->state(), ZQRefreshFooter::State::Idle);
}

TEST_F(ResultPagesTest, NothingFoundShowsTheEmptyView) {
  for (const QString& word : {QStringLiteral("无此书")}) {
    auto* page = showPage<ZQAnnouncerSearchResultVC>();
    page->requestDataWithSearchKey(word, 1, 20);
    ASSERT_TRUE(settledOn(page, 3));
    EXPECT_FALSE(page->emptySearchView()->isHidden());
    EXPECT_EQ(page->footer()->state(), ZQRefreshFooter::State::NoMoreData);
  }
  // Display codes outside 0 to 3 change nothing.
  auto* page = showPage<ZQAnnouncerSearchResultVC>();
  page->showSubViewBaseOnDisplayOption(2);
  page->showSubViewBaseOnDisplayOption(7);
  EXPECT_FALSE(page->emptySearchView()->isHidden());
  EXPECT_TRUE(page->resultTableView()->isHidden());
}

TEST_F(ResultPagesTest, ALateReplyOfAnEarlierKeywordIsDropped) {
  auto* page = showPage<ZQAnnouncerSearchResultVC>();
  holdNext(kAnnouncers);
  const int before = arrived(kAnnouncers);
  page->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);  // held back
  ASSERT_TRUE(spinUntil([&] { return arrived(kAnnouncers) == before + 1; }));
  page->requestDataWithSearchKey(QStringLiteral("星海"), 1, 20);
  ASSERT_TRUE(settledOn(page, 2));
  ASSERT_EQ(page->resultArray().size(), 1);
  // Let the held-back reply come in, and wait until it has been handled (and dropped).
  release(kAnnouncers);
  ASSERT_TRUE(spinUntil([&] { return received(kAnnouncers).size() == 2; }));
  ASSERT_TRUE(spinUntilNoRequestInFlight());
  drainMainQueue();
  driver->settle();
  ASSERT_EQ(page->resultArray().size(), 1);
  EXPECT_EQ(std::dynamic_pointer_cast<ZQAnnouncer>(page->resultArray().first())->nickName, "老周");
}

TEST_F(ResultPagesTest, AllResultsShowSectionsWithTheirOwnCounts) {
  auto* page = showPage<ZQAllSearchResultVC>();
  page->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
  ASSERT_TRUE(settledOn(page, 2));
  ui::TableView* table = page->resultTableView();
  // Gateway order for a full search: books, programmes, e-books, announcers, collections.
  ASSERT_EQ(table->numberOfSections(), 5);
  const QStringList expected = {"全部42本书籍", "全部3个节目", "全部9本阅读", "全部23位主播", "全部7个听单"};
  for (int s = 0; s < 5; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(table->numberOfRowsInSection(s), 4);
    EXPECT_EQ(page->bottomRowText(s), expected[s]);
    EXPECT_EQ(table->rectForRowAtIndexPath({s, 3}).height(), 50);
  }
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 118);
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).height(), 85);
  EXPECT_EQ(page->footer()->state(), ZQRefreshFooter::State::NoMoreData);

  // 星海: one or two of a kind end in a 10-point gap.
  page->requestDataWithSearchKey(QStringLiteral("星海"), 1, 20);
  ASSERT_TRUE(spinUntil([&] { return page->keyWord() == "星海" && page->searchState() == 2; }));
  for (int s = 0; s < table->numberOfSections(); ++s) {
    const int rows = table->numberOfRowsInSection(s);
    EXPECT_EQ(table->rectForRowAtIndexPath({s, rows - 1}).height(), 10);
    EXPECT_TRUE(page->bottomRowText(s).isEmpty());
  }

  page->requestDataWithSearchKey(QStringLiteral("无此书"), 1, 20);
  ASSERT_TRUE(settledOn(page, 3));
  EXPECT_FALSE(page->emptySearchView()->isHidden());
}

TEST_F(ResultPagesTest, TheContainerFetchesOnlyPagesThatNeedIt) {
  auto* screen = new ZQNewSearchViewController;
  nav = showPushed(screen);
  ZQMainSearchResultVC* results = screen->mainSearchResultVC();
  results->refreshSearchResultWithKeyWord(QStringLiteral("夜"), true);
  ASSERT_TRUE(settledOn(results->pageAt(0), 2));

  // A bottom row of the all-results page switches to that kind's page and searches it.
  auto* all = qobject_cast<ZQAllSearchResultVC*>(results->pageAt(0));
  ui::TableViewCell* more = driver->cellAt(all->resultTableView(), {3, 3});
  ASSERT_TRUE(qobject_cast<ZQSectionBottomCell*>(more));
  all->didSelectRowAtIndexPath(all->resultTableView(), {3, 3});
  EXPECT_EQ(results->selectedIndex(), 4);
  EXPECT_EQ(results->searchResultSegment()->selectedIndex(), 4);
  EXPECT_EQ(results->searchResultContainerView()->contentOffset().x(), 4 * results->view()->frame().width());
  ASSERT_TRUE(settledOn(results->pageAt(4), 2));

  // Back to a page that shows results: nothing is asked again; the same title: nothing.
  const auto sent = received(kGateway).size();
  results->searchResultSegment()->setSelectedIndex(0);
  results->searchResultSegment()->setSelectedIndex(0);
  drainMainQueue();
  EXPECT_EQ(received(kGateway).size(), sent);

  // A failed page is fetched again when shown; one that found nothing is not.
  failNext(QStringLiteral("/zzharu/search/searchAlbum.action"), QStringLiteral("code=9"));
  results->searchResultSegment()->setSelectedIndex(2);
  ASSERT_TRUE(settledOn(results->pageAt(2), 4));
  results->searchResultSegment()->setSelectedIndex(0);
  results->searchResultSegment()->setSelectedIndex(2);
  ASSERT_TRUE(settledOn(results->pageAt(2), 2));

  // A swipe ending on page 3 selects "阅读" and fetches e-books.
  results->searchResultContainerView()->setContentOffset(QPointF(3 * results->view()->frame().width(), 0));
  results->scrollViewDidEndDecelerating(results->searchResultContainerView());
  EXPECT_EQ(results->selectedIndex(), 3);
  ASSERT_TRUE(settledOn(results->pageAt(3), 2));

  // A new search with reset goes back to "全部"; pages start over for the new keyword.
  results->refreshSearchResultWithKeyWord(QStringLiteral("星海"), true);
  EXPECT_EQ(results->selectedIndex(), 0);
  EXPECT_EQ(results->searchResultContainerView()->contentOffset(), QPointF(0, 0));
  EXPECT_EQ(results->pageAt(3)->searchState(), 0u);

  // A taller frame: every page and table take the new height minus the title bar.
  results->setSelfFrame(QRectF(0, 64, 375, 700));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(results->pageAt(i)->view()->frame().height(), 660);
    EXPECT_EQ(results->pageAt(i)->resultTableView()->frame().height(), 660);
  }
  EXPECT_EQ(results->searchResultSegment()->frame().height(), 40);
}

TEST_F(ResultPagesTest, EachKindsTapOpensItsScreen) {
  installReaderServices();
  auto me = std::make_shared<ZQUser>();
  me->userId = 2001;
  me->token = kSearchToken;
  ZQUserManager::shareUserManager().setActiveUser(me);

  // Books: the detail of the tapped book; the row does not stay selected.
  auto* books = showPage<ZQBookSearchResultVC>();
  books->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
  ASSERT_TRUE(settledOn(books, 2));
  auto* bookDetail = qobject_cast<ZQBBookDetailVC*>(tapRow(books, {0, 1}));
  ASSERT_TRUE(bookDetail);
  ASSERT_TRUE(bookDetail->bookDetail());
  EXPECT_EQ(bookDetail->bookDetail()->bId, 111);
  EXPECT_FALSE(books->resultTableView()->indexPathForSelectedRow().isValid());

  // Collections: the signed-in user's own (author 2001) opens as type 0, another's as 1.
  struct CollectionCase {
    int row;
    qint64 folderId, detailType;
  };
  for (const CollectionCase& c : {CollectionCase{0, 610, 0}, CollectionCase{1, 611, 1}}) {
    SCOPED_TRACE(c.row);
    auto* folders = showPage<ZQListenFolderSearchResultVC>();
    folders->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
    ASSERT_TRUE(settledOn(folders, 2));
    auto* collection = qobject_cast<ZQListenCollectionDetailVC*>(tapRow(folders, {0, c.row}));
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->listenCollection()->folderId, c.folderId);
    EXPECT_EQ(collection->detailViewType(), c.detailType);
  }

  // E-books: through the reader services, on the page's own navigation controller, which
  // the reader's stacks now hold on top; the row stays selected and nothing is stored.
  ZQSearchHistoryManager::removeAllSearchHistory();
  auto* readBooks = showPage<ZQReadBookSearchResultVC>();
  readBooks->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
  ASSERT_TRUE(settledOn(readBooks, 2));
  auto* reader = qobject_cast<ZQRBookDetailVC*>(tapRow(readBooks, {0, 1}));
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->model()->params().value("dataId"), QVariant(qint64(511)));
  EXPECT_EQ(reader->model()->services(), static_cast<ZQRViewModelServiceProtocol*>(app->services()));
  EXPECT_EQ(app->navigationStacks()->topNavigationController(), nav);
  EXPECT_EQ(readBooks->resultTableView()->indexPathForSelectedRow(), ui::IndexPath(0, 1));
  EXPECT_TRUE(ZQSearchHistoryManager::historyList().value_or(QStringList()).isEmpty());
  // The test's reader services serve no detail: the screen shows its failure, whose view
  // covers the header and its cover.
  EXPECT_FALSE(savePicture(*driver, QStringLiteral("/search"), QStringLiteral("ebook-tap-reader-detail"), {}).isEmpty());

  // The all-results page's e-book rows go the same way.
  auto* all = showPage<ZQAllSearchResultVC>();
  all->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
  ASSERT_TRUE(settledOn(all, 2));
  reader = qobject_cast<ZQRBookDetailVC*>(tapRow(all, {2, 0}));
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->model()->params().value("dataId"), QVariant(qint64(510)));
}

TEST_F(ResultPagesTest, AnEBookTapWithoutReaderServicesOpensNothing) {
  // No application delegate: nothing to push through, nothing pushed, nothing crashes.
  auto* readBooks = showPage<ZQReadBookSearchResultVC>();
  readBooks->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
  ASSERT_TRUE(settledOn(readBooks, 2));
  EXPECT_EQ(tapRow(readBooks, {0, 0}), nullptr);
}

TEST_F(ResultPagesTest, HostileRepliesAndKeywordsShowWhatCanBeShown) {
  // A 1,000-character keyword is sent whole and its results show.
  const QString longWord = QStringLiteral("夜&=%#") + QString(995, QLatin1Char('a'));
  auto* books = showPage<ZQBookSearchResultVC>();
  books->requestDataWithSearchKey(longWord, 1, 20);
  ASSERT_TRUE(settledOn(books, 2));
  EXPECT_EQ(lastParams(QStringLiteral("/zzharu/bookclient/BookSearch.action")).value("keyWord").toString(), longWord);

  // In a combined reply, a line whose "result" is not JSON text is left out; the other
  // kinds still show, each with its own count.
  answerNext(QStringLiteral("/zzharu/search/searchAlbum.action"), QStringLiteral("{not json"));
  auto* all = showPage<ZQAllSearchResultVC>();
  all->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
  ASSERT_TRUE(settledOn(all, 2));
  ASSERT_EQ(all->resultTableView()->numberOfSections(), 4);
  const QStringList expected = {"全部42本书籍", "全部9本阅读", "全部23位主播", "全部7个听单"};
  for (int s = 0; s < 4; ++s) EXPECT_EQ(all->bottomRowText(s), expected[s]) << s;
}

TEST_F(ResultPagesTest, InstantRowsPickOutTheTypedWords) {
  auto* screen = new ZQNewSearchViewController;
  nav = showPushed(screen);
  ZQInstantSearchResultVC* instant = screen->instantResultVC();
  screen->searchBar()->setText(QStringLiteral("夜"));
  instant->view()->setHidden(false);
  instant->requestDataWithSearchKey(QStringLiteral("夜"), 1, 20);
  ASSERT_TRUE(settledOn(instant, 2));
  driver->settle();
  ui::TableView* table = instant->resultTableView();
  // Instant order: announcers (2 at most), books, programmes, e-books; "more" at the end.
  ASSERT_EQ(table->numberOfSections(), 4);
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  EXPECT_EQ(table->numberOfRowsInSection(3), 4);
  EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 62);
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}).height(), 45);
  EXPECT_EQ(table->rectForRowAtIndexPath({3, 3}).height(), 60);

  auto* book = qobject_cast<ZQInstantSearchListCell*>(driver->cellAt(table, {1, 1}));
  ASSERT_TRUE(book);
  EXPECT_EQ(book->typeLabel()->text(), "书籍");
  EXPECT_EQ(book->titleLabel()->text(), "长夜");
  EXPECT_FALSE(book->fullLongSeparateLine());
  auto* lastRecord = qobject_cast<ZQInstantSearchListCell*>(driver->cellAt(table, {3, 2}));
  ASSERT_TRUE(lastRecord);
  EXPECT_TRUE(lastRecord->fullLongSeparateLine());
  auto* more = qobject_cast<ZQSectionBottomCell*>(driver->cellAt(table, {3, 3}));
  ASSERT_TRUE(more);
  EXPECT_EQ(more->titleLabel()->text(), "查看更多搜索结果");

  // Picking a programme stores its name and opens it.
  instant->didSelectRowAtIndexPath(table, {2, 1});
  driver->settle();
  EXPECT_EQ(ZQSearchHistoryManager::historyList(), QStringList({"深夜电台"}));
  EXPECT_TRUE(qobject_cast<ZQLProgrammeDetailVC*>(nav->viewControllers().last()));
}

TEST(InstantRow, HighlightsTheFirstExactOccurrence) {
  struct Case {
    QString name, typed;
    int start, length;  // of the orange run; -1 for none
  };
  const QList<Case> cases = {
      {"夜航船", "夜", 0, 1},  {"Night", "night", -1, 0}, {"夜夜", "夜", 0, 1},
      {"长夜漫漫", "夜漫", 1, 2}, {"", "夜", -1, 0},       {"夜", "", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString(c.name + "/" + c.typed).toStdString());
    ZQInstantSearchListCell cell(ui::TableViewCell::Style::Default, QStringLiteral("instantSearchListCell"));
    auto book = std::make_shared<ZQBookDetail>();
    book->name = c.name;
    cell.setKeyWords(c.typed);
    cell.setDataSource(book);
    EXPECT_EQ(cell.typeLabel()->text(), "书籍");
    EXPECT_EQ(cell.titleLabel()->text(), c.name);
    const ui::AttributedString text = cell.titleLabel()->attributedText();
    int start = -1, length = 0;
    for (int i = 0; i < text.length(); ++i) {
      if (text.attributesAt(i).color == QColor(243, 156, 17)) {
        if (start < 0) start = i;
        ++length;
      }
    }
    EXPECT_EQ(start, c.start);
    if (c.start >= 0) {
      EXPECT_EQ(length, c.length);
    }
  }
  // A record of another kind leaves both labels empty.
  ZQInstantSearchListCell cell(ui::TableViewCell::Style::Default, QString());
  cell.setDataSource(std::make_shared<ZQAnnouncer>());
  EXPECT_TRUE(cell.typeLabel()->text().isEmpty());
  EXPECT_TRUE(cell.titleLabel()->text().isEmpty());
}

}  // namespace

}  // namespace result_pages_test
