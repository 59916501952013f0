// The sub-category screen against the local service: each opener's request and first
// filter row, the parent of a sub-category taking over title and selection, the channels
// keeping their list under "全部", the filters re-targeting the embedded book list, the
// folding of the filter panel by taps and scrolling, the cache, and failures.
#include <QJsonDocument>

#include "StoreListTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "reader/store/ui/ZQRCategoryBookListVC.h"
#include "reader/store/ui/ZQRCategoryBookListVM.h"
#include "reader/store/ui/ZQRFilterSelectView.h"
#include "reader/store/ui/ZQRGeneralBookListVC.h"
#include "reader/store/ui/ZQRMutableFilterSelectView.h"
#include "reader/store/ui/ZQRSelectButton.h"
#include "reader/store/ui/ZQRSubCategoryHeaderView.h"
#include "reader/store/ui/ZQRSubCategoryVC.h"
#include "reader/store/ui/ZQRSubCategoryVM.h"
#include "support/PicturesArrived.h"

namespace zq::test::sub_category_screen {
namespace {

const QString kTreePath = QStringLiteral("/zzharu/bookclient/ClientGetBookType.action");
const QString kChannelPath = QStringLiteral("/zzharu/bookclient/getVirtualBookType.action");
const QString kBooksPath = QStringLiteral("/zzharu/read/bookList.action");
const QStringList kLongNames{"全部", "玄幻奇幻与东方异世大陆", "都市言情", "武侠仙侠", "历史军事",
                             "科幻末世与星际机甲", "悬疑灵异", "游戏竞技", "青春校园"};

ZQRCategoryPtr category(qint64 id, const QString& name) {
  auto c = std::make_shared<ZQRCategory>();
  c->cId = id;
  c->name = name;
  return c;
}

class SubCategoryScreen : public StoreListTest {
 protected:
  void SetUp() override {
    StoreListTest::SetUp();
    // The category trees of the fixtures are kept under this session.
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rgrid"));
    for (const QString& path : {kTreePath, kChannelPath, kBooksPath}) before[path] = arrived(path);
  }
  // Requests of `path` in this test.
  int sent(const QString& path) { return arrived(path) - before[path]; }
  // First pages of book lists asked in this test (a list may also ask for more on its own
  // when its end comes into sight).
  int firstPages() {
    int count = 0;
    for (const auto& entry : received(kBooksPath))
      if (entry.toObject().value("query").toObject().value("p").toString() == "1") ++count;
    return count;
  }
  std::shared_ptr<ZQRSubCategoryVM> model(quint64 kind, qint64 id, const QString& title,
                                          const QList<ZQRCategoryPtr>& removeData = {}) {
    QVariantMap params{{kZQRViewModelTypeKey, kind}, {kZQRDataIdKey, id}, {kZQRViewModelTitleKey, title}};
    if (!removeData.isEmpty()) params.insert(kZQRRemoveDataKey, QVariant::fromValue(removeData));
    return ZQRViewModel::create<ZQRSubCategoryVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()), params);
  }
  // Opens the screen and waits until the embedded list has its first page too.
  ZQRSubCategoryVC* show(const std::shared_ptr<ZQRSubCategoryVM>& vm) {
    auto* screen = open<ZQRSubCategoryVC>(vm);
    const auto& books = vm->subListVM()->requestRemoteDataCommand();
    EXPECT_TRUE(driver->runUntil([&] { return books->result().get() && !books->isExecuting(); }));
    driver->settle();
    return screen;
  }
  static QStringList firstRow(ZQRSubCategoryVC* screen) {
    return screen->filterView() ? screen->filterView()->titles().value(0) : QStringList();
  }
  // Taps the button `title` of filter row `row` (the panel unfolded first) and waits for
  // the list to settle.
  void choose(ZQRSubCategoryVC* screen, int row, const QString& title) {
    if (screen->isFolded()) {
      ASSERT_TRUE(driver->tap(screen->headerView()));
    }
    driver->settle();
    ZQRFilterSelectView* line = screen->filterView()->selectViews().value(row);
    ASSERT_TRUE(line);
    const qsizetype index = line->titles().indexOf(title);
    ASSERT_GE(index, 0) << title.toStdString();
    ASSERT_TRUE(driver->tap(line->buttons().at(index))) << driver->lastFailure().toStdString();
    ASSERT_TRUE(driver->runUntil([&] { return !screen->model()->subListVM()->requestRemoteDataCommand()->isExecuting(); }));
    driver->settle();
  }
  QStringList bookTitles(ZQRSubCategoryVC* screen) { return titles(screen->subListVC()->bookListVC()->tableView()); }
  void scrollTo(ZQRSubCategoryVC* screen, double y) {
    screen->subListVC()->bookListVC()->tableView()->setContentOffset(QPointF(0, y));
    driver->settle();
  }
  void save(const QString& name, const QStringList& placeholders = kCoverPlaceholders) {
    savePicture(*driver, "/reader-store", name, placeholders);
  }

