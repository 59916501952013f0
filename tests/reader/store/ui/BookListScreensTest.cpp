// The generic book list and the recommended-book list in a window: rows mirror the books,
// only the last one is marked, the footer follows "everything loaded" set before and after
// the screen loads, and a failed pull-up does not reload.
#include <QJsonDocument>
#include <QJsonObject>

#include "ApiTestSupport.h"
#include "models/ZQRRecommendBook.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/store/ZQRRankingBook.h"
#include "reader/store/ZQRSearchResultBook.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookCell.h"
#include "reader/store/ui/ZQRFirstBookWithCoverListVC.h"
#include "reader/store/ui/ZQRFirstBookWithCoverListVM.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"
#include "reader/store/ui/ZQRWithCoverBookCell.h"
#include "support/PicturesArrived.h"
#include "support/ReaderWindowSupport.h"
#include "support/TestSupport.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"

namespace zq::test::book_list_screens {
namespace {

// Checks two book list screens by comparing what their view models hold with what the table shows
// in a test window. Each test builds a view model from the host's services, gives it books, pushes
// the screen and settles the driver before looking at cells. Values on the model and the footer's
// state are read straight after a setter, so they must follow at once, while row contents are read
// only after a settle.
ZQRStoreBook found(qint64 id, const QString& name) {
  // Type and author are the same for each book, so rows differ by name alone, and a row's category
  // text comes out as "悬疑 | 林默 著".
  return std::shared_ptr<const ZQRModel>(
      ZQRSearchResultBook::searchBookWithDict({{"id", id}, {"name", name}, {"type", "悬疑"}, {"author", "林默"}}));
}

class BookListScreens : public ::testing::Test {
 protected:
  void SetUp() override { host.open(); }
  void TearDown() override {
    host.close();
  }
  std::shared_ptr<ZQRGeneralBookListVM> listModel() {
    auto vm = ZQRViewModel::create<ZQRGeneralBookListVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()));
    // Both automatic fetches are turned off before the screen exists, so the list holds just the
    // books a test sets.
    vm->setShouldRequestRemoteDataOnViewDidLoad(false);
    vm->setShouldRequestRemoteDataOnFirstViewWillAppear(false);
    return vm;
  }
  ZQRGeneralBookListVC* show(const std::shared_ptr<ZQRTableViewModel>& vm) {
    auto* screen = new ZQRGeneralBookListVC(vm);
    nav->pushViewController(screen, false);
    driver->settle();
    return screen;
  }
  ZQRWithCoverBookCell* row(ZQRGeneralBookListVC* screen, int i) {
    // The cast gives null for a cell of another class, so a test asserts the first row before
    // reading its labels.
    return qobject_cast<ZQRWithCoverBookCell*>(driver->cellAt(screen->tableView(), ui::IndexPath(0, i)));
  }
  // Flattens the sections in order into one mark per item; a model without sections gives an empty
  // list.
  QList<bool> lastMarks(const std::shared_ptr<ZQRTableViewModel>& vm) {
    QList<bool> marks;
    for (const auto& section : vm->dataSourceValue())
      for (const auto& item : section) marks << item->isLastOne();
    return marks;
  }

  // Must stay declared above the three references, which bind to its members during construction.
  // They refer to the pointers themselves, so they see what open() stores there later.
  ReaderWindow host;
  std::unique_ptr<ui::UiDriver>& driver = host.driver;
  std::unique_ptr<ZQRViewModelServicesImpl>& services = host.services;
  ui::NavigationController*& nav = host.nav;
};

TEST_F(BookListScreens, RowsMirrorTheBooksAndOnlyTheLastIsMarked) {
  auto vm = listModel();
  EXPECT_TRUE(vm->dataSourceValue().isEmpty());
  EXPECT_TRUE(vm->isDataEmpty());
  EXPECT_TRUE(vm->shouldInfiniteScrolling());
  EXPECT_TRUE(vm->isShowCategoryLabel());

  vm->setBooks({found(1, "甲书")});
  // A single book is first and last at once, so it carries the mark.
  EXPECT_EQ(lastMarks(vm), (QList<bool>{true}));
  // Records the cover reformer does not know still take a row, with nothing in it.
  vm->setBooks({found(1, "甲书"), std::shared_ptr<const ZQRModel>(ZQRRankingBook::initWithDictionary({{"id", 2}})),
                found(3, "丙书")});
  EXPECT_EQ(lastMarks(vm), (QList<bool>{false, false, true}));
  auto* screen = show(vm);
  EXPECT_EQ(screen->tableView()->numberOfSections(), 1);
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 3);
  ASSERT_TRUE(row(screen, 0));
  EXPECT_EQ(row(screen, 0)->title()->text(), "甲书");
  EXPECT_EQ(row(screen, 0)->category()->text(), "悬疑 | 林默 著");
  // The line under a row starts at 99 while more rows follow, and at 0 under the last one.
  EXPECT_DOUBLE_EQ(row(screen, 0)->bottomLine()->frame().x(), 99);
  EXPECT_DOUBLE_EQ(row(screen, 2)->bottomLine()->frame().x(), 0);
  // Row 1 is the record without cover data, and it still takes the full row height.
  EXPECT_DOUBLE_EQ(screen->tableView()->rectForRowAtIndexPath(ui::IndexPath(0, 1)).height(), 133);

  vm->setShowCategoryLabel(false);
  vm->setBooks({found(4, "丁书")});
  driver->settle();
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
  EXPECT_EQ(row(screen, 0)->category()->text(), "林默 著");
  // The new only row is also the last, so its line is back at 0.
  EXPECT_DOUBLE_EQ(row(screen, 0)->bottomLine()->frame().x(), 0);

  vm->setBooks({});
  driver->settle();
  // An empty list gives no section at all, not one section with zero rows.
  EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
  EXPECT_TRUE(vm->isDataEmpty());
  driver->savePng(outputDir() + "/reader-store", "general-list-empty");
}

