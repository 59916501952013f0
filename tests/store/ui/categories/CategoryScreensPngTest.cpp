// The category pages rendered headless at 320 and 375 points for a person to look at:
// the tab with groups closed, open and marked; a segment screen on its recommend page and
// on a list in both orders; both zones; an empty and an error list.
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "models/ZQCategory.h"
#include "platform/ui/NavigationController.h"
#include "screen/ui/ZQBaseVC.h"
#include "store/ui/ZQAllOnlineViewController.h"
#include "store/ui/ZQChargeZoneVC.h"
#include "store/ui/ZQCopyrightZoneVM.h"
#include "store/ui/categories/ZQCategoryOpenItemsView.h"
#include "store/ui/categories/ZQCategoryRecommendPageVM.h"
#include "store/ui/categories/ZQLBSubCategoryVC.h"
#include "store/ui/categories/ZQListenBarCategoryVC.h"
#include "store/ui/categories/ZQListenBarCategoryVM.h"
#include "store/ui/categories/ZQSubCategoryChildVC.h"
#include "store/ui/categories/ZQSubCategoryChildVM.h"
#include "store/ui/categories/ZQSubCategoryRecommendVC.h"
#include "store/ui/categories/ZQSubCategoryVM.h"
#include "support/PicturesArrived.h"

using namespace zq;
using namespace zq::test;

namespace {

// Drives the category screens to chosen states and saves a picture of each, once for each width
// given as the test parameter. A test queues the replies it needs, opens a screen, waits with
// idle(), spinUntil() and settle() until requests and layout are done, and then calls shot(). The
// order matters: a reply queued after the screen has started loading would miss its request. The
// assertions mostly guard that the wanted state was reached, while the look is left to the person
// viewing the pictures.
class CategoryScreensPngTest : public CategoryTest, public ::testing::WithParamInterface<double> {
 protected:
  // The screen size is set before a test builds its pages, so they are laid out at that size.
  // Width 320 takes height 568 and 375 takes 667.
  void SetUp() override {
    CategoryTest::SetUp();
    setScreen(GetParam(), GetParam() > 320 ? 667 : 568);
  }
  // The width goes into the name so that the two runs do not overwrite each other: "tab-open"
  // becomes "tab-open-320" and "tab-open-375". The picture is measured in pixels, so at a scale of
  // 2 a width of 375 points must give 750. A failed ASSERT here leaves this helper, not the test
  // that called it.
  void shot(const QString& name) {
    clock->advance(5000);  // tips fade away
    driver->settle();
    const QString path = save(QStringLiteral("%1-%2").arg(name).arg(int(GetParam())));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QImage(path).width(), int(GetParam() * Device::profile().scale));
  }
  // Finds the child page by its type and by being on display: its view must be in a window and not
  // hidden, since a segment screen can hold several children. It polls because a page may appear
  // some time after the switch; running out of time is a non-fatal failure.
  template <class Page>
  Page* shownPage(ZQSegmentBarVC* screen) {
    Page* page = nullptr;
    EXPECT_TRUE(spinUntil([&] {
      for (ui::ViewController* child : screen->childViewControllers())
        if ((page = qobject_cast<Page*>(child)) && page->view()->window() && !page->view()->isHidden()) return true;
      return false;
    }));
    return page;
  }
  // Four sub-channels against a size of 3 give the group a toggle, which the tab test needs for
  // its open picture. Two of the four carry a redPoint for the marked one.
  static QString hotReply() {
    const QJsonObject reply{
        {"status", 0},
        {"list", QJsonArray{QJsonObject{{"pt", 0}, {"name", "热门频道"}, {"size", 3},
                                        {"subList", QJsonArray{QJsonObject{{"pt", 1}, {"url", "3121"}, {"name", "新书速递"}, {"redPoint", 1}},
                                                               QJsonObject{{"pt", 8}, {"url", "30"}, {"name", "小说"}},
                                                               QJsonObject{{"pt", 5}, {"url", "32"}, {"name", "玄幻奇幻精选合集"}, {"redPoint", 1}},
                                                               QJsonObject{{"pt", 25}, {"url", "701"}, {"name", "出版社"}}}}}}}};
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
  }
};

TEST_P(CategoryScreensPngTest, CategoryTab) {
  // The tab as the home shows it: its page under the home's bar, chosen by a tap on 分类.
  ZQAllOnlineViewController* home = openHomeTab();
  answerNext(kCategoryPath, hotReply());
  ASSERT_TRUE(driver->tapText(QStringLiteral("分类"))) << driver->lastFailure().toStdString();
  ZQListenBarCategoryVC* tab = nullptr;
  // Each cast overwrites tab, so a loop without a match leaves it null and the assertion below
  // stops the test.
  for (ui::ViewController* child : home->childViewControllers())
    if ((tab = qobject_cast<ZQListenBarCategoryVC*>(child))) break;
  ASSERT_TRUE(tab && tab->isViewLoaded());
  ASSERT_TRUE(idle());
  driver->settle();
  shot("tab-closed-marked");
  EXPECT_EQ(placeholdersShown(*driver, {QStringLiteral("category_default")}).size(), 1) << "热门频道 alone has no icon";

  // Open the hot group and the novel group.
  for (int row : {0, 2}) {
    // Row 1, the programme group between these two, stays closed. The cell is looked up anew for
    // each row, so no pointer is carried over from before the first group opened.
    auto* cell = qobject_cast<ZQCategoryOpenCell*>(driver->cellAt(tab->tableView(), ui::IndexPath{0, row}));
    ASSERT_TRUE(cell);
    // A toggle is known by its tag, kToggleTag or above. The loop ends at the first visible one,
    // so a group is not opened and closed again.
    for (ZQFullLabelButton* b : cell->subCategoriesView()->itemViews())
      if (!b->isHidden() && b->tag() >= ZQCategoryOpenItemsView::kToggleTag) {
        tab->ZQCategoryOpenCellDidTapOpenButton(cell);
        break;
      }
  }
  driver->settle();
  shot("tab-open");
  // The furthest scroll offset is the content height less the visible height: 900 points of
  // content in a 500 point table would give 400.
  driver->dragTo(tab->tableView(), QPointF(0, tab->tableView()->contentSize().height() - tab->tableView()->frame().height()));
  shot("tab-bottom-grid");
}

