// The reader home's store page in the session ./run has: every section and every page it
// opens shows the store's demo world (service/demo/reader.json), with drawn covers, the
// books' prices and no error or empty view, and each page leads back to the home.
#include <QSet>

#include "StoreHomeTestSupport.h"
#include "account/ZQUserManager.h"
#include "platform/foundation/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "reader/book/ui/ZQRBookCollectionVC.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "reader/book/ui/ZQRBookInfoHeaderView.h"
#include "reader/book/ui/ZQRBookRecommendGridItemCell.h"
#include "reader/framework/ui/base/ZQRTableViewController.h"
#include "reader/framework/ui/home/ZQRHomeViewController.h"
#include "reader/framework/ui/home/ZQRHomeViewModel.h"
#include "reader/store/ui/ZQRBookStoreNavCell.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookCell.h"
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"
#include "reader/store/ui/ZQRBookStoreViewController.h"
#include "reader/store/ui/ZQRCategoryBookHostVM.h"
#include "reader/store/ui/ZQRCategoryBookListVM.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemCell.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "reader/store/ui/ZQRSubCategoryVM.h"
#include "support/LabelValues.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQNothingHintView.h"
#include "widgets/ui/status/ZQRLoadingView.h"

namespace zq::test::store_demo_world {
namespace {

class StoreDemoWorld : public StoreHomeTestBase {
 protected:
  void SetUp() override {
    StoreHomeTestBase::SetUp();
    // A world of its own whose clock starts where the phone's does, as ./run starts both
    // at the same moment: the limited-free week is counted from there.
    m_world = std::make_unique<LocalService>(
        QStringList{QStringLiteral("--now"), Clock::current()->now().toUTC().toString(Qt::ISODate)});
    ASSERT_TRUE(m_world->isRunning());
    service = m_world.get();
    const QString address = QStringLiteral("127.0.0.1:%1").arg(service->port());
    startRoles(address, address, address);
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
  }
  std::unique_ptr<LocalService> m_world;

  // The table section of the home's section named `name` (the entries' row is section 0);
  // -1 when it has none.
  int section(const QString& name) const {
    const auto sections = vm->dataSourceValue();
    for (int i = 0; i < sections.size(); ++i) {
      const auto item = sections.at(i).value(0);
      if (const auto slot = std::dynamic_pointer_cast<ZQRBookStoreRecommendItemVM>(item); slot && slot->itemName == name)
        return i + 1;
      if (const auto list = std::dynamic_pointer_cast<ZQRHomeBookRecommandItemVM>(item); list && list->bookName == name)
        return i + 1;
    }
    return -1;
  }

  // The model of a reader screen; null for another screen.
  static std::shared_ptr<ZQRViewModel> modelOf(ui::ViewController* screen) {
    auto* reader = qobject_cast<ZQRViewController*>(screen);
    return reader ? reader->viewModel() : nullptr;
  }

  // Taps `target` on the screen `from` and waits for the screen it pushes to end its first load.
  ui::ViewController* enter(ui::View* target, ui::ViewController* from) {
    EXPECT_TRUE(target);
    if (!target) return nullptr;
    EXPECT_TRUE(driver->tap(target)) << driver->lastFailure().toStdString();
    ui::ViewController* pushed = nullptr;
    EXPECT_TRUE(driver->runUntil([&] {
      pushed = nav->topViewController();
      if (!pushed || pushed == from) return false;
      const auto model = modelOf(pushed);
      return !model || !model->requestRemoteDataCommand() || !model->requestRemoteDataCommand()->isExecuting();
    }));
    driver->settle();
    return pushed && pushed != from ? pushed : nullptr;
  }

  // Waits until the screen has loaded, checks no error or empty view shows and saves the
  // screen once its covers and avatars have arrived.
  void look(const QString& name) {
    EXPECT_TRUE(driver->runUntil([&] {
      driver->settle();
      for (auto* loading : driver->findAll<ZQRLoadingView>())
        if (driver->isVisibleOnScreen(loading)) return false;
      return true;
    })) << name.toStdString() << ": still loading";
    for (auto* error : driver->findAll<ZQErrorView>()) EXPECT_FALSE(driver->isVisibleOnScreen(error)) << name.toStdString();
    for (auto* none : driver->findAll<ZQNothingHintView>()) EXPECT_FALSE(driver->isVisibleOnScreen(none)) << name.toStdString();
    savePicture(*driver, "/reader-store", name, kCoverPlaceholders);
  }

  // Goes back from the top screen and checks `to` is on top again.
  void back(ui::ViewController* to) {
    nav->popViewController(false);
    driver->settle();
    EXPECT_EQ(nav->topViewController(), to);
  }

