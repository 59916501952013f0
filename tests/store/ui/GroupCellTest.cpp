// The cover grid row: sizes and heights by cell type and screen width, which item views a
// model shows and reuse hides, taps and spoken labels; the gallery of its types rendered
// with covers from the local service.
#include "ApiTestSupport.h"
#include "models/ZQBook.h"
#include "models/ZQBoutiqueBook.h"
#include "models/ZQEntity.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"
#include "store/ui/home/ZQGroupCell.h"
#include "store/ui/home/ZQGroupCellItemView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <cmath>

using namespace zq;
using namespace zq::ui;

namespace group_cell_test {
namespace {

// Goes through the setters for name and cover, where the entity below has its fields filled
// directly.
std::shared_ptr<ZQBook> book(qint64 id, const QString& name, const QString& cover = QString()) {
  auto b = std::make_shared<ZQBook>();
  b->bId = id;
  b->setName(name);
  b->setCover(cover);
  return b;
}

// et_type decides what the record is taken for: in the tests below 0 becomes a book, 4 a person
// and 9 nothing known.
std::shared_ptr<ZQEntity> entity(qint64 type, const QString& name, const QString& cover = QString()) {
  auto e = std::make_shared<ZQEntity>();
  e->et_type = type;
  e->et_name = name;
  e->et_cover = cover;
  return e;
}

std::shared_ptr<ZQProgramme> programme(const QString& name, const QString& cover = QString()) {
  auto p = std::make_shared<ZQProgramme>();
  p->setName(name);
  p->setCover(cover);
  return p;
}

// Ids run from 1. The default name has five characters, 65 points at 13 each under the fixed
// metrics, so it stays on one line in an 81.25 point item.
ZQList<ZQBaseModel> books(int count, const QString& name = QStringLiteral("六字的书名")) {
  ZQList<ZQBaseModel> out;
  for (int i = 0; i < count; ++i) out.append(book(i + 1, name));
  return out;
}

// Keeps the item views in the order they were picked. They belong to the cell, so they can be read
// only while the cell lives.
class Picker : public ZQGroupCellDelegate {
 public:
  void ZQGroupCellDidSelectItem(ZQGroupCell*, ZQGroupCellItemView* item) override { picked.append(item); }
  QList<ZQGroupCellItemView*> picked;
};

// A window at the profile's size; arithmetic text metrics unless a test renders.
class GroupCellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Device::profile();
    // Fixed metrics make text widths plain arithmetic, so the row heights that depend on title
    // wrapping can be written as exact numbers.
    TextMetrics::install(std::make_shared<FixedMetrics>());
    for (const char* name : {"square_default", "loading_cover", "default_head"}) {
      ImageStore::registerPlaceholder(name, QSizeF(40, 40), QColor(225, 225, 225));
    }
  }
  // Closes the window before the driver and settles in between. Tests that never call open have
  // neither, hence the check. Metrics and profile are shared by the whole process and must be put
  // back for the next test.
  void TearDown() override {
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    TextMetrics::install(nullptr);
    Device::setProfile(saved);
  }
  // The profile comes first, as the window and every size worked out by the cells follow from it.
  void open(const DeviceProfile& profile) {
    Device::setProfile(profile);
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    window->setRootView(root);
    window->makeKeyAndVisible();
  }
  // Adds a new cell to the root and fills it. Calling it twice leaves both cells in place; use
  // show to refill an existing one.
  ZQGroupCell* row(const ZQList<ZQBaseModel>& records, quint64 type, const QString& title = QStringLiteral("新书")) {
    auto* cell = new ZQGroupCell(TableViewCell::Style::Default, "group");
    root->addSubview(cell);
    show(cell, records, type, title);
    return cell;
  }
  // Stands in for a table reusing a cell: the same cell gets a new height and a new model. The
  // height is computed from the same records and type as the model, otherwise frame and layout
  // would disagree.
  void show(ZQGroupCell* cell, const ZQList<ZQBaseModel>& records, quint64 type, const QString& title = "新书") {
    auto model = std::make_shared<ZQGroupCellModel>(records, type);
    model->groupTitle = title;
    cell->setFrame(QRectF(0, 0, Device::profile().width, ZQGroupCell::caculateGroupCellHeightWithDataSource(records, type)));
    cell->setModel(model);
    driver->settle();
  }
  // A cell keeps its surplus item views hidden, so the size of itemViews says nothing about what
  // is on show; this lists the indexes that are.
  static QList<int> shown(ZQGroupCell* cell) {
    QList<int> out;
    for (int i = 0; i < cell->itemViews().size(); ++i)
      if (!cell->itemViews()[i]->isHidden()) out << i;
    return out;
  }

