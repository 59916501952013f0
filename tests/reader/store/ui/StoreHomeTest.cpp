// The store home in the reader home against the local service: the batch it sends and the
// sections it shows, the day-long cache, a failed sub-call, results out of order, the
// error and empty states, an unreadable cache entry, the pull-down refresh with the finger
// still down, the banner shrinking while it stands on its last page, the bar at the top,
// and the taps on the home's rows.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "StoreHomeTestSupport.h"
#include "account/ZQUserManager.h"
#include "base/BlurCover.h"
#include "base/DeviceAddition.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Device.h"
#include "platform/image/ImageDownloader.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/book/ui/ZQRBookRecommendGridItemCell.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/framework/ui/home/ZQRHomeViewModel.h"
#include "reader/framework/ui/views/ReaderUtil.h"
#include "reader/framework/ui/views/ZQRHeaderRefreshView.h"
#include "reader/store/ui/ZQRBookStoreNavCell.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookCell.h"
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"
#include "reader/store/ui/ZQRBookStoreViewController.h"
#include "reader/store/ui/ZQRCycleItemView.h"
#include "reader/store/ui/ZQRCycleView.h"
#include "reader/store/ui/ZQRHomeAuthorTopVC.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemCell.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "reader/store/ui/ZQRRecommendMoreListVM.h"
#include "reader/store/ui/ZQRSectionFooterCell.h"
#include "reader/store/ui/ZQRSectionHeaderCell.h"
#include "screen/ui/LoadingView.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/banners/ZQPageControl.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq::test::store_home {
namespace {

const QString kGatewayPath = QStringLiteral("/zzharu/gateway/batchOperation.action");
// A refused batch; a 5xx would also move the app to its fallback host, which tests lack.
const QString kRefused = QStringLiteral("status=404");
const QStringList kCompleteHome{"热书推荐", "畅销榜", "新书榜", "新书抢鲜", "夜读书单", "限时免费", "作者专栏", "听友推荐"};

// The names of the home's sections, in order.
QStringList outline(const ZQRBookStoreViewModel& vm) {
  QStringList names;
  for (const auto& section : vm.dataSourceValue()) {
    const auto item = section.value(0);
    if (const auto slot = std::dynamic_pointer_cast<ZQRBookStoreRecommendItemVM>(item))
      names << slot->itemName;
    else if (const auto list = std::dynamic_pointer_cast<ZQRHomeBookRecommandItemVM>(item))
      names << list->bookName;
    else
      names << QStringLiteral("?");
  }
  return names;
}

QStringList bannerTitles(const ZQRCycleView* banner) {
  QStringList titles;
  for (ui::View* view : banner->curViews())
    if (auto* page = qobject_cast<ZQRCycleItemView*>(view)) titles << page->titleLabel()->text();
  return titles;
}

class StoreHome : public StoreHomeTestBase {
 protected:
  // The home's replies of this session (service/fixtures/read/*.token-tok-rhome.json);
  // without the token the reader catalogue answers them, as in ./run.
  void SetUp() override {
    StoreHomeTestBase::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rhome"));
  }
  void TearDown() override {
    Device::setProfile(DeviceProfile::phone375x667());
    StoreHomeTestBase::TearDown();
  }
  void closeHome() {
    nav->popToRootViewController(false);
    driver->settle();
    home = nullptr;
  }
  void forceFetch() {
    vm->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", true}});
    waitForFetchEnd();
  }
  const ZQRCommandResult* lastResult() const {
    const auto& result = vm->requestRemoteDataCommand()->result().get();
    return result ? &*result : nullptr;
  }
  ZQErrorView* errorView(ZQRBookStoreViewController* store) const {
    ZQErrorView* error = zqr_ErrorView(store->tableView());
    return error && error->superview() && error->superview()->superview() == store->tableView() ? error : nullptr;
  }
  void save(const QString& name, const QStringList& placeholders = kCoverPlaceholders) {
    savePicture(*driver, "/reader-store", name, placeholders);
  }

};

TEST_F(StoreHome, ShowsTheBatchOfFourCallsAndKeepsItForADay) {
  const int start = arrived(kGatewayPath);
  auto* store = openHome();
  ASSERT_TRUE(store);
  EXPECT_EQ(arrived(kGatewayPath), start + 1);
  EXPECT_TRUE(hasParams(lastParams("/zzharu/read/bookRecommendList.action"),
                        {{"types", "[15,16,17,18,19]"}, {"ids", ""}, {"size", "20"}, {"p", "0"}}));
  EXPECT_TRUE(hasParams(lastParams("/zzharu/read/rankingsList.action"), {{"rankTypes", "-1"}, {"size", "3"}}));
  EXPECT_TRUE(hasParams(lastParams("/zzharu/read/bookFolderList.action"), {{"type", "-1"}, {"p", "1"}, {"s", "3"}}));
  EXPECT_TRUE(hasParams(lastParams("/zzharu/read/authorList.action"), {{"id", "-1"}, {"pageSize", "20"}, {"referId", "0"}}));
  EXPECT_EQ(outline(*vm), kCompleteHome);
  ui::TableView* table = store->tableView();
  EXPECT_EQ(table->numberOfSections(), kCompleteHome.size() + 1);
  EXPECT_TRUE(qobject_cast<ZQRBookStoreNavCell*>(driver->cellAt(table, ui::IndexPath(0, 0))));
  ASSERT_TRUE(vm->bannerBooksValue());
  EXPECT_EQ(vm->bannerBooksValue()->size(), 3);
  EXPECT_FALSE(store->cycleView()->isHidden());
  EXPECT_EQ(bannerTitles(store->cycleView()), (QStringList{"雾港夜航", "海上灯塔", "星海拾遗"}));
  const ZQPageControl* dots = store->cycleView()->pageControl();
  EXPECT_EQ(dots->numberOfPages(), 3);
  EXPECT_DOUBLE_EQ(dots->frame().x() + dots->dotRect(0).x(), 20);
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    auto* row = qobject_cast<ZQRBookStoreRecommendBookCell*>(driver->cellAt(table, ui::IndexPath(1, 1)));
    return row && row->coverImage()->image() != ui::ImageStore::named(QStringLiteral("loading_cover"));
  }));
  table->setContentOffset(QPointF(0, 0));
  save("store-home-375");
  const QJsonObject cached =
      QJsonDocument::fromJson(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreViewModel").toUtf8())
          .object();
  EXPECT_EQ(cached.value("list").toArray().size(), 4);
  closeHome();

  // A day later the cached home shows at the view load, and nothing is asked.
  driver->advance(86400 * 1000LL);
  openHome(false);
  EXPECT_EQ(outline(*vm), kCompleteHome);
  EXPECT_FALSE(vm->requestRemoteDataCommand()->isExecuting()) << "a fetch that asks nothing ends at once";
  EXPECT_EQ(arrived(kGatewayPath), start + 1);
  // A pull-down always asks.
  forceFetch();
  EXPECT_EQ(arrived(kGatewayPath), start + 2);
  closeHome();

  // A day and a second after the last reply the first appearance asks again.
  driver->advance(86401 * 1000LL);
  openHome();
  EXPECT_EQ(arrived(kGatewayPath), start + 3);
}

