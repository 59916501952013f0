// Book rows in a scrolling table (reuse across mixed records, separator insets as rows
// show), the gallery of the ten types at two widths, and rows filled from catalogue
// pages of the local service with their covers.
#include <QRegularExpression>
#include "ApiTestSupport.h"
#include "BookListRowSupport.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Window.h"
#include "support/TestSupport.h"
#include "API/ZQProgramListApi.h"
#include "API/ZQSubCategoryBookListApi.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Device.h"
#include "platform/image/ImageCache.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextMetrics.h"
#include "support/UnderStatusBar.h"
#include "widgets/ui/rows/ZQBooklistCell.h"
#include "widgets/ui/rows/ZQRTagView.h"

#include <variant>

namespace zq::ui::test {
namespace {

using namespace zq::test::rows;

using Record = std::variant<std::shared_ptr<ZQBook>, std::shared_ptr<ZQPlayHistory>, std::shared_ptr<ZQDownloadItem>>;

// A list of mixed rows, one reuse identifier per type, as the app's lists keep them.
class MixedList : public TableViewDataSource, public TableViewDelegate {
 public:
  // The row number is the index into this list.
  QList<Record> records;
  QList<std::pair<int, double>> insets;  // row, inset given as it showed

  // Maps the held alternative to the cell type. Whatever is neither a book nor a history counts as
  // a download, so a further alternative in Record needs its own line here.
  static qint64 typeOf(const Record& r) {
    if (std::holds_alternative<std::shared_ptr<ZQBook>>(r)) return ZQBooklistCellTypeBook;
    if (std::holds_alternative<std::shared_ptr<ZQPlayHistory>>(r)) return ZQBooklistCellTypeHistory;
    return ZQBooklistCellTypeDownload;
  }
  int numberOfRowsInSection(TableView*, int) override { return int(records.size()); }
  TableViewCell* cellForRowAtIndexPath(TableView* table, const IndexPath& p) override {
    const Record& r = records[p.row];
    const qint64 type = typeOf(r);
    // The type is part of the identifier because a cell receives its type at construction. A
    // shared identifier could hand a history record to a cell built for books.
    const QString id = QStringLiteral("type%1").arg(type);
    // The cast holds because this list registers nothing but ZQBooklistCell under these
    // identifiers. Null means that no cell is free for reuse.
    auto* cell = static_cast<ZQBooklistCell*>(table->dequeueReusableCell(id));
    if (!cell) cell = new ZQBooklistCell(TableViewCell::Style::Default, id, type);
    // Exactly one of the three conditions matches. The set-up call must overwrite whatever a
    // reused cell showed for its previous record.
    if (auto* b = std::get_if<std::shared_ptr<ZQBook>>(&r)) cell->setupCellDataWithBook(*b);
    if (auto* h = std::get_if<std::shared_ptr<ZQPlayHistory>>(&r)) cell->setupCellDataWithHistory(*h);
    if (auto* d = std::get_if<std::shared_ptr<ZQDownloadItem>>(&r)) cell->setupCellDataWithDownload(*d);
    return cell;
  }
  // The scroll offsets in the test below are computed from this height.
  double heightForRowAtIndexPath(TableView*, const IndexPath&) override { return 76; }
  // The inset is given as the row shows, after the cell was filled, so a reused cell gets a new
  // one each time. Rows 9, 19 and so on get the screen width, which starts the line at the right
  // edge. Row 499 of 500 ends in 9 too, but the check for the last row comes first and gives 0.
  void willDisplayCell(TableView*, TableViewCell* cell, const IndexPath& p) override {
    // The last row spans the full width; every tenth row pushes the line out of sight.
    const double inset = p.row == records.size() - 1 ? 0 : (p.row % 10 == 9 ? Device::profile().width : 15);
    static_cast<ZQBooklistCell*>(cell)->setButtomLineLeftMargin(inset);
    insets.append({p.row, inset});
  }
};

// A phone-sized window with a driver; the profile comes back after each test.
class BookListTable : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = Device::profile();
    registerRowPictures();
    open();
  }
  void TearDown() override {
    close();
    Device::setProfile(saved);
  }
  // Also called by the gallery to rebuild the window after a profile change. The root view takes
  // its size from the new window.
  void open() {
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    window->setRootView(root);
    window->makeKeyAndVisible();
    driver->settle();
  }
  // The window goes first and the driver then settles what its removal left pending, so the driver
  // has to be dropped last. root must not be used again until open() assigns it.
  void close() {
    window.reset();
    driver->settle();
    driver.reset();
  }
  DeviceProfile saved;
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
};

