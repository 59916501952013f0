// A page set loaded from the local service: its pages are the store's categories, and
// each page lists the books of its category. A failed category load shows the empty view
// and its retry builds the pages; a page rebound before its books arrive drops them.
#include "ApiTestSupport.h"
#include "API/ZQGetCategoryApi.h"
#include "API/ZQSubCategoryBookListApi.h"
#include "models/ZQBookDetail.h"
#include "platform/net/NetworkInfo.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "screen/ui/ZQSegBarBaseChildVC.h"
#include "screen/ui/ZQSegBarBaseVM.h"
#include "screen/ui/ZQSegmentBarVC.h"
#include "widgets/ui/segments/ZQCollectionView.h"
#include "widgets/ui/status/ZQErrorView.h"

namespace zq::test {
namespace {

// Runs the segmented screen against the local service, from the category request to the rows on
// screen. Opening the screen makes the page set load the categories and build one page for each; a
// page names the screen that displays it, and handing the page to that screen starts its book
// request. Answers arrive later, so the handlers check that their page, set or screen still
// exists, and the tests poll with spinUntil() while settling the driver. A page's active flag
// decides whether a late answer is kept.
const QString kCategoryPath = QStringLiteral("/zzharu/bookclient/getCategory.action");
const QString kBookListPath = QStringLiteral("/zzharu/bookclient/getBookList.action");

// One category's books; a load answered after the page was rebound is dropped.
class CategoryPage : public ZQSegBarBaseChildVM {
 public:
  CategoryPage(const QString& name, qint64 categoryId, QObject* parent)
      : ZQSegBarBaseChildVM(parent), categoryId(categoryId) {
    setSegmentName(name);
  }
  ZQSegBarPageScreenClass viewControllerClass() const override;
  void load(std::function<void()> done) {
    // The answer can come after the page is gone; the guarded pointer is then null and the handler
    // returns without touching it.
    QPointer<CategoryPage> self(this);
    auto api = ZQSubCategoryBookListApi::initWithT(0, categoryId, 1, 2, 0);
    api->startWithParsedCompletionBlockWithSuccess(
        [self, api, done](ZQRequest&) {
          if (!self) return;
          // Counted before the active check, so a test can wait for an answer that ends up
          // dropped.
          ++self->answers;
          if (!self->isActive()) return;  // the screen shows another page now
          // Emptied first, so a repeated load replaces the names instead of adding them again.
          self->books.clear();
          for (const auto& book : api->bookList) self->books << book->name;
          done();
        },
        [self](ZQRequest&) {
          // A failed load is counted too, but done() is not called and the books stay as they
          // were.
          if (self) ++self->answers;
        });
  }
  const qint64 categoryId;
  QStringList books;
  int answers = 0;
};

class BookListScreen : public ZQSegBarBaseChildVC {
 public:
  void setViewModel(ZQSegBarBaseChildVM* viewModel) override {
    // The base call comes first because reloading asks for the row count, which is read from
    // viewModel() and must already be the new page's.
    ZQSegBarBaseChildVC::setViewModel(viewModel);
    auto* page = static_cast<CategoryPage*>(viewModel);
    tableView()->reloadData();
    // A page that has its books is shown from memory; one with none is requested again each time
    // it is bound.
    if (page->books.isEmpty()) {
      // The page keeps this callback until its answer arrives, and the screen may be gone by then.
      QPointer<BookListScreen> self(this);
      page->load([self] {
        if (self) self->tableView()->reloadData();
      });
    }
  }
  int numberOfRowsInSection(ui::TableView*, int) override {
    auto* page = static_cast<CategoryPage*>(viewModel());
    // The table can ask before a page has been bound; no page means no rows, so the cell method
    // below is not reached without one.
    return page ? int(page->books.size()) : 0;
  }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override {
    ui::TableViewCell* cell = ZQSegBarBaseChildVC::cellForRowAtIndexPath(table, path);
    // value() gives an empty string for a row past the end, where at() would fail.
    cell->textLabel()->setText(static_cast<CategoryPage*>(viewModel())->books.value(path.row));
    return cell;
  }
};

// Defined here because the function creates a BookListScreen, which has to be complete first and
// itself uses CategoryPage.
ZQSegBarPageScreenClass CategoryPage::viewControllerClass() const {
  return {QStringLiteral("ZQSubCategoryChildVC"), [] { return new BookListScreen; }};
}

class CategoryPageSet : public ZQSegBarBaseVM {
 public:
  void loadDataWithSuccessBlock(Success success, Failure failure) override {
    QPointer<CategoryPageSet> self(this);
    auto api = ZQGetCategoryApi::initWithPublishType(1, 0);
    api->startWithParsedCompletionBlockWithSuccess(
        [self, api, success](ZQRequest&) {
          if (!self) return;
          QList<ZQSegBarBaseChildVM*> pages;
          // An absent list counts as no categories. The id is read from the category's url text,
          // so "11" becomes 11, and text that is no number becomes 0. The set is passed as parent
          // and so owns the pages.
          for (const auto& category : api->categories.value_or(ZQList<ZQBaseCategory>()))
            pages << new CategoryPage(category->cName, category->url.toLongLong(), self);
          // Pages and title are stored before success() is called, so that whoever reacts to it
          // finds them in place.
          self->setViewModels(pages);
          self->setTitleName(QStringLiteral("分类"));
          success(QVariant());
        },
        [self, failure](ZQRequest& request) {
          if (self) failure(request.error());
        });
  }
};

class SegmentBarEndToEnd : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // A fatal failure in the base SetUp() leaves that function but not this one, so it is checked
    // here. The window and driver then stay null, which TearDown() allows for.
    if (HasFatalFailure()) return;
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    window->setRootView(new ui::View(window->bounds()));
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // The controllers are detached while the window still exists. The window goes next, and the
    // driver settles once more before it is destroyed and the base fixture closes.
    if (window) ui::ViewController::setRootViewController(window.get(), nullptr);
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    ActionTest::TearDown();
  }
  void open() {
    set = new CategoryPageSet;
    screen = new ZQSegmentBarVC(set);
    ui::ViewController::setRootViewController(window.get(), new ui::NavigationController(screen));
    driver->settle();
  }
  // Neither the index nor the cast is checked, so call this once the pages are loaded.
  CategoryPage* page(int i) const { return static_cast<CategoryPage*>(set->viewModels().at(i)); }
  QStringList shownRows() const {
    QStringList rows;
    for (ui::View* v : driver->findAllByClass("TableViewCell", screen->collectionView())) rows << v->visibleText();
    // Sorted so that the order in which the driver finds the cells does not matter; a list
    // compared with this one has to be sorted as well.
    rows.sort();
    return rows;
  }
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  CategoryPageSet* set = nullptr;
  ZQSegmentBarVC* screen = nullptr;
};

