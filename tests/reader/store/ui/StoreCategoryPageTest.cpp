// The store's category page against the local service: the sections built from the
// three-level tree, the day-long cache shown as the view loads, a fetch that asks nothing
// still ending, failures keeping the tree, the headers for one and for several sections,
// and a tap opening the sub-category page with the row's third-level categories.
#include <QJsonDocument>

#include "StoreListTestSupport.h"
#include "account/ZQUserManager.h"
#include "data/ZQSimpleDBCache.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "reader/store/ZQRCategoryApi.h"
#include "reader/store/ui/ZQRBookStoreCategoryVC.h"
#include "reader/store/ui/ZQRBookStoreCategoryVM.h"
#include "reader/store/ui/ZQRCategorySectionFooter.h"
#include "reader/store/ui/ZQRCategorySectionHeader.h"
#include "reader/store/ui/ZQRSmallCoverCategoryCell.h"
#include "reader/store/ui/ZQRSmallCoverCategoryItemVM.h"
#include "reader/store/ui/ZQRSubCategoryVC.h"
#include "reader/store/ui/ZQRSubCategoryVM.h"
#include "support/PicturesArrived.h"

namespace zq::test::store_category_page {
namespace {

const QString kTreePath = QStringLiteral("/zzharu/bookclient/ClientGetBookType.action");

QList<ZQRCategoryPtr> tree(const char* json) {
  ZQRCategoryParser parser;
  EXPECT_TRUE(parser.parseWithJSONObject(QJsonDocument::fromJson(json).object())) << json;
  return parser.categories();
}

// Two sections, the middle top-level category without a row and the last child of the
// second without children of its own.
const char* kTwoSections = R"({"status":0,"list":[
  {"id":1,"name":"男生","subList":[{"id":11,"name":"玄幻","cover":"","subList":[{"id":111,"name":"东方玄幻"},{"id":112,"name":"异世大陆"}]},
                                  {"id":12,"name":"武侠仙侠小说合集与各种长名字的分类","subList":[{"id":121,"name":"武侠"},{"id":122,"name":"仙侠"},{"id":123,"name":"古典仙侠"}]}]},
  {"id":2,"name":"出版","subList":[{"id":21,"name":"文学"}]},
  {"id":3,"name":"女生","subList":[{"id":31,"name":"古代言情","subList":[{"id":311,"name":"宫廷"}]},{"id":32,"name":"现代言情"}]}]})";

class StoreCategoryPage : public StoreListTest {
 protected:
  void SetUp() override {
    StoreListTest::SetUp();
    // The tree of the category fixtures (fid 5000) is kept under this session.
    ZQUserManager::shareUserManager().setToken(QStringLiteral("tok-rgrid"));
    m_treesBefore = arrived(kTreePath);
  }
  // Tree requests of this test (the service's record of arrivals spans the program).
  int trees() const { return arrived(kTreePath) - m_treesBefore; }
  int m_treesBefore = 0;
  std::shared_ptr<ZQRBookStoreCategoryVM> model() {
    return ZQRViewModel::create<ZQRBookStoreCategoryVM>(static_cast<ZQRViewModelServiceProtocol*>(services.get()),
                                                        QVariantMap{{kZQRViewModelTitleKey, QStringLiteral("分类")}});
  }
  QStringList rowTitles(ZQRBookStoreCategoryVC* screen, int section) {
    QStringList shown;
    for (int i = 0; i < screen->tableView()->numberOfRowsInSection(section); ++i) {
      auto* cell = qobject_cast<ZQRSmallCoverCategoryCell*>(driver->cellAt(screen->tableView(), {section, i}));
      shown << (cell ? cell->title()->text() + "|" + cell->category()->text() : QStringLiteral("?"));
    }
    return shown;
  }
  // The sub-category page a tap opened: its view model's parameters.
  QVariantMap pushedParams() {
    auto* pushed = qobject_cast<ZQRSubCategoryVC*>(nav->topViewController());
    EXPECT_TRUE(pushed);
    return pushed ? pushed->model()->params() : QVariantMap();
  }
  static QStringList names(const QVariant& categories) {
    QStringList out;
    for (const ZQRCategoryPtr& c : categories.value<QList<ZQRCategoryPtr>>()) out << c->name;
    return out;
  }
  void save(const QString& name, const QStringList& placeholders = kCoverPlaceholders) {
    savePicture(*driver, "/reader-store", name, placeholders);
  }
};