  // The book detail header on screen; null when none shows.
  ZQRBookInfoHeaderView* header() const {
    ZQRBookInfoHeaderView* shown = nullptr;
    EXPECT_TRUE(driver->runUntil([&] {
      driver->settle();
      for (auto* h : driver->findAll<ZQRBookInfoHeaderView>())
        if (driver->isVisibleOnScreen(h) && !h->title()->text().isEmpty()) shown = h;
      return shown != nullptr;
    }));
    return shown;
  }

  // The first row of the first table on `screen`.
  ui::View* firstRow(ui::ViewController* screen) {
    if (!screen) return nullptr;
    for (ui::TableView* table : driver->findAll<ui::TableView>(screen->view())) {
      if (driver->isVisibleOnScreen(table) && table->numberOfSections() > 0 && table->numberOfRowsInSection(0) > 0)
        return driver->cellAt(table, ui::IndexPath(0, 0));
    }
    return nullptr;
  }

};

TEST_F(StoreDemoWorld, TheStorePageAndEveryPageItOpensShowTheDemoWorld) {
  ZQRBookStoreViewController* store = openHome();
  ASSERT_TRUE(store);
  ui::TableView* table = store->tableView();
  // The demo world's slots, rankings, book lists and authors.
  for (const char* name : {"热书推荐", "畅销榜", "新书抢鲜", "夜读书单", "限时免费", "作者专栏", "听友推荐"})
    EXPECT_GE(section(QString::fromUtf8(name)), 0) << name;
  const int hot = section(QStringLiteral("热书推荐"));
  ASSERT_GE(hot, 0);
  auto* firstHot = qobject_cast<ZQRBookStoreRecommendBookCell*>(driver->cellAt(table, ui::IndexPath(hot, 1)));
  ASSERT_TRUE(firstHot);
  EXPECT_EQ(firstHot->title()->text(), "海上灯塔");  // slot 17 starts with book 7101
  table->setContentOffset(QPointF(0, 0));
  look(QStringLiteral("demo-store-home"));

  // The five entries.
  auto* entries = qobject_cast<ZQRBookStoreNavCell*>(driver->cellAt(table, ui::IndexPath(0, 0)));
  ASSERT_TRUE(entries);
  const auto entry = [&](int tag) {
    table->setContentOffset(QPointF(0, 0));
    driver->settle();
    auto* cell = qobject_cast<ZQRBookStoreNavCell*>(driver->cellAt(table, ui::IndexPath(0, 0)));
    return cell ? cell->viewWithTag(tag) : nullptr;
  };

  // 分类: the groups' categories, one of them its sub-categories and books.
  ui::ViewController* categories = enter(entry(101), home);
  ASSERT_TRUE(categories && modelOf(categories));
  EXPECT_EQ(modelOf(categories)->className(), "ZQRBookStoreCategoryVM");
  EXPECT_FALSE(modelOf(categories)->isDataEmpty());
  look(QStringLiteral("demo-store-categories"));
  ui::ViewController* mystery = enter(firstRow(categories), categories);
  ASSERT_TRUE(mystery);
  const auto sub = std::dynamic_pointer_cast<ZQRSubCategoryVM>(modelOf(mystery));
  ASSERT_TRUE(sub);
  EXPECT_TRUE(driver->runUntil([&] { return !sub->subListVM()->datas().isEmpty(); }));
  look(QStringLiteral("demo-store-sub-category"));
  back(categories);
  back(home);

  // 排行: the rankings, the first one's books.
  ui::ViewController* rankings = enter(entry(102), home);
  ASSERT_TRUE(rankings && modelOf(rankings));
  EXPECT_EQ(modelOf(rankings)->className(), "ZQRBookStoreRankVM");
  look(QStringLiteral("demo-store-rankings"));
  ui::ViewController* ranked = enter(firstRow(rankings), rankings);
  ASSERT_TRUE(ranked);
  const auto rankBooks = std::dynamic_pointer_cast<ZQRBookStoreRankBooksVM>(modelOf(ranked));
  ASSERT_TRUE(rankBooks);
  EXPECT_TRUE(driver->runUntil([&] { return !rankBooks->datas().isEmpty(); }));
  look(QStringLiteral("demo-store-ranking-books"));
  back(rankings);
  back(home);

  // 男生 and 女生: the channel's categories over its books.
  for (const auto& [tag, png] : {std::pair{103, "demo-store-boys"}, std::pair{104, "demo-store-girls"}}) {
    ui::ViewController* channel = enter(entry(tag), home);
    ASSERT_TRUE(channel) << tag;
    const auto channelModel = std::dynamic_pointer_cast<ZQRSubCategoryVM>(modelOf(channel));
    ASSERT_TRUE(channelModel) << tag;
    EXPECT_TRUE(driver->runUntil([&] { return !channelModel->subListVM()->datas().isEmpty(); })) << tag;
    look(QString::fromLatin1(png));
    back(home);
  }

  // 限免: the limited-free list; its books read free for a while, their price struck through.
  ui::ViewController* free = enter(entry(105), home);
  ASSERT_TRUE(free && modelOf(free));
  EXPECT_EQ(modelOf(free)->className(), "ZQRBookStoreDiscountVM");
  EXPECT_TRUE(firstRow(free));
  look(QStringLiteral("demo-store-limited-free"));
  ui::ViewController* freeBook = enter(firstRow(free), free);
  ASSERT_TRUE(freeBook);
  ZQRBookInfoHeaderView* freeHeader = header();
  ASSERT_TRUE(freeHeader);
  EXPECT_TRUE(freeHeader->price()->text().startsWith(QStringLiteral("价格："))) << freeHeader->price()->text().toStdString();
  EXPECT_TRUE(freeHeader->price()->text().endsWith(QStringLiteral("墨鲸币／千字"))) << freeHeader->price()->text().toStdString();
  // The week the store gives, by the phone's clock.
  EXPECT_EQ(freeHeader->freeTimeEndLabel()->text(), QStringLiteral("限免还剩7天"));
  EXPECT_FALSE(freeHeader->freeTimeEndLabel()->isHidden());
  EXPECT_EQ(freeHeader->beginReading()->titleForState(ui::StateNormal), QStringLiteral("免费阅读"));
  EXPECT_EQ(labelsWithoutValue(*driver), QStringList());
  look(QStringLiteral("demo-store-limited-free-detail"));
  back(free);
  back(home);

  // A book row: the book's detail page.
  ui::ViewController* detail = enter(driver->cellAt(table, ui::IndexPath(hot, 1)), home);
  ASSERT_TRUE(detail && modelOf(detail));
  ASSERT_TRUE(std::dynamic_pointer_cast<ZQRBookDetailVM>(modelOf(detail)));
  EXPECT_EQ(modelOf(detail)->params().value("dataId").toLongLong(), 7101);
  // Its price as the store's world gives it: 海上灯塔 is sold whole.
  ZQRBookInfoHeaderView* bookHeader = header();
  ASSERT_TRUE(bookHeader);
  EXPECT_EQ(bookHeader->price()->text(), QStringLiteral("价格：99墨鲸币"));
  EXPECT_TRUE(bookHeader->freeTimeEndLabel()->isHidden());
  EXPECT_EQ(labelsWithoutValue(*driver), QStringList());
  look(QStringLiteral("demo-store-book-detail"));
  back(home);

  // The author column: an author's books, and the column page behind its "more".
  const int authors = section(QStringLiteral("作者专栏"));
  ASSERT_GE(authors, 0);
  auto* authorRow = qobject_cast<ZQRBookRecommendGridItemCell*>(driver->cellAt(table, ui::IndexPath(authors, 0)));
  ASSERT_TRUE(authorRow);
  ui::ViewController* author =
      enter(authorRow->bookCollectionVC()->collectionView()->cellForItemAtIndexPath({0, 0}), home);
  ASSERT_TRUE(author && modelOf(author));
  EXPECT_EQ(modelOf(author)->className(), "ZQRAuthorBooksVM");
  EXPECT_TRUE(firstRow(author));
  look(QStringLiteral("demo-store-author-books"));
  back(home);
  authorRow = qobject_cast<ZQRBookRecommendGridItemCell*>(driver->cellAt(table, ui::IndexPath(authors, 0)));
  ASSERT_TRUE(authorRow);
  ui::ViewController* column = enter(authorRow->moreView(), home);
  ASSERT_TRUE(column);
  EXPECT_TRUE(driver->runUntil([&] { return firstRow(column) && !tipShows(QStringLiteral("努力加载中...")); }));
  look(QStringLiteral("demo-store-author-column"));
  back(home);

  // A book list: its books, and the book-list column behind its "more".
  const int lists = section(QStringLiteral("夜读书单"));
  ASSERT_GE(lists, 0);
  auto* listRow = qobject_cast<ZQRHomeBookRecommandItemCell*>(driver->cellAt(table, ui::IndexPath(lists, 0)));
  ASSERT_TRUE(listRow);
  ui::ViewController* folder = enter(listRow->headView(), home);
  ASSERT_TRUE(folder);
  EXPECT_TRUE(firstRow(folder));
  // All six books of 夜读书单, finished or not, as its count on the home says.
  const auto folderBooks = std::dynamic_pointer_cast<ZQRCategoryBookHostVM>(modelOf(folder));
  ASSERT_TRUE(folderBooks);
  EXPECT_EQ(folderBooks->datas().size(), 6);
  look(QStringLiteral("demo-store-book-list"));
  back(home);
  listRow = qobject_cast<ZQRHomeBookRecommandItemCell*>(driver->cellAt(table, ui::IndexPath(lists, 0)));
  ASSERT_TRUE(listRow);
  ui::ViewController* folders = enter(listRow->moreView(), home);
  ASSERT_TRUE(folders);
  look(QStringLiteral("demo-store-book-lists"));
  back(home);
}

}  // namespace
}  // namespace zq::test::store_demo_world
