// The reader's book search against the local service, through the test driver: the list,
// loading, empty and error states, paging, the same text again, a failed page asked
// again, the retry, a failing status told apart from an empty result, a search that
// replaces one in flight, opening a found book, and keywords that reach the service as
// typed.
#include <QJsonArray>

#include "ApiTestSupport.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/framework/ui/navigation/ZQRViewModelServicesImpl.h"
#include "reader/store/ZQRReaderSearchApi.h"
#include "reader/store/ui/ZQRCategoryArt.h"
#include "reader/store/ui/ZQRSearchViewController.h"
#include "reader/store/ui/ZQRSearchViewModel.h"
#include "reader/store/ui/ZQRWithCoverBookCell.h"
#include "reader/book/ui/ZQRBookDetailVC.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "support/ArtTestSupport.h"
#include "support/PicturesArrived.h"
#include "support/ReaderWindowSupport.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::reader_search {
namespace {

const QString kSearchPath = QStringLiteral("/zzharu/search/readBook.action");

class ReaderSearch : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    rw.open();
  }
  void TearDown() override {
    rw.close();
    EXPECT_TRUE(spinUntilQuiet());
    drainMainQueue();
    Device::setProfile(DeviceProfile::phone375x667());
    ActionTest::TearDown();
  }

  ZQRSearchViewController* open() {
    vm = ZQRViewModel::create<ZQRSearchViewModel>(rw.services.get());
    rw.services->pushViewModel(vm, false);
    rw.driver->settle();
    screen = qobject_cast<ZQRSearchViewController*>(rw.nav->topViewController());
    EXPECT_TRUE(screen);
    return screen;
  }
  // Types nothing: sets the field's text and presses the search key, as the keyboard does.
  void searchFor(const QString& text) {
    screen->searchBar()->setText(text);
    screen->searchBarSearchButtonClicked(screen->searchBar());
  }
  void settle() {
    EXPECT_TRUE(rw.driver->runUntil([&] {
      rw.driver->settle();
      return !vm->searchCommand()->isExecuting();
    }));
    rw.driver->settle();
  }
  // Which of the list (with rows) and the three status views shows.
  QString state() const {
    QStringList on;
    if (!screen->searchResultTable()->isHidden() && vm->rowCount() > 0) on << QStringLiteral("list");
    if (!screen->loadingWaitingView()->isHidden()) on << QStringLiteral("loading");
    if (!screen->emptySearchView()->isHidden()) on << QStringLiteral("empty");
    if (!screen->errorView()->isHidden()) on << QStringLiteral("error");
    return on.join(QLatin1Char('+'));
  }
  QList<qint64> lastFlags() const {
    QList<qint64> out;
    if (!vm->searchItemVMs()) return out;
    for (qsizetype i = 0; i < vm->searchItemVMs()->size(); ++i)
      if (vm->searchItemVMs()->at(i)->isLastOne()) out << i;
    return out;
  }
  bool tipShows(const QString& text) const {
    ui::View* view = rw.driver->findByText(text);
    return view && rw.driver->isVisibleOnScreen(view);
  }
  void save(const QString& name) {
    rw.driver->settle();
    EXPECT_FALSE(rw.driver->savePng(outputDir() + "/reader-search", name).isEmpty()) << name.toStdString();
  }

  ReaderWindow rw;
  std::shared_ptr<ZQRSearchViewModel> vm;
  ZQRSearchViewController* screen = nullptr;
};

