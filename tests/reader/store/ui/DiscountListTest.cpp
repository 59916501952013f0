// The limited-free list against the local service: slot 18 page by page through the id
// list (20 ids a request, then the next page), its first page cached for a day, the
// limited-free tag taken out of each row's tags, and a failed page asked again.
#include <QJsonArray>
#include <QJsonDocument>

#include "StoreListTestSupport.h"
#include "account/ZQUserManager.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "reader/store/ui/ZQRBookStoreDiscountVC.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq::test::discount_list {
namespace {

const QString kListPath = QStringLiteral("/zzharu/read/bookRecommendList.action");

QString idRun(int from, int to) {
  QStringList ids;
  for (int i = from; i <= to; ++i) ids << QString::number(7300 + i);
  return '[' + ids.join(',') + ']';
}

class DiscountList : public StoreListTest {
 protected:
  // The session whose replies the fixtures script: 45 ids (tok-rfree) or exactly 20 (tok-rfree20).
  void session(const QString& token) { ZQUserManager::shareUserManager().setToken(token); }
  std::shared_ptr<ZQRBookStoreDiscountVM> model() {
    return ZQRViewModel::create<ZQRBookStoreDiscountVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()),
                                                        QVariantMap{{"viewModelTitle", "限时免费"}});
  }
  ZQRBookStoreDiscountVC* open(const std::shared_ptr<ZQRBookStoreDiscountVM>& vm) {
    return StoreListTest::open<ZQRBookStoreDiscountVC>(vm);
  }
  QStringList titles(ZQRBookStoreDiscountVC* screen) { return StoreListTest::titles(screen->bookListVC()->tableView()); }
  // Counted without scrolling: a row scrolled into view at the end would start the next load.
  int rowCount(ZQRBookStoreDiscountVC* screen) {
    ui::TableView* table = screen->bookListVC()->tableView();
    return table->numberOfSections() ? table->numberOfRowsInSection(0) : 0;
  }
  // Runs the list's pull-up and waits for its answer; the command's result.
  ZQRCommand::Result pullUp(const std::shared_ptr<ZQRBookStoreDiscountVM>& vm) {
    const int before = arrived(kListPath);
    const auto& more = vm->bookListVM()->tableViewPullUpCommand();
    more->execute();
    EXPECT_TRUE(driver->runUntil([&] { return arrived(kListPath) == before + 1 && !more->isExecuting(); }));
    driver->settle();
    return more->result().get();
  }
  QVariantMap sent() { return lastParams(kListPath); }
};

TEST(DiscountListTags, TheLimitedFreeTagIsTakenOut) {
  const std::pair<QString, QString> cases[] = {
      {"限免,新书", "新书"}, {"新书,限免", "新书"}, {"新书,限免,完结", "新书,完结"}, {"限免", ""}, {"新书", "新书"}, {"", ""},
      // Only the first form found goes, each time it occurs.
      {"限免,新书,限免,热门", "新书,热门"}};
  for (const auto& [tags, shown] : cases) EXPECT_EQ(ZQRBookStoreDiscountVM::tagsWithoutLimitedFree(tags), shown) << tags.toStdString();
}

