// The book-list column against the local service: each list's head over its grid, row
// heights from the grids, paging with a failed page asked again and the footer at the
// end, the day-long cache of the first page, empty and broken first pages, taps on books
// and heads (ids above 0 only) and the way back; the store home's section cell with its
// "more" row; pictures.
#include "StoreListTestSupport.h"
#include "support/PicturesArrived.h"
#include "widgets/ui/dialogs/ZQTipsView.h"
#include "account/ZQUserManager.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "platform/ui/Label.h"
#include "reader/book/ZQRBookFolderItem.h"
#include "reader/book/ui/ZQRBookCollectionCell.h"
#include "reader/book/ui/ZQRBookCollectionVC.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/book/ui/ZQRBookFolderBooksVM.h"
#include "reader/store/ui/ZQRHomeBookFolderItemCell.h"
#include "reader/store/ui/ZQRHomeBookFolderVC.h"
#include "reader/store/ui/ZQRHomeBookFolderVM.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemCell.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"
#include "reader/book/ui/ZQRBookDetailVM.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::book_folder_column {
namespace {

const QString kFolders = QStringLiteral("/zzharu/read/bookFolderList.action");

class BookFolderColumn : public StoreListTest {
 protected:
  void SetUp() override {
    StoreListTest::SetUp();
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rgrid"));
  }
  std::shared_ptr<ZQRHomeBookFolderVM> model() {
    return ZQRViewModel::create<ZQRHomeBookFolderVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()),
                                                     QVariantMap{{"viewModelTitle", "书单"}});
  }
  ZQRHomeBookFolderItemCell* row(ZQRHomeBookFolderVC* screen, int section) {
    return qobject_cast<ZQRHomeBookFolderItemCell*>(driver->cellAt(screen->tableView(), ui::IndexPath(section, 0)));
  }
  QStringList names(ZQRHomeBookFolderVM& vm) {
    QStringList out;
    for (const auto& section : vm.dataSourceValue())
      out << std::dynamic_pointer_cast<ZQRHomeFolderGridItemVM>(section.first())->bookName;
    return out;
  }
  // Books 501–503, named "书<id>".
  // Three books with the service's covers.
  ZQRStoreBooks threeBooks() const {
    ZQRStoreBooks shelf;
    for (const qint64 id : {501, 502, 503}) {
      auto item = std::make_shared<ZQRBookFolderItem>();
      item->bookId = id;
      item->name = QStringLiteral("书%1").arg(id);
      item->cover = service->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(id - 500);
      shelf << std::shared_ptr<const ZQRModel>(item);
    }
    return shelf;
  }
  std::shared_ptr<ZQRBookCollectionVM> gridOf(const ZQRStoreBooks& books) {
    auto grid = ZQRViewModel::create<ZQRBookCollectionVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()));
    grid->setBooks(books);
    return grid;
  }
  // Runs the load-more command and waits for it.
  void pullUp(ZQRHomeBookFolderVM& vm) {
    vm.tableViewPullUpCommand()->execute();
    EXPECT_TRUE(driver->runUntil([&] { return !vm.tableViewPullUpCommand()->isExecuting(); }));
    driver->settle();
  }
};

