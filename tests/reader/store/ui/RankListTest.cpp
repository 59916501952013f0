// The ranking list against the local service: book and author rankings with their first
// three names, the row geometry by place, a tap by ranking type, and the reply cached for
// a day (a fresh cache completes the fetch at once, with nothing asked).
#include <QJsonArray>
#include <QJsonDocument>

#include "StoreListTestSupport.h"
#include "account/ZQUserManager.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVC.h"
#include "reader/store/ui/ZQRBookStoreRankBooksVM.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRBookStoreRankCell.h"
#include "reader/store/ui/ZQRBookStoreRankVC.h"
#include "reader/store/ui/ZQRHomeAuthorTopVC.h"
#include "support/PicturesArrived.h"

namespace zq::test::rank_list {
namespace {

const QString kListPath = QStringLiteral("/zzharu/read/rankingsList.action");

// Tests drive the real list screen on the fixture's navigation stack. SetUp chooses the token for
// the scripted rankings; a test that needs another session sets its own token before it creates a
// model.
class RankList : public StoreListTest {
 protected:
  void SetUp() override {
    StoreListTest::SetUp();
    // The session whose rankings the fixture scripts (rankingsList.*.token-tok-rranks.json).
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rranks"));
  }
  // GoogleTest runs this even when a fatal assertion ends a test early, so the 320-point profile
  // set by one test does not carry over to the next.
  void TearDown() override {
    StoreListTest::TearDown();
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // Each call makes a separate view model, so two models in one test share rankings through the
  // stored cache and not through memory.
  std::shared_ptr<ZQRBookStoreRankVM> model() {
    return ZQRViewModel::create<ZQRBookStoreRankVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()),
                                                    QVariantMap{{"viewModelTitle", "排行榜"}});
  }
  ZQRBookStoreRankVC* open(const std::shared_ptr<ZQRBookStoreRankVM>& vm) { return StoreListTest::open<ZQRBookStoreRankVC>(vm); }
  // qobject_cast gives null for a cell of another class, so assert the result before reading from
  // it.
  ZQRBookStoreRankCell* row(ZQRBookStoreRankVC* screen, int i) {
    return qobject_cast<ZQRBookStoreRankCell*>(driver->cellAt(screen->tableView(), ui::IndexPath(0, i)));
  }
  // Hidden labels are skipped, so the length of the result is the number of names on show: a
  // ranking with one entry gives a list of one, not one name and two blanks.
  static QStringList shownNames(ZQRBookStoreRankCell* cell) {
    QStringList shown;
    for (ui::Label* label : {cell->firstTitleLabel(), cell->secondTitleLabel(), cell->thirdTitleLabel()})
      if (!label->isHidden()) shown << label->text();
    return shown;
  }
};

TEST_F(RankList, RowsShowTheFirstThreeNamesWithTheirPlaceInTheList) {
  // Requests are counted as a difference from this baseline, so the checks do not depend on what
  // was asked before the test body began.
  const int start = arrived(kListPath);
  auto vm = model();
  auto* screen = open(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->title(), "排行榜");
  EXPECT_EQ(arrived(kListPath), start + 1);
  EXPECT_TRUE(hasParams(lastParams(kListPath), {{"rankTypes", "2,3"}, {"size", "3"}}));
  // The ranking without books is not listed.
  ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 4);
  // Geometry depends on the place in the list, not on the number of names: the middle rows are
  // both 105 high with two names and with one. The first row's title starts 7 points lower than
  // the others' (28 against 21), the last row leaves 7 points more under its cover (10 against 3),
  // and both of these rows are 113 high.
  const struct {
    QStringList names;
    double height, titleTop, coverBottom;
    bool wholeLine;
  } rows[] = {
      {{"1 海上灯塔", "2 城南旧事新编", "3 星海拾遗"}, 113, 28, 3, false},
      {{"1 纸上山河", "2 深巷猫语"}, 105, 21, 3, false},
      {{"1 林默"}, 105, 21, 3, false},
      {{"1 长夜灯塔", "2 第七个渡口", "3 月下书"}, 113, 21, 10, true},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ZQRBookStoreRankCell* cell = row(screen, i);
    ASSERT_TRUE(cell);
    EXPECT_EQ(shownNames(cell), rows[i].names);
    EXPECT_DOUBLE_EQ(cell->frame().height(), rows[i].height);
    EXPECT_DOUBLE_EQ(cell->firstTitleLabel()->frame().top(), rows[i].titleTop);
    // Measured up from the bottom of the content view, so the same 3 points hold for the first row
    // and for the lower middle rows.
    EXPECT_DOUBLE_EQ(cell->contentView()->bounds().height() - cell->coverImage()->frame().bottom(), rows[i].coverBottom);
    EXPECT_EQ(cell->isLastOne(), rows[i].wholeLine);
    // The separator starts level with the first title, whose own left edge is read here; under the
    // last row it runs from the screen's edge.
    EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().left(), rows[i].wholeLine ? 0 : cell->firstTitleLabel()->frame().left());
    EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().bottom(), cell->contentView()->bounds().height());
  }
  // Taken before the reuse check below, which overwrites the third row with the first ranking's
  // names.
  savePicture(*driver, "/reader-store", "rank-list", kCoverPlaceholders);

  // A row reused for a ranking of three names after one of a single name shows all three.
  ZQRBookStoreRankCell* reused = row(screen, 2);
  // This row listed just one name, so two of its labels are hidden at this point and setDataSource
  // has to show them again.
  reused->setDataSource(vm->rankingsValue().at(0));
  EXPECT_EQ(shownNames(reused).size(), 3);
}

