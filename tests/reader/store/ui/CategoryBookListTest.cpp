// A category's book list in its container against the local service: the first page and
// the pages after it by the server's ids, each list kind's request, filter changes that
// reload once per real change (a late answer of the earlier filter dropped), cached filters
// shown without a request, the page asked again after a failed further page, and the
// text-only error view placed for the screen's width.
#include <QJsonDocument>
#include <QUrl>

#include "StoreListTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "reader/book/ui/ZQRBookDetailVC.h"
#include "reader/store/ZQRCategoryBookListApi.h"
#include "reader/store/ui/ZQRCategoryBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "screen/ui/LoadingView.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRLoadingView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::category_book_list {
namespace {

const QString kBookListPath = QStringLiteral("/zzharu/read/bookList.action");

class CategoryBookList : public StoreListTest {
 protected:
  // The lists this test pages through answer under a token of its own, so that the
  // demo catalogue's channels and authors stay as `./run` shows them.
  void SetUp() override {
    StoreListTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rcatbook"));
  }
  std::shared_ptr<ZQRCategoryBookListVM> model(quint64 kind, qint64 id) {
    return ZQRViewModel::create<ZQRCategoryBookListVM>(
        static_cast<ZQRViewModelServiceProtocol*>(services.get()),
        QVariantMap{{"viewModelType", kind}, {"dataId", id}, {"viewModelTitle", "悬疑"}});
  }
  ZQRCategoryBookListVC* open(const std::shared_ptr<ZQRCategoryBookListVM>& vm) {
    return StoreListTest::open<ZQRCategoryBookListVC>(vm);
  }
  ui::TableView* table(ZQRCategoryBookListVC* screen) { return screen->bookListVC()->tableView(); }
  // The titles of the rows the list holds; the table shows as many.
  QStringList titles(ZQRCategoryBookListVC* screen) {
    const QStringList shown = rowTitles(screen->model()->bookListVM());
    const int rows = table(screen)->numberOfSections() ? table(screen)->numberOfRowsInSection(0) : 0;
    EXPECT_EQ(rows, shown.size()) << "the table shows what the list holds";
    return shown;
  }
  void waitRemote(const std::shared_ptr<ZQRCategoryBookListVM>& vm, int requests) {
    EXPECT_TRUE(driver->runUntil(
        [&] { return arrived(kBookListPath) == requests && !vm->requestRemoteDataCommand()->isExecuting(); }));
    driver->settle();
  }
  void pullUp(const std::shared_ptr<ZQRCategoryBookListVM>& vm) { StoreListTest::pullUp(vm->bookListVM(), kBookListPath); }
  static const ZQRError* failure(const std::shared_ptr<ZQRCommand>& command) {
    const auto result = command->result().get();
    return result ? result->error.error() : nullptr;
  }
  static QString cached(const QString& seed) { return cachedUnderSeed(seed); }
};

TEST_F(CategoryBookList, PagesThroughTheServerIdsAndOpensATappedBook) {
  auto vm = model(0, 9110);
  EXPECT_EQ(vm->cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed("ZQRCategoryBookListVM_9110_1_0_0"));
  auto* screen = open(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(arrived(kBookListPath), 1);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath),
                        {{"tId", 9110}, {"pt", 0}, {"ids", ""}, {"p", 1}, {"s", 20}, {"cs", 0}, {"sort", 1}}));
  ASSERT_EQ(titles(screen).size(), 20);
  EXPECT_EQ(titles(screen).first(), "雾中来信");
  auto* first = qobject_cast<ZQRWithCoverBookCell*>(driver->cellAt(table(screen), ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->category()->text(), "林默 著") << "the list shows no category";
  EXPECT_FALSE(vm->bookListVM()->isLoadAll().get());
  const auto done = vm->requestRemoteDataCommand()->result().get();
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->content.value<std::shared_ptr<ZQRCategoryBookListApi>>()) << "the run ends with its request";
  EXPECT_FALSE(cached("ZQRCategoryBookListVM_9110_1_0_0").isNull());
  EXPECT_TRUE(screen->zqrNavigationBar() && !screen->zqrNavigationBar()->isHidden()) << "pushed alone it keeps its bar";
  // The first row starts below the bar, not under it.
  const QRectF bar = screen->zqrNavigationBar()->convertRectTo(screen->zqrNavigationBar()->bounds(), nullptr);
  EXPECT_GE(first->convertRectTo(first->bounds(), nullptr).top(), bar.bottom());
  EXPECT_TRUE(picturesArrived(*driver));  // the rows' covers
  driver->savePng(outputDir() + "/reader-store", "category-book-list-375");

  // The 45 ids: 20 by ids (a second pull-up meanwhile asks nothing more), 5 by ids, then
  // the next page number, which brings nothing.
  const auto& more = vm->bookListVM()->tableViewPullUpCommand();
  more->execute();
  more->execute();
  EXPECT_TRUE(driver->runUntil([&] { return table(screen)->numberOfRowsInSection(0) == 40; }));
  driver->settle();
  EXPECT_EQ(arrived(kBookListPath), 2);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"ids", idList(720, 739)}, {"p", 1}}));
  struct Page {
    QString ids;
    int p, datas, rows;
    bool loadAll;
  };
  const Page pages[] = {{idList(740, 744), 1, 5, 45, false}, {"", 2, 0, 45, true}};
  for (const Page& page : pages) {
    SCOPED_TRACE(page.ids.toStdString());
    pullUp(vm);
    EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"tId", 9110}, {"ids", page.ids}, {"p", page.p}, {"s", 20}}));
    EXPECT_EQ(vm->datas().size(), page.datas);
    EXPECT_EQ(table(screen)->numberOfRowsInSection(0), page.rows);
    EXPECT_EQ(vm->bookListVM()->isLoadAll().get(), page.loadAll);
  }
  EXPECT_EQ(footer(table(screen))->state(), ZQRefreshFooter::State::NoMoreData);

  // A tap opens the book's detail page; an item of another kind opens nothing.
  ASSERT_TRUE(driver->tap(driver->cellAt(table(screen), ui::IndexPath(0, 1))));
  driver->settle();
  auto* detail = qobject_cast<ZQRBookDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->viewModel()->params().value("dataId").toLongLong(), 701);
  closeTop();
  const int screens = nav->viewControllers().size();
  vm->didSelectCommand()->execute(QVariant::fromValue(std::make_shared<ZQRItemViewModel>(QVariantMap{{"entityId", 5}})));
  driver->settle();
  EXPECT_EQ(nav->viewControllers().size(), screens);
}