  DeviceProfile saved;
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
};

// Works on the static functions alone, so it sets a profile but opens no window.
TEST_F(GroupCellTest, ItemSizesAndHeightsFollowTheCellTypeAndScreen) {
  Device::setProfile(DeviceProfile::phone375x667());
  const struct {
    quint64 cellType;
    double width, height;
    quint64 viewType;
  } at375[] = {
      {0, 81.25, 117.25, 0}, {1, 81.25, 150.765625, 1}, {2, 81.25, 117.25, 0}, {3, 70, 106, 2},
      {4, 81.25, 150.765625, 1}, {5, 81.25, 117.25, 0}, {9, 81.25, 117.25, 0},
  };
  // At 375 there are four columns with 10 points around and between them: (375 − 50) / 4 = 81.25.
  // Square covers add 36 for the text, 117.25; book covers are 1.4125 times as high as wide,
  // 114.765625 + 36 = 150.765625. Type 3 has a fixed width of 70. Type 9, which is not a known
  // one, comes out like type 0.
  for (const auto& c : at375) {
    const auto size = ZQGroupCell::configurateItemWidth(c.cellType);
    EXPECT_DOUBLE_EQ(size.width, c.width) << c.cellType;
    EXPECT_DOUBLE_EQ(size.height, c.height) << c.cellType;
    EXPECT_EQ(size.viewType, c.viewType) << c.cellType;
  }
  // Two rows of 150.765625 and 10 points of spacing: 301.53125 + 10.
  EXPECT_DOUBLE_EQ(ZQGroupCell::caculateGroupCellHeightWithDataSource(books(8), 1), 311.53125);
  // Index 6 lies in the second row, as the first holds 0 to 3. One title that wraps there makes
  // the whole row 15 points higher: 311.53125 + 15 = 326.53125.
  ZQList<ZQBaseModel> wideRowOne = books(8);
  wideRowOne[6] = book(7, QStringLiteral("七个字的长书名"));  // 91 points: two lines
  EXPECT_DOUBLE_EQ(ZQGroupCell::caculateGroupCellHeightWithDataSource(wideRowOne, 1), 326.53125);
  EXPECT_DOUBLE_EQ(ZQGroupCell::caculateGroupCellHeightWithDataSource(books(5), 1), 311.53125);  // two rows
  // No records means no height at all, not even the spacing.
  EXPECT_DOUBLE_EQ(ZQGroupCell::caculateGroupCellHeightWithDataSource({}, 1), 0);
  // A raw programme has no title the test reads: it fits.
  EXPECT_TRUE(ZQGroupCell::checkTitleIsAllOneLineWithDataSource({programme(QString(40, QChar(0x4e66)))}, 0, 10));
  EXPECT_TRUE(ZQGroupCell::checkTitleIsAllOneLineWithDataSource(books(3), 5, 1));  // no such row

  Device::setProfile(DeviceProfile::phone320x568());
  // The narrow screen drops to three columns: (320 − 40) / 3 = 280 / 3, about 93.33, with the same
  // 36 for the text.
  EXPECT_EQ(ZQGroupCell::configurateColumnNum(), 3);
  EXPECT_DOUBLE_EQ(ZQGroupCell::configurateItemWidth(0).width, 280.0 / 3);
  EXPECT_DOUBLE_EQ(ZQGroupCell::configurateItemWidth(0).height, 280.0 / 3 + 36);
}