TEST_F(StoreHome, ACoverListSectionAndTheTapsOfTheHome) {
  auto* store = openHome();
  ASSERT_TRUE(store);
  ui::TableView* table = store->tableView();
  // "热书推荐": its header, three of its four books, its "more".
  ASSERT_EQ(table->numberOfRowsInSection(1), 5);
  const double heights[] = {37, 133, 133, 133, 50};
  for (int row = 0; row < 5; ++row)
    EXPECT_DOUBLE_EQ(store->heightForRowAtIndexPath(table, ui::IndexPath(1, row)), heights[row]) << row;
  auto* header = qobject_cast<ZQRSectionHeaderCell*>(driver->cellAt(table, ui::IndexPath(1, 0)));
  ASSERT_TRUE(header);
  EXPECT_EQ(header->titleLabel()->text(), "热书推荐");
  EXPECT_EQ(header->iconImage()->image(), ui::ImageStore::named("hotbook"));
  for (int row = 1; row <= 3; ++row) {
    auto* cell = qobject_cast<ZQRBookStoreRecommendBookCell*>(driver->cellAt(table, ui::IndexPath(1, row)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->bottomLine()->isHidden(), row == 3) << row;
  }
  auto* footer = qobject_cast<ZQRSectionFooterCell*>(driver->cellAt(table, ui::IndexPath(1, 4)));
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->titleLabel()->text(), "进入热书频道");

  const auto topModel = [&]() -> std::shared_ptr<ZQRViewModel> {
    auto* top = qobject_cast<ZQRViewController*>(nav->topViewController());
    return top && top != home ? top->viewModel() : nullptr;
  };
  const auto back = [&] {
    nav->popToViewController(home, false);
    driver->settle();
  };
  // A header row opens nothing; a book row its detail; the banner its book.
  EXPECT_TRUE(driver->tap(driver->cellAt(table, ui::IndexPath(1, 0))));
  driver->settle();
  EXPECT_FALSE(topModel());
  EXPECT_TRUE(driver->tap(driver->cellAt(table, ui::IndexPath(1, 2))));
  driver->settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<ZQRBookDetailVM>(topModel()));
  EXPECT_EQ(topModel()->params().value("dataId").toLongLong(), 7102);
  back();
  table->setContentOffset(QPointF(0, 0));
  driver->settle();
  EXPECT_TRUE(driver->tap(store->cycleView()->curViews().at(1)));
  driver->settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<ZQRBookDetailVM>(topModel()));
  EXPECT_EQ(topModel()->params().value("dataId").toLongLong(), 7101);
  back();
  // The limited-free grid and the author column are grid rows of their sections' heights.
  for (const int index : {6, 7}) {
    auto* grid = qobject_cast<ZQRBookRecommendGridItemCell*>(driver->cellAt(table, ui::IndexPath(index, 0)));
    ASSERT_TRUE(grid) << index;
    EXPECT_DOUBLE_EQ(grid->frame().height(), grid->sectionViewModel()->sectionHeight());
  }
  {
    // The limited-free grid's two books take its first two columns: the second one is not
    // pushed to the right edge, leaving the middle column empty.
    auto* grid = qobject_cast<ZQRBookRecommendGridItemCell*>(driver->cellAt(table, ui::IndexPath(6, 0)));
    ASSERT_TRUE(grid);
    ui::CollectionView* books = grid->bookCollectionVC()->collectionView();
    ASSERT_EQ(books->numberOfItemsInSection(0), 2);
    const QRectF first = books->frameForItemAtIndexPath({0, 0}), second = books->frameForItemAtIndexPath({0, 1});
    const double gap = second.left() - first.right();
    EXPECT_GT(gap, 0);
    EXPECT_GE(books->bounds().width() - second.right(), gap + first.width())
        << "room for a third book of the same gap at the right";
  }
  save("store-home-grids");
  // A book of the limited-free grid opens its detail; an author their books; the author
  // column's "more" the author column page, pushed on the reader's own stack.
  auto* freeRow = qobject_cast<ZQRBookRecommendGridItemCell*>(driver->cellAt(table, ui::IndexPath(6, 0)));
  ASSERT_TRUE(freeRow);
  EXPECT_TRUE(driver->tap(freeRow->bookCollectionVC()->collectionView()->cellForItemAtIndexPath({0, 1})))
      << driver->lastFailure().toStdString();
  driver->settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<ZQRBookDetailVM>(topModel()));
  EXPECT_EQ(topModel()->params().value("dataId").toLongLong(), 501);
  back();
  auto* authorRow = qobject_cast<ZQRBookRecommendGridItemCell*>(driver->cellAt(table, ui::IndexPath(7, 0)));
  ASSERT_TRUE(authorRow);
  EXPECT_TRUE(driver->tap(authorRow->bookCollectionVC()->collectionView()->cellForItemAtIndexPath({0, 0})))
      << driver->lastFailure().toStdString();
  driver->settle();
  ASSERT_TRUE(topModel());
  EXPECT_EQ(topModel()->className(), "ZQRAuthorBooksVM");
  EXPECT_EQ(topModel()->titleText(), "林默作品");
  back();
  authorRow = qobject_cast<ZQRBookRecommendGridItemCell*>(driver->cellAt(table, ui::IndexPath(7, 0)));
  EXPECT_TRUE(driver->tap(authorRow->moreView())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQRHomeAuthorTopVC*>(nav->topViewController()));
  back();
  // A ranking's head opens its books, its "more" the ranking list.
  auto* ranking = qobject_cast<ZQRHomeBookRecommandItemCell*>(driver->cellAt(table, ui::IndexPath(2, 0)));
  ASSERT_TRUE(ranking);
  EXPECT_DOUBLE_EQ(ranking->frame().height(), ranking->sectionViewModel()->rowHeight());
  save("store-home-ranking");
  EXPECT_TRUE(driver->tap(ranking->headView())) << driver->lastFailure().toStdString();
  driver->settle();
  ASSERT_TRUE(topModel());
  EXPECT_EQ(topModel()->className(), "ZQRBookStoreRankBooksVM");
  EXPECT_EQ(topModel()->params().value("dataId").toLongLong(), 901);
  back();
  ranking = qobject_cast<ZQRHomeBookRecommandItemCell*>(driver->cellAt(table, ui::IndexPath(2, 0)));
  EXPECT_TRUE(driver->tap(ranking->moreView())) << driver->lastFailure().toStdString();
  driver->settle();
  ASSERT_TRUE(topModel());
  EXPECT_EQ(topModel()->className(), "ZQRBookStoreRankVM");
  back();
  // The "more" of "听友推荐" (the last section) opens the recommendation list of slot 19.
  const int friends = table->numberOfSections() - 1;
  const int more = table->numberOfRowsInSection(friends) - 1;
  EXPECT_TRUE(driver->tap(driver->cellAt(table, ui::IndexPath(friends, more))));
  driver->settle();
  const auto list = std::dynamic_pointer_cast<ZQRRecommendMoreListVM>(topModel());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->type(), 19);
  EXPECT_EQ(list->titleText(), "听友推荐");
  back();
}

