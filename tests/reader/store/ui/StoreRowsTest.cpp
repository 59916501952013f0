// The store's book rows and section rows through the test driver: what the reformers give
// for each record kind, the category lines, badges, readers and tags of the cover row, the
// recommended-book row's label table at the three phone widths, the section and entry
// rows, reuse, hostile texts, and the pictures.
#include <QJsonDocument>
#include <QJsonObject>

#include "models/ZQRRecommendBook.h"
#include "reader/book/ZQRAuthor.h"
#include "reader/book/ZQRBookInfo.h"
#include "reader/book/ZQRBookOfCategory.h"
#include "reader/book/ui/ZQRAuthorCell.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UiTestFixture.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/framework/ui/base/ZQRBaseViewController.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/framework/ui/views/ZQRPaddingLabel.h"
#include "reader/store/ZQRRankingBook.h"
#include "reader/store/ZQRSearchResultBook.h"
#include "reader/store/ui/ZQRBookStoreNavCell.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookCell.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookReformer.h"
#include "reader/store/ui/ZQRBookStoreRecommendBookVM.h"
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"
#include "reader/store/ui/ZQRSectionFooterCell.h"
#include "reader/store/ui/ZQRSectionHeaderCell.h"
#include "reader/store/ui/ZQRStoreArt.h"
#include "reader/store/ui/ZQRWithCoverBookCell.h"
#include "reader/store/ui/ZQRWithCoverBookItemVM.h"
#include "reader/store/ui/ZQRWithCoverCellReformer.h"
#include "support/ArtTestSupport.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq::test::store_rows {
namespace {

using ui::test::UiTest;

// Binds dictionaries and records to single table rows and checks the texts, frames, colours and
// constraints that come out. The JSON helpers turn a literal into a record; a malformed literal
// becomes an empty object, not an error. A test usually gets its row from host(), binds a view
// model to it, lets the driver settle before reading frames, and binds again to see what a reused
// row keeps. Parameterised fixtures fill `profile` before the common SetUp, which hands it to the
// device. The tag colour manager is shared between tests, so a test that changes its colours
// resets it at the end.
QJsonObject json(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

// The record is made blank and then filled, so a key missing from the literal keeps the blank
// record's value. The reformer test depends on this to tell an absent text from an empty one.
std::shared_ptr<ZQRRecommendBook> recommended(const char* text) {
  auto book = std::make_shared<ZQRRecommendBook>();
  book->setPropertyValueFromDict(json(text));
  return book;
}

// Gives "" for a hidden view, the art's name for a known badge, and "?" for a visible view with
// some other picture. An expected "" therefore fails when a wrong or missing picture is left
// showing.
QString badge(const ui::ImageView* view) {
  if (view->isHidden()) return QString();
  for (const char* name : {"serialize", "finish"})
    if (view->image() == ui::ImageStore::named(QString::fromLatin1(name))) return QString::fromLatin1(name);
  return QStringLiteral("?");
}

// Common fixture: one profile for the whole test, and a row hung under `root`. Derived fixtures
// may replace `root` after SetUp, and host() then places its rows in the new one.
class StoreRows : public UiTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp, so that whatever it builds already sees the screen size and scale
    // of this test.
    Device::setProfile(profile);
    UiTest::SetUp();
  }
  void TearDown() override {
    UiTest::TearDown();
    // Undoes the fixed metrics a test may have installed; otherwise the tests after it would
    // measure text with them. The profile goes back to the default phone for the same reason.
    ui::TextMetrics::install(nullptr);
    Device::setProfile(DeviceProfile::phone375x667());
  }
  // Makes a row as wide as `root` with its top at `y`, and settles once so that its subviews have
  // frames before the first bind. Rows hosted in one test don't move each other, so the caller
  // picks `y` values that keep them apart.
  template <class Cell>
  Cell* host(double height, double y = 20) {
    auto* cell = new Cell;
    cell->setFrame(QRectF(0, y, root->bounds().width(), height));
    root->addSubview(cell);
    driver->settle();
    return cell;
  }
  void save(const QString& name) {
    driver->settle();
    EXPECT_FALSE(driver->savePng(outputDir() + "/reader-store", name).isEmpty()) << name.toStdString();
  }
  // Read by SetUp; a value assigned after StoreRows::SetUp has no effect on the device.
  DeviceProfile profile = DeviceProfile::phone375x667();
};

TEST_F(StoreRows, TheStoreArtTableDrawsEveryPicture) {
  // The registration comes first because the check finds the table by its name.
  registerReaderStoreArt();
  expectArtTableDrawn(QStringLiteral("readerstore"));
}