TEST_F(CategoryBookList, EachListKindAsksForItsOwnList) {
  struct Case {
    quint64 kind;
    qint64 id;
    const char* pt;
    int rows;
  };
  const Case cases[] = {{0, 9101, "0", 20}, {1, 9101, "0", 20}, {29, -1, "29", 3},
                        {30, -1, "30", 2},  {37, 9101, "37", 20}, {38, 9101, "38", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto vm = model(c.kind, c.id);
    auto* screen = open(vm);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(hasParams(lastParams(kBookListPath),
                          {{"tId", c.id}, {"pt", c.pt}, {"ids", ""}, {"p", 1}, {"s", 20}, {"cs", 0}, {"sort", 1}}));
    EXPECT_EQ(titles(screen).size(), c.rows);
    EXPECT_FALSE(cached(QStringLiteral("ZQRCategoryBookListVM_%1_1_0_%2").arg(c.id).arg(c.kind)).isNull());
    closeTop();
  }
}

TEST_F(CategoryBookList, FiltersReloadOncePerRealChangeAndALateAnswerIsDropped) {
  auto vm = model(0, 9110);
  auto* screen = open(vm);
  ASSERT_TRUE(screen);
  int assignments = 0;
  vm->generalListVM().observe(screen, [&](const auto&, const auto&) { ++assignments; },
                              int(ObserveOption::EveryAssignment));

  // The list kind alone, and values set to what they are, change nothing.
  vm->setListType(1);
  vm->setSort(1);
  vm->setState(0);
  vm->setCategoryId(9110);
  driver->settle();
  EXPECT_EQ(arrived(kBookListPath), 1) << QJsonDocument(received(kBookListPath)).toJson().toStdString();
  EXPECT_EQ(assignments, 0);
  EXPECT_EQ(titles(screen).size(), 20);

  // Newest first: the list empties, then shows the new first page; kind 1 goes as 0.
  vm->setSort(2);
  EXPECT_TRUE(vm->bookListVM()->books().get().isEmpty());
  waitRemote(vm, 2);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"tId", 9110}, {"pt", 0}, {"sort", 2}, {"cs", 0}, {"p", 1}}));
  EXPECT_EQ(titles(screen), (QStringList{"归途", "听风", "夜雨寄北"}));

  // Serialising only: an empty first page, not cached, and the empty view.
  vm->setState(1);
  waitRemote(vm, 3);
  EXPECT_TRUE(vm->isDataEmpty());
  EXPECT_TRUE(cached("ZQRCategoryBookListVM_9110_2_1_1").isNull());
  EXPECT_TRUE(driver->findByText("数据为空，请重新加载"));

  // Two changes one after the other: two reloads, each with the values of its moment. The
  // first one's answer is held at the service and, coming late, changes nothing.
  holdNext(kBookListPath);
  vm->setState(2);
  EXPECT_TRUE(driver->runUntil([&] { return arrived(kBookListPath) == 4; }));
  vm->setCategoryId(9111);
  waitRemote(vm, 5);
  release(kBookListPath);
  EXPECT_TRUE(hasParams(lastParamsWith(kBookListPath, "tId", "9111"), {{"cs", 2}, {"sort", 2}}));
  EXPECT_TRUE(driver->runUntil([&] { return received(kBookListPath).size() == 5; }));
  driver->settle();
  EXPECT_TRUE(hasParams(lastParamsWith(kBookListPath, "tId", "9110"), {{"cs", 2}, {"sort", 2}}));
  EXPECT_EQ(titles(screen).size(), 20);
  EXPECT_EQ(titles(screen).first(), "镜中客") << "the second filter's books";
  EXPECT_TRUE(cached("ZQRCategoryBookListVM_9110_2_2_1").isNull()) << "the dropped answer is not cached";
  EXPECT_FALSE(cached("ZQRCategoryBookListVM_9111_2_2_1").isNull());
}

