// The category index rows, the programme row and the e-book row: what each shows for its
// record (badges, counts, states, blanked names), what reaches the delegates, where the
// bottom lines start, covers from stored files and from the service; a gallery of each.
#include "ApiTestSupport.h"
#include "models/ZQBKCategory.h"
#include "models/ZQEntity.h"
#include "models/ZQProgramme.h"
#include "models/ZQReadBook.h"
#include "platform/foundation/Device.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "search/ui/ZQReadBookCell.h"
#include "store/ui/categories/ZQBKCategoryCells.h"
#include "store/ui/rankings/ZQNewProgramListCell.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace zq;
using namespace zq::ui;

namespace catalogue_rows_test {
namespace {

// Leaves et_type at its default: the single column row takes its kind from the number that ends
// its list, not from the entities.
std::shared_ptr<ZQEntity> entity(const QString& name, const QString& desc, const QString& cover = {}) {
  auto e = std::make_shared<ZQEntity>();
  e->et_name = name;
  e->et_desc = desc;
  e->et_cover = cover;
  return e;
}

std::shared_ptr<ZQBKCategory> category(qint64 id, const QString& name, const QString& cover) {
  auto c = std::make_shared<ZQBKCategory>();
  c->cId = id;
  c->cName = name;
  c->cCover = cover;
  return c;
}

// The nick goes in untouched, null included, because the uploader checks depend on telling a null
// name from an empty one.
std::shared_ptr<ZQProgramme> programme(const QString& name, qint64 plays, const QString& nick, const QString& cover = {}) {
  auto p = std::make_shared<ZQProgramme>();
  p->name = name;
  p->playCount = plays;
  p->nickName = nick;
  p->desc = QStringLiteral("每周更新的城市声音。");
  p->cover = cover;
  return p;
}

// Type and author are fixed, so the label checks can expect 悬疑 and 林晚舟 whatever name, state or
// description a test passes.
std::shared_ptr<ZQReadBook> ebook(const QString& name, qint64 state, const QString& desc, const QString& cover = {}) {
  auto b = std::make_shared<ZQReadBook>();
  b->name = name;
  b->type = QStringLiteral("悬疑");
  b->author = QStringLiteral("林晚舟");
  b->contentState = state;
  b->desc = desc;
  b->cover = cover;
  return b;
}

// One object answers for both category rows, so a test can hand the same receiver to either. It
// keeps what it was called with and leaves counting and comparing to the test.
class Receiver : public ZQBKCategorySingleColCellDelegate, public ZQBKCategoryDoubleColCellDelegate {
 public:
  void didTouchLeftImageHappened(ZQBKCategorySingleColCell* cell) override { singles << cell; }
  // The cell is dropped because the category alone tells which half was touched.
  void didTouchHappenedInCell(ZQBKCategoryDoubleColCell*, const std::shared_ptr<ZQBKCategory>& c) override {
    touched << c;
  }
  QList<ZQBKCategorySingleColCell*> singles;
  QList<std::shared_ptr<ZQBKCategory>> touched;
};

class CatalogueRowsTest : public zq::test::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // The tests recognise a picture by its registered name: "serialize" and "finish" for the
    // e-book states, the other three as the sign that a cover has not arrived yet. A name missing
    // here would leave those checks with nothing to compare.
    for (const char* name : {"loading_cover", "serialize", "finish", "category_default", "square_default"})
      ImageStore::registerPlaceholder(name, QSizeF(34, 28), QColor(37, 191, 160));
    // Set before the window is made, since the root takes its size from the window's bounds and
    // the expected frames are worked out for a width of 375.
    Device::setProfile(DeviceProfile::phone375x667());
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    root->setBackgroundColor(QColor(238, 238, 238));
    window->setRootView(root);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // The window goes first, while the driver still exists to settle what its closing leaves
    // pending; the base class is torn down last. The null check covers a SetUp that stopped before
    // the driver was made.
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    ActionTest::TearDown();
  }
  // Builds a row of any class that takes a style and a reuse name, at full width. The height is
  // the caller's choice, so a test of frames has to pass the one its numbers assume.
  template <class Row>
  Row* add(double y, double height) {
    auto* row = new Row(TableViewCell::Style::Default, "row");
    row->setFrame(QRectF(0, y, 375, height));
    root->addSubview(row);
    return row;
  }
  QString cover(int n) const { return service->baseUrl() + QStringLiteral("/files/images/cover-%1.bmp").arg(n); }
  // Settles until no image view under the root still shows `placeholder`.
  bool loaded(const QList<ImageView*>& views, const QString& placeholder) {
    // Looks at the views passed in, not at the whole tree. A hidden view counts as loaded, and so
    // does a picture of any name other than the placeholder, so pass the placeholder that belongs
    // to that row.
    return zq::test::spinUntil([&] {
      driver->settle();
      for (ImageView* v : views)
        if (!v->isHidden() && v->image().name() == placeholder) return false;
      return true;
    });
  }
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
};