TEST_F(StoreRows, TheCoverRowReformerKnowsItsRecordKinds) {
  const ZQRWithCoverCellReformer reformer;
  // The cast picks the reformer's entry: recommended books go in as ZQBaseModel, the records below
  // as ZQRModel or wrapped in ZQRStoreBook. The id is the string "12" in the JSON and must come
  // out as a number.
  const auto rec = reformer.reformerDataWithModle(std::static_pointer_cast<const ZQBaseModel>(
      recommended(R"({"id": "12", "name": "夜航", "readers": 5, "adTags": "限免"})")));
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->value("entityId").toLongLong(), 12);
  EXPECT_EQ(rec->value("title").toString(), "夜航");
  EXPECT_EQ(rec->value("readers").toLongLong(), 5);
  EXPECT_FALSE(rec->contains("author")) << "a text the blank record lacks is left out";
  EXPECT_FALSE(rec->contains("cover"));

  // The id 3000000000 is above 2147483647, so it survives only if no step on the way narrows it to
  // 32 bits.
  auto ranked = ZQRRankingBook::initWithDictionary(json(R"({"id": 3000000000, "state": 2, "typeName": "悬疑"})"));
  const auto rank = reformer.reformerDataWithModle(ZQRStoreBook(std::shared_ptr<const ZQRModel>(ranked)));
  ASSERT_TRUE(rank.has_value());
  EXPECT_EQ(rank->value("entityId").toLongLong(), 3000000000LL);
  EXPECT_EQ(rank->value("category").toString(), "悬疑");
  EXPECT_EQ(rank->value("state").toLongLong(), 2);
  EXPECT_TRUE(rank->contains("title")) << "made with defaults: empty, not absent";
  EXPECT_FALSE(rank->contains("adTags"));

  // Search results carry neither readers nor tags, and the reformer leaves those keys out instead
  // of writing 0 or "". The row can then tell "not known" from a real value.
  const auto found = reformer.reformerDataWithModle(std::static_pointer_cast<const ZQRModel>(
      ZQRSearchResultBook::searchBookWithDict(json(R"({"id": 7, "author": "林默"})"))));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->value("author").toString(), "林默");
  EXPECT_FALSE(found->contains("readers"));
  EXPECT_FALSE(found->contains("adTags"));

  // A book summary has no cover, readers or tags; its id only when it holds one.
  auto info = std::make_shared<ZQRBookInfo>();
  info->title = QStringLiteral("夜航");
  info->bookType = QStringLiteral("散文");
  info->bookStatus = 2;
  const auto summary = reformer.reformerDataWithModle(std::static_pointer_cast<const ZQRModel>(info));
  ASSERT_TRUE(summary.has_value());
  EXPECT_EQ(summary->value("category").toString(), "散文");
  EXPECT_EQ(summary->value("state").toULongLong(), 2u);
  EXPECT_FALSE(summary->contains("cover"));
  EXPECT_FALSE(summary->contains("entityId"));
  EXPECT_FALSE(summary->contains("author"));

  // A category's book gives its absent texts as "", so a row without category begins " | ".
  auto listed = std::make_shared<ZQRBookOfCategory>();
  listed->setPropertyValueFromDict(json(R"({"id": 8, "author": "林默", "readers": 3})"));
  const auto categoryRow = reformer.reformerDataWithModle(std::static_pointer_cast<const ZQRModel>(listed));
  ASSERT_TRUE(categoryRow.has_value());
  EXPECT_EQ(categoryRow->value("category").toString(), "");
  EXPECT_TRUE(categoryRow->contains("cover"));
  EXPECT_FALSE(categoryRow->contains("adTags"));
  // Made without host(), as only a text is read here: the category line is set by the bind itself
  // and needs no layout pass.
  auto* cell = new ZQRWithCoverBookCell;
  cell->setFrame(QRectF(0, 0, 375, 133));
  root->addSubview(cell);
  cell->bindViewModel(ZQRWithCoverBookItemVM::initWithDict(*categoryRow));
  EXPECT_EQ(cell->category()->text(), " | 林默 著");

  // Other records give none, through either entry.
  EXPECT_FALSE(reformer.reformerDataWithModle(std::make_shared<const ZQRModel>()).has_value());
  EXPECT_FALSE(reformer.reformerDataWithModle(std::make_shared<const ZQBaseModel>()).has_value());

  // The store home's reformer writes every text, absent ones as "".
  const ZQRBookStoreRecommendBookReformer home;
  const auto row = home.reformerDataWithModle(std::static_pointer_cast<const ZQBaseModel>(recommended(R"({"id": 4})")));
  ASSERT_TRUE(row.has_value());
  // The fixed count guards the rule that this reformer writes its keys even for a record holding
  // just an id. Its keys are not those of the cover row: here it is "Category", there "category",
  // and map lookups are case-sensitive.
  EXPECT_EQ(row->size(), 8);
  EXPECT_EQ(row->value("adTags").toString(), "");
  EXPECT_TRUE(row->contains("Category"));
  EXPECT_FALSE(home.reformerDataWithModle(std::make_shared<const ZQBaseModel>()).has_value());
}