TEST_P(CategoryScreensPngTest, SegmentScreenRecommendAndLists) {
  auto c = std::make_shared<ZQCategory>();
  c->cId = 30;
  auto* screen = new ZQLBSubCategoryVC(c);
  showPushed(screen);
  // The view model is tested for null first because the wait may begin before the screen has one.
  ASSERT_TRUE(spinUntil([&] { return screen->viewModel() && !screen->viewModel()->viewModels().isEmpty(); }));
  ASSERT_TRUE(idle());
  auto* recommend = shownPage<ZQSubCategoryRecommendVC>(screen);
  ASSERT_TRUE(recommend);
  ASSERT_TRUE(spinUntil([&] { return !recommend->pageViewModel()->cellModels().isEmpty(); }));
  ASSERT_TRUE(idle());
  shot("segment-recommend");

  // Page 0 is the recommend page pictured above; page 1 must be a book list, as the cast below
  // expects.
  screen->setSelectIndex(1);
  driver->settle();
  ASSERT_TRUE(idle());
  auto* list = shownPage<ZQSubCategoryChildVC>(screen);
  ASSERT_TRUE(list);
  ASSERT_TRUE(spinUntil([&] { return list->listViewModel() && !list->listViewModel()->bookList().isEmpty(); }));
  driver->settle();
  shot("segment-list-hot");
  ASSERT_TRUE(list->newestBtn());
  list->sortButtonTouch(list->newestBtn());
  ASSERT_TRUE(idle());
  driver->settle();
  // The recommended grid stays above the list in newest order too, so the table is scrolled by 400
  // points to bring more of the reordered books into the picture.
  driver->dragTo(list->tableView(), QPointF(0, 400));
  shot("segment-list-newest");
}

TEST_P(CategoryScreensPngTest, ZonesAndEmptyAndErrorLists) {
  auto root = std::make_shared<ZQChargeCategory>();
  root->cId = 6000;
  auto* paid = new ZQChargeZoneVC(new ZQChargeZoneVM(root));
  // The same navigation controller carries the later screens. Each is popped without animation
  // before the next is pushed.
  ui::NavigationController* nav = showPushed(paid);
  ASSERT_TRUE(spinUntil([&] { return !paid->viewModel()->viewModels().isEmpty(); }));
  ASSERT_TRUE(idle());
  driver->settle();
  // Waits a second time to take in requests that start while the screen settles.
  ASSERT_TRUE(idle());
  shot("zone-paid-recommend");
  paid->setSelectIndex(1);
  ASSERT_TRUE(idle());
  driver->settle();
  shot("zone-paid-list");
  nav->popViewController(false);

  auto entry = std::make_shared<ZQBaseCategory>();
  entry->pt = 25;
  auto* organisations = new ZQSegmentBarVC(new ZQCopyrightZoneVM(entry));
  nav->pushViewController(organisations, false);
  ASSERT_TRUE(spinUntil([&] { return !organisations->viewModel()->viewModels().isEmpty(); }));
  ASSERT_TRUE(idle());
  driver->settle();
  shot("zone-organisations");
  nav->popViewController(false);

  // A list with nothing in it, and one whose first load failed.
  answerNext(kBookListPath, R"({"status":0,"count":0,"ids":[],"list":[]})");
  // Two equal replies are queued because the first batch asks this path twice, once for
  // recommendations and once for the books. Both must be empty for the page to be empty.
  answerNext(kBookListPath, R"({"status":0,"count":0,"ids":[],"list":[]})");
  auto single = std::make_shared<ZQCategory>();
  single->cId = 39;
  single->cType = 1;
  single->cName = QStringLiteral("空分类");
  auto* empty = new ZQLBSubCategoryVC(single);
  nav->pushViewController(empty, false);
  ASSERT_TRUE(idle());
  driver->settle();
  shot("list-empty");
  nav->popViewController(false);

  // Failing the gateway call fails the whole batch at once. The category below has an id of its
  // own, and list cache keys contain the id, so no list stored by the earlier screens can stand in
  // for the error.
  failNext(kGatewayPath, "code=7");
  auto broken = std::make_shared<ZQCategory>();
  broken->cId = 38;
  broken->cType = 1;
  broken->cName = QStringLiteral("出错分类");
  auto* error = new ZQLBSubCategoryVC(broken);
  nav->pushViewController(error, false);
  ASSERT_TRUE(idle());
  driver->settle();
  shot("list-error");
}

// The values are doubles to match the parameter type. A width added here gets its height from
// SetUp: 667 above 320, otherwise 568.
INSTANTIATE_TEST_SUITE_P(Widths, CategoryScreensPngTest, ::testing::Values(320.0, 375.0));

}  // namespace