TEST_F(BookFolderColumn, ShowsEachListsHeadOverItsGrid) {
  auto vm = model();
  auto* screen = open<ZQRHomeBookFolderVC>(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "书单");
  EXPECT_EQ(received(kFolders).size(), 1);
  EXPECT_TRUE(hasParams(lastParams(kFolders), {{"type", "1"}, {"p", "1"}, {"s", "20"}}));
  EXPECT_EQ(names(*vm), (QStringList{"夜里读的书", "空书单", "无号书单"}));
  EXPECT_FALSE(vm->isLoadAll().get());
  ui::TableView* table = screen->tableView();
  ASSERT_EQ(table->numberOfSections(), 3);
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);

  // Seven books: two rows of three shown (the grid keeps eight, two rows high).
  const auto first = std::dynamic_pointer_cast<ZQRHomeFolderGridItemVM>(vm->dataSourceValue().at(0).first());
  const auto grid = std::dynamic_pointer_cast<ZQRBookCollectionVM>(first->subViewModel());
  ASSERT_TRUE(grid);
  EXPECT_EQ(grid->books().size(), 7);
  EXPECT_EQ(first->bookNum, "12");
  EXPECT_EQ(first->bookId, 41);
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath(0, 0)).height(), grid->heightAsSubView() + 87);
  EXPECT_DOUBLE_EQ(grid->heightAsSubView(), 2 * grid->itemSize().height());
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath(1, 0)).height(), 0) << "a list without books";

  auto* cell = row(screen, 0);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->bookName()->text(), "夜里读的书");
  EXPECT_EQ(cell->bookNum()->text(), "12");
  EXPECT_TRUE(cell->bookDesc()->text().startsWith("适合夜里"));
  EXPECT_TRUE(cell->collectionViewXib()->isHidden());
  EXPECT_EQ(cell->bookCollectionVC()->view()->frame(), cell->collectionViewXib()->frame());
  EXPECT_DOUBLE_EQ(cell->bookCollectionVC()->view()->frame().height(), grid->heightAsSubView());
  EXPECT_EQ(cell->bookCollectionVC()->collectionView()->numberOfItemsInSection(0), 7);
  EXPECT_FALSE(cell->bookCollectionVC()->collectionView()->isScrollEnabled());
  auto* book = qobject_cast<ZQRBookCollectionCell*>(cell->bookCollectionVC()->collectionView()->cellForItemAtIndexPath({0, 1}));
  ASSERT_TRUE(book);
  EXPECT_EQ(book->coverNameView()->bookTitle()->text(), "江声夜渡");
  EXPECT_TRUE(book->coverNameView()->autherLabel()->isHidden());
  // The covers arrive from the service in place of the placeholder.
  EXPECT_TRUE(driver->runUntil([&] {
    driver->settle();
    return book->coverNameView()->bookCover()->image() != ui::ImageStore::named(QStringLiteral("loading_cover"));
  }));
  savePicture(*driver, "/reader-store", "book-list-column", kCoverPlaceholders);

  // A book opens its detail, and the detail has a way back.
  ASSERT_TRUE(driver->tap(book));
  driver->settle();
  auto* detail = qobject_cast<ZQRViewController*>(nav->topViewController());
  ASSERT_TRUE(detail && detail != screen);
  const auto detailModel = std::dynamic_pointer_cast<ZQRBookDetailVM>(detail->viewModel());
  ASSERT_TRUE(detailModel);
  EXPECT_EQ(detailModel->params().value("dataId").toLongLong(), 502);
  closeTop();
  EXPECT_EQ(nav->topViewController(), screen);

  // The head opens the list's books with its name.
  ASSERT_TRUE(driver->tap(cell->headView()));
  driver->settle();
  auto* books = qobject_cast<ZQRViewController*>(nav->topViewController());
  ASSERT_TRUE(books && books != screen);
  const auto booksModel = std::dynamic_pointer_cast<ZQRBookFolderBooksVM>(books->viewModel());
  ASSERT_TRUE(booksModel);
  EXPECT_EQ(booksModel->bookFolderId(), 41);
  EXPECT_EQ(booksModel->titleText(), "夜里读的书");
  // The opened list's load ends (it starts when the screen appears, so "not executing" alone
  // can hold before it began) and any tip it left goes before the taps below, which the tip
  // would otherwise cover on a slow run.
  EXPECT_TRUE(driver->runUntil([&] {
    return booksModel->requestRemoteDataCommand()->result().get() && !booksModel->requestRemoteDataCommand()->isExecuting();
  }));
  closeTop();
  EXPECT_TRUE(driver->runUntil([&] {
    driver->advance(1000);
    driver->settle();
    for (ZQTipsView* tip : driver->findAll<ZQTipsView>())
      if (driver->isVisibleOnScreen(tip)) return false;
    return true;
  }));

  // A book with id 0 and a head with id 0 open nothing.
  auto* zeroBook = cell->bookCollectionVC()->collectionView()->cellForItemAtIndexPath({0, 4});
  ASSERT_TRUE(zeroBook);
  EXPECT_TRUE(driver->tap(zeroBook));
  driver->settle();
  EXPECT_EQ(nav->topViewController(), screen);
  auto* nameless = row(screen, 2);
  ASSERT_TRUE(nameless);
  EXPECT_EQ(nameless->bookName()->text(), "无号书单");
  EXPECT_TRUE(driver->tap(nameless->headView())) << driver->lastFailure().toStdString();
  driver->settle();
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(BookFolderColumn, PagesToTheEndAndAsksAFailedPageAgain) {
  auto vm = model();
  auto* screen = open<ZQRHomeBookFolderVC>(vm);
  ASSERT_TRUE(screen);
  ZQRefreshFooter* more = footer(screen->tableView());
  ASSERT_TRUE(more);
  pullUp(*vm);
  EXPECT_TRUE(hasParams(lastParams(kFolders), {{"type", "1"}, {"p", "2"}, {"s", "20"}}));
  EXPECT_EQ(vm->dataSourceValue().size(), 23);
  EXPECT_FALSE(vm->isLoadAll().get()) << "a full page";
  EXPECT_EQ(screen->tableView()->numberOfSections(), 23);

  // Refused by the service (an HTTP failure would move the client on to another host).
  failNext(kFolders, "code=1");
  pullUp(*vm);
  ASSERT_TRUE(vm->tableViewPullUpCommand()->result().get());
  EXPECT_EQ(vm->tableViewPullUpCommand()->result().get()->error.statusNumber(), 200);
  EXPECT_EQ(vm->page(), 2u);
  EXPECT_EQ(vm->dataSourceValue().size(), 23);

  pullUp(*vm);
  EXPECT_FALSE(vm->tableViewPullUpCommand()->result().get()->error.isError());
  EXPECT_TRUE(hasParams(lastParams(kFolders), {{"p", "3"}}));
  EXPECT_EQ(vm->dataSourceValue().size(), 25);
  EXPECT_TRUE(vm->isLoadAll().get());
  EXPECT_FALSE(more->isRefreshEnabled());
  EXPECT_EQ(more->state(), ZQRefreshFooter::State::NoMoreData);

  // A pull-down starts again from the first page and clears the end.
  vm->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", 1}});
  EXPECT_TRUE(driver->runUntil([&] { return !vm->requestRemoteDataCommand()->isExecuting(); }));
  driver->settle();
  EXPECT_TRUE(hasParams(lastParams(kFolders), {{"p", "1"}}));
  EXPECT_EQ(vm->dataSourceValue().size(), 3);
  EXPECT_FALSE(vm->isLoadAll().get());
  EXPECT_TRUE(more->isRefreshEnabled());
  EXPECT_EQ(more->state(), ZQRefreshFooter::State::Idle);
}