TEST_F(SegmentBarEndToEnd, CategoriesBecomePagesAndEachPageListsItsBooks) {
  open();
  // The segment bar depends on the first request and the rows on a second one, so the wait covers
  // both.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return screen->hasSegmentBar() && !shownRows().isEmpty();
  }));
  ASSERT_EQ(set->viewModels().size(), 2);
  EXPECT_EQ(page(0)->segmentName(), "都市");
  EXPECT_EQ(page(1)->segmentName(), "科幻");
  EXPECT_EQ(shownRows(), QStringList({"星海拾遗", "青石街旧事"}));
  EXPECT_EQ(lastParams(kBookListPath).value("typeId").toString(), "11");

  ASSERT_TRUE(driver->tap(screen->segmentBar()->itemButtons().at(1)));
  // Waits for the second page's own answer, because rows alone could still be those of the first
  // page.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return page(1)->answers > 0;
  }));
  EXPECT_EQ(lastParams(kBookListPath).value("typeId").toString(), "12");
  EXPECT_FALSE(page(1)->books.isEmpty());
  driver->savePng(outputDir() + "/segments", "service_pages.png");
}

TEST_F(SegmentBarEndToEnd, AFailedLoadShowsTheEmptyViewAndItsRetryBuildsThePages) {
  // Arranged before open(), which sends the category request at once.
  failNext(kCategoryPath, "code=1");  // a refusal by the service
  open();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return !screen->emptyView()->isHidden();
  }));
  EXPECT_FALSE(screen->hasSegmentBar());
  ASSERT_TRUE(driver->tap(screen->emptyView()->reloadButton()));
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return screen->hasSegmentBar();
  }));
  EXPECT_TRUE(screen->emptyView()->isHidden());
  // Two requests in all: the refused one and the one from the retry button.
  EXPECT_EQ(received(kCategoryPath).size(), 2);
}

TEST_F(SegmentBarEndToEnd, APageReboundBeforeItsBooksArriveDropsThem) {
  // Held before open(), so the first page's book request is caught and stays unanswered during the
  // switch.
  holdNext(kBookListPath);
  open();
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return screen->hasSegmentBar();
  }));
  // The one page screen is handed the second page while the first one's books are late.
  auto* cell = screen->collectionView()->visibleCells().first();
  // The page screen is looked up through its view, the first subview in the visible cell.
  auto* shown = qobject_cast<ZQSegBarBaseChildVC*>(screen->getChildViewControllerWithView(cell->contentView()->subviews().first()));
  ASSERT_TRUE(shown);
  // The switch is done by hand in this order: the first page is inactive before its answer is
  // released, so it drops the books, and the second is active before it is bound. Binding it
  // starts its own load, as it has no books yet.
  page(0)->setActive(false);
  page(1)->setActive(true);
  page(1)->setDelegate(shown);
  shown->setViewModel(page(1));
  release(kBookListPath);
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    // Both answers are awaited; without the first page's, its empty list could merely mean that
    // nothing had arrived yet.
    return page(0)->answers > 0 && page(1)->answers > 0;
  }));
  EXPECT_TRUE(page(0)->books.isEmpty()) << "dropped";
  QStringList books = page(1)->books;
  books.sort();
  EXPECT_EQ(shownRows(), books);
}

}  // namespace
}  // namespace zq::test
