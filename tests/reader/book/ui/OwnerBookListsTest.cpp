// An author's books and a book list's books against the local service: each asks the
// book-list request with its own list kind, shows its cached first page without asking
// again within the day, pages on by the cached ids, opens a tapped book, and shows a
// failure as a tip over the rows it keeps. An author's rows never name the author.
#include "account/ZQUserManager.h"
#include "platform/ui/Label.h"
#include "reader/book/ui/ZQRAuthorBooksVC.h"
#include "reader/book/ui/ZQRBookFolderBooksVC.h"
#include "reader/store/ui/StoreListTestSupport.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "reader/book/ui/ZQRBookDetailVC.h"
#include "support/PicturesArrived.h"

namespace zq::test::owner_book_lists {
namespace {

const QString kBookListPath = QStringLiteral("/zzharu/read/bookList.action");

class OwnerBookLists : public StoreListTest {
 protected:
  // The lists this test pages through answer under a token of its own, so that the
  // demo catalogue's channels and authors stay as `./run` shows them.
  void SetUp() override {
    StoreListTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rcatbook"));
  }
  template <class VM>
  std::shared_ptr<VM> model(const QVariantMap& params) {
    return ZQRViewModel::create<VM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()), params);
  }
  ZQRBookListHostVC* open(const std::shared_ptr<ZQRViewModel>& vm) { return StoreListTest::open<ZQRBookListHostVC>(vm); }
  static ui::TableView* table(ZQRBookListHostVC* screen) { return screen->bookListVC()->tableView(); }
  void pullUp(const std::shared_ptr<ZQRCategoryBookHostVM>& vm) { StoreListTest::pullUp(vm->bookListVM(), kBookListPath); }
  static QStringList titles(const std::shared_ptr<ZQRCategoryBookHostVM>& vm) { return rowTitles(vm->bookListVM()); }
  static QString cached(const QString& seed) { return cachedUnderSeed(seed); }
};

TEST_F(OwnerBookLists, AnAuthorsBooksComeFromTheCacheAndNeverNameTheAuthor) {
  auto vm = model<ZQRAuthorBooksVM>({{"dataId", 8101}, {"viewModelTitle", "林默作品"}});
  EXPECT_EQ(vm->cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed("ZQRAuthorBooksVM_id8101"));
  auto* screen = open(vm);
  ASSERT_TRUE(qobject_cast<ZQRAuthorBooksVC*>(screen));
  EXPECT_EQ(arrived(kBookListPath), 1);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath),
                        {{"tId", 8101}, {"pt", 38}, {"ids", ""}, {"p", 1}, {"s", 20}, {"cs", 0}, {"sort", 1}}));
  EXPECT_EQ(screen->title(), "林默作品");
  ASSERT_EQ(table(screen)->numberOfRowsInSection(0), 20);
  auto* first = qobject_cast<ZQRWithCoverBookCell*>(driver->cellAt(table(screen), ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->title()->text(), "海上灯塔");
  EXPECT_EQ(first->category()->text(), "悬疑") << "the category alone, no author";
  EXPECT_FALSE(cached("ZQRAuthorBooksVM_id8101").isNull());
  savePicture(*driver, "/reader-book", "author-books-375", kCoverPlaceholders);
  closeTop();

  // Within the day the cached page shows and nothing is asked; the next page asks the
  // cached ids 21 to 30.
  auto again = model<ZQRAuthorBooksVM>({{"dataId", 8101}, {"viewModelTitle", "林默作品"}});
  auto* second = open(again);
  EXPECT_EQ(arrived(kBookListPath), 1);
  EXPECT_EQ(table(second)->numberOfRowsInSection(0), 20);
  pullUp(again);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"tId", 8101}, {"pt", 38}, {"ids", idList(820, 829)}, {"p", 1}}));
  EXPECT_EQ(table(second)->numberOfRowsInSection(0), 30);
  EXPECT_EQ(titles(again).last(), "终点站");
  for (const auto& book : again->datas()) EXPECT_TRUE(book->author.isEmpty()) << book->title.toStdString();
  for (const auto& item : again->bookListVM()->dataSourceValue().value(0))
    EXPECT_TRUE(item->data().value("author").toString().isEmpty());

  // With the ids used up the next page goes by number; a failed one is asked again.
  failNext(kBookListPath, "code=5");
  pullUp(again);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"ids", ""}, {"p", 2}}));
  EXPECT_FALSE(again->bookListVM()->isLoadAll().get());
  pullUp(again);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"ids", ""}, {"p", 2}}));
  EXPECT_TRUE(again->bookListVM()->isLoadAll().get());
  EXPECT_EQ(table(second)->numberOfRowsInSection(0), 30);

  // A pull-down asks the first page again; a tap opens the book.
  driver->pullToRefresh(table(second), 120);
  EXPECT_TRUE(driver->runUntil([&] { return arrived(kBookListPath) == 5 && !again->requestRemoteDataCommand()->isExecuting(); }));
  driver->settle();
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"ids", ""}, {"p", 1}}));
  EXPECT_EQ(table(second)->numberOfRowsInSection(0), 20);
  ASSERT_TRUE(driver->tap(driver->cellAt(table(second), ui::IndexPath(0, 2))));
  driver->settle();
  auto* detail = qobject_cast<ZQRBookDetailVC*>(nav->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->viewModel()->params().value("dataId").toLongLong(), 802);
}