TEST_F(StoreRows, TheCoverRowShowsCategoryLinesBadgesAndReaders) {
  auto* cell = host<ZQRWithCoverBookCell>(133);
  // `line` is the text after a bind and with the category shown, `lineWithout` the text with the
  // category switched off. An empty `badge` or `readers` means that none is shown.
  struct Case {
    const char* name;
    QVariantMap data;
    const char* line;
    const char* lineWithout;
    const char* badge;
    const char* readers;
  };
  // Of several authors the first is named, followed by 等; of several categories the first is used.
  // A category that is present but empty still brings the " | " separator, while a missing key
  // brings none. States 1 and 3 give the serialize badge, 2 gives finish, 0 and 4 give none. Large
  // reader counts are rounded, not cut: 56789 / 10000 = 5.68 becomes 6万. Zero and negative counts
  // show nothing.
  const Case cases[] = {
      {"two authors, two categories",
       {{"author", "甲，乙"}, {"category", "都市,言情"}, {"state", 1}, {"readers", 10000}}, "都市 | 甲等 著", "甲等 著",
       "serialize", "1万人读"},
      {"no author", {{"category", "悬疑"}, {"state", 2}, {"readers", 100000000}}, "悬疑", "悬疑", "finish", "1亿人读"},
      {"empty category", {{"author", "林默"}, {"category", ""}, {"state", 3}, {"readers", 56789}}, " | 林默 著",
       "林默 著", "serialize", "6万人读"},
      {"no category key", {{"author", "林默"}, {"state", 4}, {"readers", 0}}, "林默 著", "林默 著", "", ""},
      {"nothing at all", {}, "", "", "", ""},
      {"negative readers, state 0", {{"category", "科幻"}, {"state", 0}, {"readers", -5}}, "科幻", "科幻", "", ""},
  };
  // One row serves all cases in turn, so each bind has to replace what the case before it left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cell->bindViewModel(ZQRWithCoverBookItemVM::initWithDict(c.data));
    // The previous case ended with the category switched off, yet the full line is expected here:
    // a bind shows the category again. A list that wants it hidden has to call
    // categoryLabelShowOrNot(false) after each bind.
    EXPECT_EQ(cell->category()->text(), QString::fromUtf8(c.line));
    EXPECT_EQ(badge(cell->state()), QString::fromUtf8(c.badge));
    EXPECT_EQ(cell->readersLabel()->text(), QString::fromUtf8(c.readers));
    cell->categoryLabelShowOrNot(true);
    EXPECT_EQ(cell->category()->text(), QString::fromUtf8(c.line));
    // Switching off removes the category only when an author is there to take the line. With 悬疑
    // and no author, the category stays, so the line isn't left blank.
    cell->categoryLabelShowOrNot(false);
    EXPECT_EQ(cell->category()->text(), QString::fromUtf8(c.lineWithout));
  }
  EXPECT_DOUBLE_EQ(ZQRWithCoverBookCell::heightForViewModel(nullptr), 133);
  EXPECT_DOUBLE_EQ(ZQRWithCoverBookItemVM().cellHeight(), 133);

  // Spaces are removed at both ends and inside the text, the full-width U+3000 among them.
  cell->bindViewModel(ZQRWithCoverBookItemVM::initWithDict({{"desc", " 第一章\u3000开始 "}}));
  EXPECT_EQ(cell->desc()->text(), "第一章开始");
}

TEST_F(StoreRows, TitleWidthsBesideATagAndWithout) {
  // With fixed metrics the widths below don't depend on the fonts installed. They have to be in
  // place before the row measures its first text.
  ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>());
  auto* cell = host<ZQRWithCoverBookCell>(133);
  // Thirty characters at 17 points each make 510, wider than the title's room with or without a
  // tag, so the limit decides the width and not the text.
  const QString longTitle(30, QChar(u'书'));
  cell->bindViewModel(ZQRWithCoverBookItemVM::initWithDict({{"title", longTitle}}));
  driver->settle();
  const double W = cell->contentView()->bounds().width();
  const double x = cell->title()->frame().x();
  EXPECT_DOUBLE_EQ(x, 12 + 75 + 12);
  EXPECT_TRUE(cell->tagView()->isHidden());
  // Without a tag the title keeps 2 points free at the right. In a content view 375 wide that is
  // 375 - 99 - 2 = 274.
  EXPECT_DOUBLE_EQ(cell->title()->preferredMaxLayoutWidth(), W - x - 2);
  EXPECT_DOUBLE_EQ(cell->title()->frame().width(), W - x - 2);
  EXPECT_EQ(cell->title()->lineBreakMode(), ui::LineBreakMode::TruncateTail);

  ZQRTagColorManager::shareInstance().setBookTagColorDict({{QStringLiteral("限免"), QStringLiteral("#FF6600")}});
  // Only the first of the two tags is shown, in the colour registered for it above.
  cell->bindViewModel(ZQRWithCoverBookItemVM::initWithDict({{"title", longTitle}, {"adTags", "限免,新书"}}));
  driver->settle();
  EXPECT_FALSE(cell->tagView()->isHidden());
  EXPECT_EQ(cell->tagView()->title(), "限免");
  EXPECT_EQ(cell->tagView()->backgroundColor(), QColor(0xFF, 0x66, 0x00));
  // The tag's room comes off the title: 375 - 99 - 38 = 238 in a content view 375 wide. The
  // preferred width has to shrink together with the frame, and it must grow back when the row is
  // reused for a book without a tag.
  EXPECT_DOUBLE_EQ(cell->title()->preferredMaxLayoutWidth(), W - x - 38);
  EXPECT_DOUBLE_EQ(cell->title()->frame().width(), W - x - 38);
  EXPECT_EQ(cell->title()->lineBreakMode(), ui::LineBreakMode::WordWrap);
  EXPECT_DOUBLE_EQ(cell->tagView()->frame().x(), cell->title()->frame().right() + 3);

  // A short title is as wide as its text, with the tag right behind it.
  cell->bindViewModel(ZQRWithCoverBookItemVM::initWithDict({{"title", "夜航"}, {"adTags", "新书"}}));
  driver->settle();
  // Two characters of 17 points each; the tag then starts at 99 + 34 + 3 = 136.
  EXPECT_DOUBLE_EQ(cell->title()->frame().width(), 34);
  EXPECT_DOUBLE_EQ(cell->tagView()->frame().x(), x + 34 + 3);
  // The manager is a shared instance, so the colour set above would otherwise reach the tests that
  // follow.
  ZQRTagColorManager::shareInstance().reset();
}