TEST_F(CatalogueRowsTest, SingleColumnBadgesTextsAndPictureTap) {
  auto* row = add<ZQBKCategorySingleColCell>(0, 70);
  Receiver receiver;
  // The first entity feeds the left side and the second the texts, so each is filled with just the
  // part its side reads.
  const auto pictureEntity = entity({}, {}, cover(1));
  const auto texts = entity(QStringLiteral("今日推荐"), QStringLiteral("  \n 三本好书，一次听完 \n"));
  // The order matters, because one row goes through all the cases. Kind 2 expects the badge that
  // kind 0 left behind, now under the picture; kind 1 must hide that picture again; kind 3 then
  // expects the badge of kind 1.
  const struct {
    qint64 kind;
    const char* title;  // badge text, "" when the picture shows
    QColor background;
    bool pictureShown;
  } cases[] = {
      {0, "每日\n荐书", QColor(243, 159, 25), false},
      {2, "每日\n荐书", QColor(243, 159, 25), true},  // the picture over the last badge
      {1, "节目\n推荐", QColor(127, 155, 236), false},
      {3, "节目\n推荐", QColor(127, 155, 236), false},  // other kinds change nothing on the left
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    row->setDataSources({pictureEntity, texts, c.kind});
    EXPECT_EQ(row->imageBtn()->currentTitle(), QString::fromUtf8(c.title));
    EXPECT_EQ(row->imageBtn()->backgroundColor(), c.background);
    EXPECT_EQ(!row->btnIV()->isHidden(), c.pictureShown);
  }
  EXPECT_EQ(row->title()->text(), "今日推荐");
  // Spaces and newlines are trimmed at both ends, while the text between them stays as it was.
  EXPECT_EQ(row->desc()->text(), "三本好书，一次听完");
  // Frames are read after settling, when layout has run.
  driver->settle();
  // The 42 point badge is centred in the 70 point row: 14 above, 42, 14 below.
  EXPECT_EQ(row->imageBtn()->frame(), QRectF(10, 14, 42, 42));
  EXPECT_EQ(row->btnIV()->frame().center(), row->imageBtn()->frame().center());
  EXPECT_DOUBLE_EQ(row->title()->frame().top(), row->imageBtn()->frame().top());
  EXPECT_DOUBLE_EQ(row->desc()->frame().top(), row->title()->frame().bottom() + 5);
  // The line is half a point high and lies inside the row: 70 − 0.5 = 69.5.
  EXPECT_EQ(row->bottomLine()->frame(), QRectF(0, 69.5, 375, 0.5));

  // No delegate: the tap reaches nobody; with one, the badge and the picture both report.
  ASSERT_TRUE(driver->tap(row->imageBtn()));
  row->setDelegate(&receiver);
  ASSERT_TRUE(driver->tap(row->imageBtn()));
  // Kind 2 brings the picture back over the badge, so that there is a visible picture to tap.
  row->setDataSources({pictureEntity, texts, qint64(2)});
  ASSERT_TRUE(driver->tap(row->btnIV()));
  // One report from the badge and one from the picture. The tap made before the delegate was set
  // must not show up late.
  EXPECT_EQ(receiver.singles.size(), 2);

  // A list of one entity (no number last) sets neither side nor the texts.
  row->setDataSources({entity(QStringLiteral("别的"), QStringLiteral("别的"))});
  EXPECT_EQ(row->title()->text(), "今日推荐");
  // Still visible from kind 2, which shows that the short list did not touch the left side either.
  EXPECT_FALSE(row->btnIV()->isHidden());
}

