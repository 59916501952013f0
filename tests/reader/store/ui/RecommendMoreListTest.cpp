// The "more" list of one recommendation slot against the local service: the slot's books
// in the generic list, the day-long cache (no request within it, one after it and on a
// pull-down), a failure that keeps the rows, an empty slot, and a tap that opens the book.
#include "StoreListTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Clock.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ZQRRecommendBookListApi.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRRecommendMoreListVM.h"
#include "reader/store/ui/ZQRWithCoverBookCell.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "support/PicturesArrived.h"
#include "support/ReaderWindowSupport.h"

namespace zq::test::recommend_more {
namespace {

const QString kRecommendPath = QStringLiteral("/zzharu/read/bookRecommendList.action");

class RecommendMoreList : public StoreListTest {
 protected:
  // The slots' fixtures answer this session only; without it the store's demo world does.
  void SetUp() override {
    StoreListTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rmore"));
  }
  std::shared_ptr<ZQRRecommendMoreListVM> model(qint64 type) {
    return ZQRViewModel::create<ZQRRecommendMoreListVM>(
        static_cast<ZQRViewModelServiceProtocol*>(services.get()),
        QVariantMap{{"listTypeValue", type}, {"listTypeName", "热门书籍"}, {"viewModelTitle", "热门书籍"}});
  }
  // Opens the list through the router, as the store home does, and waits for its load.
  ZQRGeneralBookListVC* open(const std::shared_ptr<ZQRRecommendMoreListVM>& vm) {
    return StoreListTest::open<ZQRGeneralBookListVC>(vm);
  }
  QStringList titles(ZQRGeneralBookListVC* screen) { return StoreListTest::titles(screen->tableView()); }
};

TEST(RecommendParsers, SortIntoSlotsAndKeepTheLimitedFreeOnes) {
  const QJsonObject reply = QJsonDocument::fromJson(R"({"status": 0, "list": [
      {"id": 1, "reType": 16}, {"id": 2, "reType": 18}, {"id": 3, "reType": 16}, {"id": 4, "reType": 99},
      {"id": 5, "reType": "18"}, "not a book"]})").object();
  ZQRRecommendBookListParser slots;
  ASSERT_TRUE(slots.parseWithJSONObject(reply));
  EXPECT_TRUE(slots.ids.isUndefined());
  ASSERT_EQ(slots.slotBooks().size(), 5);
  QList<qsizetype> counts;
  for (const auto& books : slots.slotBooks()) counts << books.size();
  EXPECT_EQ(counts, (QList<qsizetype>{0, 2, 0, 2, 0}));
  EXPECT_EQ(slots.slotBooks().at(1).at(1)->bookId, 3);
  EXPECT_EQ(slots.datas().size(), 5);
  EXPECT_FALSE(slots.parseWithJSONObject(QJsonObject{{"status", 0}, {"idList", QJsonArray{1}}}));

  ZQRDiscountListParser free;
  EXPECT_TRUE(free.parseWithJSONObject(QJsonObject{{"status", 0}}));
  EXPECT_TRUE(free.datas().isEmpty());
  EXPECT_TRUE(free.ids.isNull()) << "left unset";
  EXPECT_TRUE(free.parseWithJSONObject(QJsonObject{{"status", 0}, {"idList", QJsonArray{2, 5}}, {"list", reply.value("list")}}));
  EXPECT_EQ(free.books().size(), 2);
  EXPECT_EQ(free.ids.toArray().size(), 2);
  // An object where the list belongs is no list.
  EXPECT_FALSE(slots.parseWithJSONObject(QJsonObject{{"status", 0}, {"list", QJsonObject{{"id", 1}}}}));
}

TEST(RecommendParsers, TheRequestAsksForItsSlotsAndPage) {
  auto api = ZQRRecommendBookListApi::initWithTypes(QStringLiteral("[17]"), QStringLiteral(""), 200);
  const auto args = api->roughArgument().value_or(QVariantMap());
  EXPECT_EQ(args.value("types").toString(), "[17]");
  EXPECT_EQ(args.value("ids").toString(), "");
  EXPECT_EQ(args.value("size").toLongLong(), 200);
  EXPECT_EQ(args.value("p").toLongLong(), 0);
  const auto bare = ZQRRecommendBookListApi::initWithTypes(std::nullopt, std::nullopt, 20)->roughArgument().value();
  EXPECT_FALSE(bare.contains("types"));
  EXPECT_FALSE(bare.contains("ids"));
}