TEST(StoreCategorySections, OneSectionPerTopLevelCategoryWithRowsForSecondLevelsWithChildren) {
  auto vm = ZQRViewModel::create<ZQRBookStoreCategoryVM>(nullptr);
  const auto sections = vm->dataSourceWithDatas(tree(kTwoSections));
  ASSERT_TRUE(sections);
  ASSERT_EQ(sections->size(), 2);
  EXPECT_EQ(vm->sectionTitles(), QStringList({"男生", "女生"}));
  ASSERT_EQ(sections->at(0).size(), 2);
  EXPECT_EQ(sections->at(0).at(0)->data().value("desc").toString(), "东方玄幻/异世大陆");
  EXPECT_EQ(sections->at(0).at(0)->data().value("entityId").toLongLong(), 11);
  EXPECT_DOUBLE_EQ(sections->at(0).at(0)->cellHeight(), 85);
  EXPECT_FALSE(sections->at(0).at(0)->isLastOne());
  EXPECT_TRUE(sections->at(0).at(1)->isLastOne());
  // The last child of 女生 has no children: no row, and no row is marked last.
  ASSERT_EQ(sections->at(1).size(), 1);
  EXPECT_EQ(sections->at(1).at(0)->data().value("title").toString(), "古代言情");
  EXPECT_FALSE(sections->at(1).at(0)->isLastOne());

  // An empty list gives none and leaves the titles; a tree without any row gives no section.
  EXPECT_FALSE(vm->dataSourceWithDatas({}).has_value());
  EXPECT_EQ(vm->sectionTitles(), QStringList({"男生", "女生"}));
  const auto none = vm->dataSourceWithDatas(tree(R"({"list":[{"id":1,"name":"a","subList":[{"id":2}]},{"id":3}]})"));
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->isEmpty());
  EXPECT_TRUE(vm->sectionTitles().isEmpty());

  // Third-level lookup: second levels only, the first match; top levels are not compared.
  vm->setCategories(tree(kTwoSections));
  EXPECT_EQ(vm->thirdCategoriesWithSecondCategoryId(12)->size(), 3);
  EXPECT_FALSE(vm->thirdCategoriesWithSecondCategoryId(1).has_value());
  EXPECT_FALSE(vm->thirdCategoriesWithSecondCategoryId(32).has_value());
}

