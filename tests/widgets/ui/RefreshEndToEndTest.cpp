// A small paged list against the local service: the header reloads page 1 of the
// sub-category catalogue, the footer loads page 2, an empty page ends in no more data,
// and a failed request ends refreshing and shows the error view, whose retry works.
#include "ApiTestSupport.h"
#include "API/ZQSubCategoryBookListApi.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Window.h"
#include "models/ZQBookDetail.h"
#include "platform/net/NetworkInfo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "widgets/ui/status/ErrorView.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQRefresh.h"
#include "widgets/ui/status/ZQRefreshFooter.h"
#include "widgets/ui/status/ZQRefreshHeader.h"

namespace zq::test {
namespace {

// The list a screen would keep: names of the books loaded so far, 44 points a row.
class BookList : public QObject {
 public:
  explicit BookList(ui::ScrollView* list) : m_list(list) {
    // Both blocks hold a plain pointer to this object, so they must not run after it is gone. The
    // footer works out its page when it fires, from the last page that loaded.
    zq_addLegendHeaderWithRefreshingBlock(list, [this] { load(1); });
    zq_addGifFooterWithRefreshingBlock(list, [this] { load(m_page + 1); });
  }
  void load(int page) {
    // A reply can come after this object is destroyed; the guarded pointer is then null and both
    // blocks return without touching the list.
    QPointer<BookList> self(this);
    ++requests;
    auto api = ZQSubCategoryBookListApi::initWithT(0, 11, page, 2, 0);
    api->startWithParsedCompletionBlockWithSuccess(
        [self, api, page](ZQRequest&) {
          if (!self) return;
          // Cleared on success only, so a failed reload keeps the rows already shown.
          if (page == 1) self->names.clear();
          for (const auto& book : api->bookList) self->names << book->name;
          // Moves on only with a successful reply, so after a failure the footer asks for the same
          // page again.
          self->m_page = page;
          self->m_list->setContentSize(QSizeF(375, 44.0 * self->names.size()));
          header(self->m_list)->endRefreshing();
          // An empty page is the only sign that the list has ended; the footer then gets its final
          // state in place of the idle one.
          if (api->bookList.isEmpty()) footer(self->m_list)->endRefreshingWithNoMoreData();
          else footer(self->m_list)->endRefreshing();
          zqr_hideErrorView(self->m_list);
        },
        [self, page](ZQRequest&) {
          if (!self) return;
          header(self->m_list)->endRefreshing();
          footer(self->m_list)->endRefreshing();
          // The retry repeats the page that failed, and checks again that the list still exists
          // when the button is pressed.
          zqr_showErrorViewWithRefreshBlock(self->m_list, [self, page] {
            if (self) self->load(page);
          });
        });
  }
  QStringList names;
  int requests = 0;

 private:
  ui::ScrollView* m_list;
  int m_page = 0;
};

class RefreshEndToEnd : public ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it is tested here
    // before anything is built. TearDown still runs, hence its null check on the driver.
    if (HasFatalFailure()) return;
    driver = std::make_unique<ui::UiDriver>();
    window = std::make_unique<ui::Window>();
    auto* root = new ui::View(window->bounds());
    window->setRootView(root);
    window->makeKeyAndVisible();
    list = new ui::ScrollView;
    list->setFrame(QRectF(0, 0, 375, 667));
    // Lets the list be pulled while it has no rows, as in the first step of both tests.
    list->setAlwaysBounceVertical(true);
    list->setBackgroundColor(Qt::white);
    root->addSubview(list);
    books = std::make_unique<BookList>(list);
    driver->settle();
  }
  void TearDown() override {
    // The books go before the window that holds their list: a late reply then finds its guarded
    // pointer null and leaves the list alone.
    books.reset();
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    ActionTest::TearDown();
  }
  bool waitIdle() {
    return spinUntil([&] {
      // Lets the interface catch up on every turn, so that refresh states can change while the
      // wait goes on.
      driver->settle();
      return !header(list)->isRefreshing() && !footer(list)->isRefreshing();
    });
  }
  std::unique_ptr<ui::UiDriver> driver;
  std::unique_ptr<ui::Window> window;
  ui::ScrollView* list = nullptr;
  std::unique_ptr<BookList> books;
};

TEST_F(RefreshEndToEnd, HeaderReloadsPageOneFooterLoadsPageTwoAndAnEmptyPageEndsTheList) {
  driver->pullToRefresh(list, 80);
  // The pull started one load (its reply may already have ended the refreshing).
  ASSERT_EQ(books->requests, 1);
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(books->names, QStringList({"青石街旧事", "星海拾遗"}));
  EXPECT_EQ(lastParams("/zzharu/bookclient/getBookList.action").value("p").toString(), "1");
  EXPECT_EQ(list->contentOffset().y(), 0) << "closed after the reply";
  EXPECT_NE(header(list)->lastUpdatedTimeLabel()->text(), "最后更新：无记录");

  // The first load set the page to 1, so this tap asks for page 2, and the next one for page 3,
  // which is empty.
  ASSERT_TRUE(driver->tap(footer(list)->stateLabel()));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(lastParams("/zzharu/bookclient/getBookList.action").value("p").toString(), "2");
  EXPECT_EQ(books->names, QStringList({"青石街旧事", "星海拾遗", "北岭夜话", "潮汐之间"}));
  // Four rows of 44 points put the footer at 176.
  EXPECT_EQ(footer(list)->frame().y(), 4 * 44) << "the footer follows the content";

  ASSERT_TRUE(driver->tap(footer(list)->stateLabel()));
  ASSERT_TRUE(waitIdle());
  EXPECT_EQ(lastParams("/zzharu/bookclient/getBookList.action").value("p").toString(), "3");
  EXPECT_EQ(footer(list)->state(), ZQRefreshFooter::State::NoMoreData);
  EXPECT_EQ(footer(list)->stateLabel()->text(), "没有更多了");
  EXPECT_EQ(books->names.size(), 4);

  // Reloading page 1 keeps the footer where the screen put it (no more data).
  driver->pullToRefresh(list, 80);
  ASSERT_TRUE(waitIdle());
  // Page 1 replaces the four names with its own two and is not appended to them.
  EXPECT_EQ(books->names.size(), 2);
}

TEST_F(RefreshEndToEnd, AFailedReloadEndsRefreshingAndTheErrorViewsRetryLoadsAgain) {
  failNext("/zzharu/bookclient/getBookList.action", "code=1");
  driver->pullToRefresh(list, 80);
  ASSERT_TRUE(waitIdle());
  EXPECT_TRUE(books->names.isEmpty());
  ZQErrorView* error = zqr_ErrorView(list);
  ASSERT_TRUE(driver->isVisibleOnScreen(error));
  EXPECT_EQ(error->errorMessageLabel()->text(), "获取数据失败") << "the network is up: a server error";
  EXPECT_EQ(list->contentInset().top, 0);
  ASSERT_TRUE(driver->tap(error->reloadButton()));
  // The retry calls load directly and starts neither header nor footer, so waitIdle could return
  // at once; the wait is for the names instead.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    return books->names.size() == 2;
  }));
  // One request from the pull and one from the retry.
  EXPECT_EQ(books->requests, 2);
  EXPECT_FALSE(driver->isVisibleOnScreen(error)) << "hidden once the data came";
  // The view behind the error is taken out of the list as well, not just hidden.
  EXPECT_EQ(errorBGView(list)->superview(), nullptr);
}

}  // namespace
}  // namespace zq::test