QList<Record> mixedRecords(int count) {
  QList<Record> out;
  for (int i = 0; i < count; ++i) {
    // The name repeats one character i % 7 times, which varies the title length from row to row.
    const QString name = QStringLiteral("第%1本%2").arg(i).arg(QString(i % 7, QChar(0x4e66)));
    // Types alternate by i % 3, so neighbouring rows differ and the reuse queues are mixed as the
    // table scrolls.
    switch (i % 3) {
      // Covers the three tag states: record 0 has pay type 1 and strategy 2 and shows VIP, record
      // 12 has pay type 1 alone and shows 精品, record 3 has neither.
      case 0: out << Record(book(i, name, i % 4 == 0 ? 1 : 0, i % 8 == 0 ? 2 : 0)); break;
      // Record 1 is a book with an update and gets the mark. Record 16 has an update too, but its
      // entity type is 2, so it must not get one.
      case 1: out << Record(history(i % 2 ? 4 : 2, name, i % 5 == 1 ? 1 : 0)); break;
      // Both conditions test i % 2 so that the entity type fits the wrapped object. The explicit
      // conversions give the two branches a common type.
      default: out << Record(downloadOf(i % 2 ? std::shared_ptr<ZQBaseModel>(programme(i, name))
                                              : std::shared_ptr<ZQBaseModel>(book(i, name)),
                                        i % 2 ? 2 : 4));
    }
  }
  return out;
}

// What the row must show for its record.
void expectRowShows(ZQBooklistCell* cell, const Record& r, int row) {
  SCOPED_TRACE(row);
  // A failed ASSERT leaves just this function, before labels are read that a cell of another type
  // may not have. The caller has to look at HasFailure() itself.
  ASSERT_EQ(cell->cellType(), MixedList::typeOf(r));
  const double W = Device::profile().width;
  const double titleWidth = cell->cellTitle()->frame().width();
  if (auto* b = std::get_if<std::shared_ptr<ZQBook>>(&r)) {
    EXPECT_EQ(cell->cellTitle()->text(), (*b)->name);
    EXPECT_EQ(cell->announcerLabel()->text(), QStringLiteral("播放：1.2万"));
    // The mask 6 covers strategies 2 and 4, so a strategy of 1 is no VIP. VIP wins when a book
    // also has a pay type.
    const bool vip = (*b)->strategy & 6, boutique = !vip && (*b)->payType != 0;
    EXPECT_EQ(cell->boutiqueTagView()->isHidden(), !vip && !boutique);
    if (vip || boutique) {
      EXPECT_EQ(cell->boutiqueTagView()->label()->text(), vip ? "VIP" : "精品");
    }
    // At 375 points the title may use 375 - 62 - 33 = 280 with a tag and 311 without. A shorter
    // title is exactly as wide as its text.
    const double room = W - 62 - ((vip || boutique) ? 33 : 2);
    const double text = TextMetrics::shared().singleLineSize((*b)->name, cell->cellTitle()->font()).width();
    EXPECT_DOUBLE_EQ(titleWidth, std::min(text, room));
  } else if (auto* h = std::get_if<std::shared_ptr<ZQPlayHistory>>(&r)) {
    EXPECT_EQ(cell->cellTitle()->text(), (*h)->title);
    EXPECT_EQ(cell->announcerLabel()->text(), (*h)->entityType == 2 ? "上传：阿月" : "主播：白露");
    const bool mark = (*h)->updateState == 1 && (*h)->entityType == 4;
    EXPECT_EQ(cell->updateImage()->isHidden(), !mark);
    const double text = TextMetrics::shared().singleLineSize((*h)->title, cell->cellTitle()->font()).width();
    // With the update mark the title shrinks to its text, up to 375 - 97 - 50 = 228. Without it
    // the label keeps the full 228, however short the text is.
    EXPECT_DOUBLE_EQ(titleWidth, mark ? std::min(text, W - 97 - 50) : W - 97 - 50);
    EXPECT_EQ(cell->entityTypeImage()->image().name(), (*h)->entityType == 2 ? "album_icon" : "book_icon");
  } else {
    const auto& d = std::get<std::shared_ptr<ZQDownloadItem>>(r);
    const bool isProgramme = d->entityType == 2;
    // belong is held as the base model, so entityType decides which class to cast to; the name is
    // not read through the base.
    const QString name = isProgramme ? std::static_pointer_cast<ZQProgramme>(d->belong)->name
                                     : std::static_pointer_cast<ZQBook>(d->belong)->name;
    EXPECT_EQ(cell->cellTitle()->text(), name);
    EXPECT_EQ(cell->sectionCountLabel()->text(), isProgramme ? "声音：33" : "集数：120");
    EXPECT_EQ(cell->downloadedSectionLabel()->text(), isProgramme ? "已下载：5" : "已下载：7");
    EXPECT_DOUBLE_EQ(titleWidth, W - 97 - 50);
  }
}