  QMap<QString, int> before;
};

TEST(SubCategoryValues, StateSortAndHeaderTexts) {
  const struct {
    qint64 index, state, sort;
    const char* sortText;
  } cases[] = {{0, 0, 1, "热门"}, {1, 2, 2, "最新"}, {2, 1, 3, "最新"}, {5, 5, 6, "最新"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(ZQRSubCategoryVM::stateValueWithIndex(c.index), c.state);
    EXPECT_EQ(ZQRSubCategoryVM::sortValueWithIndex(c.index), c.sort);
    EXPECT_EQ(ZQRSubCategoryVM::sortStringWithIndex(c.index), c.sortText);
  }
}

TEST_F(SubCategoryScreen, EachOpenerAsksForItsSubCategoriesOrNot) {
  struct Case {
    const char* name;
    quint64 kind;
    qint64 id;
    bool removeData;
    const char* path;       // the category request, or null for none
    QVariantMap params;     // of that request
    QStringList row;        // the first filter row
    const char* navTitle;
    const char* header;
    QVariantMap books;      // the embedded list's first request
  };
  const Case cases[] = {
      {"store category page", 0, 5101, true, nullptr, {}, {"全部", "东方玄幻", "异世大陆"}, "玄幻", "全部·热门",
       {{"tId", 5101}, {"pt", 0}, {"cs", 0}, {"sort", 1}}},
      {"category link", 0, 5100, false, "/zzharu/bookclient/ClientGetBookType.action", {{"fid", 5100}, {"open", 1}},
       kLongNames, "男生", "全部·热门", {{"tId", 5100}, {"pt", 0}}},
      {"sub-category link", 1, 5101, false, "/zzharu/bookclient/ClientGetBookType.action", {{"sid", 5101}, {"open", 2}},
       {"全部", "玄幻", "都市"}, "男生", "玄幻·热门", {{"tId", 5101}, {"pt", 0}}},
      {"boys", 29, -1, false, "/zzharu/bookclient/getVirtualBookType.action", {{"t", 29}}, {"全部", "玄幻", "都市"},
       "男生", "全部·热门", {{"tId", -1}, {"pt", 29}}},
      {"girls", 30, -1, false, "/zzharu/bookclient/getVirtualBookType.action", {{"t", 30}}, {"全部", "古代言情"}, "女生",
       "全部·热门", {{"tId", -1}, {"pt", 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZQSimpleDBCache::shareSimpleDBCache().deleteCache();
    const int trees = sent(kTreePath) + sent(kChannelPath);
    const int books = firstPages();
    const QString title = c.kind == 1 ? QStringLiteral("玄幻") : QString::fromUtf8(c.navTitle);
    auto vm = model(c.kind, c.id, title,
                    c.removeData ? QList<ZQRCategoryPtr>{category(5111, "东方玄幻"), category(5112, "异世大陆")}
                                 : QList<ZQRCategoryPtr>{});
    ZQRSubCategoryVC* screen = show(vm);
    ASSERT_TRUE(screen);
    EXPECT_EQ(sent(kTreePath) + sent(kChannelPath) - trees, c.path ? 1 : 0);
    if (c.path) {
      EXPECT_TRUE(hasParams(lastParams(QString::fromUtf8(c.path)), c.params));
    }
    if (c.kind == 1) {
      EXPECT_FALSE(lastParams(kTreePath).contains("fid"));
    }
    EXPECT_EQ(firstRow(screen), c.row);
    EXPECT_EQ(screen->zqrTitle(), QString::fromUtf8(c.navTitle));
    EXPECT_EQ(screen->headerView()->titleLabel()->text(), QString::fromUtf8(c.header));
    EXPECT_TRUE(screen->isFolded());
    // One first page: for a sub-category still under its own id, the selection that
    // follows changing nothing the list reloads for.
    EXPECT_EQ(firstPages() - books, 1);
    EXPECT_TRUE(hasParams(lastParamsWith(kBooksPath, "p", "1"), c.books));
    if (c.kind == 1) {
      ASSERT_TRUE(screen->filterView());
      ASSERT_FALSE(screen->filterView()->selectViews().isEmpty());
      ASSERT_TRUE(screen->filterView()->selectViews().at(0));
      EXPECT_EQ(screen->filterView()->selectViews().at(0)->selectIndex(), 1);
      EXPECT_EQ(vm->categoryId(), 5100);
      EXPECT_EQ(vm->subListVM()->listType(), 0u);
    }
    // "全部" keeps a channel's list in the channel, anything else on the category.
    choose(screen, 0, c.row.value(1));
    choose(screen, 0, QStringLiteral("全部"));
    EXPECT_EQ(vm->subListVM()->categoryId().get(), c.kind >= 29 ? -1 : (c.kind == 1 ? 5100 : c.id));
    EXPECT_EQ(vm->subListVM()->listType(), c.kind >= 29 ? c.kind : 0u);
    EXPECT_EQ(screen->headerView()->titleLabel()->text(), QString::fromUtf8("全部·热门"));
    closeTop();
  }
}

TEST_F(SubCategoryScreen, FiltersRetargetTheBookListAndNameTheChoice) {
  auto vm = model(0, 5100, QStringLiteral("男生"));
  ZQRSubCategoryVC* screen = show(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(bookTitles(screen).size(), 6);
  struct Step {
    int row;
    const char* button;
    QVariantMap books;  // the first page asked; empty: none, the filter's page is cached
    const char* header;
    qint64 tId;
  };
  const Step steps[] = {
      {1, "完结", {{"tId", 5100}, {"pt", 0}, {"cs", 2}, {"sort", 1}}, "全部·热门", 5100},
      {1, "连载", {{"cs", 1}}, "全部·热门", 5100},
      {2, "按最新", {{"cs", 1}, {"sort", 2}}, "全部·最新", 5100},
      {0, "武侠仙侠", {{"tId", 5103}, {"pt", 0}, {"cs", 1}, {"sort", 2}}, "武侠仙侠·最新", 5103},
      {2, "按热门", {{"tId", 5103}, {"sort", 1}}, "武侠仙侠·热门", 5103},
      // Back to the filters of the second step, whose first page is cached.
      {0, "全部", {}, "全部·热门", 5100},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    const int books = firstPages();
    choose(screen, step.row, QString::fromUtf8(step.button));
    // Each choice changes one value the list reloads for: one first page.
    EXPECT_EQ(firstPages() - books, step.books.isEmpty() ? 0 : 1);
    if (!step.books.isEmpty()) {
      EXPECT_TRUE(hasParams(lastParamsWith(kBooksPath, "p", "1"), step.books));
    }
    EXPECT_EQ(vm->subListVM()->categoryId().get(), step.tId);
    EXPECT_EQ(screen->headerView()->titleLabel()->text(), QString::fromUtf8(step.header));
  }
  // A position beyond the sub-categories picks none: the list keeps its category, and the
  // state and order still apply.
  vm->didChangeFilterCommand()->execute(QVariantList{99, 1, 1});
  ASSERT_TRUE(driver->runUntil([&] { return !vm->subListVM()->requestRemoteDataCommand()->isExecuting(); }));
  EXPECT_EQ(vm->subListVM()->categoryId().get(), 5100);
  EXPECT_EQ(vm->subListVM()->state().get(), 2u);
  EXPECT_EQ(vm->subListVM()->sort().get(), 2u);
  EXPECT_EQ(vm->subCategoryAndSortString().get(), "全部·最新");
}

TEST_F(SubCategoryScreen, ThePanelFoldsAndUnfoldsWithTheListsScrolling) {
  auto vm = model(0, 5100, QStringLiteral("男生"));
  ZQRSubCategoryVC* screen = show(vm);
  ASSERT_TRUE(screen && screen->filterView());
  const double panel = screen->filterView()->frame().height();
  EXPECT_GT(panel, 3 * 44) << "the long first row wraps";
  // Folded: the panel's bottom meets the header's, the list starts under the header.
  EXPECT_DOUBLE_EQ(screen->filterView()->frame().bottom(), 100);
  EXPECT_EQ(screen->headerView()->frame(), QRectF(0, 64, 375, 36));
  EXPECT_DOUBLE_EQ(screen->subListVC()->view()->frame().top(), 100);
  EXPECT_DOUBLE_EQ(screen->subListVC()->view()->frame().height(), 667 - 64 - 36);
  save("sub-category-folded");

  // Pulled down past 5 points: unfolded, the list under the whole panel.
  scrollTo(screen, -5);
  EXPECT_TRUE(screen->isFolded());
  scrollTo(screen, -6);
  EXPECT_FALSE(screen->isFolded());
  EXPECT_DOUBLE_EQ(screen->filterView()->frame().top(), 64);
  EXPECT_DOUBLE_EQ(screen->subListVC()->view()->frame().top(), 64 + panel);
  scrollTo(screen, 0);
  save("sub-category-unfolded");
  // Up past 5 points folds it again, not at 5 and not while the list decelerates.
  scrollTo(screen, 5);
  EXPECT_FALSE(screen->isFolded());
  auto* table = screen->subListVC()->bookListVC()->tableView();
  table->setContentOffset(QPointF(0, 0));
  driver->drag(table, QPointF(0, -3), QPointF(0, -1500));
  EXPECT_FALSE(screen->isFolded()) << "a fling's deceleration leaves the panel open";
  table->stopScrolling();
  scrollTo(screen, 0);
  scrollTo(screen, 6);
  EXPECT_TRUE(screen->isFolded());
  EXPECT_DOUBLE_EQ(screen->filterView()->frame().bottom(), 100);

  // A header tap unfolds and holds the panel open through its 0.3 s animation.
  ui::Animator::setMode(ui::Animator::Mode::Timed);
  scrollTo(screen, 0);
  ASSERT_TRUE(driver->tap(screen->headerView()));
  EXPECT_TRUE(screen->forceShowHeaderView());
  scrollTo(screen, 7);
  EXPECT_FALSE(screen->isFolded());
  driver->advance(310);
  ui::Animator::tick();
  driver->settle();
  EXPECT_FALSE(screen->forceShowHeaderView());
  scrollTo(screen, 0);
  scrollTo(screen, 8);
  ui::Animator::setMode(ui::Animator::Mode::Instant);
  driver->settle();
  EXPECT_TRUE(screen->isFolded());
}

TEST_F(SubCategoryScreen, ACachedReplyIsUsedWithinTheDayUnderTheOpeningId) {
  for (quint64 kind : {0u, 1u, 29u}) {
    SCOPED_TRACE(kind);
    const qint64 id = kind == 29 ? -1 : (kind == 1 ? 5101 : 5100);
    auto first = model(kind, id, QStringLiteral("x"));
    show(first);
    EXPECT_EQ(first->cacheKey(),
              ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("ZQRSubCategoryVM_%1_%2").arg(kind).arg(id)));
    closeTop();
    const int trees = sent(kTreePath) + sent(kChannelPath);
    driver->advance(3600 * 1000LL);
    auto again = model(kind, id, QStringLiteral("x"));
    ZQRSubCategoryVC* screen = show(again);
    EXPECT_EQ(sent(kTreePath) + sent(kChannelPath), trees);
    EXPECT_EQ(firstRow(screen).size(), first->subCategoryNames().get().value(0).size());
    if (kind == 1) {
      // The parent takes over from the cache as it did from the reply.
      EXPECT_EQ(again->titleText(), "男生");
      EXPECT_EQ(again->categoryId(), 5100);
      ASSERT_TRUE(screen->filterView());
      ASSERT_FALSE(screen->filterView()->selectViews().isEmpty());
      ASSERT_TRUE(screen->filterView()->selectViews().at(0));
      EXPECT_EQ(screen->filterView()->selectViews().at(0)->selectIndex(), 1);
    }
    // A pull-down of the list reloads the books, not the sub-categories.
    closeTop();
  }
}

TEST_F(SubCategoryScreen, FailuresAndOddRepliesBuildNoPanelAndLoseNothing) {
  failNext(kTreePath, QStringLiteral("code=7"));
  auto failed = model(0, 5100, QStringLiteral("男生"));
  ZQRSubCategoryVC* screen = open<ZQRSubCategoryVC>(failed);
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->filterView());
  EXPECT_FALSE(screen->headerView());
  EXPECT_TRUE(failed->isDataEmpty());
  EXPECT_EQ(failed->requestRemoteDataCommand()->result().get()->error.statusNumber(), 200);
  EXPECT_TRUE(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey(failed->cacheKey()).isNull());
  save("sub-category-error");
  closeTop();

  // A fresh entry that no longer parses gives nothing, and the fetch ends without asking:
  // the empty view, whose retry asks the service.
  auto stored = model(0, 5100, QStringLiteral("男生"));
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey(stored->cacheKey(), R"({"status":0,"list":7})");
  const int trees = sent(kTreePath);
  screen = open<ZQRSubCategoryVC>(stored);
  EXPECT_EQ(sent(kTreePath), trees);
  EXPECT_FALSE(stored->requestRemoteDataCommand()->isExecuting());
  EXPECT_FALSE(screen->filterView());
  ASSERT_TRUE(driver->tapText(QStringLiteral("重新加载"))) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->runUntil([&] { return screen->filterView() != nullptr; }));
  EXPECT_EQ(sent(kTreePath), trees + 1);
  EXPECT_EQ(firstRow(screen), kLongNames);
  closeTop();

  // 500 sub-categories with nulls and wrong kinds among them: one row each object.
  QJsonArray many;
  for (int i = 0; i < 500; ++i)
    many.append(i % 50 == 0 ? QJsonValue::Null
                            : QJsonValue(QJsonObject{{"id", 7000 + i}, {"name", i % 7 ? QJsonValue(QStringLiteral("分类%1").arg(i)) : QJsonValue(true)}}));
  const QByteArray body = QJsonDocument(QJsonObject{{"status", 0}, {"list", many}}).toJson(QJsonDocument::Compact);
  ZQRCategoryParser parser;
  ASSERT_TRUE(parser.parseWithJSONObject(QJsonDocument::fromJson(body).object()));
  auto big = model(0, 5100, QStringLiteral("男生"), parser.categories());
  screen = show(big);
  ASSERT_TRUE(screen->filterView());
  EXPECT_EQ(firstRow(screen).size(), 491);
  EXPECT_GT(screen->filterView()->frame().height(), 667);
  // A kind 1 reply with no parent: no sub-categories, the empty state.
  replaceNextBody(*service, kTreePath, R"({"status":0,"list":[]})");
  auto orphan = model(1, 5999, QStringLiteral("孤儿"));
  open<ZQRSubCategoryVC>(orphan);
  EXPECT_TRUE(orphan->isDataEmpty());
  EXPECT_EQ(orphan->titleText(), "孤儿");
}

TEST_F(SubCategoryScreen, TheDemoStoresCategoriesLeadToItsBooks) {
  // The session ./run has: the categories and books of the store's demo world, here its
  // boys' group opened as a category link opens it.
  ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-1"));
  auto vm = model(0, 5001, QStringLiteral("男生"));
  ZQRSubCategoryVC* screen = show(vm);
  ASSERT_TRUE(screen);
  EXPECT_TRUE(hasParams(lastParams(kTreePath), {{"fid", 5001}, {"open", 1}}));
  EXPECT_EQ(firstRow(screen), QStringList({"全部", "悬疑", "科幻", "玄幻", "武侠", "历史"}));
  choose(screen, 0, QStringLiteral("悬疑"));
  EXPECT_TRUE(hasParams(lastParamsWith(kBooksPath, "p", "1"), {{"tId", 5401}, {"pt", 0}}));
  EXPECT_EQ(bookTitles(screen).size(), 8);
  scrollTo(screen, 0);  // reading the rows scrolled through them
  save("sub-category-demo");
  EXPECT_EQ(screen->headerView()->titleLabel()->text(), "悬疑·热门");
  choose(screen, 1, QStringLiteral("完结"));
  ASSERT_FALSE(vm->subListVM()->datas().isEmpty());
  for (const auto& book : vm->subListVM()->datas()) EXPECT_EQ(book->bookState, 2);
}

TEST_F(SubCategoryScreen, NarrowScreen) {
  useProfile(DeviceProfile::phone320x568());
  auto vm = model(0, 5100, QStringLiteral("男生"));
  ZQRSubCategoryVC* screen = show(vm);
  ASSERT_TRUE(screen && screen->filterView());
  EXPECT_DOUBLE_EQ(screen->headerView()->frame().width(), 320);
  EXPECT_DOUBLE_EQ(screen->subListVC()->view()->frame().height(), 568 - 64 - 36);
  save("sub-category-320-folded");
  ASSERT_TRUE(driver->tap(screen->headerView()));
  driver->settle();
  EXPECT_FALSE(screen->isFolded());
  save("sub-category-320-unfolded");
}

}  // namespace
}  // namespace zq::test::sub_category_screen