TEST_F(GroupCellTest, ItemsAreInferredFromTheirRecords) {
  auto pick = std::make_shared<ZQBoutiqueBook>();
  pick->name = QStringLiteral("精品");
  pick->cover = QStringLiteral("http://h/p.jpg");
  // One record of each sort, ending with a bare base model. The expected types below follow this
  // order, so both lists must change together.
  const ZQList<ZQBaseModel> records{book(1, "书", "http://h/b.jpg"), programme("节目", "http://h/p.png"), pick,
                                    entity(0, "书实体", "http://h/e.jpg"), entity(4, "主播", "http://h/u.jpg"),
                                    entity(9, "其他", "http://h/o.jpg"), std::make_shared<ZQBaseModel>()};
  // No type is given, so the model infers one for each item from its record and then one for the
  // group.
  const ZQGroupCellModel model(records);
  const QList<quint64> types{1, 2, 1, 1, 3, 0, 0};
  for (int i = 0; i < records.size(); ++i) EXPECT_EQ(model.itemModels()[i]->type(), types[i]) << i;
  // The size goes in before the extension for a book's cover; a person's picture, checked next,
  // keeps its address unchanged.
  EXPECT_EQ(model.itemModels()[3]->imageUrl(), "http://h/e_180x254.jpg");
  EXPECT_EQ(model.itemModels()[4]->imageUrl(), "http://h/u.jpg");
  EXPECT_EQ(model.itemModels()[6]->title(), "");
  EXPECT_EQ(model.type(), 5);  // kinds differ
  // When all items agree the group takes their type, and 5 is left for mixed groups. An empty
  // group gets 0.
  EXPECT_EQ(ZQGroupCellModel(books(3)).type(), 1);
  EXPECT_EQ(ZQGroupCellModel({programme("a")}).type(), 2);
  EXPECT_EQ(ZQGroupCellModel({entity(4, "a"), entity(4, "b")}).type(), 3);
  EXPECT_EQ(ZQGroupCellModel({}).type(), 0);
  // A type passed in overrides the inference for the group and its items alike: the entity that
  // was type 1 above is now 4. The boutique record, which does have a name, yields an empty title
  // under this type.
  const ZQGroupCellModel given({entity(0, "书", "http://h/e.jpg"), pick}, 4);
  EXPECT_EQ(given.type(), 4);
  EXPECT_EQ(given.itemModels()[0]->type(), 4);
  EXPECT_EQ(given.itemModels()[0]->imageUrl(), "http://h/e_180x254.jpg");
  EXPECT_EQ(given.itemModels()[1]->title(), "");

  // Two publish types, 0 and 32, share cell type 1. Values without an entry, negative ones
  // included, fall back to 0.
  const struct {
    qint64 publish;
    quint64 cell;
  } publishTypes[] = {{0, 1}, {32, 1}, {6, 2}, {15, 4}, {16, 3}, {18, 5}, {7, 0}, {-1, 0}};
  for (const auto& c : publishTypes) EXPECT_EQ(ZQGroupCellModel::cellTypeForPublishType(c.publish), c.cell);
}