TEST_F(BookListScreens, TheFooterFollowsLoadAllAndAFailedPullUpDoesNotReload) {
  auto vm = listModel();
  // The handler holds this by reference and reads it on each run, so one command can fail first
  // and succeed later. Unset, it passes a default ZQRCommandError, which counts as success.
  std::optional<ZQRCommandError> nextError;
  vm->setTableViewPullUpCommand(ZQRCommand::initWithConsumeHandler([&nextError](const QVariant&, auto done) {
    done(nextError.value_or(ZQRCommandError()), {});
  }));
  // Set before the screen is pushed, so the footer has to pick up a value that is already there
  // when it loads.
  vm->setIsLoadAll(true);
  vm->setBooks({found(1, "甲书"), found(2, "乙书")});
  auto* screen = show(vm);
  ZQRefreshFooter* more = footer(screen->tableView());
  ASSERT_TRUE(more);
  EXPECT_FALSE(more->isRefreshEnabled());
  EXPECT_EQ(more->state(), ZQRefreshFooter::State::NoMoreData);
  vm->setIsLoadAll(false);
  EXPECT_TRUE(more->isRefreshEnabled());
  EXPECT_EQ(more->state(), ZQRefreshFooter::State::Idle);
  vm->setIsLoadAll(true);
  EXPECT_EQ(more->state(), ZQRefreshFooter::State::NoMoreData);

  // The item's data changes behind the table's back: only a reload shows it.
  auto item = vm->dataSourceValue().at(0).at(0);
  item->setData({{"title", "换了名字"}});
  // With an error the table must keep the old title, although the item already holds the new one.
  nextError = ZQRCommandError::status(2);
  vm->tableViewPullUpCommand()->execute();
  driver->settle();
  EXPECT_EQ(row(screen, 0)->title()->text(), "甲书");
  // Without the error the same command reloads the table, and the changed title appears.
  nextError.reset();
  vm->tableViewPullUpCommand()->execute();
  driver->settle();
  EXPECT_EQ(row(screen, 0)->title()->text(), "换了名字");
}

TEST_F(BookListScreens, ALoadAllSetAfterTheScreenLoadsTakesEffect) {
  auto vm = listModel();
  vm->setBooks({found(1, "甲书")});
  auto* screen = show(vm);
  ZQRefreshFooter* more = footer(screen->tableView());
  ASSERT_TRUE(more);
  // Nothing has set the flag yet, so the footer starts enabled; the change below reaches a screen
  // already on display.
  EXPECT_TRUE(more->isRefreshEnabled());
  vm->setIsLoadAll(true);
  EXPECT_FALSE(more->isRefreshEnabled());
  EXPECT_EQ(more->state(), ZQRefreshFooter::State::NoMoreData);
}

TEST_F(BookListScreens, TheRecommendedListReportsTheHeightOfItsRows) {
  auto vm = ZQRViewModel::create<ZQRFirstBookWithCoverListVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()));
  EXPECT_DOUBLE_EQ(vm->heightAsSubView(), 0);
  ZQList<ZQRRecommendBook> books;
  int n = 0;
  for (const char* name : {"城南旧事新编", "夜航", "海上灯塔"}) {
    // The counter rises before use, so the covers run from cover-1 to cover-3.
    const QString cover = sharedService()->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(++n);
    auto book = ZQRRecommendBook::initWithDictionary(
        {{"name", name}, {"type", "都市,言情"}, {"readers", 12345}, {"cover", cover}});
    books << book;
  }
  vm->setBooks(books);
  // Three rows of 133 each make 399.
  EXPECT_DOUBLE_EQ(vm->heightAsSubView(), 399);
  QList<bool> marks;
  // value(0) gives an empty list when there is no section, so the comparison below would fail
  // instead of the access going out of range.
  for (const auto& item : vm->dataSourceValue().value(0)) marks << item->isLastOne();
  EXPECT_EQ(marks, (QList<bool>{false, false, true}));
  vm->setShouldRequestRemoteDataOnFirstViewWillAppear(false);
  auto* screen = new ZQRFirstBookWithCoverListVC(vm);
  nav->pushViewController(screen, false);
  driver->settle();
  auto* cell = qobject_cast<ZQRBookStoreRecommendBookCell*>(driver->cellAt(screen->tableView(), ui::IndexPath(0, 1)));
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->title()->text(), "夜航");
  savePicture(*driver, "/reader-store", "recommended-list", kCoverPlaceholders);
  vm->setBooks({});
  // Emptying the books brings the height back to 0 at once, even with the screen still pushed.
  EXPECT_DOUBLE_EQ(vm->heightAsSubView(), 0);
}

}  // namespace
}  // namespace zq::test::book_list_screens