TEST_F(StoreHome, AFailedSubCallLeavesTheOthersAndOrderDoesNotMatter) {
  failNext("/zzharu/read/rankingsList.action");
  auto* store = openHome();
  ASSERT_TRUE(store);
  EXPECT_FALSE(lastResult()->error.isError());
  EXPECT_EQ(outline(*vm), (QStringList{"热书推荐", "新书抢鲜", "夜读书单", "限时免费", "作者专栏", "听友推荐"}));

  // Four small results listed backwards, beside a name of no operation and a result that
  // is no JSON: each section still comes from its own operation's result.
  const QJsonArray entries =
      QJsonDocument::fromJson(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreViewModel").toUtf8())
          .object()
          .value("list")
          .toArray();
  ASSERT_EQ(entries.size(), 4);
  const auto text = [](const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); };
  const QJsonObject results[4] = {
      {{"status", 0}, {"list", QJsonArray{QJsonObject{{"id", 1}, {"reType", 17}, {"name", "甲"}},
                                          QJsonObject{{"id", 2}, {"reType", 16}, {"name", "乙"}}}}},
      {{"status", 0}, {"list", QJsonArray{QJsonObject{{"rankId", 5}, {"name", "丙榜"}, {"bookList", QJsonArray{QJsonObject{{"id", 3}}}}}}}},
      {{"status", 0}, {"list", QJsonArray{QJsonObject{{"id", 6}, {"name", "丁单"}, {"list", QJsonArray{QJsonObject{{"id", 4}}}}}}}},
      {{"status", 0}, {"list", QJsonArray{QJsonObject{{"userId", 1}}, QJsonObject{{"userId", 2}}, QJsonObject{{"userId", 3}},
                                          QJsonObject{{"userId", 4}}}}},
  };
  QJsonArray backwards{QJsonObject{{"name", "/zzharu/read/nothing.action?a=1"}, {"result", text(results[0])}}};
  for (int i = 3; i >= 0; --i)
    backwards.append(QJsonObject{{"name", entries.at(i).toObject().value("name")}, {"result", text(results[i])}});
  backwards.append(QJsonObject{{"name", entries.at(1).toObject().value("name")}, {"result", "不是JSON"}});
  const QString reply = text(QJsonObject{{"status", 0}, {"list", backwards}});
  ASSERT_LT(reply.toUtf8().size(), 8000) << "a replaced body travels as a form";
  replaceNextBody(*service, kGatewayPath, reply);
  forceFetch();
  EXPECT_EQ(outline(*vm), (QStringList{"热书推荐", "丙榜", "新书抢鲜", "丁单", "作者专栏"}));

  // A failed refresh keeps the home.
  failNext(kGatewayPath, kRefused);
  forceFetch();
  ASSERT_TRUE(lastResult());
  EXPECT_EQ(lastResult()->error.statusNumber(), 404);
  EXPECT_EQ(outline(*vm), (QStringList{"热书推荐", "丙榜", "新书抢鲜", "丁单", "作者专栏"}));
  EXPECT_FALSE(errorView(store));
}