TEST_F(CatalogueRowsTest, DoubleColumnHalvesCoversAndTaps) {
  auto* row = add<ZQBKCategoryDoubleColCell>(0, 60);
  Receiver receiver;
  row->setDelegate(&receiver);
  const auto left = category(7, QStringLiteral("悬疑推理"), cover(2));
  row->setLeftCategory(left);
  // A null category is how a row with an odd last entry is shown: the half is disabled and
  // emptied, not left with earlier content.
  row->setRightCategory(nullptr);
  EXPECT_TRUE(row->leftBtn()->isEnabled());
  EXPECT_FALSE(row->rightBtn()->isEnabled());
  EXPECT_TRUE(row->rightImage()->isHidden());
  EXPECT_EQ(row->rightTitle()->text(), "");
  EXPECT_EQ(row->leftTitle()->text(), "悬疑推理");
  // The "_60x60" variant of the cover is what is asked for.
  ASSERT_TRUE(zq::test::spinUntil([&] { return !received("/files/images/cover-2_60x60.bmp").isEmpty(); }));

  driver->settle();
  // Each half is 375 / 2 = 187.5 wide, and the middle line stands where they meet.
  EXPECT_EQ(row->leftBtn()->frame(), QRectF(0, 0, 187.5, 60));
  EXPECT_EQ(row->rightBtn()->frame(), QRectF(187.5, 0, 187.5, 60));
  EXPECT_DOUBLE_EQ(row->middleLine()->frame().x(), 187.5);
  EXPECT_DOUBLE_EQ(row->leftTitle()->frame().x(), row->leftImage()->frame().right() + 15);

  ASSERT_TRUE(driver->tap(row->leftBtn()));
  // The handler is called directly because the button is disabled. This checks that the handler
  // itself holds back when its half has no category.
  row->onBtnTouchUpInside(row->rightBtn());  // the empty half reaches nobody
  ASSERT_EQ(receiver.touched.size(), 1);
  // Compares pointers: the delegate gets the very object that was set, not an equal copy.
  EXPECT_EQ(receiver.touched[0], left);

  // A stored cover file wins over the address; an address without "." goes unchanged.
  const auto stored = category(8, QStringLiteral("历史"), cover(3));
  QImage file(20, 20, QImage::Format_ARGB32);
  file.fill(QColor(200, 40, 40));
  // The file has to be on disk before the category is set, because that is when the row looks for
  // it.
  ASSERT_TRUE(file.save(stored->getCategoryCoverLocalStorePath(0), "PNG"));
  row->setRightCategory(stored);
  // Read without settling or waiting, so a stored cover must be in place by the time the setter
  // returns. One pixel is enough, as the file is a single colour.
  EXPECT_EQ(row->rightImage()->image().pixels().pixelColor(5, 5), QColor(200, 40, 40));
  // Removed so that no later test or run finds a stored cover for this category.
  QFile::remove(stored->getCategoryCoverLocalStorePath(0));
  row->setRightCategory(category(9, QStringLiteral("无后缀"), service->baseUrl() + "/files/images/plain"));
  ASSERT_TRUE(zq::test::spinUntil([&] { return !received("/files/images/plain").isEmpty(); }));
  // Asked after the plain address has been received; before that, an empty result would prove
  // nothing.
  EXPECT_TRUE(received("/files/images/plain_60x60").isEmpty());
}