TEST_F(OwnerBookLists, AnAuthorWithoutAnIdOrOneTheServiceRefuses) {
  auto none = model<ZQRAuthorBooksVM>({{"viewModelTitle", "作品"}});
  EXPECT_EQ(none->authorID(), 0);
  open(none);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"tId", 0}, {"pt", 38}}));
  closeTop();

  // The refusal is a tip; nothing is shown or cached; a tap on another kind of item does
  // nothing.
  auto gone = model<ZQRAuthorBooksVM>({{"dataId", 8109}, {"viewModelTitle", "某作品"}});
  auto* screen = open(gone);
  EXPECT_TRUE(tipShows("资源不存在或已下线"));
  EXPECT_TRUE(gone->isDataEmpty());
  EXPECT_EQ(table(screen)->numberOfSections(), 0);
  EXPECT_TRUE(cached("ZQRAuthorBooksVM_id8109").isNull());
  const int screens = nav->viewControllers().size();
  gone->didSelectCommand()->execute(QVariant::fromValue(std::make_shared<ZQRItemViewModel>(QVariantMap{{"entityId", 5}})));
  driver->settle();
  EXPECT_EQ(nav->viewControllers().size(), screens);
}

TEST_F(OwnerBookLists, ABookListsBooksCacheOnlyAPageWithBooks) {
  auto vm = model<ZQRBookFolderBooksVM>({{"dataId", 31}, {"viewModelTitle", "夜读书单"}});
  EXPECT_EQ(vm->cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed("ZQRBookFolderBooksVM_id31"));
  // A fresh entry that cannot be read shows nothing and does not stop the request.
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(vm->cacheKey(), QStringLiteral("{\"list\": [断"));
  auto* screen = open(vm);
  EXPECT_EQ(arrived(kBookListPath), 1);
  ASSERT_TRUE(qobject_cast<ZQRBookFolderBooksVC*>(screen));
  EXPECT_TRUE(hasParams(lastParams(kBookListPath),
                        {{"tId", 31}, {"pt", 37}, {"ids", ""}, {"p", 1}, {"s", 20}, {"cs", 1}, {"sort", 1}}));
  EXPECT_EQ(StoreListTest::titles(table(screen)), (QStringList{"雾港夜航", "灯下读"})) << "entries that are no books skipped";
  EXPECT_FALSE(cached("ZQRBookFolderBooksVM_id31").isNull());
  EXPECT_EQ(screen->title(), "夜读书单");
  savePicture(*driver, "/reader-book", "book-list-books-375", kCoverPlaceholders);

  // Two ids: the next page goes by number, brings nothing and ends the list.
  pullUp(vm);
  EXPECT_TRUE(hasParams(lastParams(kBookListPath), {{"ids", ""}, {"p", 2}}));
  EXPECT_TRUE(vm->bookListVM()->isLoadAll().get());
  EXPECT_EQ(table(screen)->numberOfRowsInSection(0), 2);
  closeTop();

  // A list without books caches nothing; the other list's page stays.
  auto empty = model<ZQRBookFolderBooksVM>({{"dataId", 39}, {"viewModelTitle", "新书单"}});
  open(empty);
  EXPECT_TRUE(empty->isDataEmpty());
  EXPECT_TRUE(cached("ZQRBookFolderBooksVM_id39").isNull());
  EXPECT_FALSE(cached("ZQRBookFolderBooksVM_id31").isNull());
  closeTop();

  // Reopened within the day from the cache; a refused refresh tips the service's text and
  // keeps the rows.
  auto again = model<ZQRBookFolderBooksVM>({{"dataId", 31}, {"viewModelTitle", "夜读书单"}});
  auto* second = open(again);
  const int before = arrived(kBookListPath);
  EXPECT_EQ(table(second)->numberOfRowsInSection(0), 2);
  failNext(kBookListPath, "code=5");
  again->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", 1}});
  EXPECT_TRUE(driver->runUntil([&] { return arrived(kBookListPath) == before + 1 && !again->requestRemoteDataCommand()->isExecuting(); }));
  driver->settle();
  EXPECT_TRUE(tipShows("操作失败"));
  EXPECT_EQ(table(second)->numberOfRowsInSection(0), 2);
}

TEST_F(OwnerBookLists, NarrowScreensAndTheWayBack) {
  host.close();
  Device::setProfile(DeviceProfile::phone320x568());
  host.open();
  auto author = model<ZQRAuthorBooksVM>({{"dataId", 8101}, {"viewModelTitle", "林默作品"}});
  auto* authorScreen = open(author);
  EXPECT_DOUBLE_EQ(table(authorScreen)->frame().width(), 320);
  savePicture(*driver, "/reader-book", "author-books-320", kCoverPlaceholders);
  auto list = model<ZQRBookFolderBooksVM>({{"dataId", 31}, {"viewModelTitle", "夜读书单"}});
  auto* listScreen = open(list);
  EXPECT_EQ(table(listScreen)->numberOfRowsInSection(0), 2);
  savePicture(*driver, "/reader-book", "book-list-books-320", kCoverPlaceholders);

  // The bar's back button leads back to the author's books.
  ASSERT_FALSE(listScreen->zqrNavigationBar()->leftItemViews().isEmpty());
  ASSERT_TRUE(driver->tap(listScreen->zqrNavigationBar()->leftItemViews().first())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(nav->topViewController(), authorScreen);
}

}  // namespace
}  // namespace zq::test::owner_book_lists