TEST_F(CategoryBookList, ACachedFilterShowsWithoutARequestUntilAPullDownOrADayLater) {
  auto vm = model(0, 9110);
  auto* screen = open(vm);
  vm->setSort(2);
  waitRemote(vm, 2);

  // Back to hot and again to newest: each shows at once from its cache and asks nothing.
  vm->setSort(1);
  EXPECT_FALSE(vm->requestRemoteDataCommand()->isExecuting());
  EXPECT_EQ(titles(screen).size(), 20);
  vm->setSort(2);
  EXPECT_EQ(titles(screen).size(), 3);
  driver->settle();
  EXPECT_EQ(arrived(kBookListPath), 2);

  // A pull-down asks again.
  driver->pullToRefresh(table(screen), 120);
  waitRemote(vm, 3);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"sort", 2}, {"ids", ""}, {"p", 1}}));

  // A day later the cached page still shows at once, and the service is asked.
  driver->advance(86401 * 1000LL);
  vm->setSort(1);
  EXPECT_EQ(titles(screen).size(), 20);
  waitRemote(vm, 4);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"sort", 1}}));

  // A fresh entry shown from the cache and expired after it was read asks on the next fetch.
  vm->setSort(2);
  waitRemote(vm, 5);
  vm->setSort(1);
  driver->settle();
  EXPECT_EQ(arrived(kBookListPath), 5);
  ZQSimpleDBCache::shareSimpleDBCache().markCacheExpired();
  vm->requestRemoteDataCommand()->execute(QVariantMap{{kZQRForceGetRemoteDataKey, false}});
  waitRemote(vm, 6);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"sort", 1}}));
}

TEST_F(CategoryBookList, TwentyCachedIdsLeadToPageTwoWhichIsAskedAgainAfterAFailure) {
  auto vm = model(0, 9111);
  open(vm);
  EXPECT_EQ(arrived(kBookListPath), 1);
  closeTop();

  auto again = model(0, 9111);
  auto* screen = open(again);
  EXPECT_EQ(arrived(kBookListPath), 1) << "within the day the cached page shows";
  EXPECT_EQ(titles(screen).size(), 20);
  EXPECT_TRUE(again->pageHelper().totalIds().isEmpty());

  failNext(kBookListPath, "code=5");
  pullUp(again);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"ids", ""}, {"p", 2}}));
  ASSERT_TRUE(failure(again->bookListVM()->tableViewPullUpCommand()));
  EXPECT_TRUE(tipShows("无法连接服务器，请检查您的网络!"));
  EXPECT_EQ(titles(screen).size(), 20);

  pullUp(again);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"ids", ""}, {"p", 2}})) << "the failed page again";
  EXPECT_EQ(table(screen)->numberOfRowsInSection(0), 23);
  EXPECT_TRUE(again->bookListVM()->isLoadAll().get());
}