TEST_F(StoreRows, TheSeparatorKeepsOneLeftEdge) {
  auto* cell = host<ZQRWithCoverBookCell>(133);
  // Counts the left constraints held by the line. Each switch has to replace the old one: a second
  // one left behind would ask for x = 0 and x = 99 at once, and which of them won would be up to
  // the layout solver. The frame alone could still look right, hence the count.
  const auto leftConstraints = [cell] {
    int n = 0;
    for (const auto& c : cell->bottomLine()->constraints())
      if (c->firstAttribute() == ui::LayoutAttribute::Left) ++n;
    return n;
  };
  // A new row's first call, and each set again as a list sets it at every bind.
  cell->showWholeBottomLine(true);
  driver->settle();
  EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().x(), 0);
  cell->showWholeBottomLine(false);
  cell->showWholeBottomLine(false);
  driver->settle();
  EXPECT_EQ(leftConstraints(), 1);
  // The short separator starts at 99, where the title starts; the whole one starts at the row's
  // left edge.
  EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().x(), 99);
  cell->showWholeBottomLine(true);
  cell->showWholeBottomLine(true);
  driver->settle();
  EXPECT_EQ(leftConstraints(), 1);
  EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().x(), 0);
  cell->showWholeBottomLine(false);
  driver->settle();
  EXPECT_EQ(leftConstraints(), 1);
  EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().x(), 99);
  EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().height(), 0.5);
}

TEST_F(StoreRows, HostileTextsLeaveNothingOfTheLastBook) {
  auto* cell = host<ZQRWithCoverBookCell>(133);
  // Fills title, author, category, tag, badge and readers first, so that a value the next bind
  // fails to clear is still there to be seen.
  cell->bindViewModel(ZQRWithCoverBookItemVM::initWithDict(
      {{"title", "上一本"}, {"author", "白露"}, {"category", "都市"}, {"adTags", "限免"}, {"state", 1}, {"readers", 9}}));
  // Values of the wrong type are part of the input: a list for the cover and a map for the state.
  // The readers value is the largest 64-bit number, where adding before dividing, as in rounding,
  // could overflow to a negative count.
  const QVariantMap hostile{{"title", QString(10000, QChar(u'长'))},
                            {"desc", "<b>粗</b>&amp;"},
                            {"adTags", ",,,"},
                            {"readers", std::numeric_limits<qint64>::max()},
                            {"cover", QVariantList{1, 2}},
                            {"state", QVariantMap{{"x", 1}}}};
  cell->bindViewModel(ZQRWithCoverBookItemVM::initWithDict(hostile));
  driver->settle();
  EXPECT_EQ(cell->title()->text().size(), 10000);
  // However long the title is, it is cut inside the row and doesn't push past the right edge.
  EXPECT_LE(cell->title()->frame().right(), cell->contentView()->bounds().width());
  EXPECT_EQ(cell->category()->text(), "");
  // The description is plain text: markup and entities appear as written.
  EXPECT_EQ(cell->desc()->text(), "<b>粗</b>&amp;");
  // The tag's visibility follows the whole text and its title the first piece. ",,," is not empty,
  // so the tag shows, but its first piece is "".
  EXPECT_FALSE(cell->tagView()->isHidden());
  EXPECT_EQ(cell->tagView()->title(), "");
  // A map doesn't convert to a number, so the state counts as 0 and has no badge.
  EXPECT_EQ(badge(cell->state()), "");
  EXPECT_TRUE(cell->readersLabel()->text().endsWith("亿人读"));
  // Binding null empties the row. The author row behaves differently and keeps its content when
  // given null.
  cell->bindViewModel(nullptr);
  EXPECT_EQ(cell->title()->text(), "");
  EXPECT_TRUE(cell->tagView()->isHidden());
}

// The recommended-book row's labels by readers, categories and screen width.
struct LabelCase {
  // Also used as the test's name suffix, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  DeviceProfile profile;
  qint64 readers;
  // No value leaves the key out of the dictionary, while an empty string puts it in. The two
  // differ on screen: the empty text still gets a visible label.
  std::optional<QString> category;
  const char* first;  // nullptr: hidden
  const char* second;
  const char* third;
  QList<QColor> colours;  // of the shown labels, left to right
  int neighbour;           // 1, 2, 3; 0: the content view's right edge
};

// Googletest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class RecommendRowLabels : public StoreRows, public ::testing::WithParamInterface<LabelCase> {
 protected:
  void SetUp() override {
    // Must come before StoreRows::SetUp, which passes the profile on.
    profile = GetParam().profile;
    StoreRows::SetUp();
  }
};