TEST_F(CatalogueRowsTest, ProgrammeRowCountsUploaderAndBottomLine) {
  auto* row = add<ZQNewProgramListCell>(0, ZQNewProgramListCell::cellHeight());
  EXPECT_EQ(ZQNewProgramListCell::cellHeight(), 85);
  // Below 10000 the number is written out. From there it is divided by 10000 (万), and from a
  // hundred million by that (亿), with one decimal kept even when it is zero: 250000000 / 100000000
  // = 2.5亿.
  const struct {
    qint64 plays;
    const char* shown;
  } counts[] = {{9999, "播放: 9999"}, {10000, "播放: 1.0万"}, {250000000, "播放: 2.5亿"}};
  for (const auto& c : counts) {
    row->setUpCellWithData(programme(QStringLiteral("城市声音"), c.plays, QStringLiteral("阿木")));
    EXPECT_EQ(row->playedCountLabel()->text(), QString::fromUtf8(c.shown));
  }
  EXPECT_EQ(row->authorLabel()->text(), "上传：阿木");
  // Both a null name and the literal text "(null)" count as no uploader.
  for (const QString& missing : {QString(), QStringLiteral("(null)")}) {
    // Held in a variable because the row writes the cleaned name back into the record, which is
    // looked at afterwards.
    const auto p = programme(QStringLiteral("城市声音"), 1, missing);
    row->setUpCellWithData(p);
    EXPECT_EQ(row->authorLabel()->text(), "上传：");
    // Needed beside the next check, since a null QString also compares equal to "".
    EXPECT_FALSE(p->nickName.isNull());
    EXPECT_EQ(p->nickName, "");
  }
  // A null record is ignored, and the previous programme stays on show.
  row->setUpCellWithData(nullptr);
  EXPECT_EQ(row->programNameLabel()->text(), "城市声音");

  driver->settle();
  EXPECT_TRUE(row->bottomLine()->frame().isEmpty());  // never placed: no line
  row->setShowWholeBottomLine(false);
  driver->settle();
  EXPECT_DOUBLE_EQ(row->bottomLine()->frame().x(), row->programNameLabel()->frame().x());
  row->setShowWholeBottomLine(true);
  driver->settle();
  // Whole means from edge to edge, at the foot of the 85 point row: 85 − 0.5 = 84.5.
  EXPECT_EQ(row->bottomLine()->frame(), QRectF(0, 84.5, 375, 0.5));
}

TEST_F(CatalogueRowsTest, EbookRowStatesDescriptionAndBottomLine) {
  auto* row = add<ZQReadBookCell>(0, ZQReadBookCell::cellHeight());
  const struct {
    qint64 state;
    const char* badge;  // "" when hidden
  } states[] = {{1, "serialize"}, {0, ""}, {2, "finish"}, {3, ""}};
  // Shown and hidden states alternate on one row, so a mark left over from the state before would
  // be caught.
  for (const auto& s : states) {
    // The description holds an ordinary space and a full-width one (U+3000). Both are removed
    // inside the text as well, not just at its ends.
    row->setDataSource(ebook(QStringLiteral("雾中灯塔"), s.state, QStringLiteral("一 座　灯塔")));
    // An empty badge string has the terminating zero as its first character, so this reads as
    // "hidden exactly when no badge is expected".
    EXPECT_EQ(row->stateImage()->isHidden(), *s.badge == 0);
    if (*s.badge) {
      EXPECT_EQ(row->stateImage()->image().name(), s.badge);
    }
  }
  EXPECT_EQ(row->categoryLabel()->text(), "分类：悬疑");
  EXPECT_EQ(row->authorLabel()->text(), "作者：林晚舟");
  EXPECT_EQ(row->descLabel()->text(), "一座灯塔");
  row->setDataSource(ebook(QStringLiteral("空白"), 0, QStringLiteral(" 　 ")));
  EXPECT_EQ(row->descLabel()->text(), "");
  row->setDataSource(std::make_shared<ZQEntity>());  // kept, nothing shown changes
  EXPECT_EQ(row->titleLabel()->text(), "空白");

  driver->settle();
  EXPECT_EQ(row->coverImage()->frame(), QRectF(10, 12, 65, 92));
  // The state mark shares its top left corner with the cover and lies over it.
  EXPECT_EQ(row->stateImage()->frame(), QRectF(10, 12, 34, 28));
  EXPECT_DOUBLE_EQ(row->authorLabel()->frame().x(), 185);
  // Without any call to setShowWholeBottomLine the line already starts under the description,
  // unlike the programme row, which has no line until told.
  EXPECT_DOUBLE_EQ(row->bottomLine()->frame().x(), row->descLabel()->frame().x());
  row->setShowWholeBottomLine(true);
  driver->settle();
  EXPECT_EQ(row->bottomLine()->frame(), QRectF(0, 117.5, 375, 0.5));
}