TEST_F(RankList, AListOfOneRankingIsOneRowWithTheOuterGeometry) {
  // Profile and window change together, and before the screen opens, so that its first layout is
  // already 320 points wide.
  Device::setProfile(DeviceProfile::phone320x568());
  host.window->setFrame(QRectF(QPointF(0, 0), Device::profile().screenSize()));
  const QJsonObject reply{{"status", 0},
                          {"list", QJsonArray{QJsonObject{{"rankId", 931}, {"rankType", 2}, {"name", "独榜"},
                                                          {"bookList", QJsonArray{QJsonObject{{"id", 1}, {"name", "唯一的书"}}}}}}}};
  // With status=200 and a content value, failNext scripts a successful reply. The JSON is one
  // value in a string split at ampersands, so it is percent-encoded to keep its own special
  // characters from breaking it up.
  failNext(kListPath, "status=200&content=" +
                          QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact)))));
  auto* screen = open(model());
  ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 1);
  ZQRBookStoreRankCell* only = row(screen, 0);
  ASSERT_TRUE(only);
  // The only row is both first and last: it takes the first row's title top of 28, and the last
  // row's 10 points under the cover and full-width line.
  EXPECT_DOUBLE_EQ(only->frame().height(), 113);
  EXPECT_DOUBLE_EQ(only->firstTitleLabel()->frame().top(), 28);
  EXPECT_DOUBLE_EQ(only->contentView()->bounds().height() - only->coverImage()->frame().bottom(), 10);
  EXPECT_DOUBLE_EQ(only->bottomLine()->frame().left(), 0);
  EXPECT_DOUBLE_EQ(only->bottomLine()->frame().width(), 320);
  EXPECT_EQ(shownNames(only), QStringList{"1 唯一的书"});
  driver->savePng(outputDir() + "/reader-store", "rank-list-320-one");
}

TEST_F(RankList, ATapOpensTheRankingsBooksOrTheAuthorColumn) {
  auto vm = model();
  auto* screen = open(vm);
  ASSERT_TRUE(row(screen, 0));
  EXPECT_TRUE(driver->tap(row(screen, 0)));
  driver->settle();
  auto* books = qobject_cast<ZQRViewController*>(nav->topViewController());
  // Comparing with the list screen proves that something was pushed; without it a tap that did
  // nothing would pass this line.
  ASSERT_TRUE(books && books != screen);
  const auto booksModel = std::dynamic_pointer_cast<ZQRBookStoreRankBooksVM>(books->viewModel());
  ASSERT_TRUE(booksModel);
  EXPECT_EQ(booksModel->rankId(), 921);
  EXPECT_EQ(booksModel->titleText(), "畅销榜");
  closeTop();

  // The third row is the author ranking, so the same tap must lead to a different kind of screen
  // than the first row did.
  EXPECT_TRUE(driver->tap(row(screen, 2)));
  driver->settle();
  EXPECT_TRUE(qobject_cast<ZQRHomeAuthorTopVC*>(nav->topViewController())) << "the author ranking";
  closeTop();
  ASSERT_EQ(nav->topViewController(), screen);

  // An index outside the list opens nothing.
  vm->didSelectCommand()->execute(qint64(4));
  // The list holds rows 0 to 3, so 4 is the first index past the end. Settling gives a wrongly
  // pushed screen time to appear before the stack is checked.
  driver->settle();
  EXPECT_EQ(nav->topViewController(), screen);
}

