// The store's author column against the local service: the tree of author categories
// (cached for a day, asked again when stale, kept on a failure), one page per category
// with its first page cached and further pages from the last author's place, the empty,
// error and tip states, loads dropped while one runs, and a tap that opens the author's
// books.
#include <QJsonDocument>

#include "StoreListTestSupport.h"
#include "account/ZQUserManager.h"
#include "app/ui/ZQAppDelegate.h"
#include "data/ZQSimpleDBCache.h"
#include "models/ZQCategory.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Device.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Label.h"
#include "reader/book/ui/ZQRAuthorBooksVC.h"
#include "reader/book/ui/ZQRAuthorBooksVM.h"
#include "reader/book/ui/ZQRAuthorCell.h"
#include "reader/framework/ui/navigation/ZQRBookStoreNavigationControllerStacks.h"
#include "reader/store/ui/ZQRHomeAuthorChildVC.h"
#include "reader/store/ui/ZQRHomeAuthorTopVC.h"
#include "reader/store/ui/ZQRHomeAuthorVM.h"
#include "reader/store/ui/ZQSubAuthorChildVM.h"
#include "screen/ui/ZQSegmentBar.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq::test::author_column {
namespace {

const QString kTreePath = QStringLiteral("/zzharu/bookclient/getCategory.action");
const QString kAuthorPath = QStringLiteral("/zzharu/read/authorList.action");
const QStringList kPageNames{"悬疑推理", "都市生活", "历史随笔"};

struct Calls {
  int successes = 0;
  int failures = 0;
  QString lastError;
};

class AuthorColumn : public StoreListTest {
 protected:
  void SetUp() override {
    StoreListTest::SetUp();
    // The authors of the column's categories are kept under this session.
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-authors"));
  }
  void TearDown() override {
    if (app) Application::shared().setDelegate(nullptr);
    StoreListTest::TearDown();
    app.reset();
  }
  static QStringList pageNames(const ZQRHomeAuthorVM& vm) {
    QStringList names;
    for (auto* page : vm.viewModels()) names << page->segmentName();
    return names;
  }
  static ZQSubAuthorChildVM* pageOf(const ZQRHomeAuthorVM& vm, int index) {
    return qobject_cast<ZQSubAuthorChildVM*>(vm.viewModels().value(index));
  }
  // Pushes the column on the window's navigation controller, as its openers do, and waits
  // until the tree and the first page have come.
  ZQRHomeAuthorTopVC* openColumn() {
    auto* column = new ZQRHomeAuthorTopVC(new ZQRHomeAuthorVM(std::make_shared<ZQBaseCategory>()));
    nav->pushViewController(column, false);
    driver->settle();
    // The first page's own load has ended (its authors shown), so a rule a test sets next
    // meets the request of the page it means.
    EXPECT_TRUE(driver->runUntil([&] {
      ZQSubAuthorChildVM* first = pageOf(*authorVM(column), 0);
      return !authorVM(column)->viewModels().isEmpty() && first && !first->authorList().isEmpty() &&
             !first->isDoingRequest();
    }));
    driver->settle();
    return column;
  }
  static ZQRHomeAuthorVM* authorVM(ZQRHomeAuthorTopVC* column) {
    return qobject_cast<ZQRHomeAuthorVM*>(column->viewModel());
  }
  // The page screen now bound to `page`.
  static ZQRHomeAuthorChildVC* screenOf(ZQRHomeAuthorTopVC* column, ZQSubAuthorChildVM* page) {
    for (ui::ViewController* child : column->childViewControllers())
      if (auto* screen = qobject_cast<ZQRHomeAuthorChildVC*>(child))
        if (screen->viewModel() == page) return screen;
    return nullptr;
  }
  QStringList names(ZQRHomeAuthorChildVC* screen) {
    QStringList shown;
    const int rows = screen->tableView()->numberOfRowsInSection(0);
    for (int i = 0; i < rows; ++i) {
      auto* cell = qobject_cast<ZQRAuthorCell*>(driver->cellAt(screen->tableView(), ui::IndexPath(0, i)));
      shown << (cell ? cell->title()->text() : QStringLiteral("?"));
    }
    return shown;
  }
  // Loads the page as its screen would, counting the callbacks.
  static void load(ZQSubAuthorChildVM& page, const std::shared_ptr<Calls>& calls, bool ignoreCache) {
    page.loadDataWithSuccessBlock([calls](const QVariant&) { ++calls->successes; },
                                  [calls](const ZQErrorPtr& error) {
                                    ++calls->failures;
                                    calls->lastError = error ? error->errorMessage() : QString();
                                  },
                                  ignoreCache);
  }
  bool visible(const QString& text) {
    ui::View* view = driver->findByText(text);
    return view && driver->isVisibleOnScreen(view);
  }
  QString save(const QString& name, const QStringList& placeholders = kCoverPlaceholders) {
    return savePicture(*driver, "/reader-authors", name, placeholders);
  }
  static std::shared_ptr<ZQBaseCategory> authorCategory(const QString& url, const QString& name) {
    auto category = std::make_shared<ZQBaseCategory>();
    category->url = url;
    category->cName = name;
    return category;
  }