TEST_F(StoreHome, ErrorAndEmptyStatesAndAnUnreadableCache) {
  for (const DeviceProfile& profile : {DeviceProfile::phone320x480(), DeviceProfile::phone375x667()}) {
    SCOPED_TRACE(profile.height);
    Device::setProfile(profile);
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    failNext(kGatewayPath, kRefused);
    auto* store = openHome();
    ASSERT_TRUE(store);
    EXPECT_TRUE(vm->dataSourceValue().isEmpty());
    EXPECT_EQ(store->tableView()->numberOfSections(), 0);
    ZQErrorView* error = errorView(store);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->errorMessageLabel()->text(), "获取数据失败");
    EXPECT_EQ(error->errorDetailLabel()->text(), "请检查移动或WIFI网络，或去阅读已下载的内容");
    EXPECT_TRUE(error->errorImageView()->isHidden());
    EXPECT_DOUBLE_EQ(error->superview()->frame().top(), profile.height == 480 ? 18 : 48);
    if (profile.height != 480) save("store-home-error");
    // The retry asks again and shows the home.
    ASSERT_TRUE(driver->tap(error->reloadButton())) << driver->lastFailure().toStdString();
    waitForFetchEnd();
    ASSERT_TRUE(lastResult());
    EXPECT_FALSE(lastResult()->error.isError()) << lastResult()->error.statusNumber().value_or(-1);
    EXPECT_EQ(outline(*vm), kCompleteHome);
    EXPECT_FALSE(errorView(store));
    closeHome();
  }

  // A reply none of whose results reads: no section, no banner, the empty view, and the
  // reply is the cache entry.
  const QString nothing = QStringLiteral(R"({"status":0,"msg":"成功","list":[{"name":"/zzharu/read/none.action?a=1","result":"{}"},{"name":"/zzharu/read/rankingsList.action?rankTypes=-1&size=3","result":"不是JSON"}]})");
  ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
  replaceNextBody(*service, kGatewayPath, nothing);
  auto* store = openHome();
  ASSERT_TRUE(store);
  EXPECT_TRUE(vm->dataSourceValue().isEmpty());
  EXPECT_FALSE(vm->bannerBooksValue());
  EXPECT_TRUE(store->cycleView()->isHidden());
  ASSERT_TRUE(errorView(store));
  EXPECT_EQ(errorView(store)->errorMessageLabel()->text(), "数据为空，请重新加载");
  save("store-home-empty");
  EXPECT_EQ(QJsonDocument::fromJson(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreViewModel").toUtf8()),
            QJsonDocument::fromJson(nothing.toUtf8()));
  closeHome();

  // A fresh entry that no longer reads: nothing is asked, the fetch still ends, and the
  // empty view offers the retry instead of loading for good.
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey("ZQRBookStoreViewModel", "{not json");
  const int asked = arrived(kGatewayPath);
  store = openHome();
  ASSERT_TRUE(store);
  EXPECT_EQ(arrived(kGatewayPath), asked);
  EXPECT_FALSE(vm->requestRemoteDataCommand()->isExecuting());
  ASSERT_TRUE(errorView(store));
  ASSERT_TRUE(driver->tap(errorView(store)->reloadButton())) << driver->lastFailure().toStdString();
  waitForFetchEnd();
  EXPECT_EQ(arrived(kGatewayPath), asked + 1);
  EXPECT_EQ(outline(*vm), kCompleteHome);
}