TEST_F(RankList, AFreshCacheCompletesWithoutAskingAndAFailedRefreshKeepsTheRows) {
  const int start = arrived(kListPath);
  open(model());
  closeTop();
  EXPECT_FALSE(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreRankVM").isNull());
  // One second short of a day, in milliseconds: 86,400,000 - 1,000 = 86,399,000.
  driver->advance(86400 * 1000LL - 1000);
  auto again = model();
  auto* screen = open(again);
  EXPECT_EQ(arrived(kListPath), start + 1) << "nothing asked within the day";
  // With no reply to wait for, the command must still deliver a result and stop executing, or a
  // caller waiting on it would hang.
  ASSERT_TRUE(again->requestRemoteDataCommand()->result().get()) << "the fetch completed";
  EXPECT_FALSE(again->requestRemoteDataCommand()->result().get()->error.isError());
  EXPECT_FALSE(again->requestRemoteDataCommand()->isExecuting());
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 4);

  // A refused pull-down keeps the rankings on screen.
  failNext(kListPath, "code=7");
  // The cache is still fresh here, so forceGetRemoteData is what makes the command ask the service
  // and meet the scripted refusal; the count of start + 2 confirms it.
  again->requestRemoteDataCommand()->execute(QVariantMap{{"forceGetRemoteData", 1}});
  EXPECT_TRUE(driver->runUntil([&] { return !again->requestRemoteDataCommand()->isExecuting(); }));
  ASSERT_TRUE(again->requestRemoteDataCommand()->result().get());
  EXPECT_TRUE(again->requestRemoteDataCommand()->result().get()->error.isError());
  EXPECT_EQ(arrived(kListPath), start + 2);
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 4);
}

TEST_F(RankList, TheDemoStoresRankingsOpenTheirBooks) {
  // Any other session reads the demo store: its book rankings and its author ranking.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
  auto vm = model();
  auto* screen = open(vm);
  ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 5);
  ZQRBookStoreRankCell* first = row(screen, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(shownNames(first).size(), 3);
  const ui::Image placeholder = ui::ImageStore::named(QStringLiteral("square_default"));
  // The cover differs from the placeholder once its picture has loaded, so waiting for that keeps
  // the saved picture from showing an empty cover.
  EXPECT_TRUE(driver->runUntil([&] { return first->coverImage()->image() != placeholder; }));
  driver->settle();
  savePicture(*driver, "/reader-store", "rank-list-demo", kCoverPlaceholders);

  // The first ranking's books: its first page of 20, in rank order.
  EXPECT_TRUE(driver->tap(first));
  driver->settle();
  auto* books = qobject_cast<ZQRViewController*>(nav->topViewController());
  ASSERT_TRUE(books && books != screen);
  const auto booksModel = std::dynamic_pointer_cast<ZQRBookStoreRankBooksVM>(books->viewModel());
  ASSERT_TRUE(booksModel);
  EXPECT_TRUE(driver->runUntil([&] { return booksModel->datas().size() == 20; }));
  // The label holds the place, a space and the name. section(' ', 1) returns everything after the
  // first space, so a name with spaces of its own stays whole.
  EXPECT_EQ(booksModel->datas().first()->name, first->firstTitleLabel()->text().section(' ', 1));
  auto* listed = qobject_cast<ZQRBookStoreRankBooksVC*>(books);
  ASSERT_TRUE(listed);
  auto* top = qobject_cast<ZQRWithCoverBookCell*>(driver->cellAt(listed->bookListVC()->tableView(), ui::IndexPath(0, 0)));
  ASSERT_TRUE(top);
  const ui::Image loading = ui::ImageStore::named(QStringLiteral("loading_cover"));
  EXPECT_TRUE(driver->runUntil([&] { return top->bookCover()->image() != loading; }));
  driver->settle();
  savePicture(*driver, "/reader-store", "rank-books-demo", kCoverPlaceholders);
}

TEST_F(RankList, HostileRepliesShowWhatCanBeShown) {
  // A thousand rankings after nulls and wrong kinds, with huge numbers and covers that are
  // not text (the session's fixture, rankingsList.*.token-tok-rranks-many.json).
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rranks-many"));
  auto vm = model();
  auto* screen = open(vm);
  ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 1000);
  ZQRBookStoreRankCell* cell = row(screen, 0);
  ASSERT_TRUE(cell);
  // A null entry keeps its place, nameless; markup stays text.
  EXPECT_EQ(shownNames(cell), (QStringList{"1 ", "2 <b>书</b>"}));
  // The last ranking's book shows that the bad entries at the front did not stop or shift the
  // reading of the rest.
  EXPECT_EQ(vm->rankingsValue().last()->bookList->first()->name, "书999");
  closeTop();

  // A reply that is no JSON: the request fails, nothing is cached, the empty list offers a retry.
  ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
  // The cache is emptied first because a fresh entry would complete the fetch without asking, and
  // this reply would never be used.
  failNext(kListPath, "status=200&body=malformed");
  auto broken = model();
  auto* empty = open(broken);
  ASSERT_TRUE(broken->requestRemoteDataCommand()->result().get());
  EXPECT_TRUE(broken->requestRemoteDataCommand()->result().get()->error.isError());
  EXPECT_EQ(empty->tableView()->numberOfRowsInSection(0), 0);
  // A stored bad reply would count as fresh for a day and keep later openings from asking again.
  EXPECT_TRUE(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreRankVM").isNull());
  EXPECT_TRUE(driver->findByText(QStringLiteral("获取数据失败"), empty->view())) << "the server-error view";
  driver->savePng(outputDir() + "/reader-store", "rank-list-error");
}

}  // namespace
}  // namespace zq::test::rank_list