TEST_F(GroupCellTest, LayoutShowsUpToTwoRowsAndReuseHidesTheSurplus) {
  open(DeviceProfile::phone375x667());
  ZQGroupCell* cell = row(books(5), 1);
  ASSERT_EQ(cell->itemViews().size(), 5);  // views only for the items shown
  EXPECT_EQ(shown(cell), (QList<int>{0, 1, 2, 3, 4}));
  // The fifth item opens the second row: back at x = 10, one item height and 5 points down.
  EXPECT_EQ(cell->itemViews()[4]->frame(), QRectF(10, 150.765625 + 5, 81.25, 150.765625));
  // Columns repeat every 81.25 + 10 = 91.25 points, which puts the fourth item at 283.75.
  EXPECT_EQ(cell->itemViews()[3]->frame().x(), 10 + 3 * 91.25);

  // Two rows of four are the limit. The cell already has five views and makes just the three it
  // lacks.
  show(cell, books(9), 1);  // the ninth record is never shown
  ASSERT_EQ(cell->itemViews().size(), 8);
  EXPECT_EQ(shown(cell).size(), 8);
  // Checks that a view is bound to the item of the new model with the same index, not merely
  // visible.
  EXPECT_EQ(cell->itemViews()[7]->itemModel(), cell->model()->itemModels()[7]);
  EXPECT_EQ(cell->itemViews()[7]->frame(), QRectF(10 + 3 * 91.25, 150.765625 + 5, 81.25, 150.765625));

  // The wrapped title stands in the first row, so this model makes that row higher and would push
  // a second one down.
  ZQList<ZQBaseModel> twoLines = books(2);
  twoLines[1] = book(2, QStringLiteral("七个字的长书名"));
  show(cell, twoLines + books(2), 1);
  // Four records after nine: the views from index 4 on still exist but must be hidden.
  EXPECT_EQ(shown(cell), (QList<int>{0, 1, 2, 3}));
  show(cell, books(6), 1);  // row 1 starts 5 points down again
  EXPECT_EQ(shown(cell).size(), 6);
  // The extra height of the wrapped row before must not survive in the second row's offset.
  EXPECT_EQ(cell->itemViews()[5]->frame().y(), 150.765625 + 5);
  show(cell, {}, 1);
  EXPECT_TRUE(shown(cell).isEmpty());

  // A second cell, for type 3. Four items of 70 leave 375 − 20 − 280 = 75 points, so the three
  // gaps are 25 each and the items repeat every 95, the last ending 10 points before the edge.
  ZQGroupCell* people = row({entity(4, "甲"), entity(4, "乙"), entity(4, "丙"), entity(4, "丁")}, 3);
  QList<double> xs;
  for (int i = 0; i < 4; ++i) xs << people->itemViews()[i]->frame().x();
  EXPECT_EQ(xs, (QList<double>{10, 105, 200, 295}));
  EXPECT_EQ(people->itemViews()[0]->frame().size(), QSizeF(70, 106));
  // The picture is a 70 point square; the remaining 36 points of the item are for the text.
  EXPECT_EQ(people->itemViews()[0]->coverImage()->frame(), QRectF(0, 0, 70, 70));
}

TEST_F(GroupCellTest, TapsReachAnAnsweringDelegateAndItemsSpeakTheirGroup) {
  open(DeviceProfile::phone320x568());
  // With three columns the fourth book is alone in the second row, so the tap on index 3 below
  // also covers an item outside the first row.
  ZQGroupCell* cell = row(books(4), 1, QStringLiteral("新书上架"));
  EXPECT_EQ(cell->columnNum(), 3);
  Picker picker;
  cell->setDelegate(&picker);
  ASSERT_TRUE(driver->tap(cell->itemViews()[3]));
  ASSERT_EQ(picker.picked.size(), 1);
  // Compares the record behind the tapped view with the one in the model, which is what a delegate
  // would open.
  EXPECT_EQ(picker.picked[0]->itemModel()->dataSource(), cell->model()->itemModels()[3]->dataSource());

  // The plain base class can be used as a delegate: a tap then has to pass without effect.
  ZQGroupCellDelegate silent;  // does not override the call
  cell->setDelegate(&silent);
  EXPECT_TRUE(driver->tap(cell->itemViews()[0]));
  // Still one pick: the second delegate has replaced the first, not joined it.
  EXPECT_EQ(picker.picked.size(), 1);

  // Each item speaks the group title, a comma and its own title, so a listener knows which row the
  // book belongs to.
  QStringList labels;
  for (View* v : driver->accessibilityElements(cell)) labels << v->accessibilityLabel();
  EXPECT_EQ(labels, (QStringList{"新书上架,六字的书名", "新书上架,六字的书名", "新书上架,六字的书名",
                                 "新书上架,六字的书名"}));
  // The cell is no element itself; its items are the ones to be reached.
  EXPECT_FALSE(cell->isAccessibilityElement());
}