TEST_F(StoreHome, APullEndsOnlyWithTheReplyInAndTheFingerUp) {
  auto* store = openHome();
  ASSERT_TRUE(store);
  ui::TableView* table = store->tableView();
  ZQRHeaderRefreshView* header = store->headerRefreshView();
  const QList<ui::View*> pagesBefore = store->cycleView()->curViews();
  const int asked = arrived(kGatewayPath);
  holdNext(kGatewayPath);
  EXPECT_TRUE(store->cycleView()->timer()) << "the banner pages by itself once shown";
  // The finger pulls the list down past the refresh depth and stays down.
  store->scrollViewWillBeginDragging(table);
  EXPECT_FALSE(store->cycleView()->timer()) << "a drag stops it";
  table->setContentOffset(QPointF(0, -70));
  driver->advance(ZQRHeaderRefreshView::kFlipMs);
  driver->settle();
  ASSERT_EQ(header->refreshStateValue(), 2u);
  EXPECT_TRUE(vm->requestRemoteDataCommand()->isExecuting());
  save("store-home-pulled");
  release(kGatewayPath);
  waitForFetchEnd();
  EXPECT_EQ(arrived(kGatewayPath), asked + 1);
  EXPECT_EQ(header->refreshStateValue(), 2u) << "the finger is still down";
  EXPECT_EQ(store->cycleView()->curViews(), pagesBefore) << "no banner reload while refreshing";
  // The finger lifts and the list settles: the refresh ends and the banner reloads.
  table->setContentOffset(QPointF(0, 0));
  store->scrollViewDidEndDecelerating(table);
  driver->settle();
  EXPECT_EQ(header->refreshStateValue(), 0u);
  EXPECT_TRUE(store->cycleView()->timer());
  EXPECT_NE(store->cycleView()->curViews(), pagesBefore);
  EXPECT_EQ(bannerTitles(store->cycleView()), (QStringList{"雾港夜航", "海上灯塔", "星海拾遗"}));

  // The reader home's bar hides below −10.
  ui::NavigationBar* bar = home->zqrNavigationBar();
  ASSERT_TRUE(bar);
  table->setContentOffset(QPointF(0, -10));
  EXPECT_FALSE(bar->isHidden());
  table->setContentOffset(QPointF(0, -10.5));
  EXPECT_TRUE(bar->isHidden());
  table->setContentOffset(QPointF(0, 0));
  EXPECT_FALSE(bar->isHidden());
}