TEST_F(CategoryBookList, FailuresShowATextOnlyErrorViewPlacedForTheWidth) {
  struct Case {
    DeviceProfile profile;
    double h;
  };
  const Case cases[] = {{DeviceProfile::phone320x568(), 280}, {DeviceProfile::phone375x667(), 350},
                        {DeviceProfile::phone414x736(), 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    host.close();
    Device::setProfile(c.profile);
    host.open();
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    auto vm = model(37, 9102);
    auto* screen = open(vm);
    ASSERT_TRUE(screen);
    const ZQRError* error = failure(vm->requestRemoteDataCommand());
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
    EXPECT_EQ(error->description, "资源不存在或已下线");
    EXPECT_TRUE(vm->isDataEmpty());
    ui::View* panel = errorBGView(screen->view());
    ASSERT_TRUE(panel->superview());
    EXPECT_DOUBLE_EQ(panel->frame().top(), -(c.h + 50));
    EXPECT_TRUE(zqr_ErrorView(screen->view())->errorImageView()->isHidden());
    EXPECT_EQ(zqr_ErrorView(screen->view())->errorMessageLabel()->text(), "获取数据失败");
    EXPECT_DOUBLE_EQ(screen->loadingViewCenterTopMargin(), 50 - c.h / 2);
    driver->savePng(outputDir() + "/reader-store",
                    QStringLiteral("category-book-list-error-%1").arg(int(c.profile.width)));
  }

  // A refusal without a text still says something; hostile entries are skipped.
  auto silent = model(0, 9112);
  open(silent);
  ASSERT_TRUE(failure(silent->requestRemoteDataCommand()));
  EXPECT_EQ(failure(silent->requestRemoteDataCommand())->description, "获取数据失败");
  auto hostile = model(0, 9103);
  auto* odd = open(hostile);
  EXPECT_EQ(StoreListTest::titles(table(odd)), (QStringList{"7", "残卷"}));
  EXPECT_TRUE(hostile->bookListVM()->isLoadAll().get());

  // A failed refresh keeps the books and the cached page.
  auto shown = model(0, 9110);
  auto* screen = open(shown);
  const QString page = cached("ZQRCategoryBookListVM_9110_1_0_0");
  const int before = arrived(kBookListPath);
  const QByteArray refusal = QJsonDocument(QJsonObject{{"status", 7}, {"msg", "维护中"}}).toJson(QJsonDocument::Compact);
  failNext(kBookListPath, "status=200&content=" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(refusal))));
  shown->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", 1}});
  waitRemote(shown, before + 1);
  ASSERT_TRUE(failure(shown->requestRemoteDataCommand()));
  EXPECT_EQ(failure(shown->requestRemoteDataCommand())->description, "维护中");
  EXPECT_EQ(titles(screen).size(), 20);
  EXPECT_EQ(cached("ZQRCategoryBookListVM_9110_1_0_0"), page);
}

TEST_F(CategoryBookList, WhileTheFirstPageIsOnItsWayTheLoadingViewShowsAlone) {
  holdNext(kBookListPath);
  auto vm = model(0, 9110);
  services->pushViewModel(vm, false);
  driver->settle();
  auto* screen = qobject_cast<ZQRCategoryBookListVC*>(nav->topViewController());
  ASSERT_TRUE(screen);
  ASSERT_TRUE(vm->requestRemoteDataCommand()->isExecuting());
  ZQRLoadingView* loading = zqr_loadingView(screen);
  EXPECT_FALSE(loading->isHidden());
  EXPECT_TRUE(screen->bookListVC()->view()->isHidden());
  driver->savePng(outputDir() + "/reader-store", "category-book-list-loading");
  release(kBookListPath);
  EXPECT_TRUE(driver->runUntil([&] { return !vm->requestRemoteDataCommand()->isExecuting(); }));
  driver->settle();
  EXPECT_TRUE(loading->isHidden());
  EXPECT_FALSE(screen->bookListVC()->view()->isHidden());
  EXPECT_EQ(titles(screen).size(), 20);
}

TEST_F(CategoryBookList, EmbeddedItHasNoBarAndItsListStartsAtItsTop) {
  auto vm = model(0, 9110);
  auto* parent = new ui::ViewController;
  nav->pushViewController(parent, false);
  driver->settle();
  auto* container = new ZQRCategoryBookListVC(vm);
  parent->addChildViewController(container);
  parent->view()->addSubview(container->view());
  container->view()->setFrame(QRectF(0, 100, 375, 567));
  container->didMoveToParentViewController(parent);
  EXPECT_TRUE(driver->runUntil([&] { return arrived(kBookListPath) == 1 && !vm->requestRemoteDataCommand()->isExecuting(); }));
  driver->settle();
  EXPECT_TRUE(container->zqrNavigationBar()->isHidden());
  EXPECT_TRUE(container->bookListVC()->zqrNavigationBar()->isHidden());
  EXPECT_DOUBLE_EQ(table(container)->contentInset().top, 0);
  EXPECT_EQ(titles(container).size(), 20);
  EXPECT_TRUE(picturesArrived(*driver));  // the rows' covers
  driver->savePng(outputDir() + "/reader-store", "category-book-list-embedded");
}

}  // namespace
}  // namespace zq::test::category_book_list