TEST_F(BookListTable, FiveHundredMixedRowsScrolledDownAndBackShowTheirOwnRecords) {
  MixedList list;
  list.records = mixedRecords(500);
  auto* table = new TableView;
  table->setFrame(root->bounds());
  table->setDataSource(&list);
  table->setDelegate(&list);
  root->addSubview(table);
  driver->settle();

  // Collects cell pointers over the whole scroll, to count how many cells were really made.
  QSet<TableViewCell*> distinctCells;
  // Settles first, so that rows for the new offset are in place before they are compared. The
  // ASSERT inside ends this lambda and not the test.
  auto checkVisible = [&] {
    driver->settle();
    for (const IndexPath& p : table->indexPathsForVisibleRows()) {
      auto* cell = static_cast<ZQBooklistCell*>(table->cellForRowAtIndexPath(p));
      ASSERT_NE(cell, nullptr);
      distinctCells.insert(cell);
      expectRowShows(cell, list.records[p.row], p.row);
      // Worked out again from the row number instead of read from list.insets, so an inset left
      // over from a reused cell's former row is caught.
      const double inset = p.row == 499 ? 0 : (p.row % 10 == 9 ? 375 : 15);
      EXPECT_EQ(cell->buttomLine()->frame().x(), inset) << p.row;
    }
  };
  // Less than the 667 points of the window, so successive stops overlap and no row is passed over
  // on the way down.
  const double step = 600;
  for (double y = 0; y < 76 * 500 - 667; y += step) {
    table->setContentOffset(QPointF(0, y));
    checkVisible();
    // Stops at the first bad position; otherwise one reuse error would be reported again at a
    // great many stops.
    if (HasFailure()) return;
  }
  // The loop's last stop is 37200, which shows rows down to 37867. Row 499 starts at 37924, so it
  // has to be reached separately.
  table->scrollToRowAtIndexPath(IndexPath(0, 499), TableViewScrollPosition::Bottom, false);
  checkVisible();
  // Starts from the largest offset, 38000 - 667 = 37333. Steps of 900 exceed the window height, so
  // the visible rows are replaced entirely at each stop, a harder case for reuse than the way
  // down.
  for (double y = 76 * 500 - 667; y >= 0; y -= 900) {
    table->setContentOffset(QPointF(0, y));
    checkVisible();
    if (HasFailure()) return;
  }
  // About ten rows fit in the window at once. The limit leaves room for the three separate reuse
  // queues but is far below 500.
  EXPECT_LT(distinctCells.size(), 60) << "rows are reused, not made per record";
  EXPECT_TRUE(std::any_of(list.insets.begin(), list.insets.end(), [](auto p) { return p.first == 499 && p.second == 0; }));
}