// A colour belongs to what a label says, not to its position: first category, second category,
// reader count. A lone category in the third label is therefore still drawn in kFirst.
const QColor kFirst(0xA3, 0xB8, 0xCC), kSecond(0x9F, 0x9F, 0x9F), kReaders(0xF5, 0xAB, 0x44);

TEST_P(RecommendRowLabels, ShowsTheLabelsOfItsCase) {
  const LabelCase& c = GetParam();
  auto* cell = host<ZQRBookStoreRecommendBookCell>(133);
  // A book with every label first, so that the case shows what a reused row keeps.
  cell->bindViewModel(ZQRBookStoreRecommendBookVM::initWithDict(
      {{"Category", "甲,乙,丙"}, {"readers", 99}, {"Author", "前一位"}, {"adTags", "限免"}}));
  // These keys are capitalised except for "readers" and "adTags". A lower-case "author" would
  // simply not be found. No "adTags" is given, so the tag from the first bind has to disappear.
  QVariantMap data{{"readers", c.readers}, {"Author", "林默，白露"}, {"Title", "夜航"}};
  if (c.category) data.insert("Category", *c.category);
  cell->bindViewModel(ZQRBookStoreRecommendBookVM::initWithDict(data));
  driver->settle();
  // Here the first of the two authors stands alone, without the 等 and 著 that the cover row adds.
  EXPECT_EQ(cell->authorLabel()->text(), "林默");
  EXPECT_TRUE(cell->tagView()->isHidden());
  ZQRPaddingLabel* labels[] = {cell->firstLabel(), cell->secondLabel(), cell->thirdLabel()};
  const char* texts[] = {c.first, c.second, c.third};
  QList<QColor> shown;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    // A null text means hidden; "" means visible and empty. Only visible labels are checked
    // further, since a hidden one may keep old text.
    EXPECT_EQ(labels[i]->isHidden(), texts[i] == nullptr);
    if (!texts[i]) continue;
    EXPECT_EQ(labels[i]->text(), QString::fromUtf8(texts[i]));
    // The border takes the text colour, so both must change when a reused label goes from a
    // category to the reader count.
    EXPECT_EQ(labels[i]->layer().borderColor(), labels[i]->textColor());
    shown << labels[i]->textColor();
  }
  EXPECT_EQ(shown, c.colours);
  // The author label ends at the leftmost visible label, so its right-hand constraint has to be
  // swapped whenever a bind changes which labels show.
  const auto& bind = cell->authorLabelRightConstraint();
  ASSERT_TRUE(bind);
  EXPECT_TRUE(bind->isActive());
  // Right and Trailing are both counted: an old constraint of either kind would still pull the
  // label's edge to its former neighbour.
  int rights = 0;
  for (const auto& k : cell->authorLabel()->constraints())
    if (k->firstAttribute() == ui::LayoutAttribute::Right || k->firstAttribute() == ui::LayoutAttribute::Trailing) ++rights;
  EXPECT_EQ(rights, 1) << "the binding is replaced, never stacked";
  if (c.neighbour) {
    ui::View* v = labels[c.neighbour - 1];
    // The frame could match by chance, so the target of the constraint is checked as well. The gap
    // is a constant of -10, which puts the author's edge 10 points left of the neighbour.
    EXPECT_EQ(bind->secondItem(), v);
    EXPECT_DOUBLE_EQ(bind->constant(), -10);
    EXPECT_DOUBLE_EQ(cell->authorLabel()->frame().right(), v->frame().x() - 10);
  } else {
    EXPECT_DOUBLE_EQ(cell->authorLabel()->frame().right(), cell->contentView()->bounds().width() - 12);
  }
  // The shown labels are packed against the right margin.
  EXPECT_DOUBLE_EQ(cell->thirdLabel()->frame().right(), cell->contentView()->bounds().width() - 12);
}