  std::unique_ptr<ZQAppDelegate> app;
};

TEST_F(AuthorColumn, OnePagePerChildOfTheFirstCategoryUnderItsOwnKeys) {
  ZQRHomeAuthorTopVC* column = openColumn();
  ZQRHomeAuthorVM* vm = authorVM(column);
  ASSERT_TRUE(vm);
  EXPECT_EQ(arrived(kTreePath), 1);
  EXPECT_TRUE(hasParams(lastParams(kTreePath), {{"pt", 36}, {"open", 2}}));
  // The second category of the tree gives no page.
  EXPECT_EQ(pageNames(*vm), kPageNames);
  EXPECT_TRUE(vm->forceShowSegment());
  EXPECT_EQ(vm->cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("ZQRHomeAuthorVM")));
  EXPECT_EQ(vm->reuseIdForIndex(2), QStringLiteral("homeAuthorChildVCReuseId"));
  EXPECT_TRUE(column->hasSegmentBar());
  EXPECT_TRUE(visible(QStringLiteral("作者专栏")));

  ZQSubAuthorChildVM* first = pageOf(*vm, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->cacheKey(), QStringLiteral("ZQSubAuthorChildVM_id3601"));
  EXPECT_TRUE(hasParams(lastParams(kAuthorPath), {{"id", 3601}, {"pageSize", 0}, {"referId", 0}}));
  ZQRHomeAuthorChildVC* screen = screenOf(column, first);
  ASSERT_TRUE(screen);
  EXPECT_EQ(names(screen), QStringList({"林默", "沈砚", "顾长风"}));
  EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(screen->tableView(), {0, 0}), 85);
  // Only the last row's line runs the whole width.
  QList<bool> whole;
  for (int i = 0; i < 3; ++i)
    whole << qobject_cast<ZQRAuthorCell*>(driver->cellAt(screen->tableView(), {0, i}))->showWholeBottomLine();
  EXPECT_EQ(whole, (QList<bool>{false, false, true}));
  EXPECT_TRUE(first->getObjectFromCacheWithKey(QStringLiteral("ZQSubAuthorChildVM_id3601")).has_value());
  save(QStringLiteral("column-375"));

  // A second opening within the day asks nothing: tree and first page from the cache.
  closeTop();
  driver->advance(86400 * 1000LL);
  ZQRHomeAuthorTopVC* again = openColumn();
  EXPECT_EQ(arrived(kTreePath), 1);
  EXPECT_EQ(arrived(kAuthorPath), 1);
  EXPECT_EQ(names(screenOf(again, pageOf(*authorVM(again), 0))).size(), 3);
}