// Each of the ten types filled with demo records, at 375 and 320 points wide.
TEST_F(BookListTable, GalleryOfTheTenTypes) {
  for (const DeviceProfile& p : {DeviceProfile::phone375x667(), DeviceProfile::phone320x568()}) {
    // Set before the window is rebuilt, so that it opens at this size. close() and open() are used
    // because TearDown would restore the saved profile.
    Device::setProfile(p);
    close();
    open();
    const double W = p.width;
    root->setBackgroundColor(QColor(238, 238, 238));
    // Each page of rows lies below the status bar, as on a screen.
    auto* content = new View(root->bounds().adjusted(0, StatusBar::height(), 0, 0));
    root->addSubview(content);
    double y = 0;
    // Captures content and y by reference, so rows land on whichever page is current. Both must be
    // renewed when a page starts. The separator inset is applied after fill, and y moves down by
    // the row's height.
    auto add = [&](qint64 type, const std::function<void(ZQBooklistCell*)>& fill, double height = 76) {
      auto* cell = new ZQBooklistCell(TableViewCell::Style::Default, "g", type);
      cell->setFrame(QRectF(0, y, W, height));
      content->addSubview(cell);
      fill(cell);
      cell->setButtomLineLeftMargin(15);
      y += height;
      return cell;
    };
    auto longName = QStringLiteral("一部名字非常非常长的有声书会在标签前被截断吗");
    // Each page shows every row's title, each row within the screen's width.
    auto showsAll = [&](View* page, std::initializer_list<const char*> titles) {
      // Titles are escaped and matched as parts of a text, so a few leading characters stand for a
      // long name. When several views match, one visible on screen is enough.
      for (const char* t : titles) {
        bool shown = false;
        for (View* v : driver->findAllByText(QRegularExpression(QRegularExpression::escape(QString::fromUtf8(t))), page))
          shown = shown || driver->isVisibleOnScreen(v);
        EXPECT_TRUE(shown) << t << " at " << W;
      }
      for (View* cell : page->subviews()) EXPECT_LE(cell->frame().right(), W);
    };
    // Page 1: the book types.
    add(0, [](ZQBooklistCell* c) { c->setupCellDataWithBook(book(1, "青石街旧事", 0, 2)); });
    add(0, [](ZQBooklistCell* c) { c->setupCellDataWithBook(book(2, "星海拾遗", 1)); });
    add(0, [&](ZQBooklistCell* c) { c->setupCellDataWithBook(book(3, longName)); });
    add(0, [&](ZQBooklistCell* c) { c->setupCellDataWithBook(book(3, longName, 0, 4)); });
    add(4, [](ZQBooklistCell* c) {
      auto b = book(4, "北岭夜话");
      // Counted back from the current clock, so the record is three hours old whenever the test
      // runs.
      b->lastUpdateTime = Clock::current()->nowSeconds() - 3 * 3600;
      c->setupCellDataWithBook(b);
    });
    add(5, [](ZQBooklistCell* c) { c->setupCellDataWithBook(book(5, "潮汐之间（无封面）")); });
    // The description begins and ends with line breaks and blanks. These rows are given 86 points
    // instead of 76.
    add(9, [](ZQBooklistCell* c) { c->setupCellDataWithBookDetail(detail(6, "有简介的书", "\n 一条老街上的三段往事，一段比一段长，讲到天亮也讲不完。\n", 0, 1)); }, 86);
    add(9, [](ZQBooklistCell* c) { c->setupCellDataWithBookDetail(detail(7, "没有简介", QString(), 1)); }, 86);
    // Layout has to be finished before visibility is checked and the picture saved.
    driver->settle();
    showsAll(content, {"青石街旧事", "星海拾遗", "一部名字", "北岭夜话", "潮汐之间（无封面）", "有简介的书", "一条老街上的三段往事", "没有简介"});
    EXPECT_EQ(zq::test::shownUnderStatusBar(*driver), QStringList());
    ASSERT_FALSE(driver->savePng(zq::test::outputDir() + "/rows", QStringLiteral("BookList_types_books_%1").arg(W)).isEmpty());
    // Removes the finished page with its rows; otherwise they would remain beneath the next page
    // and be found by later searches of the window.
    delete content;

    content = new View(root->bounds().adjusted(0, StatusBar::height(), 0, 0));
    root->addSubview(content);
    // add() keeps counting down the page, so without this the new rows would start below the old
    // ones.
    y = 0;
    add(1, [](ZQBooklistCell* c) { c->setupCellDataWithCollect(collect(4, "收藏的书有更新", 1)); });
    add(1, [&](ZQBooklistCell* c) { c->setupCellDataWithCollect(collect(4, longName, 1)); });
    add(1, [](ZQBooklistCell* c) { c->setupCellDataWithCollect(collect(2, "收藏的节目", 1)); });
    add(2, [](ZQBooklistCell* c) { c->setupCellDataWithHistory(history(4, "最近听的书", 1)); });
    add(2, [](ZQBooklistCell* c) { c->setupCellDataWithHistory(history(2, "最近听的节目", 0)); });
    driver->settle();
    showsAll(content, {"收藏的书有更新", "一部名字", "收藏的节目", "最近听的书", "最近听的节目"});
    EXPECT_EQ(zq::test::shownUnderStatusBar(*driver), QStringList());
    ASSERT_FALSE(driver->savePng(zq::test::outputDir() + "/rows", QStringLiteral("BookList_types_items_%1").arg(W)).isEmpty());
    delete content;

    content = new View(root->bounds().adjusted(0, StatusBar::height(), 0, 0));
    root->addSubview(content);
    y = 0;
    // history() sets no listening time, so the label is filled by hand, after the set-up call so
    // that this text is the one that stays.
    add(7, [](ZQBooklistCell* c) {
      c->setupCellDataWithHistory(history(4, "可以推荐的书", 1));
      c->listenTimeLabel()->setText("3小时前");
    });
    add(8, [](ZQBooklistCell* c) {
      c->setupCellDataWithHistory(history(4, "我的页的最近收听", 1));
      c->listenTimeLabel()->setText("昨天");
    }, 70);
    // Both kinds of download, each with the entity type that belongs to its wrapped object.
    add(3, [](ZQBooklistCell* c) { c->setupCellDataWithDownload(downloadOf(book(8, "下载的书"), 4)); });
    add(3, [](ZQBooklistCell* c) { c->setupCellDataWithDownload(downloadOf(programme(9, "下载的节目"), 2)); });
    driver->settle();
    showsAll(content, {"可以推荐的书", "3小时前", "我的页的最近收听", "昨天", "下载的书", "下载的节目"});
    EXPECT_EQ(zq::test::shownUnderStatusBar(*driver), QStringList());
    ASSERT_FALSE(driver->savePng(zq::test::outputDir() + "/rows", QStringLiteral("BookList_types_more_%1").arg(W)).isEmpty());
    delete content;

    content = new View(root->bounds().adjusted(0, StatusBar::height(), 0, 0));
    root->addSubview(content);
    y = 0;
    add(6, [](ZQBooklistCell* c) { c->setupCellDataWithListenerGroup(group("夜读会")); });
    // Markup in a name must appear as plain characters. The search for the literal tags below
    // would fail if the label interpreted them.
    add(0, [](ZQBooklistCell* c) {
      c->setupCellDataWithBook(book(10, "<b>标记</b>\n换行 😀 的书名", 1));
      // Runs inside fill, so the inset of 15 that add() gives its rows comes after it.
      c->resetBottomLineLeftMargin(0);
    });
    driver->settle();
    showsAll(content, {"夜读会", "<b>标记</b>"});
    EXPECT_EQ(zq::test::shownUnderStatusBar(*driver), QStringList());
    // The last page is not deleted here; close() takes it down with the window.
    ASSERT_FALSE(driver->savePng(zq::test::outputDir() + "/rows", QStringLiteral("BookList_types_group_%1").arg(W)).isEmpty());
  }
}