// The rows are stacked by hand, each y being the sum of the heights above: 70, 140, 150, 210, 295,
// ending at 295 + 118 = 413. Changing one height moves everything after it and the root's size.
TEST_F(CatalogueRowsTest, Gallery) {
  auto* single = add<ZQBKCategorySingleColCell>(0, 70);
  single->setDataSources({entity({}, {}), entity(QStringLiteral("每日荐书"), QStringLiteral("今天为你挑了三本悬疑小说")), qint64(0)});
  auto* single2 = add<ZQBKCategorySingleColCell>(70, 70);
  single2->setDataSources({entity({}, {}, cover(1)), entity(QStringLiteral("主播推荐"), QStringLiteral("白露的夜读节目")), qint64(2)});
  auto* separator = add<ZQBKCategorySeparatorCell>(140, 10);
  Q_UNUSED(separator);
  auto* doubleRow = add<ZQBKCategoryDoubleColCell>(150, 60);
  // Category pictures from stored files (the service has no "_60x60" variants).
  const auto left = category(21, QStringLiteral("悬疑推理"), cover(2));
  const auto right = category(22, QStringLiteral("历史军事"), cover(4));
  for (const auto& [c, colour] : {std::pair{left, QColor(90, 120, 200)}, std::pair{right, QColor(200, 120, 60)}}) {
    QImage file(80, 80, QImage::Format_ARGB32);
    file.fill(colour);
    ASSERT_TRUE(file.save(c->getCategoryCoverLocalStorePath(0), "PNG"));
  }
  // Set after both files are written, so the stored pictures are found at once.
  doubleRow->setLeftCategory(left);
  doubleRow->setRightCategory(right);
  auto* prog = add<ZQNewProgramListCell>(210, 85);
  prog->setUpCellWithData(programme(QStringLiteral("城市声音"), 123456, QStringLiteral("阿木"), cover(3)));
  prog->setShowWholeBottomLine(false);
  auto* book = add<ZQReadBookCell>(295, 118);
  book->setDataSource(ebook(QStringLiteral("雾中灯塔"), 1, QStringLiteral("海边小镇的灯塔每晚都会亮起，直到有一天它熄灭了。守塔人的女儿决定查明真相。"), cover(4)));
  book->setShowWholeBottomLine(true);
  // Cuts the root to the stacked rows, so the saved picture has no empty space below them.
  root->setFrame(QRectF(0, 0, 375, 413));
  ASSERT_TRUE(loaded({single2->btnIV(), doubleRow->leftImage(), doubleRow->rightImage()}, "category_default"));
  // Kept until the pictures are known to be loaded.
  for (const auto& c : {left, right}) QFile::remove(c->getCategoryCoverLocalStorePath(0));
  // Each kind of row has its own placeholder name, hence the separate waits.
  ASSERT_TRUE(loaded({prog->programCover()}, "square_default"));
  ASSERT_TRUE(loaded({book->coverImage()}, "loading_cover"));
  // savePng returns the path it wrote; an empty one counts as failure.
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/store", QStringLiteral("CatalogueRows_375"), root).isEmpty());
}

}  // namespace

}  // namespace catalogue_rows_test