// Labels fill from the right. With readers, the count takes the third label and categories the
// ones before it; without, categories move up into its place. The first two cases bind the same
// 12345 readers and three categories: the 414-point screen shows two categories, the 375-point one
// only the first. Without readers, 375 points have room for both. A third category is not shown,
// and a count of -3 is treated as no readers.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecommendRowLabels,
    ::testing::Values(
        LabelCase{"wide_two_categories", DeviceProfile::phone414x736(), 12345, QStringLiteral("都市,言情,职场"), "都市",
                  "言情", "1万人读", {kFirst, kSecond, kReaders}, 1},
        LabelCase{"narrow_two_categories", DeviceProfile::phone375x667(), 12345, QStringLiteral("都市,言情,职场"),
                  nullptr, "都市", "1万人读", {kFirst, kReaders}, 2},
        LabelCase{"small_one_category", DeviceProfile::phone320x568(), 9999, QStringLiteral("都市"), nullptr, "都市",
                  "9999人读", {kFirst, kReaders}, 2},
        LabelCase{"readers_only", DeviceProfile::phone414x736(), 123456789, std::nullopt, nullptr, nullptr, "1亿人读",
                  {kReaders}, 3},
        LabelCase{"no_readers_two_categories", DeviceProfile::phone375x667(), 0, QStringLiteral("悬疑,推理"), nullptr,
                  "悬疑", "推理", {kFirst, kSecond}, 2},
        LabelCase{"no_readers_one_category", DeviceProfile::phone320x568(), -3, QStringLiteral("悬疑"), nullptr, nullptr,
                  "悬疑", {kFirst}, 3},
        LabelCase{"empty_category_text", DeviceProfile::phone375x667(), 7, QStringLiteral(""), nullptr, "", "7人读",
                  {kFirst, kReaders}, 2},
        LabelCase{"nothing", DeviceProfile::phone414x736(), 0, std::nullopt, nullptr, nullptr, nullptr, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreRows, TheAuthorRowShowsOnlyAuthorsWithTheirLevelTag) {
  auto* cell = host<ZQRAuthorCell>(ZQRAuthorCell::kHeight);
  ZQRTagColorManager::shareInstance().setAuthorTagColorDict({{QStringLiteral("大神"), QStringLiteral("#E6A23C")}});
  // The row takes the record itself and not a view model; the level text becomes the tag, coloured
  // from the author colours, which are set apart from the book colours.
  cell->setDataSource(ZQRAuthor::initWithDictionary(QJsonObject{{"name", "林默"}, {"level", "大神"}, {"description", "悬疑"}}));
  driver->settle();
  EXPECT_EQ(cell->title()->text(), "林默");
  EXPECT_EQ(cell->desc()->text(), "悬疑");
  EXPECT_FALSE(cell->tagView()->isHidden());
  EXPECT_EQ(cell->tagView()->title(), "大神");
  EXPECT_EQ(cell->tagView()->backgroundColor(), QColor(0xE6, 0xA2, 0x3C));
  // The tag sits in the bottom right corner of the avatar, so both edges are compared with the
  // cover's.
  EXPECT_DOUBLE_EQ(cell->tagView()->frame().right(), cell->cover()->frame().right());
  EXPECT_DOUBLE_EQ(cell->tagView()->frame().bottom(), cell->cover()->frame().bottom());
  // A two-character level keeps the 32-point tag; a longer one widens it to the left,
  // so that its name shows whole, and back again.
  for (const auto& [level, width] : {std::pair{"金牌作者", 48.0}, std::pair{"签约", 32.0}}) {
    cell->setDataSource(ZQRAuthor::initWithDictionary(QJsonObject{{"name", "林默"}, {"level", level}}));
    driver->settle();
    // The longer level comes first and the short one second, so the exact width of 32 after the
    // loop shows that the tag shrinks again on a reused row.
    ZQRTagView* tag = cell->tagView();
    EXPECT_GE(tag->label()->frame().width(), tag->label()->intrinsicContentSize().width()) << level;
    EXPECT_GE(tag->frame().width(), width) << level;
    EXPECT_DOUBLE_EQ(tag->frame().right(), cell->cover()->frame().right()) << level;
    EXPECT_GE(tag->frame().left(), cell->cover()->frame().left()) << level << ": within the avatar";
  }
  EXPECT_DOUBLE_EQ(cell->tagView()->frame().width(), 32);
  cell->setDataSource(nullptr);
  EXPECT_EQ(cell->title()->text(), "林默") << "nothing but an author changes the row";
  // An author without level or description must clear what the earlier authors left in the row.
  cell->setDataSource(ZQRAuthor::initWithDictionary(QJsonObject{{"name", "白露"}}));
  EXPECT_TRUE(cell->tagView()->isHidden());
  EXPECT_EQ(cell->desc()->text(), "");
  // Switching back and forth may leave only one left constraint on the line, as in the cover row.
  cell->setShowWholeBottomLine(true);
  cell->setShowWholeBottomLine(false);
  cell->setShowWholeBottomLine(true);
  driver->settle();
  EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().x(), 0);
  int lefts = 0;
  for (const auto& c : cell->bottomLine()->constraints())
    if (c->firstAttribute() == ui::LayoutAttribute::Left) ++lefts;
  EXPECT_EQ(lefts, 1);
  EXPECT_EQ(cell->selectionStyle(), ui::TableViewCell::SelectionStyle::None);
  ZQRTagColorManager::shareInstance().reset();
}

TEST_F(StoreRows, RecommendSectionHeightFollowsItsContent) {
  class Content : public ZQRViewModel {
   public:
    using ZQRViewModel::ZQRViewModel;
    // Changed after the item is made: sectionHeight() has to ask the content each time and may not
    // keep the first answer.
    double h = 0;
    double heightAsSubView() const override { return h; }
  };
  auto content = ZQRViewModel::create<Content>(static_cast<ZQRViewModelServiceProtocol*>(nullptr));
  content->h = 399;
  auto item = ZQRBookStoreRecommendItemVM::initWithSubViewModel(content);
  EXPECT_EQ(item->subViewModel(), content);
  // Content of 399 gives 399 + 100 = 499. Content of height 0 gives 0 and not 100, so an empty
  // section takes up no space.
  EXPECT_DOUBLE_EQ(item->sectionHeight(), 499);
  content->h = 0;
  EXPECT_DOUBLE_EQ(item->sectionHeight(), 0);
  // An object that is not a view model is not accepted as content, and the section then counts as
  // empty.
  auto stranger = ZQRBookStoreRecommendItemVM::initWithSubViewModel(std::make_shared<QObject>());
  EXPECT_FALSE(stranger->subViewModel());
  EXPECT_DOUBLE_EQ(stranger->sectionHeight(), 0);
}