TEST_F(GroupCellTest, HostileTitlesAndCoversLeaveNothingOfTheEarlierRecord) {
  open(DeviceProfile::phone375x667());
  // Filled with eight ordinary books first, so that anything not cleared by the next model would
  // still be there to see.
  ZQGroupCell* cell = row(books(8), 1);
  // Markup, a newline and a thousand more characters in a title, a cover that is no address, a
  // null title, and a title that is just a newline.
  const ZQList<ZQBaseModel> hostile{book(1, "<b>标记</b>\n换行" + QString(1000, QChar(0x4e66)), "不是地址 %%%"),
                                    entity(0, QString(), QStringLiteral("::")), entity(4, "\n", QString())};
  show(cell, hostile, 5);
  EXPECT_EQ(shown(cell).size(), 3);
  // The null title must empty the label, where the earlier book's name stood.
  EXPECT_EQ(cell->itemViews()[1]->titleLabel()->text(), "");
  EXPECT_TRUE(cell->itemViews()[3]->isHidden());
  EXPECT_GT(ZQGroupCell::caculateGroupCellHeightWithDataSource(hostile, 5), 0);
}

// The gallery: every cell type at both widths, covers from the local service.
class GroupCellGallery : public zq::test::ActionTest {};

// Unlike the tests above, this one installs no fixed metrics, so titles are measured and wrapped
// as they are drawn.
TEST_F(GroupCellGallery, EachTypeRendersWithServiceCovers) {
  const DeviceProfile saved = Device::profile();
  for (const char* name : {"square_default", "loading_cover", "default_head"}) {
    ImageStore::registerPlaceholder(name, QSizeF(40, 40), QColor(225, 225, 225));
  }
  const QString base = service->baseUrl() + "/files/images/cover-%1.bmp";
  // Driver and window are created anew for each width, after the profile is set. Declared in this
  // order, the window is destroyed before the driver, as in the fixture's TearDown.
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone375x667()}) {
    Device::setProfile(profile);
    UiDriver driver;
    Window window;
    auto* root = new View(window.bounds());
    root->setBackgroundColor(QColor(238, 238, 238));
    window.setRootView(root);
    window.makeKeyAndVisible();
    QList<ZQGroupCell*> rows;
    double y = 0;
    for (quint64 type = 0; type <= 5; ++type) {
      ZQList<ZQBaseModel> records;
      // Type 3 gets a single row of four people, the others eight records. At 320 points three
      // columns show just six of those eight.
      for (int i = 0; i < (type == 3 ? 4 : 8); ++i) {
        // Four covers are used in turn: i = 0 to 7 gives 1, 2, 3, 4, 1, 2, 3, 4.
        const QString cover = base.arg(i % 4 + 1);
        // The third title is long enough to wrap, so the picture shows a two-line title next to
        // short ones.
        const QString name = i == 2 ? QStringLiteral("很长的书名要折成两行") : QStringLiteral("类型%1第%2项").arg(type).arg(i);
        // The record class follows the cell type: people for 3, programmes for 2, books for the
        // rest.
        if (type == 3) records << entity(4, name, cover);
        else if (type == 2) records << programme(name, cover);
        else records << book(i, name, cover);
      }
      auto* cell = new ZQGroupCell(TableViewCell::Style::Default, "g");
      const double h = ZQGroupCell::caculateGroupCellHeightWithDataSource(records, type);
      cell->setFrame(QRectF(0, y, profile.width, h));
      auto model = std::make_shared<ZQGroupCellModel>(records, type);
      model->groupTitle = QStringLiteral("类型%1").arg(type);
      cell->setModel(model);
      root->addSubview(cell);
      rows << cell;
      // Four points of background keep neighbouring types apart in the picture.
      y += h + 4;
    }
    root->setFrame(QRectF(0, 0, profile.width, y));
    // Done when no visible item is without a picture or still shows one of the placeholders
    // registered above. Hidden items are passed over, as nothing on show depends on them.
    ASSERT_TRUE(zq::test::spinUntil([&] {
      driver.settle();
      for (ZQGroupCell* cell : rows)
        for (ZQGroupCellItemView* item : cell->itemViews())
          if (!item->isHidden() && (item->coverImage()->image().isNull() ||
                                    QStringList{"square_default", "loading_cover", "default_head"}.contains(
                                        item->coverImage()->image().name())))
            return false;
      return true;
    })) << "every cover arrives from the service";
    // The width is part of the name, so the second profile does not overwrite the first picture.
    const QString path = driver.savePng(zq::test::outputDir() + "/store",
                                        QStringLiteral("GroupCell_types_%1").arg(profile.width), root);
    EXPECT_FALSE(path.isEmpty());
  }
  Device::setProfile(saved);
}

