// The category page's rows: the reformer's dictionary, the small-cover row's binding and
// hairline, the section header's look, and a picture of a section.
#include <QJsonDocument>

#include "platform/foundation/Device.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/UiTestFixture.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/store/ZQRCategory.h"
#include "reader/store/ZQRRank.h"
#include "reader/store/ui/ZQRCategorySectionFooter.h"
#include "reader/store/ui/ZQRCategorySectionHeader.h"
#include "reader/store/ui/ZQRSmallCoverCategoryCell.h"
#include "reader/store/ui/ZQRSmallCoverCategoryItemVM.h"
#include "reader/store/ui/ZQRSmallCoverCategoryReformer.h"

namespace zq::test::category_rows {
namespace {

using ui::test::UiTest;

// Builds the model in one of two ways: through initWithDictionary, or by filling a
// default-constructed object, which keeps whatever the dictionary doesn't set at its plain initial
// value. Text that fails to parse yields an empty object rather than an error, so a typo in a
// fixture only shows up later, as missing values.
ZQRCategoryPtr category(const char* text, bool withDefaults) {
  const QJsonObject dict = QJsonDocument::fromJson(QByteArray(text)).object();
  if (withDefaults) return ZQRCategory::initWithDictionary(dict);
  auto blank = std::make_shared<ZQRCategory>();
  blank->setPropertyValueFromDict(dict);
  return blank;
}

TEST(CategoryReformer, JoinsTheSubCategoriesNames) {
  struct Case {
    const char* name;
    const char* dict;
    bool withDefaults;
    const char* title;
    const char* desc;
  };
  // A sub-category without a name still takes its place in the join: an empty string, the slash,
  // then "都市" gives "/都市". An empty list and an absent one both end as an empty desc.
  const Case cases[] = {
      {"two", R"({"id": 5, "name": "男生", "subList": [{"name": "玄幻"}, {"name": "都市"}]})", true, "男生", "玄幻/都市"},
      {"one", R"({"id": 5, "name": "男生", "subList": [{"name": "玄幻"}]})", true, "男生", "玄幻"},
      {"nameless sub", R"({"name": "男生", "subList": [{"id": 1}, {"name": "都市"}]})", true, "男生", "/都市"},
      {"empty list", R"({"name": "女生", "subList": []})", true, "女生", ""},
      {"no list, blank", R"({"id": 3000000000})", false, "", ""},
  };
  const ZQRSmallCoverCategoryReformer reformer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto row = reformer.reformerDataWithModle(category(c.dict, c.withDefaults));
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->size(), 4);
    EXPECT_EQ(row->value("title").toString(), QString::fromUtf8(c.title));
    EXPECT_EQ(row->value("desc").toString(), QString::fromUtf8(c.desc));
    EXPECT_EQ(row->value("cover").toString(), "");
    // toString() also gives "" for an invalid variant, so the type is checked to prove that a
    // real, empty string is stored.
    EXPECT_EQ(row->value("cover").typeId(), QMetaType::QString);
  }
  // 3000000000 is above 2147483647, so an id squeezed through a signed 32-bit integer on its way
  // would not come back equal.
  EXPECT_EQ(reformer.reformerDataWithModle(category(R"({"id": 3000000000})", false))->value("entityId").toLongLong(),
            3000000000LL);
  // A model of another type and a null pointer both give an empty optional, so a caller with
  // unsure input must test the result before dereferencing it.
  EXPECT_FALSE(reformer.reformerDataWithModle(std::make_shared<const ZQRRankItem>()).has_value());
  EXPECT_FALSE(reformer.reformerDataWithModle(nullptr).has_value());
}