TEST_F(RecommendMoreList, ShowsTheSlotCachedForADay) {
  auto vm = model(17);
  EXPECT_EQ(vm->type(), 17);
  EXPECT_EQ(vm->typeName(), "热门书籍");
  EXPECT_EQ(vm->cacheKey(), ZQSimpleDBCache::buildCacheKeyWithSeed("ZQRRecommendMoreListVM_17"));
  auto* screen = open(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(arrived(kRecommendPath), 1);
  EXPECT_TRUE(hasParams(lastParams(kRecommendPath), {{"types", "[17]"}, {"size", "200"}, {"p", "0"}}));
  const QStringList five{"海上灯塔", "城南旧事新编", "星海拾遗", "青石街旧事", "夜航"};
  EXPECT_EQ(titles(screen), five);
  EXPECT_EQ(screen->title(), "热门书籍");
  // The covers arrive from the service in place of the placeholder.
  auto* first = qobject_cast<ZQRWithCoverBookCell*>(driver->cellAt(screen->tableView(), ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    return first->bookCover()->image() != ui::ImageStore::named(QStringLiteral("loading_cover"));
  }));
  savePicture(*driver, "/reader-store", "more-list", kCoverPlaceholders);
  closeTop();

  // Within the day the cached rows show and nothing is asked.
  driver->advance(86400 * 1000LL - 1000);
  auto again = model(17);
  auto* second = open(again);
  EXPECT_EQ(arrived(kRecommendPath), 1);
  EXPECT_EQ(titles(second), five);
  // A pull-down always asks.
  second->tableViewModel()->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", 1}});
  EXPECT_TRUE(driver->runUntil([&] { return arrived(kRecommendPath) == 2 && !again->requestRemoteDataCommand()->isExecuting(); }));
  closeTop();

  // A day and a second after the last store, the list asks again.
  driver->advance(86401 * 1000LL);
  auto later = model(17);
  open(later);
  EXPECT_EQ(arrived(kRecommendPath), 3);
}

TEST_F(RecommendMoreList, AFailureKeepsTheRowsAndAnEmptySlotShowsNone) {
  auto vm = model(17);
  auto* screen = open(vm);
  ASSERT_EQ(titles(screen).size(), 5);
  failNext(kRecommendPath);
  vm->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", 1}});
  EXPECT_TRUE(driver->runUntil([&] { return !vm->requestRemoteDataCommand()->isExecuting(); }));
  driver->settle();
  ASSERT_TRUE(vm->requestRemoteDataCommand()->result().get());
  EXPECT_EQ(vm->requestRemoteDataCommand()->result().get()->error.statusNumber(), 500);
  EXPECT_EQ(titles(screen).size(), 5);
  closeTop();

  auto empty = model(19);
  auto* none = open(empty);
  // The load starts from queued work: its empty answer is waited for.
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    return empty->isDataEmpty();
  }));
  EXPECT_EQ(none->tableView()->numberOfSections(), 0);
  closeTop();

  // A status the service refuses is a failure, and nothing is cached.
  auto refused = model(16);
  open(refused);
  ASSERT_TRUE(refused->requestRemoteDataCommand()->result().get());
  EXPECT_TRUE(refused->requestRemoteDataCommand()->result().get()->error.isError());
  EXPECT_TRUE(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(refused->cacheKey()).isNull());
}

TEST_F(RecommendMoreList, ATapOpensTheBookDetailWithItsId) {
  auto vm = model(17);
  auto* screen = open(vm);
  ASSERT_TRUE(driver->cellAt(screen->tableView(), ui::IndexPath(0, 2)));
  EXPECT_TRUE(driver->tap(driver->cellAt(screen->tableView(), ui::IndexPath(0, 2))));
  driver->settle();
  auto* detail = qobject_cast<ZQRViewController*>(nav->topViewController());
  ASSERT_TRUE(detail);
  ASSERT_NE(detail, screen);
  const auto detailModel = std::dynamic_pointer_cast<ZQRBookDetailVM>(detail->viewModel());
  ASSERT_TRUE(detailModel);
  EXPECT_EQ(detailModel->params().value("dataId").toLongLong(), 7103);
}

}  // namespace
}  // namespace zq::test::recommend_more