TEST_F(StoreHome, TheLoadingViewShowsWhileAnEmptyHomeLoads) {
  holdNext(kGatewayPath);
  auto* store = openHome(false);
  ASSERT_TRUE(store);
  ASSERT_TRUE(vm->requestRemoteDataCommand()->isExecuting());
  ZQRLoadingView* loading = zqr_loadingView(store);
  ASSERT_TRUE(loading);
  EXPECT_TRUE(driver->isVisibleOnScreen(loading));
  EXPECT_EQ(loading->superview(), store->tableView());
  EXPECT_TRUE(driver->isVisibleOnScreen(store->tableView())) << "nothing is hidden while it loads";
  save("store-home-loading");
  release(kGatewayPath);
  waitForFetchEnd();
  EXPECT_FALSE(driver->isVisibleOnScreen(loading));
  EXPECT_EQ(outline(*vm), kCompleteHome);
}

TEST_F(StoreHome, HostileResultsCrashNothing) {
  Device::setProfile(DeviceProfile::phone320x568());
  // This session's four results (service/fixtures/read/*.token-tok-rhome-hostile.json):
  // nulls, numbers and objects where records and lists belong, a 10,000-character title,
  // markup, tags of commas, huge and negative counts, and 1,000 rankings.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rhome-hostile"));
  auto* store = openHome();
  ASSERT_TRUE(store);
  ASSERT_TRUE(lastResult());
  EXPECT_FALSE(lastResult()->error.isError());
  const QStringList names = outline(*vm);
  // The hot slot, the rankings with books, and the free slot of the book whose slot came as text.
  ASSERT_EQ(names.size(), 1 + 1000 + 1);
  EXPECT_EQ(names.first(), "热书推荐");
  EXPECT_EQ(names.at(1000), "榜999");
  EXPECT_EQ(names.last(), "限时免费");
  ui::TableView* table = store->tableView();
  EXPECT_EQ(table->numberOfSections(), 1003);
  EXPECT_TRUE(qobject_cast<ZQRBookStoreRecommendBookCell*>(driver->cellAt(table, ui::IndexPath(1, 1))));
  EXPECT_TRUE(qobject_cast<ZQRHomeBookRecommandItemCell*>(driver->cellAt(table, ui::IndexPath(1001, 0))));
  EXPECT_TRUE(qobject_cast<ZQRBookRecommendGridItemCell*>(driver->cellAt(table, ui::IndexPath(1002, 0))));
  ASSERT_TRUE(vm->bannerBooksValue());
  EXPECT_EQ(vm->bannerBooksValue()->size(), 1);
  table->setContentOffset(QPointF(0, 0));
  save("store-home-hostile-320", {});  // hostile books name no cover
}