class CategoryRows : public UiTest {
 protected:
  // The device profile is static state that outlives the fixture. Putting it back here keeps a
  // size chosen by a derived fixture from leaking into later tests.
  void TearDown() override {
    UiTest::TearDown();
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // Places a new view across the full width of root, so a row's width follows the device profile
  // in force. The caller picks y and has to stack the views itself.
  template <class View>
  View* host(double height, double y) {
    auto* view = new View;
    view->setFrame(QRectF(0, y, root->bounds().width(), height));
    root->addSubview(view);
    return view;
  }
};

TEST_F(CategoryRows, TheRowShowsItsCategoryAndHidesTheLastHairline) {
  auto* cell = host<ZQRSmallCoverCategoryCell>(85, 20);
  driver->settle();
  EXPECT_DOUBLE_EQ(ZQRSmallCoverCategoryItemVM().cellHeight(), 85);
  EXPECT_DOUBLE_EQ(cell->separateLineHeightCn()->constant(), 0.5);
  EXPECT_DOUBLE_EQ(cell->separateLine()->frame().height(), 0.5);
  EXPECT_EQ(cell->separateLine()->backgroundColor(), zqrColorE4E4EA());
  // With a height of 0.5 the hairline covers 84.5 to 85, flush with the row's lower edge.
  EXPECT_DOUBLE_EQ(cell->separateLine()->frame().bottom(), 85);

  const auto row = ZQRSmallCoverCategoryReformer().reformerDataWithModle(
      category(R"({"name": "男生", "subList": [{"name": "玄幻"}, {"name": "都市"}]})", true));
  auto last = ZQRSmallCoverCategoryItemVM::initWithDict(*row);
  last->setIsLastOne(true);
  // The item decides, whatever the flag said before.
  cell->setHideSeparateLine(false);
  // The flag was just set to the opposite of what is expected, so this passes only if binding
  // overwrites it. The second bind does the same in the other direction, with an item never marked
  // as last.
  cell->bindViewModel(last);
  EXPECT_TRUE(cell->separateLine()->isHidden());
  cell->setHideSeparateLine(true);
  cell->bindViewModel(ZQRSmallCoverCategoryItemVM::initWithDict(*row));
  EXPECT_FALSE(cell->separateLine()->isHidden());
  EXPECT_EQ(cell->title()->text(), "男生");
  EXPECT_EQ(cell->category()->text(), "玄幻/都市");
  const ui::AttributedString shown = cell->category()->attributedText();
  // These two must be assertions: front() on an empty list and dereferencing an empty optional are
  // undefined, so the test has to stop first.
  ASSERT_FALSE(shown.runs().empty());
  ASSERT_TRUE(shown.runs().front().attributes.paragraph.has_value());
  EXPECT_DOUBLE_EQ(shown.runs().front().attributes.paragraph->lineSpacing, 4);
  EXPECT_EQ(cell->cover()->image(), ui::ImageStore::named("square_default")) << "no cover: the placeholder";
  // Rules out the comparison above passing merely because both images are null.
  EXPECT_FALSE(cell->cover()->image().isNull());

  // Hostile texts and a reused row: nothing of the last category stays.
  cell->bindViewModel(ZQRSmallCoverCategoryItemVM::initWithDict(
      {{"title", QString(10000, QChar(u'类'))}, {"desc", QVariantList{1, 2}}, {"cover", QVariantMap{{"u", 1}}}}));
  driver->settle();
  EXPECT_EQ(cell->category()->text(), "");
  EXPECT_LE(cell->title()->frame().right(), cell->contentView()->bounds().width());
  // Binding null must clear the title and bring the hairline back, as for a row that is not last.
  cell->bindViewModel(nullptr);
  EXPECT_EQ(cell->title()->text(), "");
  EXPECT_FALSE(cell->separateLine()->isHidden());
}

TEST_F(CategoryRows, TheSectionHeaderTitleReadsOnItsGroundAndFollowsItsSize) {
  auto* header = host<ZQRCategorySectionHeader>(30, 40);
  header->title()->setText(QStringLiteral("男生"));
  driver->settle();
  // The ratio is measured against the content view's own colour, so it describes the visible
  // result only if that ground is opaque, which the next check establishes.
  EXPECT_GE(ui::contrastRatio(header->title()->textColor(), header->contentView()->backgroundColor()), 4.5);
  EXPECT_EQ(header->contentView()->backgroundColor().alpha(), 255) << "nothing scrolled under it shows through";
  EXPECT_EQ(header->contentView()->frame(), QRectF(0, 0, root->bounds().width(), 30));
  // The content's frame is in the header's coordinates, so its origin stays at 0,0 although the
  // header moves to y 200. The tiny height checks that nothing holds the content at its earlier
  // 30.
  header->setFrame(QRectF(0, 200, 320, 0.1));
  driver->settle();
  EXPECT_EQ(header->contentView()->frame(), QRectF(0, 0, 320, 0.1)) << "the content follows the header's size";
  EXPECT_EQ(ZQRCategorySectionHeader::cellIdentifier(), "ZQRCategorySectionHeader");
  EXPECT_EQ(ZQRCategorySectionFooter::nibFileName(), "ZQRCategorySectionFooter");
}

class CategoryPictures : public CategoryRows, public ::testing::WithParamInterface<DeviceProfile> {
 protected:
  // The profile has to be set before the base SetUp, so that what the fixture builds there already
  // has the parameter's screen size. The inherited TearDown restores the default.
  void SetUp() override {
    Device::setProfile(GetParam());
    CategoryRows::SetUp();
  }
};

TEST_P(CategoryPictures, SavesASection) {
  root->setBackgroundColor(QColor(240, 240, 240));
  auto* header = host<ZQRCategorySectionHeader>(30, 20);
  header->title()->setText(QStringLiteral("男生频道"));
  const ZQRSmallCoverCategoryReformer reformer;
  const char* dicts[] = {
      R"({"id": 5101, "name": "玄幻", "subList": [{"name": "东方玄幻"}, {"name": "异世大陆"}, {"name": "王朝争霸"}]})",
      R"({"id": 5102, "name": "都市", "subList": [{"name": "职场"}]})",
      R"({"id": 5103, "name": "历史军事的长长长长长长长长长长长长长长名字", "subList": [{"name": "架空历史"}, {"name": "战争风云"}, {"name": "两宋元明"}, {"name": "秦汉三国"}, {"name": "上古先秦"}, {"name": "清史民国"}]})",
  };
  // The header covers 20 to 50, so the rows start at 50, 135 and 220, and the footer lands at 305.
  double y = 50;
  QList<ZQRSmallCoverCategoryCell*> cells;
  for (int i = 0; i < 3; ++i) {
    auto* cell = host<ZQRSmallCoverCategoryCell>(85, y);
    auto item = ZQRSmallCoverCategoryItemVM::initWithDict(*reformer.reformerDataWithModle(category(dicts[i], true)));
    // Only the third row is marked last, so the first two keep their hairlines in the picture.
    item->setIsLastOne(i == 2);
    cell->bindViewModel(item);
    cells << cell;
    y += 85;
  }
  host<ZQRCategorySectionFooter>(10, y);
  driver->settle();
  // Each row shows its category and its sub-categories, inside the row.
  const QStringList subs = {QStringLiteral("东方玄幻/异世大陆/王朝争霸"), QStringLiteral("职场"),
                            QStringLiteral("架空历史/战争风云/两宋元明/秦汉三国/上古先秦/清史民国")};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(driver->isVisibleOnScreen(cells[i]->title()));
    EXPECT_FALSE(cells[i]->title()->text().isEmpty());
    EXPECT_EQ(cells[i]->category()->text(), subs[i]);
    EXPECT_TRUE(driver->isVisibleOnScreen(cells[i]->category()));
    // The label's bounds are converted to the cell's coordinates before being compared with its
    // height; half a point is allowed, so the limit is 85.5.
    const QRectF sub = cells[i]->category()->convertRectTo(cells[i]->category()->bounds(), cells[i]);
    EXPECT_LE(sub.bottom(), cells[i]->bounds().height() + 0.5);
  }
  EXPECT_TRUE(driver->isVisibleOnScreen(header->title()));
  // The width in the name keeps the pictures of the two profiles from overwriting each other.
  EXPECT_FALSE(driver->savePng(outputDir() + "/reader-store",
                               QStringLiteral("category-rows-%1").arg(GetParam().screenSize().width()))
                   .isEmpty());
}

// Test name suffixes must be unique and free of dots. The cast to int gives "320" and "414", where
// std::to_string on a floating-point value would add decimals.
INSTANTIATE_TEST_SUITE_P(Widths, CategoryPictures,
                         ::testing::Values(DeviceProfile::phone320x568(), DeviceProfile::phone414x736()),
                         [](const auto& info) { return std::to_string(int(info.param.width)); });

}  // namespace
}  // namespace zq::test::category_rows