// The cover is much larger than its place in the row. The test requires it to be reduced while
// decoding, to the smallest size that still fills the view.
TEST_F(GroupCellGallery, CoversAreDecodedAtTheSizeTheyShow) {
  const DeviceProfile saved = Device::profile();
  Device::setProfile(DeviceProfile::phone375x667());
  const double scale = Device::profile().scale;
  const QString cover = service->baseUrl() + "/files/images/books/101.png";  // 360 × 508
  UiDriver driver;
  Window window;
  auto* root = new View(window.bounds());
  window.setRootView(root);
  window.makeKeyAndVisible();
  double y = 0;
  QList<ZQGroupCell*> rows;
  // Type 0 has a square view and type 1 a book-shaped one, so the picture's proportions differ
  // from the view's in one of them by a lot.
  for (quint64 type : {0u, 1u}) {
    ZQList<ZQBaseModel> records;
    for (int i = 0; i < 3; ++i) records << book(i, QStringLiteral("书%1").arg(i), cover);
    auto* cell = new ZQGroupCell(TableViewCell::Style::Default, "g");
    const double h = ZQGroupCell::caculateGroupCellHeightWithDataSource(records, type);
    cell->setFrame(QRectF(0, y, window.bounds().width(), h));
    cell->setModel(std::make_shared<ZQGroupCellModel>(records, type));
    root->addSubview(cell);
    rows << cell;
    y += h;
  }
  // The placeholders carry a name and a fetched cover has none, so an empty name is the sign of
  // arrival.
  const auto arrived = [&] {
    driver.settle();
    for (ZQGroupCell* cell : rows)
      for (ZQGroupCellItemView* item : cell->itemViews())
        if (!item->isHidden() && (item->coverImage()->image().isNull() || !item->coverImage()->image().name().isEmpty()))
          return false;  // the placeholder, a named picture
    return true;
  };
  ASSERT_TRUE(zq::test::spinUntil(arrived)) << "the covers arrive";
  for (ZQGroupCell* cell : rows) {
    for (ZQGroupCellItemView* item : cell->itemViews()) {
      if (item->isHidden()) continue;
      const QSizeF points = item->coverImage()->frame().size();
      // Points become pixels and are rounded up, since a part of a pixel still has to be covered:
      // 81.25 points at a scale of 2 are 162.5, so 163.
      const QSize shown(int(std::ceil(points.width() * scale)), int(std::ceil(points.height() * scale)));
      const QSize decoded = item->coverImage()->image().pixels().size();
      SCOPED_TRACE(testing::Message() << "type " << item->type() << ": shown " << shown.width() << "x" << shown.height()
                                      << ", decoded " << decoded.width() << "x" << decoded.height());
      // The checks below mean something only if the source is wider than the view; otherwise
      // nothing would need reducing.
      ASSERT_LT(shown.width(), 360);
      // Filling needs at least the shown pixels in both directions.
      EXPECT_TRUE(decoded.width() >= shown.width() && decoded.height() >= shown.height()) << "fewer pixels than shown";
      // One side must match exactly, the other may be larger because proportions are kept: for a
      // square of 163 the 360 × 508 cover becomes 163 wide and about 230 high.
      EXPECT_TRUE(decoded.width() == shown.width() || decoded.height() == shown.height()) << "more pixels than shown";
    }
  }
  Device::setProfile(saved);
}

}  // namespace

}  // namespace group_cell_test
