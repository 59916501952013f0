// The ten-type book row: what each type builds and where, the data setters with their
// marks and tag, reuse across records, separators, the arrow and the button taps.
#include "BookListRowSupport.h"
#include "UiTestFixture.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/rows/ZQBooklistCell.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq::ui::test {
namespace {

using namespace zq::test::rows;

class BookListCell : public UiTest {
 protected:
  // The pictures are registered once the base fixture is up and before a test builds a row, since
  // later checks compare pictures by name.
  void SetUp() override {
    UiTest::SetUp();
    registerRowPictures();
  }
  // Some tests install fixed text metrics. Removing them here rather than in the tests also covers
  // a test that an ASSERT ends early, so the next one does not measure with them.
  void TearDown() override {
    TextMetrics::install(nullptr);
    UiTest::TearDown();
  }
  // A row of `type` on screen at the list's width and a row height of 76.
  ZQBooklistCell* row(qint64 type, double height = 76) {
    // Each call adds a new cell at the top left, so rows made in one test lie on top of each
    // other. That does not matter for reading frames, but a test that taps has to move them apart
    // first. The cell is handed to root and is not deleted by the tests.
    auto* cell = new ZQBooklistCell(TableViewCell::Style::Default, "row", type);
    cell->setFrame(QRectF(0, 0, Device::profile().width, height));
    root->addSubview(cell);
    driver->settle();
    return cell;
  }
  static QString text(const Label* label) { return label ? label->text() : QStringLiteral("<none>"); }
  static QString pictureOf(const ImageView* view) { return view ? view->image().name() : QStringLiteral("<none>"); }
};

// The letter string is a complete list: a field whose letter is missing must be null, so building
// an extra field fails just like leaving one out. The frames are those right after construction,
// before a data setter has run.
TEST_F(BookListCell, EachTypeBuildsOnlyItsFieldsAtTheirPlaces) {
  const double W = 375;
  struct Case {
    qint64 type;
    const char* fields;  // a announcer, s section count, h hot, l listen time, d downloaded, x delete,
                         // i arrow, u update mark, t update time, e entity mark, g group labels,
                         // r recommend, b tag
    QRectF cover, title;
  };
  // A title width of -1 is not checked. It stands for types 0 and 9, the two with a tag, whose
  // title box is fitted to its text. For the others the width is counted from W, so type 1 gives
  // 375 - 112 = 263.
  const QList<Case> cases = {
      {0, "ashib", {10, 10, 42, 56}, {62, 15, -1, 18}},
      {1, "ashxue", {10, 10, 56, 56}, {62, 15, W - 112, 18}},
      {2, "aslxue", {10, 10, 56, 56}, {95, 10, W - 145, 18}},
      {3, "asdxe", {10, 10, 56, 56}, {95, 10, W - 145, 18}},
      {4, "ashit", {10, 10, 42, 56}, {62, 15, W - 112, 18}},
      {5, "ashi", {10, 10, 42, 56}, {8, 15, W - 112, 18}},
      {6, "eg", {10, 10, 56, 56}, {76, 15, W - 151, 18}},
      {7, "asler", {10, 10, 56, 56}, {62, 15, W - 112, 18}},
      {8, "lu", {10, 10, 50, 50}, {78, 14, W - 112, 18}},
      {9, "ashb", {10, 10, 50, 200.0 / 3}, {70, 10, -1, 18}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ZQBooklistCell* cell = row(c.type);
    const QString f = QString::fromLatin1(c.fields);
    EXPECT_EQ(cell->cellType(), c.type);
    EXPECT_EQ(cell->announcerLabel() != nullptr, f.contains('a'));
    EXPECT_EQ(cell->sectionCountLabel() != nullptr, f.contains('s'));
    EXPECT_EQ(cell->hotLabel() != nullptr, f.contains('h'));
    EXPECT_EQ(cell->listenTimeLabel() != nullptr, f.contains('l'));
    EXPECT_EQ(cell->downloadedSectionLabel() != nullptr, f.contains('d'));
    EXPECT_EQ(cell->deleteButton() != nullptr, f.contains('x'));
    EXPECT_EQ(cell->intoImage() != nullptr, f.contains('i'));
    EXPECT_EQ(cell->updateImage() != nullptr, f.contains('u'));
    EXPECT_EQ(cell->updateTimeLabel() != nullptr, f.contains('t'));
    EXPECT_EQ(cell->entityTypeImage() != nullptr, f.contains('e'));
    EXPECT_EQ(cell->listenerGroupDescL() != nullptr, f.contains('g'));
    EXPECT_EQ(cell->listenerGroupTypeL() != nullptr, f.contains('g'));
    EXPECT_EQ(cell->listenerGroupCountL() != nullptr, f.contains('g'));
    EXPECT_EQ(cell->recommendButton() != nullptr, f.contains('r'));
    EXPECT_EQ(cell->boutiqueTagView() != nullptr, f.contains('b'));
    EXPECT_EQ(cell->bookCover()->frame(), c.cover);
    const QRectF title = cell->cellTitle()->frame();
    // This is the built position. Setters may move the title: for types 1, 2 and 7 the tests below
    // find it at 97, to the right of the entity mark, which ends at 76 + 16 = 92.
    EXPECT_EQ(title.topLeft(), c.title.topLeft());
    EXPECT_EQ(title.height(), c.title.height());
    if (c.title.width() >= 0) {
      EXPECT_EQ(title.width(), c.title.width());
    }
    if (cell->entityTypeImage()) {
      // The mark stands 10 to the right of a cover 56 wide: 10 + 56 + 10 = 76.
      EXPECT_EQ(cell->entityTypeImage()->frame(), QRectF(76, 10, 16, 16));
    }
    // Buttons sit on the row itself, not in its content view.
    for (Button* b : {cell->deleteButton(), cell->recommendButton()}) {
      if (b) {
        EXPECT_EQ(b->superview(), cell);
      }
    }
    if (cell->boutiqueTagView()) {
      // A tag has type 0 before any record is set.
      EXPECT_EQ(cell->boutiqueTagView()->tagType(), 0);
    }
  }
  // The placements that differ by type.
  EXPECT_EQ(row(1)->deleteButton()->frame(), QRectF(W - 43, 16, 47, 44));
  EXPECT_EQ(row(2)->deleteButton()->frame(), QRectF(W - 44, 16, 47, 44));
  EXPECT_EQ(row(3)->deleteButton()->frame(), QRectF(W - 44, 16, 47, 44));
  EXPECT_EQ(row(7)->recommendButton()->frame(), QRectF(W - 70, 23, 55, 30));
  ZQBooklistCell* history = row(2);
  EXPECT_EQ(history->listenTimeLabel()->frame(), QRectF(76, 33, 180, 14));
  EXPECT_EQ(history->sectionCountLabel()->frame(), QRectF(204, 53, 80, 14));
  ZQBooklistCell* updates = row(4);
  EXPECT_EQ(updates->updateTimeLabel()->frame(), QRectF(180, 39, 180, 14));
  EXPECT_EQ(updates->hotLabel()->frame(), QRectF(146, 59, 120, 14));
  ZQBooklistCell* groupRow = row(6);
  // The count label gets half of the description's width: (375 - 86) / 2 = 144.5 against 289.
  EXPECT_EQ(groupRow->listenerGroupCountL()->frame(), QRectF(141, 35, (W - 86) / 2, 19));
  EXPECT_EQ(groupRow->listenerGroupDescL()->frame(), QRectF(76, 56, W - 86, 14));
  ZQBooklistCell* detailRow = row(9);
  EXPECT_EQ(detailRow->announcerLabel()->frame(), QRectF(70, 39, 113, 14));
  // Starts 2 after the announcer label, which ends at 70 + 113 = 183, and is 375 - 215 = 160 wide.
  EXPECT_EQ(detailRow->hotLabel()->frame(), QRectF(185, 39, W - 215, 14));
  EXPECT_EQ(detailRow->sectionCountLabel()->frame(), QRectF(70, 59, W - 97, 14));
  // Type 5 still builds its cover and gives it a frame, but hides it, which leaves room for a
  // title starting at x 8.
  EXPECT_TRUE(row(5)->bookCover()->isHidden());
  EXPECT_EQ(row(1)->bookCover()->contentMode(), ContentMode::ScaleAspectFill);
  EXPECT_TRUE(row(1)->bookCover()->clipsToBounds());
}

TEST_F(BookListCell, TagRuleDiffersBetweenBookAndDetailAndDecidesHowTheTitleIsCut) {
  // With fixed metrics a character is 17 wide, so the widths below can be worked out by hand and
  // do not depend on installed fonts.
  TextMetrics::install(std::make_shared<FixedMetrics>());
  struct Case {
    qint64 payType, strategy;
    int bookTag, detailTag;  // -1 hidden
  };
  // In these cases the book row shows 3 for strategies 2 and 4, and 0 for strategy 1 or for a pay
  // type with no strategy; strategy 8 shows nothing. The detail row shows 3 for any strategy other
  // than 0, and otherwise 0 when there is a pay type. Strategies 1 and 8 are where the two rules
  // part.
  const QList<Case> cases = {
      {0, 0, -1, -1}, {0, 1, 0, 3}, {0, 2, 3, 3}, {0, 4, 3, 3}, {0, 8, -1, 3}, {1, 0, 0, 0}, {3, 1, 0, 3},
  };
  ZQBooklistCell* bookRow = row(0);
  ZQBooklistCell* detailRow = row(9);
  const QString name = QStringLiteral("长长长长长长长长长长长长长长长长长长长长");  // 20 × 17 = 340 wide
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("payType %1 strategy %2").arg(c.payType).arg(c.strategy).toStdString());
    // The same two rows go through all cases, so a tag left from the case before would be caught:
    // strategy 4 shows one on the book row and strategy 8 right after it must hide it.
    bookRow->setupCellDataWithBook(book(1, name, c.payType, c.strategy));
    detailRow->setupCellDataWithBookDetail(detail(1, name, "", c.payType, c.strategy));
    for (auto [cell, want, areaWidth] : {std::tuple{bookRow, c.bookTag, 375.0}, std::tuple{detailRow, c.detailTag, 375.0}}) {
      ZQRTagView* tag = cell->boutiqueTagView();
      RichLabel* title = cell->cellTitle();
      const double left = title->frame().x();
      EXPECT_EQ(tag->isHidden(), want < 0);
      if (want >= 0) {
        EXPECT_EQ(tag->tagType(), want);
        EXPECT_EQ(tag->label()->text(), want == 3 ? "VIP" : "精品");
        // The 33 is room for the tag. On the book row the title gets 375 - 62 - 33 = 280 and ends
        // at 342; the tag then runs from 346 to 374, just inside the row. On the detail row the
        // title gets 272 and the tag runs from 345 to 373.
        EXPECT_EQ(title->preferredMaxLayoutWidth(), areaWidth - left - 33);
        EXPECT_EQ(title->lineBreakMode(), LineBreakMode::CharWrap) << "cut without an ellipsis";
        const QRectF box = title->frame();
        EXPECT_EQ(box.width(), areaWidth - left - 33) << "a long name fills up to the tag's room";
        EXPECT_EQ(tag->frame(), QRectF(box.right() + (cell == bookRow ? 4 : 3), box.y(), 28, box.height()));
      } else {
        // Without a tag only 2 is kept free, so the book row's title may take 375 - 62 - 2 = 311,
        // and a longer name ends in an ellipsis.
        EXPECT_EQ(title->preferredMaxLayoutWidth(), areaWidth - left - 2);
        EXPECT_EQ(title->lineBreakMode(), LineBreakMode::TruncateTail);
      }
    }
  }
  // A short name: the box follows the text and the tag follows the box.
  bookRow->setupCellDataWithBook(book(1, "短书", 1));
  EXPECT_EQ(bookRow->cellTitle()->frame(), QRectF(62, 15, 34, 18));
  EXPECT_EQ(bookRow->boutiqueTagView()->frame(), QRectF(100, 15, 28, 18));
}