TEST_F(AuthorColumn, TheTreeFromAFreshStaleOrMissingCacheAndAfterAFailure) {
  struct Case {
    const char* name;
    qint64 cachedAgoSeconds;  // < 0: nothing cached
    bool fail;
    int requests;
    bool succeeds;
    int pages;
  };
  const Case cases[] = {
      {"missing", -1, false, 1, true, 3},   {"missing, failing", -1, true, 1, false, 0},
      {"fresh", 86400, false, 0, true, 3},  {"stale", 86401, false, 1, true, 3},
      {"stale, failing", 86401, true, 1, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    if (c.cachedAgoSeconds >= 0) {
      ZQRHomeAuthorVM filler(std::make_shared<ZQBaseCategory>());
      filler.requestDataWithSuccessBlock({}, {});
      ASSERT_TRUE(driver->runUntil([&] { return filler.viewModels().size() == 3; }));
      driver->advance(c.cachedAgoSeconds * 1000);
    }
    if (c.fail) failNext(kTreePath, QStringLiteral("code=7"));
    const int before = arrived(kTreePath);
    ZQRHomeAuthorVM vm(std::make_shared<ZQBaseCategory>());
    auto calls = std::make_shared<Calls>();
    vm.loadDataWithSuccessBlock([calls](const QVariant&) { ++calls->successes; },
                                [calls](const ZQErrorPtr&) { ++calls->failures; });
    // A stale cache gives its pages at once; the container hears only when the reply came.
    if (c.cachedAgoSeconds > 86400) {
      EXPECT_EQ(vm.viewModels().size(), 3);
      EXPECT_EQ(calls->successes, 0);
    }
    ASSERT_TRUE(driver->runUntil([&] { return calls->successes + calls->failures > 0; }));
    driver->settle();
    EXPECT_EQ(arrived(kTreePath) - before, c.requests);
    EXPECT_EQ(calls->successes, c.succeeds ? 1 : 0);
    EXPECT_EQ(calls->failures, c.succeeds ? 0 : 1);
    EXPECT_EQ(vm.viewModels().size(), c.pages);
  }
}

TEST_F(AuthorColumn, TreesWithoutAuthorCategoriesGiveNoPageAndTheEmptyState) {
  const char* bodies[] = {
      R"({"status":0,"list":[{"name":"作者专栏","subList":[]},{"name":"其他","subList":[{"url":"1","name":"x"}]}]})",
      R"({"status":0,"list":[{"name":"作者专栏"}]})",
      R"({"status":0,"list":[]})",
      R"({"status":0,"list":null})",
      R"({"status":0,"list":[{"name":"作者专栏","subList":null}]})",
      R"({"status":0,"list":"作者"})",
  };
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    replaceNextBody(*service, kTreePath, QString::fromUtf8(body));
    auto* column = new ZQRHomeAuthorTopVC(new ZQRHomeAuthorVM(std::make_shared<ZQBaseCategory>()));
    nav->pushViewController(column, false);
    ASSERT_TRUE(driver->runUntil([&] { return column->emptyView() && !column->emptyView()->isHidden(); }));
    EXPECT_TRUE(authorVM(column)->viewModels().isEmpty());
    EXPECT_FALSE(column->hasSegmentBar());
    if (body == bodies[0]) save(QStringLiteral("column-empty"));
    closeTop();
  }
  // Odd children are pages all the same; their page ids read as 0.
  ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
  replaceNextBody(*service, kTreePath,
                  R"({"status":0,"list":[{"subList":[null,{"url":"x"},{"url":7,"name":5},{"name":"没有编号"}]}]})");
  ZQRHomeAuthorVM odd(std::make_shared<ZQBaseCategory>());
  odd.requestDataWithSuccessBlock({}, {});
  ASSERT_TRUE(driver->runUntil([&] { return !odd.viewModels().isEmpty(); }));
  ASSERT_EQ(odd.viewModels().size(), 3);
  EXPECT_EQ(pageOf(odd, 0)->categoryId(), 0);
  EXPECT_EQ(pageOf(odd, 1)->categoryId(), 7);
  EXPECT_EQ(pageOf(odd, 2)->segmentName(), "没有编号");
}