TEST_F(StoreCategoryPage, ShowsTheTreeAndATapOpensTheSubCategoryPage) {
  auto vm = model();
  auto* screen = open<ZQRBookStoreCategoryVC>(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(trees(), 1);
  EXPECT_TRUE(hasParams(lastParams(kTreePath), {{"fid", 5000}, {"open", 3}}));
  EXPECT_FALSE(lastParams(kTreePath).contains("sid"));
  EXPECT_EQ(screen->title(), "分类");
  // 女生 has no second level with children, the two hostile entries no children at all.
  ASSERT_EQ(screen->tableView()->numberOfSections(), 1);
  EXPECT_EQ(rowTitles(screen, 0), QStringList({"玄幻|东方玄幻/异世大陆", "|职场"}));
  EXPECT_EQ(vm->categories().size(), 3);
  // One section: a header too low to see, and the footer under it.
  EXPECT_DOUBLE_EQ(screen->tableView()->rectForHeaderInSection(0).height(), 0.1);
  EXPECT_DOUBLE_EQ(screen->tableView()->rectForFooterInSection(0).height(), 10);
  auto* footer = qobject_cast<ZQRCategorySectionFooter*>(screen->tableView()->footerViewForSection(0));
  ASSERT_TRUE(footer);
  EXPECT_EQ(footer->tintColor(), QColor(Qt::transparent));
  // 玄幻 shows its cover; the row without one keeps the placeholder.
  save("category-page-one-section", {});
  EXPECT_EQ(placeholdersShown(*driver, kCoverPlaceholders).size(), 1);

  ui::TableViewCell* first = driver->cellAt(screen->tableView(), {0, 0});
  ASSERT_TRUE(first && driver->tap(first)) << driver->lastFailure().toStdString();
  driver->settle();
  QVariantMap params = pushedParams();
  EXPECT_EQ(params.value(kZQRViewModelTypeKey).toInt(), 0);
  EXPECT_EQ(params.value(kZQRDataIdKey).toLongLong(), 5101);
  EXPECT_EQ(params.value(kZQRViewModelTitleKey).toString(), "玄幻");
  EXPECT_EQ(names(params.value(kZQRRemoveDataKey)), QStringList({"东方玄幻", "异世大陆"}));
  closeTop();

  // A row whose id is nowhere in the tree opens the page without sub-categories.
  auto stray = ZQRSmallCoverCategoryItemVM::initWithDict({{"entityId", 9999}, {"title", "无此分类"}});
  vm->didSelectCommand()->execute(QVariant::fromValue(std::shared_ptr<ZQRItemViewModel>(stray)));
  driver->settle();
  params = pushedParams();
  EXPECT_EQ(params.value(kZQRDataIdKey).toLongLong(), 9999);
  EXPECT_FALSE(params.contains(kZQRRemoveDataKey));
  closeTop();
}

TEST_F(StoreCategoryPage, TheCachedTreeShowsAtOnceAndIsAskedAgainAfterADayOrOnAPullDown) {
  auto vm = model();
  open<ZQRBookStoreCategoryVC>(vm);
  ASSERT_EQ(trees(), 1);
  const auto stored = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreCategoryVM");
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(QJsonDocument::fromJson(stored.toUtf8()).object().value("list").toArray().size(), 4);
  closeTop();

  // Within the day: the cached rows, nothing asked, and the command ends with nothing.
  driver->advance(86399 * 1000LL);
  auto fresh = model();
  auto* screen = open<ZQRBookStoreCategoryVC>(fresh);
  EXPECT_EQ(trees(), 1);
  EXPECT_EQ(rowTitles(screen, 0).size(), 2);
  ASSERT_TRUE(fresh->requestRemoteDataCommand()->result().get());
  EXPECT_FALSE(fresh->requestRemoteDataCommand()->result().get()->error.isError());
  // A pull-down asks, and so does every later fetch of this page.
  driver->pullToRefresh(screen->tableView(), 120);
  EXPECT_TRUE(driver->runUntil([&] { return trees() == 2 && !fresh->requestRemoteDataCommand()->isExecuting(); }));
  fresh->requestRemoteDataCommand()->execute(0);
  EXPECT_TRUE(driver->runUntil([&] { return trees() == 3 && !fresh->requestRemoteDataCommand()->isExecuting(); }));
  closeTop();

  // 86,401 s after the last store, a new page asks again.
  driver->advance(86401 * 1000LL);
  open<ZQRBookStoreCategoryVC>(model());
  EXPECT_EQ(trees(), 4);
}

TEST_F(StoreCategoryPage, AFreshEntryThatNoLongerParsesEndsInTheEmptyViewWithItsRetry) {
  ZQSimpleDBCache::shareSimpleDBCache().cacheWithKey("ZQRBookStoreCategoryVM", R"({"status":0,"list":"坏了"})");
  auto vm = model();
  auto* screen = open<ZQRBookStoreCategoryVC>(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(trees(), 0);
  EXPECT_FALSE(vm->requestRemoteDataCommand()->isExecuting());
  EXPECT_TRUE(vm->isDataEmpty());
  ui::View* empty = driver->findByText(QStringLiteral("数据为空，请重新加载"));
  ASSERT_TRUE(empty && driver->isVisibleOnScreen(empty));
  save("category-page-empty");
  ASSERT_TRUE(driver->tapText(QStringLiteral("重新加载"))) << driver->lastFailure().toStdString();
  EXPECT_TRUE(driver->runUntil([&] { return trees() == 1 && !vm->requestRemoteDataCommand()->isExecuting(); }));
  driver->settle();
  EXPECT_EQ(rowTitles(screen, 0).size(), 2);
}

TEST_F(StoreCategoryPage, FailuresLeaveTheTreeAsItWas) {
  // A refusal of the service: the failure carries the reply's HTTP status.
  failNext(kTreePath, QStringLiteral("code=7"));
  auto vm = model();
  auto* screen = open<ZQRBookStoreCategoryVC>(vm);
  ASSERT_TRUE(screen);
  EXPECT_EQ(vm->requestRemoteDataCommand()->result().get()->error.statusNumber(), 200);
  EXPECT_TRUE(vm->isDataEmpty());
  EXPECT_EQ(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreCategoryVM"), QString());
  save("category-page-error");

  // Failures after a good reply: the rows stay, and so does the cached tree.
  vm->requestRemoteDataCommand()->execute(QVariantMap{{kZQRForceGetRemoteDataKey, 1}});
  EXPECT_TRUE(driver->runUntil([&] { return !vm->requestRemoteDataCommand()->isExecuting(); }));
  driver->settle();
  ASSERT_EQ(rowTitles(screen, 0).size(), 2);
  const auto stored = ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreCategoryVM");
  for (const char* body : {R"({"status":9,"msg":"维护"})", R"({"status":0})", R"({"status":0,"list":{"id":1}})"}) {
    SCOPED_TRACE(body);
    replaceNextBody(*service, kTreePath, QString::fromUtf8(body));
    vm->requestRemoteDataCommand()->execute(QVariantMap{{kZQRForceGetRemoteDataKey, 1}});
    EXPECT_TRUE(driver->runUntil([&] { return !vm->requestRemoteDataCommand()->isExecuting(); }));
    driver->settle();
    EXPECT_TRUE(vm->requestRemoteDataCommand()->result().get()->error.isError());
    EXPECT_EQ(rowTitles(screen, 0).size(), 2);
    EXPECT_EQ(vm->categories().size(), 3);
    EXPECT_EQ(ZQSimpleDBCache::shareSimpleDBCache().selectJsonValueWithKey("ZQRBookStoreCategoryVM"), stored);
  }
}

TEST_F(StoreCategoryPage, SeveralSectionsEachHaveTheirNamedHeader) {
  replaceNextBody(*service, kTreePath, QString::fromUtf8(kTwoSections));
  auto vm = model();
  auto* screen = open<ZQRBookStoreCategoryVC>(vm);
  ASSERT_EQ(screen->tableView()->numberOfSections(), 2);
  const QStringList expected{"男生", "女生"};
  for (int s = 0; s < 2; ++s) {
    SCOPED_TRACE(s);
    EXPECT_DOUBLE_EQ(screen->tableView()->rectForHeaderInSection(s).height(), 30);
    auto* header = qobject_cast<ZQRCategorySectionHeader*>(screen->tableView()->headerViewForSection(s));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->title()->text(), expected.at(s));
  }
  EXPECT_EQ(rowTitles(screen, 1), QStringList({"古代言情|宫廷"}));
  save("category-page-two-sections", {});  // no category has a cover

  // A tree of 5,000 nodes, hostile names and wrong kinds included, built and shown.
  QJsonArray many;
  for (int i = 0; i < 500; ++i) {
    QJsonArray children;
    for (int j = 0; j < 9; ++j)
      children.append(QJsonObject{{"id", 10000 + i * 10 + j},
                                  {"name", j % 3 ? QJsonValue(QStringLiteral("子%1\n<&>%2").arg(j).arg(QString(200, 'x'))) : QJsonValue::Null},
                                  {"subList", j % 4 ? QJsonValue(QJsonArray{QJsonObject{{"id", "x"}}, 5, QJsonValue::Null}) : QJsonValue(7)}});
    many.append(QJsonObject{{"id", i}, {"name", i % 7 ? QJsonValue(QStringLiteral("分类%1").arg(i)) : QJsonValue(i)},
                            {"subList", children}});
  }
  ZQRCategoryParser parser;
  ASSERT_TRUE(parser.parseWithJSONObject(QJsonObject{{"status", 0}, {"list", many}}));
  vm->setCategories(parser.categories());
  vm->setDataSource(vm->dataSourceWithDatas(parser.categories()).value_or(ZQRTableDataSource()));
  driver->settle();
  EXPECT_EQ(screen->tableView()->numberOfSections(), 500);
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 6);
  EXPECT_EQ(vm->sectionTitles().size(), 500);
  EXPECT_EQ(vm->sectionTitles().at(1), "分类1");
  // A number where the name belongs reads as its decimal text.
  EXPECT_EQ(vm->sectionTitles().at(7), "7");
  screen->tableView()->scrollToRowAtIndexPath({499, 5}, ui::TableViewScrollPosition::Bottom, false);
  driver->settle();
  EXPECT_TRUE(driver->cellAt(screen->tableView(), {499, 5}));
}

TEST_F(StoreCategoryPage, NarrowScreen) {
  useProfile(DeviceProfile::phone320x568());
  replaceNextBody(*service, kTreePath, QString::fromUtf8(kTwoSections));
  auto* screen = open<ZQRBookStoreCategoryVC>(model());
  ASSERT_EQ(screen->tableView()->numberOfSections(), 2);
  EXPECT_DOUBLE_EQ(screen->tableView()->frame().width(), 320);
  save("category-page-320", {});
}

}  // namespace
}  // namespace zq::test::store_category_page