TEST_F(BookFolderColumn, TheFirstPageIsCachedForADay) {
  auto vm = model();
  open<ZQRHomeBookFolderVC>(vm);
  EXPECT_EQ(received(kFolders).size(), 1);
  EXPECT_FALSE(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRHomeBookFolderVM").isNull());
  closeTop();

  driver->advance(86400 * 1000LL - 1000);
  auto again = model();
  auto* screen = open<ZQRHomeBookFolderVC>(again);
  EXPECT_EQ(received(kFolders).size(), 1) << "the cached page, nothing asked";
  EXPECT_EQ(names(*again), (QStringList{"夜里读的书", "空书单", "无号书单"}));
  ASSERT_TRUE(row(screen, 0));
  EXPECT_EQ(row(screen, 0)->bookName()->text(), "夜里读的书");
  closeTop();

  driver->advance(86401 * 1000LL);
  open<ZQRHomeBookFolderVC>(model());
  EXPECT_EQ(received(kFolders).size(), 2);
}

TEST_F(BookFolderColumn, EmptyAndBrokenFirstPages) {
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rgrid-empty"));
  auto empty = model();
  auto* screen = open<ZQRHomeBookFolderVC>(empty);
  EXPECT_TRUE(empty->isDataEmpty());
  EXPECT_TRUE(empty->dataEmpty().get());
  EXPECT_FALSE(empty->isLoadAll().get());
  EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
  driver->savePng(outputDir() + "/reader-store", "book-list-column-empty");
  closeTop();

  // A reply without its list fails with the reply's HTTP status and caches nothing.
  ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rgrid-nolist"));
  auto broken = model();
  open<ZQRHomeBookFolderVC>(broken);
  ASSERT_TRUE(broken->requestRemoteDataCommand()->result().get());
  EXPECT_EQ(broken->requestRemoteDataCommand()->result().get()->error.statusNumber(), 200);
  EXPECT_TRUE(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRHomeBookFolderVM").isNull());
  driver->savePng(outputDir() + "/reader-store", "book-list-column-error");
  closeTop();

  // A cached page that no longer parses shows nothing and is asked for again.
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey("ZQRHomeBookFolderVM", "{\"list\": 5}");
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rgrid"));
  auto stale = model();
  auto* shown = open<ZQRHomeBookFolderVC>(stale);
  EXPECT_EQ(shown->tableView()->numberOfSections(), 0) << "within the day nothing is asked";
  stale->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", 1}});
  EXPECT_TRUE(driver->runUntil([&] { return !stale->requestRemoteDataCommand()->isExecuting(); }));
  driver->settle();
  EXPECT_EQ(shown->tableView()->numberOfSections(), 3);
}

// A description longer than a line shows both its lines within the head, over the grid;
// a short one keeps one line.
TEST_F(BookFolderColumn, TheHeadShowsTwoLinesOfDescription) {
  auto grid = gridOf(threeBooks());
  auto row = ZQRHomeFolderGridItemVM::initWithSubViewModel(grid);
  row->bookName = QStringLiteral("夜读书单");
  row->bookDesc = QStringLiteral("适合夜里慢慢读的几本书：守塔人的信、江上的渡船、旧书店里的一盏灯，还有写给十年后的自己的一封长信");
  row->bookNum = QStringLiteral("3");
  auto* cell = new ZQRHomeBookFolderItemCell;
  cell->setFrame(QRectF(0, 64, 375, row->rowHeight()));
  host.root->view()->addSubview(cell);
  cell->bindViewModel(row);
  driver->settle();

  ui::Label* desc = cell->bookDesc();
  const double line = ui::TextMetrics::shared().lineHeight(desc->font());
  const QRectF frame = desc->frame();
  EXPECT_GE(frame.height(), 2 * line - 1e-6) << "room for two lines";
  EXPECT_DOUBLE_EQ(frame.height(), desc->sizeThatFits(QSizeF(frame.width(), 100)).height()) << "no line cut off";
  EXPECT_GT(frame.top(), cell->bookName()->frame().bottom());
  EXPECT_LE(frame.bottom(), cell->headView()->frame().bottom());
  EXPECT_LE(frame.bottom(), cell->bookCollectionVC()->view()->frame().top());
  savePicture(*driver, "/reader-store", "book-list-head-two-lines", kCoverPlaceholders);

  row->bookDesc = QStringLiteral("短短一句");
  cell->bindViewModel(row);
  driver->settle();
  EXPECT_DOUBLE_EQ(desc->frame().height(), line);
}

// The store home's section cell: the head and grid of a ranking or book list, and its
// "more" row.
TEST_F(BookFolderColumn, TheHomeSectionCellAddsItsMoreRow) {
  const ZQRStoreBooks shelf = threeBooks();
  auto grid = gridOf(shelf);
  auto section = ZQRHomeBookRecommandItemVM::initWithSubViewModel(grid);
  section->bookName = QStringLiteral("夜读书单");
  section->bookDesc = QStringLiteral("适合夜里慢慢读的几本书");
  section->bookNum = QStringLiteral("3");
  section->moreName = QStringLiteral("更多书单");
  QList<qint64> ran;
  auto command = [&ran](qint64 tag) {
    return ZQRCommand::initWithConsumeHandler([&ran, tag](const QVariant& input, auto) {
      ran << tag;
      EXPECT_TRUE(input.value<std::shared_ptr<ZQRItemViewModel>>());
    });
  };
  section->didClickMoreButtonCommand = command(1);
  section->didHeadViewCommand = command(2);
  EXPECT_DOUBLE_EQ(section->rowHeight(), grid->heightAsSubView() + 10 + 77 + 40);

  auto* cell = new ZQRHomeBookRecommandItemCell;
  cell->setFrame(QRectF(0, 64, 375, section->rowHeight()));
  host.root->view()->addSubview(cell);
  cell->bindViewModel(section);
  driver->settle();
  EXPECT_EQ(cell->moreLabel()->text(), "更多书单");
  EXPECT_EQ(cell->bookName()->text(), "夜读书单");
  EXPECT_DOUBLE_EQ(cell->moreView()->frame().y(), cell->bookCollectionVC()->view()->frame().bottom());
  EXPECT_DOUBLE_EQ(cell->moreView()->frame().height(), 40);
  EXPECT_DOUBLE_EQ(cell->bottomLineHeigh()->constant(), 0.5);
  EXPECT_FALSE(cell->intoIconImage()->image().isNull());
  EXPECT_EQ(cell->bookCollectionVC()->collectionView()->numberOfItemsInSection(0), 3);
  ASSERT_TRUE(driver->tap(cell->moreView()));
  ASSERT_TRUE(driver->tap(cell->headView()));
  EXPECT_EQ(ran, (QList<qint64>{1, 2}));
  savePicture(*driver, "/reader-store", "home-section-cell", kCoverPlaceholders);

  // Reused for another section: its own texts and grid.
  auto other = gridOf(shelf.mid(0, 1));
  auto ranking = ZQRHomeBookRecommandItemVM::initWithSubViewModel(other);
  ranking->bookName = QStringLiteral("畅销榜");
  ranking->moreName = QStringLiteral("更多排行");
  cell->bindViewModel(ranking);
  driver->settle();
  EXPECT_EQ(cell->moreLabel()->text(), "更多排行");
  EXPECT_EQ(cell->bookDesc()->text(), "");
  EXPECT_EQ(cell->bookCollectionVC()->collectionView()->numberOfItemsInSection(0), 1);
  ASSERT_TRUE(driver->tap(cell->moreView()));
  EXPECT_EQ(ran.size(), 2) << "the new section has no command";
}

}  // namespace
}  // namespace zq::test::book_folder_column