TEST_F(DiscountList, PagesThroughTheIdListThenAsksTheNextPage) {
  session("tok-rfree");
  auto vm = model();
  auto* screen = open(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "限时免费");
  EXPECT_TRUE(hasParams(sent(), {{"types", "[18]"}, {"size", "20"}, {"p", "1"}}));
  EXPECT_FALSE(sent().contains("ids"));
  // Twenty rows: the reply's book of another slot is not listed; the tags lose "限免".
  ASSERT_EQ(rowCount(screen), 20);
  QStringList names;
  for (const auto& book : vm->datas()) names << book->name;
  EXPECT_FALSE(names.contains("雨夜来信·99"));
  EXPECT_EQ(vm->datas().first()->adTags, "新书");
  auto* first = qobject_cast<ZQRWithCoverBookCell*>(driver->cellAt(screen->bookListVC()->tableView(), ui::IndexPath(0, 0)));
  ASSERT_TRUE(first && first->tagView());
  EXPECT_EQ(first->tagView()->title(), "新书");
  EXPECT_FALSE(vm->bookListVM()->isLoadAll().get());
  EXPECT_FALSE(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreDiscountVM").isNull());
  savePicture(*driver, "/reader-store", "discount-list", kCoverPlaceholders);

  // Then ids 21–40 and 41–45 by id with page 1, then page 2, which ends the list.
  const struct {
    QString ids;
    int rows;
  } steps[] = {{idRun(21, 40), 40}, {idRun(41, 45), 45}};
  for (const auto& step : steps) {
    const auto result = pullUp(vm);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->error.isError());
    EXPECT_TRUE(hasParams(sent(), {{"ids", step.ids}, {"p", "1"}}));
    EXPECT_EQ(rowCount(screen), step.rows);
    EXPECT_FALSE(vm->bookListVM()->isLoadAll().get());
  }
  EXPECT_EQ(vm->datas().size(), 5) << "the last page's records only";
  pullUp(vm);
  EXPECT_TRUE(hasParams(sent(), {{"p", "2"}}));
  EXPECT_FALSE(sent().contains("ids"));
  EXPECT_TRUE(vm->bookListVM()->isLoadAll().get());
  EXPECT_EQ(rowCount(screen), 45) << "an empty page leaves the rows";
  // At the end the footer says there is nothing more, and scrolling there asks nothing.
  ui::TableView* table = screen->bookListVC()->tableView();
  const int before = arrived(kListPath);
  driver->dragTo(table, QPointF(0, table->contentSize().height() - table->bounds().height()));
  driver->settle();
  EXPECT_EQ(arrived(kListPath), before);
  driver->savePng(outputDir() + "/reader-store", "discount-list-all-loaded");
}

TEST_F(DiscountList, AFailedPageIsAskedAgain) {
  session("tok-rfree20");
  auto vm = model();
  auto* screen = open(vm);
  ASSERT_EQ(rowCount(screen), 20);
  // Twenty ids hold only the first page: the next is page 2, which the service refuses once
  // (a refusal, not a transport failure, so the request layer keeps its host for the retry).
  failNext(kListPath, "code=7");
  const auto failed = pullUp(vm);
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->error.isError());
  EXPECT_TRUE(hasParams(sent(), {{"p", "2"}}));
  EXPECT_EQ(vm->pageHelper().page(), 1);
  EXPECT_EQ(rowCount(screen), 20);
  const auto retried = pullUp(vm);
  ASSERT_TRUE(retried);
  EXPECT_FALSE(retried->error.isError());
  EXPECT_TRUE(hasParams(sent(), {{"p", "2"}})) << "the failed page, not the one after it";
  EXPECT_EQ(rowCount(screen), 22);
}

TEST_F(DiscountList, TheCachedFirstPageOpensWithoutAskingAndGoesOnFromItsTwentyFirstId) {
  session("tok-rfree");
  const int start = arrived(kListPath);
  open(model());
  EXPECT_EQ(arrived(kListPath), start + 1);
  closeTop();
  driver->advance(86400 * 1000LL - 1000);
  auto again = model();
  auto* second = open(again);
  EXPECT_EQ(arrived(kListPath), start + 1) << "fresh cache: nothing asked";
  EXPECT_EQ(rowCount(second), 20);
  EXPECT_FALSE(again->requestRemoteDataCommand()->isExecuting());
  // A pull-down still asks page 1.
  again->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", 1}});
  EXPECT_TRUE(driver->runUntil([&] { return arrived(kListPath) == start + 2 && !again->requestRemoteDataCommand()->isExecuting(); }));
  EXPECT_TRUE(hasParams(sent(), {{"p", "1"}}));
  closeTop();

  // A cached page holding 30 ids: the first pull-up asks ids 21–30 with page 1.
  QJsonArray ids;
  for (int i = 1; i <= 30; ++i) ids.append(7300 + i);
  const QJsonObject cached{{"status", 0}, {"idList", ids},
                           {"list", QJsonArray{QJsonObject{{"id", 7301}, {"reType", 18}, {"name", "缓存的书"}}}}};
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey("ZQRBookStoreDiscountVM",
                                                      QString::fromUtf8(QJsonDocument(cached).toJson(QJsonDocument::Compact)));
  auto third = model();
  auto* screen = open(third);
  EXPECT_EQ(titles(screen), QStringList{"缓存的书"});
  pullUp(third);
  EXPECT_TRUE(hasParams(sent(), {{"ids", idRun(21, 30)}, {"p", "1"}}));
}