TEST_F(BookListCell, BookSettersFillTheirTextsAndMarks) {
  ZQBooklistCell* bookRow = row(0);
  auto b = book(7, "青石街旧事");
  b->state = 2;
  bookRow->setupCellDataWithBook(b);
  // The row keeps the very record it was given, not a copy of it.
  EXPECT_EQ(bookRow->book(), b);
  EXPECT_EQ(bookRow->cellTitle()->text(), "青石街旧事");
  EXPECT_EQ(text(bookRow->announcerLabel()), "播放：1.2万") << "play count in the announcer line, as the lists show it";
  // In this type the two lines swap roles: the hot label carries the announcer, and the announcer
  // label carries the play count.
  EXPECT_EQ(text(bookRow->hotLabel()), "主播：白露");
  EXPECT_EQ(text(bookRow->sectionCountLabel()), "集数：120");
  EXPECT_EQ(pictureOf(bookRow->stateImageView()), "finish");
  EXPECT_EQ(pictureOf(bookRow->bookCover()), "loading_cover") << "no cover address";

  // States 0 and 1 show the serial mark, while 2 and the unexpected -1 both show the finished one.
  for (auto [state, picture] : {std::pair{0, "serialize"}, std::pair{1, "serialize"}, std::pair{2, "finish"},
                                std::pair{-1, "finish"}}) {
    b->state = state;
    // The record is the same object with a changed state, so the setter has to read it again even
    // when handed the pointer it already holds.
    bookRow->setupCellDataWithBook(b);
    EXPECT_EQ(pictureOf(bookRow->stateImageView()), picture) << state;
  }

  ZQBooklistCell* timeRow = row(4);
  // Counted back from the fixture's current clock, so the relative text does not depend on the day
  // the test runs.
  b->lastUpdateTime = Clock::current()->nowSeconds() - 2 * 24 * 3600;
  timeRow->setupCellDataWithBook(b);
  EXPECT_EQ(text(timeRow->updateTimeLabel()), "2天前");
  ZQBooklistCell* historyRow = row(2);
  historyRow->setupCellDataWithBook(b);
  // The same record reads two days ago on the update row, so the listen time is not taken from
  // lastUpdateTime.
  EXPECT_EQ(text(historyRow->listenTimeLabel()), "一周前");
  EXPECT_EQ(historyRow->cellTitle()->frame().x(), 97);
  ZQBooklistCell* downloadRow = row(3);
  downloadRow->setupCellDataWithBook(b);
  EXPECT_EQ(text(downloadRow->downloadedSectionLabel()), "已下载：7");
  EXPECT_TRUE(downloadRow->stateImageView()->image().isNull()) << "a download row never gets a serial mark";

  ZQBooklistCell* detailRow = row(9);
  detailRow->setupCellDataWithBookDetail(detail(8, "星海拾遗", "\n\n  飞船上的日志。 \n\n"));
  // In the detail type the section count label holds the description, with spaces and line breaks
  // trimmed from both ends.
  EXPECT_EQ(text(detailRow->sectionCountLabel()), "飞船上的日志。");
  EXPECT_EQ(text(detailRow->announcerLabel()), "播放：1.2万");
  EXPECT_EQ(text(detailRow->hotLabel()), "主播：白露");
  detailRow->setupCellDataWithBookDetail(detail(9, "无简介", QString()));
  // A null description, set on the row that just showed another one, has to leave the label empty.
  EXPECT_EQ(text(detailRow->sectionCountLabel()), "");
}

