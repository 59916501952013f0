// One ranking's books against the local service: the first page in the generic list with
// its cache per ranking, the next page asked from the last book's show order, and a refused
// ranking failing with the service's text.
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "StoreListTestSupport.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVC.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "support/PicturesArrived.h"

namespace zq::test::rank_books {
namespace {

const QString kItemsPath = QStringLiteral("/zzharu/read/rankingsItemList.action");

class RankBooks : public StoreListTest {
 protected:
  std::shared_ptr<ZQRBookStoreRankBooksVM> model(qint64 rankId) {
    return ZQRViewModel::create<ZQRBookStoreRankBooksVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()),
                                                         QVariantMap{{"dataId", rankId}, {"viewModelTitle", "畅销榜"}});
  }
  ZQRBookStoreRankBooksVC* open(const std::shared_ptr<ZQRBookStoreRankBooksVM>& vm) {
    return StoreListTest::open<ZQRBookStoreRankBooksVC>(vm);
  }
  QStringList titles(ZQRBookStoreRankBooksVC* screen) { return StoreListTest::titles(screen->bookListVC()->tableView()); }
  // The next reply of the ranking's books (a ranking the service has no file for, so the
  // reply is scripted with its status): `count` books whose show orders follow `from`.
  void answerNextPage(int from, int count) {
    const char* names[] = {"海上灯塔", "城南旧事新编", "星海拾遗", "雪夜行", "纸上山河"};
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
      list.append(QJsonObject{{"id", 7100 + (from + i - 1) % 5 + 1}, {"name", names[(from + i - 1) % 5]}, {"showOrder", from + i}});
    const QByteArray body = QJsonDocument(QJsonObject{{"status", 0}, {"list", list}}).toJson(QJsonDocument::Compact);
    failNext(kItemsPath, "status=200&content=" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(body))));
  }
  void pullUp(const std::shared_ptr<ZQRBookStoreRankBooksVM>& vm) {
    const int before = arrived(kItemsPath);
    vm->bookListVM()->tableViewPullUpCommand()->execute();
    EXPECT_TRUE(driver->runUntil([&] {
      return arrived(kItemsPath) == before + 1 && !vm->bookListVM()->tableViewPullUpCommand()->isExecuting();
    }));
  }
};

TEST_F(RankBooks, FirstPageCachedPerRankingAndTheNextFromTheLastShowOrder) {
  auto vm = model(901);
  EXPECT_EQ(vm->cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed("ZQRBookStoreRankBooksVM_901"));
  EXPECT_NE(vm->cacheKey(), model(902)->cacheKey());
  auto* screen = open(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(arrived(kItemsPath), 1);
  EXPECT_TRUE(hasParams(lastParams(kItemsPath), {{"rankId", "901"}, {"referId", "0"}, {"size", "20"}}));
  const QStringList three{"海上灯塔", "城南旧事新编", "星海拾遗"};
  EXPECT_EQ(titles(screen), three);
  EXPECT_TRUE(vm->bookListVM()->isLoadAll().get()) << "fewer than 20 books";
  EXPECT_EQ(screen->title(), "畅销榜");
  savePicture(*driver, "/reader-store", "rank-books", kCoverPlaceholders);

  // The next page starts after the last book held; its books are appended.
  vm->bookListVM()->tableViewPullUpCommand()->execute();
  EXPECT_TRUE(driver->runUntil([&] { return arrived(kItemsPath) == 2 && !vm->bookListVM()->tableViewPullUpCommand()->isExecuting(); }));
  EXPECT_TRUE(hasParams(lastParams(kItemsPath), {{"rankId", "901"}, {"referId", "30"}}));
  EXPECT_EQ(vm->datas().size(), 6);
  closeTop();

  // Within the day the ranking opens from its cache without asking.
  driver->advance(86400 * 1000LL - 1000);
  auto again = model(901);
  auto* second = open(again);
  EXPECT_EQ(arrived(kItemsPath), 2);
  EXPECT_EQ(titles(second), three);
}

TEST_F(RankBooks, PagesOf45And20BooksAskFromEachLastShowOrder) {
  struct Case {
    int total;
    QList<int> pages;        // books per reply
    QList<int> referIds;     // asked for each reply
    QList<bool> loadAll;     // after each reply
  };
  const Case cases[] = {{45, {20, 20, 5}, {0, 20, 40}, {false, false, true}}, {20, {20, 0}, {0, 20}, {false, true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    answerNextPage(0, c.pages[0]);
    auto vm = model(904);
    open(vm);
    const auto first = vm->requestRemoteDataCommand()->result().get();
    ASSERT_TRUE(first);
    ASSERT_FALSE(first->error.isError()) << (first->error.error() ? first->error.error()->description.toStdString() : "status");
    int held = 0;
    for (int i = 0; i < c.pages.size(); ++i) {
      if (i > 0) {
        answerNextPage(held, c.pages[i]);
        pullUp(vm);
      }
      held += c.pages[i];
      EXPECT_TRUE(hasParams(lastParams(kItemsPath), {{"rankId", "904"}, {"referId", QString::number(c.referIds[i])}}));
      EXPECT_EQ(vm->datas().size(), held);
      EXPECT_EQ(vm->bookListVM()->isLoadAll().get(), c.loadAll[i]);
    }
    EXPECT_EQ(held, c.total);
    closeTop();
  }
}

TEST_F(RankBooks, ARefusedRankingFailsWithTheServiceText) {
  auto vm = model(902);
  open(vm);
  const auto result = vm->requestRemoteDataCommand()->result().get();
  ASSERT_TRUE(result);
  ASSERT_TRUE(result->error.error());
  EXPECT_EQ(result->error.error()->code, 2);
  EXPECT_EQ(result->error.error()->description, "资源不存在或已下线");
  EXPECT_TRUE(vm->isDataEmpty());
  EXPECT_TRUE(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(vm->cacheKey()).isNull());

  // A transport failure fails too, with an error value, and keeps the rows.
  auto shown = model(901);
  open(shown);
  failNext(kItemsPath);
  shown->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", 1}});
  EXPECT_TRUE(driver->runUntil([&] { return !shown->requestRemoteDataCommand()->isExecuting(); }));
  ASSERT_TRUE(shown->requestRemoteDataCommand()->result().get());
  EXPECT_TRUE(shown->requestRemoteDataCommand()->result().get()->error.isError());
  EXPECT_EQ(shown->datas().size(), 3);
}

}  // namespace
}  // namespace zq::test::rank_books