TEST_F(StoreHome, TheDemoStoreOfTheReaderCatalogue) {
  // As ./run shows it: no session of its own, the reader catalogue answers the batch.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rhome-demo"));
  auto* store = openHome();
  ASSERT_TRUE(store);
  ASSERT_TRUE(lastResult());
  EXPECT_FALSE(lastResult()->error.isError());
  const QStringList names = outline(*vm);
  qInfo().noquote() << "demo store sections:" << names.join(QStringLiteral(" / "));
  ASSERT_GE(names.size(), 5);
  EXPECT_EQ(names.first(), "热书推荐");
  EXPECT_TRUE(names.contains("新书抢鲜"));
  EXPECT_TRUE(names.contains("限时免费"));
  EXPECT_TRUE(names.contains("听友推荐"));
  ASSERT_TRUE(vm->bannerBooksValue());
  EXPECT_FALSE(vm->bannerBooksValue()->isEmpty());
  ui::TableView* table = store->tableView();
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    auto* row = qobject_cast<ZQRBookStoreRecommendBookCell*>(driver->cellAt(table, ui::IndexPath(1, 1)));
    return row && row->coverImage()->image() != ui::ImageStore::named(QStringLiteral("loading_cover"));
  }));
  table->setContentOffset(QPointF(0, 0));
  save("store-home-demo");
  driver->cellAt(table, ui::IndexPath(table->numberOfSections() - 3, 0));
  save("store-home-demo-lower");
}