TEST_F(BookListCell, OtherSettersFillTheirTexts) {
  ZQBooklistCell* collectRow = row(1);
  // The first argument is the entity type and picks wording and mark: 4 is a book, with announcer,
  // section count and book_icon; 2 is a programme, with uploader, sound count and album_icon.
  collectRow->setupCellDataWithCollect(collect(4, "收藏的书", 0));
  EXPECT_EQ(text(collectRow->announcerLabel()), "主播：老周");
  EXPECT_EQ(text(collectRow->sectionCountLabel()), "集数：42");
  EXPECT_EQ(text(collectRow->hotLabel()), "播放：2.5亿");
  EXPECT_EQ(pictureOf(collectRow->entityTypeImage()), "book_icon");
  EXPECT_TRUE(collectRow->stateImageView()->isHidden());
  collectRow->setupCellDataWithCollect(collect(2, "收藏的节目", 0));
  EXPECT_EQ(text(collectRow->announcerLabel()), "上传：阿月");
  EXPECT_EQ(text(collectRow->sectionCountLabel()), "声音：42");
  EXPECT_EQ(pictureOf(collectRow->entityTypeImage()), "album_icon");
  // An entity type that is neither 2 nor 4, on a row that just showed a programme: the uploader
  // line has to be cleared, not left standing.
  collectRow->setupCellDataWithCollect(collect(9, "别的", 0));
  EXPECT_EQ(text(collectRow->announcerLabel()), "") << "other entity types have no detail texts";

  ZQBooklistCell* historyRow = row(2);
  // Starts with the programme and then reuses the row for a book, so both wordings have to replace
  // each other completely.
  historyRow->setupCellDataWithHistory(history(2, "听过的节目", 0));
  EXPECT_EQ(text(historyRow->announcerLabel()), "上传：阿月");
  EXPECT_EQ(text(historyRow->sectionCountLabel()), "声音：18");
  historyRow->setupCellDataWithHistory(history(4, "听过的书", 0));
  EXPECT_EQ(text(historyRow->announcerLabel()), "主播：白露");
  EXPECT_EQ(text(historyRow->sectionCountLabel()), "集数：18");
  ZQBooklistCell* recommendRow = row(7);
  recommendRow->setupCellDataWithHistory(history(4, "听过的书", 1));
  EXPECT_EQ(text(recommendRow->announcerLabel()), "") << "only the history type writes detail lines";
  // The detail lines stay empty, yet the title still moves from its built x of 62 to 97, and its
  // width becomes 375 - 186 = 189.
  EXPECT_EQ(recommendRow->cellTitle()->frame(), QRectF(97, 15, 375 - 186, 18));

  ZQBooklistCell* downloadRow = row(3);
  downloadRow->setupCellDataWithDownload(downloadOf(programme(501, "下载的节目"), 2));
  EXPECT_EQ(downloadRow->cellTitle()->text(), "下载的节目");
  // A downloaded programme is worded with the announcer prefix, unlike a collected or recently
  // heard one, which uses the uploader prefix. The count keeps the sound wording.
  EXPECT_EQ(text(downloadRow->announcerLabel()), "主播：阿月");
  EXPECT_EQ(text(downloadRow->sectionCountLabel()), "声音：33");
  EXPECT_EQ(text(downloadRow->downloadedSectionLabel()), "已下载：5");
  EXPECT_EQ(pictureOf(downloadRow->entityTypeImage()), "album_icon");
  // The second argument names the kind of record the download belongs to, 4 for a book and 2 for a
  // programme, and it has to match the object passed.
  downloadRow->setupCellDataWithDownload(downloadOf(book(502, "下载的书"), 4));
  EXPECT_EQ(text(downloadRow->sectionCountLabel()), "集数：120");
  EXPECT_EQ(text(downloadRow->downloadedSectionLabel()), "已下载：7");

  ZQBooklistCell* groupRow = row(6);
  groupRow->setupCellDataWithListenerGroup(group("夜读会"));
  EXPECT_EQ(groupRow->cellTitle()->text(), "夜读会");
  // Counts of ten thousand and more are shortened to one decimal with a unit; a small one such as
  // 321 is written out in full.
  EXPECT_EQ(text(groupRow->listenerGroupTypeL()), "帖子1.5万");
  EXPECT_EQ(text(groupRow->listenerGroupCountL()), "成员321");
  EXPECT_EQ(text(groupRow->listenerGroupDescL()), "一起听，一起聊书里的故事。");
  EXPECT_EQ(pictureOf(groupRow->bookCover()), "loading_cover");
  EXPECT_TRUE(groupRow->entityTypeImage()->image().isNull()) << "the group row's entity mark stays empty";
}