TEST_F(AuthorColumn, FurtherPagesGoOnFromTheLastAuthorUntilAnEmptyPage) {
  ZQRHomeAuthorTopVC* column = openColumn();
  ZQSubAuthorChildVM* page = pageOf(*authorVM(column), 0);
  ZQRHomeAuthorChildVC* screen = screenOf(column, page);
  ASSERT_TRUE(screen);
  ZQRefreshFooter* more = footer(screen->tableView());
  ASSERT_TRUE(more);
  const QJsonValue firstPage = *page->getObjectFromCacheWithKey(page->cacheKey());

  const auto pullUp = [&] {
    page->setIsFirstPage(false);
    screen->requestDataIgnoreCache(true);
    EXPECT_TRUE(driver->runUntil([&] { return !page->isDoingRequest(); }));
    driver->settle();
  };
  pullUp();
  EXPECT_TRUE(hasParams(lastParams(kAuthorPath), {{"id", 3601}, {"pageSize", 20}, {"referId", 30}}));
  EXPECT_EQ(names(screen), QStringList({"林默", "沈砚", "顾长风", "苏晚", "陆行舟"}));
  EXPECT_TRUE(page->hasMoreData());
  EXPECT_NE(more->state(), ZQRefreshFooter::State::NoMoreData);

  pullUp();
  EXPECT_TRUE(hasParams(lastParams(kAuthorPath), {{"pageSize", 20}, {"referId", 50}}));
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 5);
  EXPECT_FALSE(page->hasMoreData());
  EXPECT_EQ(more->state(), ZQRefreshFooter::State::NoMoreData);
  // Further pages leave the cached first page alone.
  EXPECT_EQ(*page->getObjectFromCacheWithKey(page->cacheKey()), firstPage);

  // A pull-down starts over from the first page and takes the footer out of its end state.
  page->setIsFirstPage(true);
  screen->requestDataIgnoreCache(true);
  EXPECT_TRUE(driver->runUntil([&] { return !page->isDoingRequest(); }));
  driver->settle();
  EXPECT_TRUE(hasParams(lastParams(kAuthorPath), {{"pageSize", 0}, {"referId", 0}}));
  EXPECT_EQ(names(screen).size(), 3);
  EXPECT_NE(more->state(), ZQRefreshFooter::State::NoMoreData);
}