TEST_F(StoreHome, TheBannerComingRoundAgainShowsItsCoverBlurredOnceAtTheHeadersPixels) {
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rhome-demo"));
  auto* store = openHome();
  ASSERT_TRUE(store);
  ASSERT_TRUE(vm->bannerBooksValue());
  const auto books = *vm->bannerBooksValue();
  QSet<QString> covers;
  for (const auto& book : books)
    if (book) covers << book->cover;
  ASSERT_GE(covers.size(), 2) << "the demo banner shows more than one cover";
  ZQRHeaderRefreshView* header = store->headerRefreshView();
  ZQRCycleView* banner = store->cycleView();
  const auto coversIn = [&] {
    return driver->runUntil([&] {
      driver->settle();
      return ImageDownloader::shared().pendingCount() == 0;
    });
  };
  ASSERT_TRUE(coversIn());
  const quint64 blursBefore = coverBlursMade();
  const double scale = Device::profile().scale;
  const QSize headerPixels = (header->bounds().size() * scale).toSize();
  // Twice round on the banner's own timer: each step cross-fades to the page's cover.
  QHash<int, QImage> firstRound;
  for (int step = 0; step < 2 * int(books.size()); ++step) {
    const int from = banner->currentPage();
    driver->advance(qint64(banner->repeatInterval() * 1000));
    ASSERT_TRUE(driver->runUntil([&] {
      driver->settle();
      return banner->currentPage() != from;
    }));
    ASSERT_TRUE(coversIn());
    const int page = banner->currentPage();
    const QImage shown = header->backgroundImage()->image().uprightPixels();
    SCOPED_TRACE(testing::Message() << "step " << step << ", page " << page);
    // At the header's own pixels, so that a frame copies it instead of scaling it again.
    EXPECT_EQ(shown.size(), headerPixels);
    if (!firstRound.contains(page)) {
      firstRound.insert(page, shown);
    } else {
      EXPECT_EQ(shown, firstRound.value(page)) << "the page's own cover, as the first time round";
    }
  }
  for (int a = 0; a < books.size(); ++a)
    for (int b = a + 1; b < books.size(); ++b)
      if (books.at(a)->cover != books.at(b)->cover) {
        EXPECT_NE(firstRound.value(a), firstRound.value(b)) << a << "/" << b;
      }
  // The first page's cover was blurred as the home opened; every other one once.
  EXPECT_EQ(coverBlursMade() - blursBefore, quint64(covers.size() - 1));
  // What shows is what the blurred cover shows filling the header, cut about its middle.
  ui::Image cover;
  backgroundLoadCoverImageWithUrl(books.at(banner->currentPage())->cover, [&](const ui::Image& image) { cover = image; });
  ASSERT_FALSE(cover.isNull()) << "cached: handed over at once";
  ui::ImageView whole;
  whole.setFrame(header->backgroundImage()->bounds());
  whole.setContentMode(ui::ContentMode::ScaleAspectFill);
  whole.setClipsToBounds(true);
  whole.setImage(blurredCover(cover, coverBlurRadius()));
  const QImage want = driver->render(&whole, scale).convertToFormat(QImage::Format_ARGB32);
  const QImage got = driver->render(header->backgroundImage(), scale).convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(got.size(), want.size());
  int worst = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) {
      const QRgb a = got.pixel(x, y), b = want.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                        std::abs(qBlue(a) - qBlue(b))});
    }
  EXPECT_LE(worst, 2);
}

TEST_F(StoreHome, TheHomeAt320) {
  Device::setProfile(DeviceProfile::phone320x568());
  auto* store = openHome();
  ASSERT_TRUE(store);
  EXPECT_EQ(outline(*vm), kCompleteHome);
  EXPECT_DOUBLE_EQ(store->cycleView()->frame().width(), 320);
  save("store-home-320");
}

TEST_F(StoreHome, TheBannerShrinksOntoItsLastPage) {
  auto* store = openHome();
  ASSERT_TRUE(store);
  auto books = *vm->bannerBooksValue();
  while (books.size() < 5) books << books.first();
  vm->setBannerBooks(books);
  store->cycleView()->reloadDataWithStopPage(4);
  vm->setBannerBooks(books.mid(1, 2));
  driver->settle();
  EXPECT_EQ(store->cycleView()->currentPage(), 1);
  EXPECT_EQ(bannerTitles(store->cycleView()).value(1), books.at(2)->name);
  // No banner books: hidden, its room kept.
  vm->setBannerBooks(std::nullopt);
  driver->settle();
  EXPECT_TRUE(store->cycleView()->isHidden());
  EXPECT_EQ(store->tableView()->tableHeaderView()->frame().height(), 168);
  EXPECT_FALSE(store->cycleView()->timer());
}

}  // namespace
}  // namespace zq::test::store_home