class BookListEndToEnd : public zq::test::ActionTest {
 protected:
  void SetUp() override {
    ActionTest::SetUp();
    // A fatal failure in the base set-up only returns from that method, so it has to be checked
    // before going on. The driver and window are then still null.
    if (HasFatalFailure()) return;
    registerRowPictures();
    // Covers an earlier test of the program loaded from the same addresses are still in
    // the memory tier: the rows would show them at once, without a load.
    ImageCache::shared().clearMemory();
    driver = std::make_unique<UiDriver>();
    window = std::make_unique<Window>();
    root = new View(window->bounds());
    window->setRootView(root);
    window->makeKeyAndVisible();
  }
  void TearDown() override {
    // The views go before the base is torn down. The driver is tested for null because SetUp may
    // have stopped before making it.
    window.reset();
    if (driver) driver->settle();
    driver.reset();
    ActionTest::TearDown();
  }
  std::unique_ptr<UiDriver> driver;
  std::unique_ptr<Window> window;
  View* root = nullptr;
};

TEST_F(BookListEndToEnd, CataloguePagesFillRowsWhoseCoversLoadFromTheService) {
  auto books = ZQSubCategoryBookListApi::initWithT(0, 11, 1, 2, 0);
  auto programmes = std::make_shared<ZQProgramListApi>(
      QVariantMap{{"opType", "H"}, {"referId", 0}, {"size", 20}, {"type", 1}, {"needFlag", 0}, {"typeId", 0}});
  // Success and failure both count, so the wait ends either way. A failed request then shows up in
  // the size checks and not as a timeout.
  int done = 0;
  books->startWithParsedCompletionBlockWithSuccess([&](ZQRequest&) { ++done; }, [&](ZQRequest&) { ++done; });
  programmes->startWithParsedCompletionBlockWithSuccess([&](ZQRequest&) { ++done; }, [&](ZQRequest&) { ++done; });
  ASSERT_TRUE(zq::test::spinUntil([&] { return done == 2; }));
  ASSERT_EQ(books->bookList.size(), 2);
  // The catalogue's ten programmes, most played first; two of them make rows.
  ASSERT_TRUE(programmes->prigramList && programmes->prigramList->size() == 10);

  // Books come first, programmes after them: rows 0 and 1 are books, rows 2 and 3 programmes. The
  // index checks further down rely on this order.
  QList<ZQBooklistCell*> rows;
  // The rows start below the status bar, as on a screen.
  double y = StatusBar::height();
  for (const auto& b : books->bookList) {
    auto* cell = new ZQBooklistCell(TableViewCell::Style::Default, "d", ZQBooklistCellTypeBookDetail);
    cell->setFrame(QRectF(0, y, 375, 86));
    root->addSubview(cell);
    cell->setupCellDataWithBookDetail(b);
    rows << cell;
    y += 86;
  }
  for (const auto& p : programmes->prigramList->mid(0, 2)) {
    auto* cell = new ZQBooklistCell(TableViewCell::Style::Default, "p", ZQBooklistCellTypeDownload);
    cell->setFrame(QRectF(0, y, 375, 76));
    root->addSubview(cell);
    // The catalogue's programme is wrapped in a download record, with entity type 2 to match its
    // class.
    cell->setupCellDataWithDownload(downloadOf(p, 2));
    rows << cell;
    y += 76;
  }
  // Nothing has let the event loop run since the rows were filled, and SetUp emptied the memory
  // cache, so the placeholder must still be there. A settle() before this point could let covers
  // arrive early.
  for (ZQBooklistCell* cell : rows)
    EXPECT_EQ(cell->bookCover()->image().name(), "loading_cover") << "the placeholder first";
  EXPECT_EQ(rows[0]->cellTitle()->text(), "青石街旧事");
  EXPECT_EQ(rows[0]->hotLabel()->text(), "主播：白露");
  EXPECT_EQ(rows[2]->cellTitle()->text(), "夜读时间");

  // Settling on each try lets finished loads reach the image views. A cover counts as arrived once
  // the image's name is no longer that of the placeholder.
  ASSERT_TRUE(zq::test::spinUntil([&] {
    driver->settle();
    return std::all_of(rows.begin(), rows.end(),
                       [](ZQBooklistCell* c) { return c->bookCover()->image().name() != "loading_cover"; });
  })) << "every cover arrives from the service";
  for (int i = 0; i < rows.size(); ++i) {
    // A null image would also have a name other than loading_cover, so the wait alone does not
    // prove that a picture came.
    EXPECT_FALSE(rows[i]->bookCover()->image().isNull());
    // The pixels of the served pictures: the fixtures' book covers (at the 180 × 254 their
    // address asks for), the catalogue's programme covers.
    EXPECT_EQ(rows[i]->bookCover()->image().pixels().width(), i < 2 ? 180 : 400) << i;
  }
  driver->settle();
  EXPECT_EQ(zq::test::shownUnderStatusBar(*driver), QStringList());
  ASSERT_FALSE(driver->savePng(zq::test::outputDir() + "/rows", "BookList_endToEnd").isEmpty());
}

}  // namespace
}  // namespace zq::ui::test