// The title box shrinks to its text when a record has an update, so that the mark can stand 4
// behind the last character. A record without one gives the box its full room back.
TEST_F(BookListCell, UpdateMarkFollowsTheFittedTitle) {
  TextMetrics::install(std::make_shared<FixedMetrics>());
  const double W = 375;
  struct Case {
    qint64 type;
    const char* what;
    // Lets one set of checks run over three kinds of record, each passed through its own setter
    // with a name and an update state.
    std::function<void(ZQBooklistCell*, const QString&, qint64)> fill;
  };
  const QList<Case> cases = {
      {1, "collected book", [](ZQBooklistCell* c, const QString& n, qint64 u) { c->setupCellDataWithCollect(collect(4, n, u)); }},
      {2, "recent book", [](ZQBooklistCell* c, const QString& n, qint64 u) { c->setupCellDataWithHistory(history(4, n, u)); }},
      {1, "book in the collection type",
       [](ZQBooklistCell* c, const QString& n, qint64 u) {
         auto b = book(1, n);
         b->updateState = u;
         c->setupCellDataWithBook(b);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZQBooklistCell* cell = row(c.type);
    // The title may use 375 - 97 - 50 = 228; the 50 on the right keeps a place for the mark.
    const double left = 97, room = W - left - 50;
    c.fill(cell, "三个字", 1);  // 3 × 17 = 51 wide
    // The top edge is read from the cell because types 1 and 2 place their titles at different
    // heights; x, width and height are what is tested.
    EXPECT_EQ(cell->cellTitle()->frame(), QRectF(left, cell->cellTitle()->frame().y(), 51, 18));
    EXPECT_FALSE(cell->updateImage()->isHidden());
    EXPECT_EQ(cell->updateImage()->frame().size(), QSizeF(20, 20));
    // For three characters the mark starts at 97 + 51 + 4 = 152.
    EXPECT_EQ(cell->updateImage()->frame().x(), left + 51 + 4);
    EXPECT_EQ(cell->updateImage()->center().y(), cell->cellTitle()->frame().center().y());

    // Thirty characters need 30 × 17 = 510, far more than 228, so the box stops at 228 and the
    // mark starts at 97 + 228 + 4 = 329.
    c.fill(cell, QString(30, QChar(0x4e66)), 1);  // wider than the room
    EXPECT_EQ(cell->cellTitle()->frame().width(), room);
    EXPECT_EQ(cell->updateImage()->frame().x(), left + room + 4);

    // The same cell again with its update gone: if the mark were hidden without widening the box,
    // later titles would be cut at the old width.
    c.fill(cell, "三个字", 0);
    EXPECT_TRUE(cell->updateImage()->isHidden());
    EXPECT_EQ(cell->cellTitle()->frame().width(), room) << "the box comes back to its full room";
  }
  ZQBooklistCell* collectRow = row(1);
  // The update state is set here, so it is the entity type 2 that keeps the mark away.
  collectRow->setupCellDataWithCollect(collect(2, "节目", 1));
  EXPECT_TRUE(collectRow->updateImage()->isHidden()) << "a collected programme gets no update mark";
  ZQBooklistCell* mine = row(8);
  // Type 8 has no entity mark, so nothing pushes the title from its built x of 78 to 97.
  mine->setupCellDataWithHistory(history(4, "三个字", 1));
  EXPECT_FALSE(mine->updateImage()->isHidden());
  EXPECT_EQ(mine->cellTitle()->frame(), QRectF(78, 14, 51, 18)) << "the compact type keeps its left edge";
}

// Rows are recycled by the list, so each block below first fills a row and then sets a poorer, odd
// or null record on it. What the first record wrote must not remain.
TEST_F(BookListCell, AReusedRowKeepsNothingOfItsLastRecordAndShowsHostileTextAsTyped) {
  const QString markup = QStringLiteral("<b>粗体</b><a href=\"x\">链接</a>\n第二行 😀");
  const QString longName(1000, QChar(0x58a8));
  ZQBooklistCell* bookRow = row(0);
  bookRow->setupCellDataWithBook(book(1, markup, 1, 2));
  EXPECT_EQ(bookRow->cellTitle()->text(), markup) << "a name from the service is never read as markup";
  // The title is a rich label that can hold links, so an empty list shows that the anchor was kept
  // as plain text.
  EXPECT_TRUE(bookRow->cellTitle()->links().isEmpty());
  auto hostile = book(2, longName);
  // The largest qint64, 9223372036854775807, divided by a hundred million is 92233720368.5 to one
  // decimal. Formatting it must not overflow.
  hostile->hot = std::numeric_limits<qint64>::max();
  // A negative count is written as it is, neither clamped to 0 nor hidden.
  hostile->sections = -5;
  hostile->setAnnouncer(QString());
  // Text that is no usable address has to end with the placeholder cover, just like a record
  // without one.
  hostile->setCover(QStringLiteral("not a url \n <>"));
  bookRow->setupCellDataWithBook(hostile);
  EXPECT_EQ(bookRow->cellTitle()->text(), longName);
  EXPECT_EQ(text(bookRow->hotLabel()), "主播：佚名") << "the record's own text for an absent announcer";
  EXPECT_EQ(text(bookRow->sectionCountLabel()), "集数：-5");
  EXPECT_EQ(text(bookRow->announcerLabel()), "播放：92233720368.5亿");
  // The first record had strategy 2 and so showed the VIP tag on this very row.
  EXPECT_TRUE(bookRow->boutiqueTagView()->isHidden()) << "the last record's tag is gone";
  EXPECT_EQ(pictureOf(bookRow->bookCover()), "loading_cover");
  // With no record at all the prefix stays and the name after it is empty. The placeholder name
  // seen above comes from a record whose announcer is absent, so it cannot appear here.
  bookRow->setupCellDataWithBook(nullptr);
  EXPECT_EQ(bookRow->cellTitle()->text(), "");
  EXPECT_EQ(text(bookRow->hotLabel()), "主播：");
  driver->settle();

  ZQBooklistCell* downloadRow = row(3);
  downloadRow->setupCellDataWithDownload(downloadOf(book(3, "有归属"), 4));
  // A download without its book on a row that just showed one: title, announcer and downloaded
  // count all fall back, the count to 0 instead of the earlier number.
  downloadRow->setupCellDataWithDownload(downloadOf(nullptr, 4));
  EXPECT_EQ(downloadRow->cellTitle()->text(), "");
  EXPECT_EQ(text(downloadRow->announcerLabel()), "主播：");
  EXPECT_EQ(text(downloadRow->downloadedSectionLabel()), "已下载：0");
  // The download says book (4) but carries a programme. The setter checks the object's real kind,
  // so nothing of the programme is shown.
  downloadRow->setupCellDataWithDownload(downloadOf(programme(4, "类型不符"), 4));
  EXPECT_EQ(downloadRow->cellTitle()->text(), "") << "a belong of the wrong kind reads as absent";
  // No text is checked after a null download; the call just has to return normally.
  downloadRow->setupCellDataWithDownload(nullptr);

  ZQBooklistCell* historyRow = row(2);
  historyRow->setupCellDataWithHistory(history(4, "有更新", 1));
  // Entity type 7 is neither book nor programme and the name is null, so the detail line is
  // emptied and the update mark of the previous record hidden.
  historyRow->setupCellDataWithHistory(history(7, QString(), 0));
  EXPECT_EQ(text(historyRow->announcerLabel()), "");
  EXPECT_TRUE(historyRow->updateImage()->isHidden());
  historyRow->setupCellDataWithHistory(nullptr);
  ZQBooklistCell* recommendRow = row(7);
  recommendRow->setupCellDataWithBook(book(5, "书"));
  // The book setter filled the detail lines and the history setter writes none for type 7, so it
  // has to clear them itself.
  recommendRow->setupCellDataWithHistory(history(4, "听过", 0));
  EXPECT_EQ(text(recommendRow->announcerLabel()), "") << "nothing of the book left";
  EXPECT_EQ(text(recommendRow->listenTimeLabel()), "");

  ZQBooklistCell* groupRow = row(6);
  groupRow->setupCellDataWithListenerGroup(group("夜读会"));
  // A group with no values but a negative topic count: the description becomes empty, and -3 is
  // printed without shortening.
  auto empty = std::make_shared<ZQListenerGroupDetail>();
  empty->topicCount = -3;
  groupRow->setupCellDataWithListenerGroup(empty);
  EXPECT_EQ(text(groupRow->listenerGroupDescL()), "");
  EXPECT_EQ(text(groupRow->listenerGroupTypeL()), "帖子-3");
  groupRow->setupCellDataWithListenerGroup(nullptr);

  // Operations on fields a type lacks do nothing.
  ZQBooklistCell* mine = row(8);
  // Type 8 has only the listen time and the update mark besides cover and title, so these calls
  // meet null labels, a null tag and a null entity mark. The title exists in this type and is
  // still written.
  mine->setupCellDataWithBookDetail(detail(1, "详情", "简介", 1, 1));
  mine->setupCellDataWithDownload(downloadOf(book(1, "书"), 4));
  mine->adjustNameLabelWith("书");
  mine->setupEntityTypeImage(2);
  EXPECT_EQ(mine->cellTitle()->text(), "书");
  driver->settle();
}

// There are two ways to move the bottom line: setButtomLineLeftMargin stores the margin for the
// next layout pass, and resetBottomLineLeftMargin changes the frame at once.
TEST_F(BookListCell, SeparatorInsetWaitsForLayoutUnlessResetAndFollowsTheRowsHeight) {
  // One device pixel in points: 1 / 2 at scale 2. The line's top is therefore the row height less
  // 0.5, here 75.5.
  const double px = 0.5;  // scale 2
  ZQBooklistCell* cell = row(0);
  EXPECT_EQ(cell->buttomLineLeftMargin(), 10);
  // The line is as wide as the row although it starts at 10, so it runs 10 past the right edge.
  EXPECT_EQ(cell->buttomLine()->frame(), QRectF(10, 76 - px, 375, px));
  EXPECT_EQ(cell->topLine()->superview(), nullptr) << "made but not shown";
  EXPECT_EQ(cell->topLine()->frame(), QRectF(10, 0, 375, px));

  cell->setButtomLineLeftMargin(67);
  // Read before settle on purpose; after a layout pass the old value could no longer be seen.
  EXPECT_EQ(cell->buttomLine()->frame().x(), 10) << "moves at the next pass";
  driver->settle();
  // A layout pass moves the line but leaves its width at 375.
  EXPECT_EQ(cell->buttomLine()->frame(), QRectF(67, 76 - px, 375, px));
  cell->resetBottomLineLeftMargin(0);
  EXPECT_EQ(cell->buttomLine()->frame(), QRectF(0, 76 - px, 375, px)) << "moves at once";
  // Here the width is what remains to the right of the margin, 375 - 375 = 0. Pushing the margin
  // to the row's width is thus a way to make the line disappear.
  cell->resetBottomLineLeftMargin(375);
  EXPECT_EQ(cell->buttomLine()->frame(), QRectF(375, 76 - px, 0, px));
  EXPECT_FALSE(driver->isVisibleOnScreen(cell->buttomLine())) << "pushed out of sight";

  // A new height has to carry the line along, to 89.5, and centre the arrow again: (90 - 13) / 2 =
  // 38.5, with its right edge 15 from the row's.
  cell->setFrame(QRectF(0, 0, 375, 90));
  driver->settle();
  EXPECT_EQ(cell->buttomLine()->frame().y(), 90 - px);
  EXPECT_EQ(cell->intoImage()->frame(), QRectF(375 - 23, (90 - 13) / 2.0, 8, 13));
  EXPECT_EQ(cell->backgroundColor(), QColor(Qt::white));
}

// Records both calls with the cell that sent them, so a test can check the sender as well as the
// number of calls.
class RecordingDelegate : public ZQBooklistCellDeletionDelegate {
 public:
  void deleteDidFinishWithCell(ZQBooklistCell* cell) override { deleted << cell; }
  void recommendButtonDidClickWithCell(ZQBooklistCell* cell) override { recommended << cell; }
  QList<ZQBooklistCell*> deleted, recommended;
};

// Answers only the recommend call.
class RecommendOnlyDelegate : public ZQBooklistCellDeletionDelegate {
 public:
  // The delete call is not overridden, so a tap on a delete button ends in the base class.
  void recommendButtonDidClickWithCell(ZQBooklistCell* cell) override { recommended << cell; }
  QList<ZQBooklistCell*> recommended;
};

TEST_F(BookListCell, ButtonTapsReachOnlyADelegateThatAnswers) {
  ZQBooklistCell* history = row(2);
  history->setFrame(QRectF(0, 0, 375, 76));
  ZQBooklistCell* recommend = row(7);
  // Both rows start at the same place, and the later one would cover the first and take its taps.
  // Moving it to y 100 clears the first row, which ends at 76.
  recommend->setFrame(QRectF(0, 100, 375, 76));
  driver->settle();

  // No delegate has been set yet; the buttons can be tapped and the calls go nowhere.
  ASSERT_TRUE(driver->tap(history->deleteButton())) << driver->lastFailure().toStdString();
  ASSERT_TRUE(driver->tap(recommend->recommendButton())) << "no delegate: nothing happens";

  RecommendOnlyDelegate partial;
  history->setDelegate(&partial);
  recommend->setDelegate(&partial);
  ASSERT_TRUE(driver->tap(history->deleteButton()));
  ASSERT_TRUE(driver->tap(recommend->recommendButton()));
  // Two taps but one entry: the delete tap left no trace, and the recommend tap names its own row.
  EXPECT_EQ(partial.recommended, QList<ZQBooklistCell*>{recommend});

  RecordingDelegate full;
  {
    // The second argument ties the delegate to the life of a QObject. A delegate is a plain class
    // that cannot report its own end, so the row watches the owner instead.
    QObject owner;
    history->setDelegate(&full, &owner);
    recommend->setDelegate(&full, &owner);
    ASSERT_TRUE(driver->tap(history->deleteButton()));
    ASSERT_TRUE(driver->tap(recommend->recommendButton()));
  }
  EXPECT_EQ(full.deleted, QList<ZQBooklistCell*>{history});
  EXPECT_EQ(full.recommended, QList<ZQBooklistCell*>{recommend});
  // The owner died with the block above while the delegate object itself still exists, so the
  // count staying at 1 shows that the owner's end is what cuts the connection.
  ASSERT_TRUE(driver->tap(history->deleteButton()));
  EXPECT_EQ(full.deleted.size(), 1) << "the owner is gone, so is the delegate";
  EXPECT_EQ(history->delegate(), nullptr);
}

}  // namespace
}  // namespace zq::ui::test