TEST_F(StoreRows, TheEntryRowRunsItsCommandWithTheTag) {
  auto* cell = host<ZQRBookStoreNavCell>(ZQRBookStoreNavCell::heightForViewModel());
  EXPECT_DOUBLE_EQ(ZQRBookStoreNavCell::heightForViewModel(ZQRItemViewModel::initWithDict({})), 92);
  // The entry buttons are found by tag, and the tag is also the value the command receives, so
  // renumbering a button changes what the command's owner gets.
  auto* third = qobject_cast<ui::Button*>(cell->contentView()->viewWithTag(103));
  ASSERT_TRUE(third);
  EXPECT_FALSE(third->imageForState(ui::StateNormal).isNull());
  EXPECT_TRUE(driver->tap(third)) << "a tap before the command is set does nothing";
  QList<qint64> ran;
  // Calls `done` at once, so the first run has ended before the second tap. `ran` is held by
  // reference, which limits the handler to the life of this test body.
  cell->setClickButtonCommand(ZQRCommand::initWithConsumeHandler([&ran](const QVariant& input, auto done) {
    ran << input.toLongLong();
    done({}, {});
  }));
  EXPECT_TRUE(driver->tap(third));
  EXPECT_TRUE(driver->tap(cell->contentView()->viewWithTag(101)));
  EXPECT_EQ(ran, (QList<qint64>{103, 101}));
  EXPECT_EQ(cell->selectionStyle(), ui::TableViewCell::SelectionStyle::None);
}

}  // namespace
}  // namespace zq::test::store_rows

namespace zq {
// Googletest looks for PrintTo in the namespace of the printed type, so it stands in zq and not
// beside the tests. It makes a failing parameter read as width x height @ scale.
void PrintTo(const DeviceProfile& p, std::ostream* os) { *os << p.width << "x" << p.height << "@" << p.scale; }
}  // namespace zq