TEST_F(AuthorColumn, AnEmptyFirstPageIsCachedAndAPullUpStartsFromNobody) {
  ZQRHomeAuthorTopVC* column = openColumn();
  ZQSubAuthorChildVM* page = pageOf(*authorVM(column), 1);
  column->setSelectIndex(1);
  ASSERT_TRUE(driver->runUntil([&] { return screenOf(column, page) && !page->isDoingRequest(); }));
  driver->settle();
  ZQRHomeAuthorChildVC* screen = screenOf(column, page);
  EXPECT_TRUE(hasParams(lastParams(kAuthorPath), {{"id", 3602}, {"pageSize", 0}, {"referId", 0}}));
  EXPECT_FALSE(screen->emptyView()->isHidden());
  EXPECT_TRUE(visible(QStringLiteral("获取数据失败")));
  EXPECT_TRUE(visible(QStringLiteral("请检查移动或WIFI网络，或去阅读已下载的内容")));
  EXPECT_EQ(footer(screen->tableView())->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_TRUE(page->getObjectFromCacheWithKey(QStringLiteral("ZQSubAuthorChildVM_id3602")).has_value());
  save(QStringLiteral("page-empty"));

  page->setIsFirstPage(false);
  screen->requestDataIgnoreCache(true);
  ASSERT_TRUE(driver->runUntil([&] { return !page->isDoingRequest(); }));
  driver->settle();
  EXPECT_TRUE(hasParams(lastParams(kAuthorPath), {{"id", 3602}, {"pageSize", 20}, {"referId", 0}}));
  EXPECT_EQ(names(screen), QStringList({"白露"}));
  EXPECT_TRUE(screen->emptyView()->isHidden());
}

TEST_F(AuthorColumn, ALoadDuringALoadIsDroppedAndOnlyTheActivePageHearsTheEnd) {
  ZQSubAuthorChildVM page(authorCategory(QStringLiteral("3603"), QStringLiteral("历史随笔")));
  page.setActive(true);
  auto calls = std::make_shared<Calls>();
  const int before = arrived(kAuthorPath);
  load(page, calls, true);
  load(page, calls, true);
  EXPECT_TRUE(page.isDoingRequest());
  ASSERT_TRUE(driver->runUntil([&] { return !page.isDoingRequest(); }));
  EXPECT_EQ(arrived(kAuthorPath) - before, 1);
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(page.authorList().size(), 2);

  // Inactive: the load runs and its authors are kept, yet nobody is called.
  page.setActive(false);
  calls = std::make_shared<Calls>();
  load(page, calls, true);
  ASSERT_TRUE(driver->runUntil([&] { return !page.isDoingRequest(); }));
  failNext(kAuthorPath, QStringLiteral("code=7"));
  load(page, calls, true);
  ASSERT_TRUE(driver->runUntil([&] { return !page.isDoingRequest(); }));
  EXPECT_EQ(arrived(kAuthorPath) - before, 3);
  EXPECT_EQ(calls->successes + calls->failures, 0);
  EXPECT_EQ(page.authorList().size(), 2);

  // A stale cached page: its authors at once, then a refresh that another load may pass.
  page.setActive(true);
  driver->advance(86401 * 1000LL);
  ZQSubAuthorChildVM stale(authorCategory(QStringLiteral("3603"), QStringLiteral("历史随笔")));
  stale.setActive(true);
  calls = std::make_shared<Calls>();
  load(stale, calls, false);
  EXPECT_EQ(calls->successes, 1);
  EXPECT_EQ(stale.authorList().size(), 2);
  EXPECT_FALSE(stale.isDoingRequest());
  ASSERT_TRUE(driver->runUntil([&] { return calls->successes == 2; }));
  EXPECT_EQ(arrived(kAuthorPath) - before, 4);

  // Two quick pull-downs on a page screen: one request, and both controls end with it.
  ZQRHomeAuthorTopVC* column = openColumn();
  ZQSubAuthorChildVM* first = pageOf(*authorVM(column), 0);
  ZQRHomeAuthorChildVC* screen = screenOf(column, first);
  ASSERT_TRUE(screen);
  const int sent = arrived(kAuthorPath);
  header(screen->tableView())->beginRefreshing();
  // The second pull-down while the first one runs.
  first->setIsFirstPage(true);
  screen->requestDataIgnoreCache(true);
  ASSERT_TRUE(driver->runUntil([&] { return !first->isDoingRequest(); }));
  driver->settle();
  EXPECT_EQ(arrived(kAuthorPath) - sent, 1);
  EXPECT_FALSE(header(screen->tableView())->isRefreshing());
}

TEST_F(AuthorColumn, FailuresTipTheirTextOrTheMissingNetwork) {
  struct Case {
    const char* name;
    const char* fault;  // a /_test/fail rule, or null
    const char* body;   // a reply body, or null
    bool network;
    const char* tip;
    bool retry;  // an unreadable reply moves the request layer off this host: no retry then
  };
  const Case cases[] = {
      {"refused", "code=5", nullptr, true, "操作失败", true},
      {"refused without a text", nullptr, R"({"status":3})", true, "获取数据失败", true},
      {"no network", "code=5", nullptr, false, "无可用网络，请检查您的网络!", true},
      {"not JSON", nullptr, "<html>维护中</html>", true, "无法连接服务器，请检查您的网络设置！", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    ZQRHomeAuthorTopVC* column = openColumn();
    ZQSubAuthorChildVM* page = pageOf(*authorVM(column), 2);
    if (c.fault) failNext(kAuthorPath, QString::fromUtf8(c.fault));
    if (c.body) replaceNextBody(*service, kAuthorPath, QString::fromUtf8(c.body));
    if (!c.network) network->setStatus(NetworkInfo::NotReachable);
    column->setSelectIndex(2);
    ASSERT_TRUE(driver->runUntil([&] { return screenOf(column, page) && !page->isDoingRequest(); }));
    driver->settle();
    ZQRHomeAuthorChildVC* screen = screenOf(column, page);
    if (c.tip) {
      EXPECT_TRUE(visible(QString::fromUtf8(c.tip)));
    }
    EXPECT_FALSE(screen->errorView()->isHidden());
    EXPECT_TRUE(visible(QStringLiteral("网络连接失败")));
    if (!c.network) save(QStringLiteral("page-error"));
    network->setStatus(NetworkInfo::ReachableViaWiFi);
    if (!c.retry) continue;

    // Its retry asks again and shows the authors.
    ASSERT_TRUE(driver->tap(screen->errorView()->reloadButton()));
    ASSERT_TRUE(driver->runUntil([&] { return !page->isDoingRequest() && page->authorList().size() == 2; }));
    driver->settle();
    EXPECT_TRUE(screen->errorView()->isHidden());
    EXPECT_EQ(names(screen), QStringList({"叶知秋", "周屿"}));

    // With authors on screen a failure only tips.
    failNext(kAuthorPath, QStringLiteral("code=5"));
    page->setIsFirstPage(false);
    screen->requestDataIgnoreCache(true);
    ASSERT_TRUE(driver->runUntil([&] { return !page->isDoingRequest(); }));
    driver->settle();
    EXPECT_TRUE(screen->errorView()->isHidden());
    EXPECT_EQ(names(screen).size(), 2);
    closeTop();
    driver->advance(5000);
  }
}

TEST_F(AuthorColumn, ATapOpensTheAuthorsBooksAndBackReturns) {
  app = std::make_unique<ZQAppDelegate>();
  Application::shared().setDelegate(app.get());
  app->makeReaderServices();
  ZQRHomeAuthorTopVC* column = openColumn();
  ZQRHomeAuthorChildVC* screen = screenOf(column, pageOf(*authorVM(column), 0));
  ASSERT_TRUE(screen);
  // On a loaded machine the page can look idle before its first request began: wait for its row.
  ui::TableViewCell* cell = nullptr;
  ASSERT_TRUE(driver->runUntil([&] { return (cell = driver->cellAt(screen->tableView(), {0, 0})) != nullptr; }));
  ASSERT_TRUE(driver->tap(cell)) << driver->lastFailure().toStdString();
  driver->settle();
  auto* books = qobject_cast<ZQRAuthorBooksVC*>(nav->topViewController());
  ASSERT_TRUE(books);
  EXPECT_EQ(books->model()->titleText(), QStringLiteral("林默作品"));
  EXPECT_EQ(books->model()->params().value(kZQRDataIdKey).toLongLong(), 8101);
  EXPECT_EQ(app->navigationStacks()->topNavigationController(), nav);
  nav->popViewController(false);
  driver->settle();
  EXPECT_EQ(nav->topViewController(), column);
}

TEST_F(AuthorColumn, TheDemoStoresAuthorsFillTheColumn) {
  // The session ./run has: the authors of the store's demo world on every page.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
  ZQRHomeAuthorTopVC* column = openColumn();
  ZQSubAuthorChildVM* page = pageOf(*authorVM(column), 0);
  ZQRHomeAuthorChildVC* screen = screenOf(column, page);
  ASSERT_TRUE(screen);
  EXPECT_EQ(page->authorList().size(), 12);
  EXPECT_TRUE(page->hasMoreData());
  // The next page goes on after the last author: none are left.
  page->setIsFirstPage(false);
  screen->requestDataIgnoreCache(true);
  ASSERT_TRUE(driver->runUntil([&] { return !page->isDoingRequest(); }));
  EXPECT_TRUE(hasParams(lastParams(kAuthorPath), {{"pageSize", 20}, {"referId", 120}}));
  EXPECT_EQ(page->authorList().size(), 12);
  EXPECT_FALSE(page->hasMoreData());
  screen->tableView()->setContentOffset(QPointF(0, 0));
  save(QStringLiteral("column-demo"));
}

TEST_F(AuthorColumn, NarrowScreen) {
  useProfile(DeviceProfile::phone320x568());
  ZQRHomeAuthorTopVC* column = openColumn();
  ZQRHomeAuthorChildVC* screen = screenOf(column, pageOf(*authorVM(column), 0));
  ASSERT_TRUE(screen);
  EXPECT_DOUBLE_EQ(screen->tableView()->frame().width(), 320);
  // The page's first load may still be on its way on a busy machine.
  EXPECT_TRUE(driver->runUntil([&] { return names(screen).size() == 3; })) << names(screen).size();
  save(QStringLiteral("column-320"));
}

}  // namespace
}  // namespace zq::test::author_column