TEST_F(DiscountList, TheDemoStoreGivesFortyFiveLimitedFreeBooks) {
  // Any other session reads the demo store: its first page of the slot and all its ids.
  auto vm = model();
  auto* screen = open(vm);
  ASSERT_EQ(rowCount(screen), 20);
  EXPECT_EQ(vm->pageHelper().totalIds().size(), 25);
  for (const auto& book : vm->datas()) {
    EXPECT_FALSE(book->adTags.contains("限免")) << book->name.toStdString();
    EXPECT_TRUE(book->cover.contains("/files/images/reader/books/")) << book->cover.toStdString();
  }
  auto* first = qobject_cast<ZQRWithCoverBookCell*>(driver->cellAt(screen->bookListVC()->tableView(), ui::IndexPath(0, 0)));
  ASSERT_TRUE(first);
  const ui::Image loading = ui::ImageStore::named(QStringLiteral("loading_cover"));
  EXPECT_TRUE(driver->runUntil([&] { return first->bookCover()->image() != loading; }));
  driver->settle();
  savePicture(*driver, "/reader-store", "discount-list-demo", kCoverPlaceholders);
}

TEST_F(DiscountList, HostileRepliesShowWhatCanBeShown) {
  session("tok-rfree");
  // Nulls and wrong kinds in the list, an id list of junk: the two readable books show (a
  // slot given as numeric text counts) and nothing is left to fetch by id.
  const QJsonObject reply{{"status", 0},
                          {"idList", QJsonArray{QJsonValue(), "x", QJsonObject{}, 1e300}},
                          {"list", QJsonArray{QJsonValue(), 3, "y",
                                              QJsonObject{{"id", "7301"}, {"reType", 18}, {"name", QString(3000, 'a')},
                                                          {"adTags", ",,,"}, {"readers", -5}},
                                              QJsonObject{{"id", 7302}, {"reType", "18"}, {"adTags", QJsonArray{}}}}}};
  replaceNextBody(*service, kListPath, QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)));
  auto vm = model();
  auto* screen = open(vm);
  ASSERT_TRUE(screen);
  ASSERT_EQ(rowCount(screen), 2);
  EXPECT_EQ(vm->datas().first()->bookId, 7301);
  EXPECT_EQ(vm->datas().first()->adTags, ",,,");
  EXPECT_TRUE(vm->pageHelper().totalIds().isEmpty());
  ASSERT_TRUE(driver->cellAt(screen->bookListVC()->tableView(), ui::IndexPath(0, 0)));
  closeTop();

  // A refused first page with nothing cached: the list's error view with its retry.
  ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
  failNext(kListPath, "code=7");
  auto refused = model();
  auto* empty = open(refused);
  EXPECT_EQ(rowCount(empty), 0);
  EXPECT_FALSE(refused->bookListVM()->isLoadAll().get());
  EXPECT_TRUE(driver->findByText(QStringLiteral("获取数据失败"), empty->view()));
  driver->savePng(outputDir() + "/reader-store", "discount-list-error");
}

TEST_F(DiscountList, ATapOpensTheBookDetailWithItsId) {
  session("tok-rfree");
  auto* screen = open(model());
  ui::TableView* table = screen->bookListVC()->tableView();
  ASSERT_TRUE(driver->cellAt(table, ui::IndexPath(0, 3)));
  EXPECT_TRUE(driver->tap(driver->cellAt(table, ui::IndexPath(0, 3))));
  driver->settle();
  auto* detail = qobject_cast<ZQRViewController*>(nav->topViewController());
  ASSERT_TRUE(detail);
  const auto detailModel = std::dynamic_pointer_cast<ZQRBookDetailVM>(detail->viewModel());
  ASSERT_TRUE(detailModel);
  EXPECT_EQ(detailModel->params().value("dataId").toLongLong(), 7304);
}

}  // namespace
}  // namespace zq::test::discount_list