namespace zq::test::store_rows {
namespace {

class SectionRows : public StoreRows, public ::testing::WithParamInterface<DeviceProfile> {
 protected:
  void SetUp() override {
    profile = GetParam();
    StoreRows::SetUp();
  }
};

TEST_P(SectionRows, HeaderAndFooterKeepTheirHeightsAndHairline) {
  EXPECT_DOUBLE_EQ(ZQRSectionHeaderCell::heightForViewModel(nullptr), 37);
  EXPECT_DOUBLE_EQ(ZQRSectionFooterCell::heightForViewModel(nullptr), 50);
  auto* header = host<ZQRSectionHeaderCell>(37);
  // Placed at 60, below the header's end at 20 + 37 = 57, so the two rows don't overlap.
  auto* footer = host<ZQRSectionFooterCell>(50, 60);
  header->titleLabel()->setText(QStringLiteral("热门书籍"));
  header->iconImage()->setImage(ui::ImageStore::named(QStringLiteral("hotbook")));
  footer->titleLabel()->setText(QStringLiteral("进入热书频道"));
  driver->settle();
  // One physical pixel in points: 0.5 at a scale of 2, a third of a point at 3. A fixed 0.5 would
  // pass on one kind of screen and fail on the other.
  const double px = 1.0 / GetParam().scale;
  EXPECT_DOUBLE_EQ(footer->bottomLineHeight()->constant(), px);
  EXPECT_DOUBLE_EQ(footer->bottomLine()->frame().height(), px);
  // Measured inside the footer, so it is 50 and not 110: the hairline lies within the row, on its
  // bottom edge.
  EXPECT_DOUBLE_EQ(footer->bottomLine()->frame().bottom(), 50);
  EXPECT_EQ(header->selectionStyle(), ui::TableViewCell::SelectionStyle::None);
  EXPECT_EQ(footer->selectionStyle(), ui::TableViewCell::SelectionStyle::None);
}

INSTANTIATE_TEST_SUITE_P(Scales, SectionRows,
                         ::testing::Values(DeviceProfile::phone375x667(), DeviceProfile::phone414x736()));

// Pictures of the rows at the small and large phone, for looking at: on a screen under its
// navigation bar, as the store shows them.
class RowPictures : public StoreRows, public ::testing::WithParamInterface<DeviceProfile> {
 protected:
  void SetUp() override {
    profile = GetParam();
    StoreRows::SetUp();
    auto* screen = new ZQRBaseViewController;
    screen->setZqrTitle(QStringLiteral("书城"));
    screen->setForceShowZqrNavigationBar(true);
    // Needs the window made by StoreRows::SetUp, so the screen is built after it. The settle that
    // follows gives the screen's view its final bounds, from which the area below the bar is
    // computed.
    ui::ViewController::setRootViewController(window.get(), new ui::NavigationController(screen));
    driver->settle();
    const QRectF below = screen->view()->bounds().adjusted(0, ZQRBaseViewController::kZqrNavigationBarHeight, 0, 0);
    // From here on host() places rows in this view, so `y` = 0 is the lower edge of the navigation
    // bar.
    root = new ui::View(below);
    screen->view()->addSubview(root);
    driver->settle();
  }
};

TEST_P(RowPictures, SavesTheRows) {
  root->setBackgroundColor(QColor(240, 240, 240));
  // Starts from the default tag colours, so the picture doesn't depend on colours registered
  // elsewhere.
  ZQRTagColorManager::shareInstance().reset();
  // The `y` values stack the rows by their heights: 0 + 37 = 37, + 133 = 170, + 133 = 303, + 50 =
  // 353. The entry row follows after a small gap at 360 and ends at 452, where the author row
  // begins. A changed row height has to be carried through the rows below it.
  auto* header = host<ZQRSectionHeaderCell>(37, 0);
  header->titleLabel()->setText(QStringLiteral("热门书籍"));
  header->iconImage()->setImage(ui::ImageStore::named(QStringLiteral("hotbook")));
  auto* cover = host<ZQRWithCoverBookCell>(133, 37);
  cover->bindViewModel(ZQRWithCoverBookItemVM::initWithDict(
      {{"title", "长夜航行者的最后一封信与海上的灯塔"}, {"author", "林默，白露"}, {"category", "悬疑,推理"},
       {"desc", "一 位守塔人在风暴夜收到一封\u3000来自十年前的信，信里写着他从未去过的港口。"},
       {"state", 1}, {"readers", 56789}, {"adTags", "限免,新书"}}));
  cover->categoryLabelShowOrNot(true);
  cover->showWholeBottomLine(false);
  auto* row = host<ZQRBookStoreRecommendBookCell>(133, 170);
  row->bindViewModel(ZQRBookStoreRecommendBookVM::initWithDict(
      {{"Title", "城南旧事新编"}, {"Author", "白露"}, {"Category", "都市,言情,职场"}, {"readers", 12345},
       {"Desc", "老城区的一条巷子里，住着几户人家和他们说不完的故事。"}, {"adTags", ""}}));
  auto* footer = host<ZQRSectionFooterCell>(50, 303);
  footer->titleLabel()->setText(QStringLiteral("进入热书频道"));
  host<ZQRBookStoreNavCell>(92, 360);
  auto* author = host<ZQRAuthorCell>(ZQRAuthorCell::kHeight, 452);
  author->setDataSource(ZQRAuthor::initWithDictionary(
      QJsonObject{{"name", "林默"}, {"level", "大神"}, {"description", "悬疑推理作家，著有《海上灯塔》"}}));
  author->setShowWholeBottomLine(true);
  // The width in the name keeps the two phones' pictures from overwriting each other.
  save(QStringLiteral("rows-%1").arg(GetParam().screenSize().width()));
}

// A long description shows its two lines (5 apart) in full height, above the line below
// it (the readers count, the author line) and inside the cover's height.
TEST_P(RowPictures, LongDescriptionsShowTwoLinesAboveTheBottomLine) {
  // Many more characters than two lines hold on either phone, so the line limit sets the height.
  // It is the same character that the probe below measures.
  const QString desc = QString(120, QChar(0x5b57));
  // Measures one line in the label's own font. A single character can't wrap, so the result is the
  // height of exactly one line.
  const auto oneLine = [](ui::Label* label) {
    ui::Label probe;
    probe.setFont(label->font());
    probe.setText(QStringLiteral("字"));
    return probe.sizeThatFits(QSizeF(0, 0)).height();
  };
  auto* cover = host<ZQRWithCoverBookCell>(133);
  cover->bindViewModel(ZQRWithCoverBookItemVM::initWithDict({{"title", "书"}, {"author", "林默"}, {"category", "悬疑"},
                                                             {"desc", desc}, {"readers", 56789}}));
  auto* row = host<ZQRBookStoreRecommendBookCell>(133, 160);
  row->bindViewModel(ZQRBookStoreRecommendBookVM::initWithDict(
      {{"Title", "书"}, {"Author", "白露"}, {"Category", "都市"}, {"readers", 12345}, {"Desc", desc}}));
  driver->settle();
  // `below` is the label that must stay under the description: the reader count in one row, the
  // author in the other. The bounds are within the row, so where the row is hosted plays no part.
  const struct {
    const char* row;
    ui::Label* desc;
    ui::Label* below;
    double coverBottom;
  } rows[] = {{"cover row", cover->desc(), cover->readersLabel(), 116},
              {"recommended row", row->descLabel(), row->authorLabel(), 116}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    // Two lines and the 5 points between them: with a line of 14 that is 33. The bounds on both
    // sides catch a cut second line as well as room for a third; the 0.01 only absorbs rounding.
    EXPECT_GE(r.desc->frame().height(), 2 * oneLine(r.desc) + 5 - 0.01) << "both lines have room";
    EXPECT_LE(r.desc->frame().height(), 2 * oneLine(r.desc) + 5 + 0.01) << "no third line";
    EXPECT_GE(r.desc->frame().top(), 0);
    EXPECT_LE(r.desc->frame().bottom(), r.below->frame().top() + 1e-6);
    EXPECT_LE(r.below->frame().bottom(), r.coverBottom + 1e-6);
  }
  save(QStringLiteral("rows-long-description-%1").arg(GetParam().screenSize().width()));
}

INSTANTIATE_TEST_SUITE_P(Widths, RowPictures,
                         ::testing::Values(DeviceProfile::phone320x568(), DeviceProfile::phone414x736()));

}  // namespace
}  // namespace zq::test::store_rows
