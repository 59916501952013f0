// The cover-and-name grid: what the reformer gives for each record kind, the row count,
// item sizes and height for every count at the three phone widths, ranking places
// written into the owner's records, authors four to a line, and the grid in a window:
// cells by kind, badges, authors, title colour, taps, a reload when the books change,
// hostile texts, and pictures.
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "base/LabelMeasure.h"
#include "models/ZQRRecommendBook.h"
#include "platform/foundation/Device.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/UiTestFixture.h"
#include "reader/book/ZQRAuthor.h"
#include "reader/book/ZQRBookFolderItem.h"
#include "reader/book/ZQRBookInfo.h"
#include "reader/book/ZQREntityRelationRecommendApi.h"
#include "reader/book/ui/ZQRBookCollectionArt.h"
#include "reader/book/ui/ZQRBookCollectionCell.h"
#include "reader/book/ui/ZQRBookCollectionVC.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/book/ui/ZQRBookCoverName.h"
#include "reader/book/ui/ZQRBookCoverNameVM.h"
#include "reader/book/ui/ZQRBookCoverNameReformer.h"
#include "reader/framework/appearance/ZQRAppearance.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/store/ZQRCategory.h"
#include "reader/store/ZQRRank.h"
#include "support/ArtTestSupport.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq::test::cover_name_grid {
namespace {

using ui::test::UiTest;

// Builds store records from JSON or by hand, gives them to the grid's view model through setBooks,
// and checks what it derives: item kinds, item size, spacing, rows and height. The reformer is
// also tested alone, and the screen tests put a controller over the same view model in a window to
// look at real cells. Sizes depend on the device profile, so a test that needs another width sets
// it before it creates a grid. A view model also carries some metrics over from one setBooks call
// to the next, so the order of calls within a test matters.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// Fields that the JSON leaves out stay as the record's constructor set them. The reformer test
// relies on this to see which entries are left out.
template <class Record>
std::shared_ptr<Record> filled(const char* text) {
  auto record = std::make_shared<Record>();
  record->setPropertyValueFromDict(json(text));
  return record;
}

// Store books hold either of two base types, and the pointer's type picks which; this helper is
// for ZQRModel records, recommended for ZQBaseModel ones. The record is shared and not copied, so
// a test that keeps its own pointer sees what the grid writes into it.
ZQRStoreBook reader(const std::shared_ptr<ZQRModel>& model) { return std::shared_ptr<const ZQRModel>(model); }
ZQRStoreBook recommended(const char* text) {
  return std::shared_ptr<const ZQBaseModel>(filled<ZQRRecommendBook>(text));
}

ZQRStoreBooks books(int n) {
  ZQRStoreBooks out;
  for (int i = 1; i <= n; ++i) {
    auto book = std::make_shared<ZQRRecommendBook>();
    book->bookId = i;
    book->name = QStringLiteral("书%1").arg(i);
    book->author = QStringLiteral("作者%1").arg(i);
    out << std::shared_ptr<const ZQBaseModel>(book);
  }
  return out;
}

// Each record starts with place 77, a value no list here would assign, so a place that was never
// written can be told from one that was.
QList<std::shared_ptr<ZQRRankItem>> rankItems(int n) {
  QList<std::shared_ptr<ZQRRankItem>> out;
  for (int i = 1; i <= n; ++i) {
    auto item = std::make_shared<ZQRRankItem>();
    item->bookId = 100 + i;
    item->name = QStringLiteral("榜%1").arg(i);
    item->top = 77;
    out << item;
  }
  return out;
}

ZQRStoreBooks asBooks(const QList<std::shared_ptr<ZQRRankItem>>& items) {
  ZQRStoreBooks out;
  for (const auto& item : items) out << reader(item);
  return out;
}

// Levels repeat every four authors: a two-character level, an empty one, another of two characters
// and one of four. Index 1 therefore has no tag and index 3 has a wide one.
ZQRStoreBooks authors(int n) {
  ZQRStoreBooks out;
  const char* levels[] = {"大神", "", "新人", "金牌作者"};
  for (int i = 0; i < n; ++i) {
    auto author = ZQRAuthor::initWithDictionary(QJsonObject{{"userId", 200 + i},
                                                            {"name", QStringLiteral("作家%1").arg(i + 1)},
                                                            {"level", QString::fromUtf8(levels[i % 4])}});
    out << reader(author);
  }
  return out;
}

// The grid runs without a service object; the cast gives the null argument its pointer type.
std::shared_ptr<ZQRBookCollectionVM> grid() {
  return ZQRViewModel::create<ZQRBookCollectionVM>(static_cast<ZQRViewModelServiceProtocol*>(nullptr));
}

TEST(CoverNameReformer, KnowsItsSevenKindsInOrder) {
  const ZQRBookCoverNameReformer reformer;
  struct Case {
    const char* name;
    ZQRStoreBook model;
    QVariantMap expected;
  };
  auto info = std::make_shared<ZQRBookInfo>();
  // An id above the 32-bit range, so a narrowing on the way into the map would show.
  info->bookId = 3000000000LL;
  info->title = QStringLiteral("灯下读");
  info->coverPath = QStringLiteral("http://c/1");
  // A summary with nothing set still counts as a known kind: the result is present but its map is
  // empty, unlike the missing result for unknown records below.
  auto noId = std::make_shared<ZQRBookInfo>();
  auto ranked = filled<ZQRRankItem>(R"({"id": "12", "name": "榜首"})");
  ranked->top = 2;
  const Case cases[] = {
      {"book summary", reader(info), {{"entityId", 3000000000LL}, {"title", "灯下读"}, {"cover", "http://c/1"}}},
      {"summary without id", reader(noId), {}},
      {"recommended", recommended(R"({"id": 5, "name": "夜航", "author": "林默，白露"})"),
       {{"entityId", 5}, {"title", "夜航"}, {"auther", "林默，白露"}}},
      {"category", reader(ZQRCategory::initWithDictionary(json(R"({"id": 51, "name": "玄幻"})"))),
       {{"entityId", 51}, {"title", "玄幻"}, {"cover", ""}}},
      {"related", reader(filled<ZQRRelationRecommendEntity>(R"({"id": 9, "name": "相关", "cover": "c"})")),
       {{"entityId", 9}, {"title", "相关"}, {"cover", "c"}}},
      {"book-list book", reader(filled<ZQRBookFolderItem>(R"({"id": 7001})")), {{"entityId", 7001}}},
      {"ranking item", reader(ranked), {{"entityId", 12}, {"title", "榜首"}, {"rankingTop", 2}}},
      {"author", reader(ZQRAuthor::initWithDictionary(json(R"({"userId": 3, "name": "林默", "level": "大神"})"))),
       {{"entityId", 3}, {"title", "林默"}, {"cover", ""}, {"AuthorLevel", "大神"}}},
      {"blank author", reader(filled<ZQRAuthor>(R"({"userId": 4})")), {{"entityId", 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto item = reformer.reformerDataWithModle(c.model);
    ASSERT_TRUE(item.has_value());
    // Comparing the key lists makes absence part of the contract. A category without a cover has
    // an empty cover entry, while a recommended book without one has no cover entry at all.
    EXPECT_EQ(item->keys(), c.expected.keys());
    // Values are compared as text, so an id matches whatever integer type it is stored in.
    for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
      EXPECT_EQ(item->value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
  }
  // An unknown reader model, a bare base model and a null pointer all give no result.
  EXPECT_FALSE(reformer.reformerDataWithModle(reader(std::make_shared<ZQRModel>())).has_value());
  EXPECT_FALSE(reformer.reformerDataWithModle(ZQRStoreBook(std::make_shared<const ZQBaseModel>())).has_value());
  EXPECT_FALSE(reformer.reformerDataWithModle(ZQRStoreBook(std::shared_ptr<const ZQRModel>())).has_value());
}

// The grid's numbers at the three phone widths.
struct WidthCase {
  DeviceProfile profile;
  double inset, gap, width, cover;
};

class GridMetrics : public ::testing::TestWithParam<WidthCase> {
 protected:
  void SetUp() override { Device::setProfile(GetParam().profile); }
  void TearDown() override { Device::setProfile(DeviceProfile::phone375x667()); }
};

TEST_P(GridMetrics, RowsAndHeightsFollowTheCount) {
  const WidthCase& w = GetParam();
  const double h13 = referHeightInSystemFontSize(13), h12 = referHeightInSystemFontSize(12);
  // The full item height is the cover, two title lines, the fixed spaces and one author line.
  // Ranking items leave out the last two terms, h12 + 5.
  const double full = w.cover + 2 * h13 + 8 + 15 + h12 + 5;
  auto vm = grid();
  // Before any books are set the row count is 2; setting an empty list brings it to 1, as the
  // first case below shows.
  EXPECT_EQ(vm->rowCount(), 2);
  EXPECT_DOUBLE_EQ(vm->itemSize().width(), w.width);
  EXPECT_DOUBLE_EQ(vm->itemSize().height(), full);
  EXPECT_EQ(vm->sectionInsets(), (ui::EdgeInsets{0, w.inset, 0, w.inset}));
  // The minimum spacing is 2 points below the real gap. At 375 points three items need 279 + 2 *
  // 33 = 345 of the 349 between the insets, so they fit one line, and the layout spreads the
  // remaining 4 points.
  EXPECT_DOUBLE_EQ(vm->miniItemSpacing(), w.gap - 2);
  EXPECT_DOUBLE_EQ(vm->miniLineSpacing(), 0);
  EXPECT_EQ(vm->collectionItemsPerline(), 3);
  EXPECT_TRUE(vm->dataSources().isEmpty());
  EXPECT_DOUBLE_EQ(vm->heightAsSubView(), 0);

  struct Count {
    // rowCount is what the view model reports, rows is how many item heights its height holds.
    // They differ at four and five books, where rowCount is still 1 but the height already covers
    // two rows.
    int books, items, rowCount, rows;
  };
  // From six books on both numbers are 2, and of ten books only eight become items.
  for (const Count& c : {Count{0, 0, 1, 0}, Count{1, 1, 1, 1}, Count{3, 3, 1, 1}, Count{4, 4, 1, 2},
                         Count{5, 5, 1, 2}, Count{6, 6, 2, 2}, Count{8, 8, 2, 2}, Count{10, 8, 2, 2}}) {
    SCOPED_TRACE(c.books);
    // The same view model takes every count in turn, so each list must fully replace the one
    // before it.
    vm->setBooks(books(c.books));
    EXPECT_EQ(vm->rowCount(), c.rowCount);
    // An empty list gives no section at all, not a section without items.
    EXPECT_EQ(vm->dataSources().size(), c.books ? 1 : 0);
    if (c.books) {
      EXPECT_EQ(vm->dataSources().first().size(), c.items);
    }
    EXPECT_DOUBLE_EQ(vm->heightAsSubView(), c.rows * full);
  }
  // A line spacing counts once per extra row of rowCount, not of rows shown.
  vm->setMiniLineSpacing(10);
  // Five books have a rowCount of 1, so the 10 points are not added although two rows are counted;
  // six books have a rowCount of 2 and get them once.
  vm->setBooks(books(5));
  EXPECT_DOUBLE_EQ(vm->heightAsSubView(), 2 * full);
  vm->setBooks(books(6));
  EXPECT_DOUBLE_EQ(vm->heightAsSubView(), 2 * full + 10);
}

// Insets, items and gaps fill the screen: at 375, 2 * 13 + 3 * 93 + 2 * 35 = 375. The cover is
// 1.4125 times the item width, so 93 gives 131.3625. A new width must keep both relations. The
// tests are named by width, which has to stay unique among the cases.
INSTANTIATE_TEST_SUITE_P(Widths, GridMetrics,
                         ::testing::Values(WidthCase{DeviceProfile::phone320x568(), 13, 27, 80, 113},
                                           WidthCase{DeviceProfile::phone375x667(), 13, 35, 93, 131.3625},
                                           WidthCase{DeviceProfile::phone414x736(), 17, 43, 98, 138.425}),
                         [](const auto& info) { return std::to_string(int(info.param.profile.width)); });

TEST(GridItems, RankingPlacesAuthorsAndKeptMetrics) {
  const double h13 = referHeightInSystemFontSize(13);
  // The height of a ranking item, which has no author line.
  const double cover = 131.3625, shortItem = cover + 2 * h13 + 8 + 15;
  auto vm = grid();
  const auto command = ZQRCommand::initWithConsumeHandler([](const QVariant&, ZQRCommand::Completion) {});
  // The command is set before the books here; the screen test sets it after them. The items must
  // have it in either order.
  vm->setDidClickCommand(command);

  // Ten ranking items: places 1 to 8 written into the owner's records, the rest kept.
  const auto ranked = rankItems(10);
  vm->setBooks(asBooks(ranked));
  // Places are written only for the eight records that become items. The ninth and tenth keep 77.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ranked[i]->top, i < 8 ? i + 1 : 77) << i;
  EXPECT_DOUBLE_EQ(vm->itemSize().height(), shortItem);
  const auto items = vm->dataSources().first();
  ASSERT_EQ(items.size(), 8);
  const auto first = std::dynamic_pointer_cast<ZQRBookCollectionItemVM>(items.first());
  ASSERT_TRUE(first);
  // The item's map already holds the new place, so the places are written before the records are
  // turned into maps.
  EXPECT_EQ(first->data().value("rankingTop").toLongLong(), 1);
  ASSERT_TRUE(first->subViewModel());
  EXPECT_EQ(first->subViewModel()->data(), first->data());
  EXPECT_EQ(first->subViewModel()->clickCommand, command) << "the item hands the command on";

  // A later list of recommended books keeps the shorter ranking height.
  vm->setBooks(books(3));
  EXPECT_DOUBLE_EQ(vm->itemSize().height(), shortItem);

  // A ranking list whose first model is no ranking item: no places.
  auto fresh = rankItems(2);
  ZQRStoreBooks mixed = books(1);
  mixed << asBooks(fresh);
  vm->setBooks(mixed);
  // The ranking item stands second in the mixed list and would have place 2 if the list were
  // treated as a ranking.
  EXPECT_EQ(fresh[0]->top, 77);

  // Four authors at 375: 65 × 100, four to a line, one row.
  vm->setBooks(authors(4));
  EXPECT_EQ(vm->itemSize(), QSizeF(65, 100));
  EXPECT_NEAR(vm->miniItemSpacing(), 29.6667, 1e-4);
  EXPECT_EQ(vm->collectionItemsPerline(), 4);
  EXPECT_EQ(vm->sectionInsets().left, 13);
  EXPECT_DOUBLE_EQ(vm->heightAsSubView(), 100);
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQRAuthorCollectionItemVM>(vm->dataSources().first().first()));
  // A fifth author starts a second row, so the height doubles to 200.
  vm->setBooks(authors(5));
  EXPECT_DOUBLE_EQ(vm->heightAsSubView(), 200);

  // A category first keeps the author line's height; an unknown model still takes a place.
  auto other = grid();
  other->setBooks({reader(ZQRCategory::initWithDictionary(json(R"({"id": 1})"))), reader(std::make_shared<ZQRModel>())});
  EXPECT_DOUBLE_EQ(other->itemSize().height(), shortItem + referHeightInSystemFontSize(12) + 5);
  ASSERT_EQ(other->dataSources().first().size(), 2);
  // The reformer gives nothing for this record, so its item carries an empty map. Keeping the item
  // means that positions in the grid still match positions in the owner's list.
  EXPECT_TRUE(other->dataSources().first().at(1)->data().isEmpty());
  EXPECT_TRUE(std::dynamic_pointer_cast<ZQRBookCollectionItemVM>(other->dataSources().first().at(1)));
}

class GridScreen : public UiTest {
 protected:
  void TearDown() override {
    // The controllers go first, while the window that holds their views still exists. The tag
    // colours and the profile are shared by the process and are put back last.
    controllers.clear();
    UiTest::TearDown();
    ZQRTagColorManager::shareInstance().reset();
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // The fixture owns the controller, so the returned pointer is valid until TearDown, also after
  // further calls. An empty grid has height 0 and gets a frame 1 point high. Settling at the end
  // lets the cells be created before a test asks for them.
  ZQRBookCollectionVC* show(const std::shared_ptr<ZQRBookCollectionVM>& vm, double y) {
    controllers.push_back(ZQRBookCollectionVC::initWithLayout(ui::CollectionViewFlowLayout{}, vm));
    ZQRBookCollectionVC* vc = controllers.back().get();
    vc->view()->setFrame(QRectF(0, y, root->bounds().width(), std::max(1.0, vm->heightAsSubView())));
    vc->collectionView()->setScrollEnabled(false);
    root->addSubview(vc->view());
    driver->settle();
    return vc;
  }
  // Looks in section 0 and gives null both when no cell is there and when the cell is of another
  // class, so callers assert the result before using it.
  template <class Cell>
  Cell* cellAt(ZQRBookCollectionVC* vc, int i) {
    return qobject_cast<Cell*>(vc->collectionView()->cellForItemAtIndexPath({0, i}));
  }
  std::vector<std::unique_ptr<ZQRBookCollectionVC>> controllers;
};

TEST_F(GridScreen, ShowsBadgesAuthorsAndHandsTapsToTheOwner) {
  auto vm = grid();
  QList<std::shared_ptr<ZQRItemViewModel>> tapped;
  auto* vc = show(vm, 40);
  // The grid is shown before it has books, so the next step tests the reload of a live view and
  // not the first load.
  EXPECT_EQ(vc->collectionView()->numberOfSections(), 0);
  EXPECT_EQ(vc->cellTitleColor(), zqrColor1F1F1F());

  // Books set on a shown grid: it reloads.
  vm->setBooks(asBooks(rankItems(4)));
  // The frame was made for an empty grid, 1 point high. The test, as owner, has to resize it to
  // the new height, or the rows would have no room to appear.
  vc->view()->setFrame(QRectF(0, 40, root->bounds().width(), vm->heightAsSubView()));
  driver->settle();
  ASSERT_EQ(vc->collectionView()->numberOfItemsInSection(0), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto* cell = cellAt<ZQRBookCollectionCell>(vc, i);
    ASSERT_TRUE(cell);
    ui::ImageView* badge = cell->coverNameView()->topRankImage();
    // Only places 1 to 3 have a badge; the fourth item has a place in its record but shows none.
    EXPECT_EQ(badge->isHidden(), i >= 3);
    if (i < 3) {
      EXPECT_EQ(badge->image(), ui::ImageStore::named(QStringLiteral("label_top%1_bookstore").arg(i + 1)));
    }
    // Ranking items have no author entry in their map, so the author label is hidden.
    EXPECT_TRUE(cell->coverNameView()->autherLabel()->isHidden());
    EXPECT_EQ(cell->coverNameView()->frame().size(), vm->itemSize()) << "the view fills the cell";
    EXPECT_DOUBLE_EQ(cell->coverNameView()->bookCover()->frame().height(), 131.3625);
    EXPECT_DOUBLE_EQ(cell->coverNameView()->bookTitle()->frame().y(), 131.3625 + 7.5);
  }
  // Items sit three to a line between the insets.
  EXPECT_DOUBLE_EQ(vc->collectionView()->frameForItemAtIndexPath({0, 0}).x(), 13);
  // The third item ends exactly at the right inset, at 362: the layout has widened the minimum
  // spacing of 33 to the real gap of 35.
  EXPECT_NEAR(vc->collectionView()->frameForItemAtIndexPath({0, 2}).right(), 375 - 13, 1e-9);
  // The fourth item opens the second line one item height down, as the line spacing is 0.
  EXPECT_DOUBLE_EQ(vc->collectionView()->frameForItemAtIndexPath({0, 3}).y(), vm->itemSize().height());

  // Recommended books: the first author; a tap goes to the command set after the books.
  ZQRStoreBooks shown{recommended(R"({"id": 1, "name": "夜航", "author": "林默，白露"})"),
                      recommended(R"({"id": 2, "name": "无名", "author": ""})"),
                      recommended(R"({"id": 3, "name": "无作者"})")};
  vm->setBooks(shown);
  vc->setCellTitleColor(QColor(0x55, 0x66, 0x77));
  // The reload binds the cells again after the colour change, so the titles checked below are
  // drawn with the new colour.
  vc->collectionView()->reloadData();
  driver->settle();
  vm->setDidClickCommand(ZQRCommand::initWithConsumeHandler([&tapped](const QVariant& input, auto done) {
    tapped << input.value<std::shared_ptr<ZQRItemViewModel>>();
    done({}, {});
  }));
  auto* first = cellAt<ZQRBookCollectionCell>(vc, 0);
  auto* second = cellAt<ZQRBookCollectionCell>(vc, 1);
  auto* third = cellAt<ZQRBookCollectionCell>(vc, 2);
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->coverNameView()->autherLabel()->text(), "林默");
  // An empty author and a missing one differ: the empty text keeps its label visible, while
  // without the entry the label is hidden.
  EXPECT_FALSE(second->coverNameView()->autherLabel()->isHidden());
  EXPECT_EQ(second->coverNameView()->autherLabel()->text(), "");
  EXPECT_TRUE(third->coverNameView()->autherLabel()->isHidden());
  EXPECT_TRUE(first->coverNameView()->topRankImage()->isHidden()) << "a reused cell drops its badge";
  EXPECT_EQ(first->coverNameView()->bookTitle()->textColor(), QColor(0x55, 0x66, 0x77));
  // These records have no cover, so the placeholder picture stays.
  EXPECT_EQ(first->coverNameView()->bookCover()->image(), ui::ImageStore::named("loading_cover"));
  ASSERT_TRUE(driver->tap(second));
  ASSERT_EQ(tapped.size(), 1);
  // The command receives the very item of the data source and not a copy, so the owner can compare
  // it by pointer.
  EXPECT_EQ(tapped.first(), vm->dataSources().first().at(1));
  EXPECT_EQ(tapped.first()->data().value("entityId").toLongLong(), 2);
  // The tap leaves no selection behind, so the same item can be tapped again.
  EXPECT_TRUE(vc->collectionView()->indexPathsForSelectedItems().isEmpty());
}

TEST_F(GridScreen, AuthorsShowTheirLevelTagAndHostileTextsStayInside) {
  // The colours are set before the grid is shown, because the tags take their colour from this
  // shared table.
  ZQRTagColorManager::shareInstance().setAuthorTagColorDict({{QStringLiteral("大神"), QStringLiteral("#E6A23C")}});
  auto vm = grid();
  vm->setBooks(authors(4));
  auto* vc = show(vm, 40);
  auto* first = cellAt<ZQRAuthorCollectionCell>(vc, 0);
  auto* second = cellAt<ZQRAuthorCollectionCell>(vc, 1);
  ASSERT_TRUE(first && second);
  ZQRAuthorCoverName* view = first->coverNameView();
  EXPECT_EQ(view->titleLabel()->text(), "作家1");
  EXPECT_FALSE(view->tagLable()->isHidden());
  EXPECT_EQ(view->tagLable()->title(), "大神");
  EXPECT_EQ(view->tagLable()->backgroundColor(), QColor(0xE6, 0xA2, 0x3C));
  // The avatar is a 65-point square and the 32 by 16 tag sits in its bottom right corner, at (33,
  // 49).
  EXPECT_EQ(view->tagLable()->frame(), QRectF(65 - 32, 65 - 16, 32, 16));
  // The name area starts 5 points below the avatar and fills the item down to its full 100.
  EXPECT_EQ(view->labelView()->frame(), QRectF(0, 70, 65, 30));
  EXPECT_DOUBLE_EQ(view->coverImage()->layer().borderWidth(), 2);
  EXPECT_TRUE(second->coverNameView()->tagLable()->isHidden()) << "an empty level hides the tag";
  // A level name longer than two characters widens its tag to the left, so that it shows
  // whole, and the tag stays on the avatar's corner.
  auto* fourth = cellAt<ZQRAuthorCollectionCell>(vc, 3);
  ASSERT_TRUE(fourth);
  ZQRTagView* wide = fourth->coverNameView()->tagLable();
  EXPECT_EQ(wide->title(), "金牌作者");
  EXPECT_GE(wide->label()->frame().width(), wide->label()->intrinsicContentSize().width());
  // The four-character level needs more than the standard 32 points; its right and bottom edges
  // stay at 65, so all the growth goes to the left.
  EXPECT_GT(wide->frame().width(), 32);
  EXPECT_DOUBLE_EQ(wide->frame().right(), 65);
  EXPECT_DOUBLE_EQ(wide->frame().bottom(), 65);

  // Hostile records: long texts, markup, odd covers, huge ids; the views stay in their cells.
  auto hostileGrid = grid();
  ZQRStoreBooks hostile{
      recommended(R"({"id": 9223372036854775807, "author": ",,，，"})"),
      reader(filled<ZQRRankItem>(R"({"id": -5, "cover": [1, 2]})")),
  };
  auto longBook = std::make_shared<ZQRRecommendBook>();
  longBook->name = QString(10000, QChar(u'长'));
  longBook->cover = QStringLiteral("%zz<b>");
  hostile << std::shared_ptr<const ZQBaseModel>(longBook);
  hostileGrid->setBooks(hostile);
  auto* hostileVC = show(hostileGrid, 300);
  auto* cell = cellAt<ZQRBookCollectionCell>(hostileVC, 2);
  ASSERT_TRUE(cell);
  // The label keeps the whole text; only its frame is limited, to two lines.
  EXPECT_EQ(cell->coverNameView()->bookTitle()->text().size(), 10000);
  EXPECT_LE(cell->coverNameView()->autherLabel()->frame().bottom(), hostileGrid->itemSize().height() + 1e-9);
  EXPECT_LE(cell->coverNameView()->bookTitle()->frame().height(), 2 * referHeightInSystemFontSize(13) + 1e-9);
  // The author text is cut at the first full-width comma. ASCII commas do not separate names, so
  // both of them remain.
  EXPECT_EQ(cellAt<ZQRBookCollectionCell>(hostileVC, 0)->coverNameView()->autherLabel()->text(), ",,");
}

// One layout pass gives the title its one or two lines under the cover, and the author
// line below them; a view reused for a shorter title shrinks to its one line.
TEST_F(GridScreen, TitlesTakeTheirLinesInOneLayoutPass) {
  const double line = referHeightInSystemFontSize(13);
  ZQRBookCoverName* view = ZQRBookCoverName::loadFromNib();
  root->addSubview(view);
  // At 100 points wide the first title, 17 characters of about 13 points each, would need three
  // lines and is held to two.
  view->setFrame(QRectF(10, 10, 100, 240));
  const struct {
    const char* title;
    // The same view is bound to the titles from longest to empty, so a height left over from the
    // case before would show.
    double lines;
  } cases[] = {{"长夜航行者的最后一封信与海上的灯塔", 2}, {"短", 1}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    view->bindViewModel(ZQRBookCoverNameVM::initWithDict({{"title", QString::fromUtf8(c.title)}, {"auther", "林默"}}));
    // Only one pass is made. A title height that needed a second pass to settle would fail the
    // checks below.
    view->layoutIfNeeded();
    const QRectF title = view->bookTitle()->frame();
    EXPECT_NEAR(title.height(), c.lines * line, 0.5);
    EXPECT_DOUBLE_EQ(title.top(), view->bookCover()->frame().bottom() + 7.5);
    // The spaces do not shrink with the title: with an empty one the author line still starts 12.5
    // points below the cover.
    EXPECT_DOUBLE_EQ(view->autherLabel()->frame().top(), title.bottom() + 5);
  }
}

TEST(GridArt, TheBadgesAreDrawn) {
  // The art has to be registered before the table is looked up by its name.
  registerBookCollectionArt();
  expectArtTableDrawn(QStringLiteral("readergrid"));
}

// The fixture base is already a test class, so the parameter comes from the interface alone;
// TestWithParam would bring in a second test base.
class GridPictures : public GridScreen, public ::testing::WithParamInterface<DeviceProfile> {
 protected:
  void SetUp() override {
    // The profile is set before the base set-up runs, so whatever that builds already sees the
    // phone under test.
    Device::setProfile(GetParam());
    GridScreen::SetUp();
  }
};

TEST_P(GridPictures, SavesBookRankingAndAuthorGrids) {
  ZQRTagColorManager::shareInstance().reset();
  ZQRTagColorManager::shareInstance().setAuthorTagColorDict({{QStringLiteral("大神"), QStringLiteral("#E6A23C")}});
  auto authorGrid = grid();
  authorGrid->setBooks(authors(4));
  ZQRBookCollectionVC* authorVC = show(authorGrid, 30);
  auto rankGrid = grid();
  rankGrid->setBooks(asBooks(rankItems(3)));
  // Each grid starts 10 points below the end of the one above it, computed from the view model's
  // height. The frame checks at the end depend on that height being right.
  double y = 30 + authorGrid->heightAsSubView() + 10;
  ZQRBookCollectionVC* rankVC = show(rankGrid, y);
  auto bookGrid = grid();
  ZQRStoreBooks shelf = books(3);
  auto longTitle = std::make_shared<ZQRRecommendBook>();
  longTitle->name = QStringLiteral("一本书名很长很长的书会折成两行再截断");
  longTitle->author = QStringLiteral("林默，白露");
  // The long title replaces the middle book, so the names of the first and third can still be
  // looked up below.
  shelf[1] = std::shared_ptr<const ZQBaseModel>(longTitle);
  bookGrid->setBooks(shelf);
  y += rankGrid->heightAsSubView() + 10;
  ZQRBookCollectionVC* bookVC = show(bookGrid, y);
  root->setBackgroundColor(QColor(240, 240, 240));
  driver->settle();
  // The three grids show all their items, each under its name, one above the other.
  EXPECT_EQ(authorVC->collectionView()->numberOfItemsInSection(0), 4);
  EXPECT_EQ(rankVC->collectionView()->numberOfItemsInSection(0), 3);
  EXPECT_EQ(bookVC->collectionView()->numberOfItemsInSection(0), 3);
  // The first and last item of each grid are looked up by name, so a row cut off at either end
  // would be noticed.
  for (const QString& name : {QStringLiteral("作家1"), QStringLiteral("作家4"), QStringLiteral("榜1"), QStringLiteral("榜3"),
                              QStringLiteral("书1"), QStringLiteral("书3")})
    EXPECT_TRUE(driver->isVisibleOnScreen(driver->findByText(name))) << name.toStdString();
  EXPECT_LE(authorVC->view()->frame().bottom(), rankVC->view()->frame().top());
  EXPECT_LE(rankVC->view()->frame().bottom(), bookVC->view()->frame().top());
  // An empty path from savePng counts as a failure to write the picture.
  EXPECT_FALSE(driver->savePng(outputDir() + "/reader-book",
                               QStringLiteral("cover-name-grids-%1").arg(GetParam().screenSize().width()))
                   .isEmpty());
}

// The narrowest and the widest phone are drawn; the width also goes into the picture's name, so
// the two runs do not overwrite each other.
INSTANTIATE_TEST_SUITE_P(Widths, GridPictures,
                         ::testing::Values(DeviceProfile::phone320x568(), DeviceProfile::phone414x736()),
                         [](const auto& info) { return std::to_string(int(info.param.width)); });

}  // namespace
}  // namespace zq::test::cover_name_grid