TEST_F(ReaderSearch, OpensWithoutARequestAndPagesTwentyThenNineteen) {
  ASSERT_TRUE(open());
  const int before = arrived(kSearchPath);
  rw.driver->settle();
  EXPECT_EQ(arrived(kSearchPath), before);
  EXPECT_EQ(state(), "");
  EXPECT_FALSE(screen->searchResultTable()->isHidden());
  EXPECT_FALSE(vm->searchItemVMs().has_value());
  EXPECT_EQ(screen->footer()->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_TRUE(screen->footer()->isHidden()) << "no \"没有更多了\" before any search";
  save("search-375-idle");

  // The state while the first page is on its way: the list gives way to the loading view.
  QStringList seen;
  vm->searchCommand()->executing().observe(screen, [&](const bool& on, const bool&) {
    if (on) seen << state();
  }, int(ObserveOption::EveryAssignment));
  holdNext(kSearchPath);  // held until it has been pictured
  searchFor(QStringLiteral("书海"));
  EXPECT_EQ(state(), "loading");
  save("search-375-loading");
  release(kSearchPath);
  settle();
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_EQ(seen.first(), "loading");
  EXPECT_TRUE(hasParams(lastParams(kSearchPath), {{"keyWord", "书海"}, {"p", 1}, {"s", 20}}));
  EXPECT_EQ(vm->rowCount(), 20);
  EXPECT_EQ(vm->latestPage(), 2);
  EXPECT_FALSE(vm->isLoadAll().get());
  EXPECT_EQ(state(), "list");
  EXPECT_EQ(lastFlags(), QList<qint64>{19});
  EXPECT_EQ(screen->footer()->state(), ZQRefreshFooter::State::Idle);
  auto* first = qobject_cast<ZQRWithCoverBookCell*>(rw.driver->cellAt(screen->searchResultTable(), ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title()->text(), "书海拾贝·卷1");
  EXPECT_TRUE(picturesArrived(*rw.driver));  // the rows' covers
  save("search-375-rows");

  // The end of the list loads page 2 of the same keyword: no keyword goes as input.
  screen->footer()->beginRefreshing();
  settle();
  EXPECT_TRUE(rw.driver->runUntil([&] { rw.driver->settle(); return vm->rowCount() == 39; }));
  EXPECT_TRUE(hasParams(lastParams(kSearchPath), {{"keyWord", "书海"}, {"p", 2}}));
  EXPECT_TRUE(vm->isLoadAll().get());
  EXPECT_EQ(vm->latestPage(), 3);
  EXPECT_EQ(lastFlags(), QList<qint64>{38});
  EXPECT_EQ(screen->footer()->state(), ZQRefreshFooter::State::NoMoreData);

  // The same text again clears the rows and starts from page 1.
  searchFor(QStringLiteral("书海"));
  EXPECT_FALSE(vm->searchItemVMs().has_value());
  settle();
  EXPECT_TRUE(hasParams(lastParams(kSearchPath), {{"p", 1}}));
  EXPECT_EQ(vm->rowCount(), 20);
  EXPECT_EQ(arrived(kSearchPath), before + 3);
}

TEST_F(ReaderSearch, EmptyResultAndFailingStatusesAreToldApart) {
  ASSERT_TRUE(open());
  struct Case {
    const char* keyword;
    const char* state;
    const char* tip;  // null: none
  };
  const Case cases[] = {
      {"无此书", "empty", nullptr},
      {"维护", "error", "搜索服务维护中"},       // a non-zero status with its message
      {"无话", "error", "搜索异常，请稍后重试"},  // a non-zero status without one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    searchFor(QString::fromUtf8(c.keyword));
    settle();
    EXPECT_EQ(state(), QString::fromLatin1(c.state));
    EXPECT_FALSE(vm->searchItemVMs().has_value());
    // An empty page is a success and moves the page on; a failure keeps it.
    EXPECT_EQ(vm->latestPage(), c.tip ? 1 : 2);
    if (c.tip) {
      EXPECT_TRUE(tipShows(QString::fromUtf8(c.tip)));
    }
    EXPECT_EQ(screen->emptySearchView()->reloadButton()->isHidden(), true);
    if (QString::fromLatin1(c.state) == "error") {
      EXPECT_FALSE(screen->errorView()->reloadButton()->isHidden());
      save(QStringLiteral("search-375-error-%1").arg(QString::fromUtf8(c.keyword)));
    } else {
      save("search-375-empty");
    }
    rw.driver->advance(5000);
  }
  const auto result = vm->searchCommand()->result().get();
  ASSERT_TRUE(result && result->error.error());
  EXPECT_EQ(result->error.error()->code, 5);
}

TEST_F(ReaderSearch, RetryStartsAgainAndAFailedFurtherPageIsAskedAgain) {
  ASSERT_TRUE(open());
  // A failed first page: the error view's retry asks page 1 of the field's text.
  failNext(kSearchPath, QStringLiteral("code=5"));
  searchFor(QStringLiteral("书海"));
  settle();
  EXPECT_EQ(state(), "error");
  rw.driver->advance(5000);
  const int beforeRetry = arrived(kSearchPath);
  ASSERT_TRUE(rw.driver->tap(screen->errorView()->reloadButton())) << rw.driver->lastFailure().toStdString();
  settle();
  EXPECT_EQ(arrived(kSearchPath), beforeRetry + 1);
  EXPECT_EQ(state(), "list");
  EXPECT_EQ(vm->rowCount(), 20);
  EXPECT_TRUE(hasParams(lastParams(kSearchPath), {{"p", 1}}));

  // A failed page 2 keeps the rows and the page; the footer is free to ask it again.
  failNext(kSearchPath, QStringLiteral("code=5"));
  screen->footer()->beginRefreshing();
  settle();
  EXPECT_TRUE(rw.driver->runUntil([&] { rw.driver->settle(); return !screen->footer()->isRefreshing(); }));
  EXPECT_EQ(vm->rowCount(), 20);
  EXPECT_EQ(vm->latestPage(), 2);
  EXPECT_EQ(state(), "list");
  rw.driver->advance(5000);
  screen->footer()->beginRefreshing();
  settle();
  EXPECT_TRUE(rw.driver->runUntil([&] { rw.driver->settle(); return vm->rowCount() == 39; }));
  EXPECT_TRUE(hasParams(lastParams(kSearchPath), {{"p", 2}}));

  // A failure without network gives the no-network tip instead of the error's text.
  rw.driver->advance(5000);
  failNext(kSearchPath, QStringLiteral("code=5"));
  network->setStatus(NetworkInfo::NotReachable);
  searchFor(QStringLiteral("书海"));
  settle();
  EXPECT_EQ(state(), "error");
  EXPECT_TRUE(tipShows(QStringLiteral("无可用网络，请检查您的网络!")));
  network->setStatus(NetworkInfo::ReachableViaWiFi);
}

TEST_F(ReaderSearch, ANewKeywordReplacesTheSearchInFlight) {
  ASSERT_TRUE(open());
  searchFor(QStringLiteral("无此书"));
  searchFor(QStringLiteral("书海"));
  // A next page asked while the search runs is dropped.
  vm->searchCommand()->execute();
  settle();
  ASSERT_TRUE(spinUntilQuiet());
  rw.driver->settle();
  EXPECT_EQ(vm->rowCount(), 20);
  EXPECT_EQ(vm->keyWords(), "书海");
  EXPECT_EQ(state(), "list");
  EXPECT_EQ(vm->latestPage(), 2);
}

TEST_F(ReaderSearch, ATapOpensTheBookAndCancelLeaves) {
  ASSERT_TRUE(open());
  searchFor(QStringLiteral("书海"));
  settle();
  ui::TableViewCell* cell = rw.driver->cellAt(screen->searchResultTable(), ui::IndexPath(0, 2));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(rw.driver->tap(cell)) << rw.driver->lastFailure().toStdString();
  rw.driver->settle();
  auto* detail = dynamic_cast<ZQRViewController*>(rw.nav->topViewController());
  ASSERT_TRUE(detail && detail->viewModel());
  EXPECT_EQ(detail->viewModel()->className(), "ZQRBookDetailVM");
  EXPECT_EQ(detail->viewModel()->params().value(kZQRDataIdKey).toLongLong(), 522);
  rw.services->popViewModelAnimated(false);
  rw.driver->settle();
  ASSERT_EQ(rw.nav->topViewController(), screen);
  ASSERT_TRUE(rw.driver->tap(screen->cancelButton())) << rw.driver->lastFailure().toStdString();
  EXPECT_TRUE(rw.driver->runUntil([&] { rw.driver->settle(); return rw.nav->topViewController() == rw.root; }));
}

TEST_F(ReaderSearch, KeywordsReachTheServiceAsTyped) {
  ASSERT_TRUE(open());
  const QString keywords[] = {
      QStringLiteral("\"引号\" 'single'"), QStringLiteral("a&b=c"), QStringLiteral("100%"),
      QStringLiteral("一行\n两行"),         QString(1000, QLatin1Char('k')) + QStringLiteral("书"), QStringLiteral("   "),
  };
  int sent = arrived(kSearchPath);
  for (const QString& keyword : keywords) {
    SCOPED_TRACE(keyword.left(20).toStdString());
    searchFor(keyword);
    settle();
    ++sent;
    ASSERT_EQ(arrived(kSearchPath), sent);
    EXPECT_EQ(lastParams(kSearchPath).value("keyWord").toString(), keyword);
  }
}

TEST_F(ReaderSearch, HostileListEntriesAreSkippedOrKeptAsFarAsTheyRead) {
  ASSERT_TRUE(open());
  searchFor(QStringLiteral("乱码"));
  settle();
  EXPECT_EQ(state(), "list");
  ASSERT_EQ(vm->rowCount(), 2);
  EXPECT_EQ(vm->searchItemVMs()->at(1)->searchBook->name, "乱码里的书");
  EXPECT_EQ(vm->searchItemVMs()->at(1)->searchBook->bookId, 560);
  EXPECT_TRUE(vm->isLoadAll().get());
}

TEST_F(ReaderSearch, NarrowScreenAndArt) {
  Device::setProfile(DeviceProfile::phone320x568());
  rw.window->setFrame(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  ASSERT_TRUE(open());
  searchFor(QStringLiteral("书海"));
  settle();
  EXPECT_DOUBLE_EQ(screen->searchBar()->frame().width(), 320 - 45);
  EXPECT_DOUBLE_EQ(screen->searchResultTable()->frame().top(), 64);
  EXPECT_TRUE(picturesArrived(*rw.driver));  // the rows' covers
  save("search-320-rows");
  registerReaderCategoryArt();
  expectArtTableDrawn(QStringLiteral("readercats"));
}

}  // namespace
}  // namespace zq::test::reader_search
