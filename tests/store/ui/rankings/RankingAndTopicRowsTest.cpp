// The two-entry ranking row and the compact topic row, each in a host table: frames and
// texts at 320 and 375 points, entries with missing or wrongly typed fields, over-long
// texts, cover addresses, and a rendering of each with covers from the local service.
#include <QJsonArray>
#include <QJsonObject>
#include <functional>
#include <gtest/gtest.h>

#include "CategoryTestSupport.h"
#include "models/ZQTopic.h"
#include "platform/image/ImageDownloader.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TableView.h"
#include "store/ui/rankings/ZQRankingTableViewCell.h"
#include "store/ui/rankings/ZQTopicTableViewCell.h"

using namespace zq;
using namespace zq::test;

namespace ranking_and_topic_rows_test {
namespace {

// Hosts two kinds of table cell in a table built by the fixture, then reads frames, texts and
// images back from the laid-out cells. The fixture is itself the data source: host() stores a row
// count and a fill callback, reloads and settles, and row() fetches a cell for checking. Each
// host() call builds a new table, so cells must be fetched again after it. The cover tests go
// through the local service and spin until the loads have ended or failed.
constexpr double kRankingRowHeight = 62.5;
constexpr double kTopicRowHeight = 86;

// Builds a record by hand, without the parser. The cover defaults to an empty string, so tests
// about frames and texts need no image address.
std::shared_ptr<ZQTopic> topic(qint64 id, const QString& name, const QString& desc, const QString& cover = {}) {
  auto t = std::make_shared<ZQTopic>();
  t->tId = id;
  t->name = name;
  t->desc = desc;
  t->cover = cover;
  return t;
}

// A full-screen table whose rows come from `fill` (one call per row).
class RowsTest : public CategoryTest, public ui::TableViewDataSource {
 protected:
  // Both images are registered before a test creates its rows, because the topic row tests
  // recognise the pictures by these names.
  void SetUp() override {
    CategoryTest::SetUp();
    ui::ImageStore::registerPlaceholder("loading_cover", QSizeF(56, 56), QColor(225, 225, 225));
    ui::ImageStore::registerPlaceholder("more_icon", QSizeF(9, 15), QColor(190, 190, 190));
  }
  // The fill callbacks of several tests hold references to locals of the test body, which are gone
  // by now. Detaching the data source first keeps a late layout from calling them. The check
  // covers a test that ended before host() made a table.
  void TearDown() override {
    if (table) table->setDataSource(nullptr);
    CategoryTest::TearDown();
  }
  template <typename Cell>
  void host(double width, double rowHeight, int rows, std::function<void(Cell*, int)> fill) {
    // The height is the same for both widths. Less the 20 points above the table it leaves 548 for
    // rows, so the largest tables here, five rows of 62.5 (312.5) and four of 86 (344), are wholly
    // on screen and row() can find their cells.
    setScreen(width, 568);
    auto* root = new ui::View(window->bounds());
    root->setBackgroundColor(QColor(238, 238, 238));
    window->setRootView(root);
    table = new ui::TableView;
    // Below the status bar, as a screen's list lies.
    table->setFrame(root->bounds().adjusted(0, 20, 0, 0));
    table->setRowHeight(rowHeight);
    table->registerCellClass<Cell>(QStringLiteral("row"));
    // The count and the callback must be in place before the data source is set and the table
    // reloaded, since both data source methods read them and calling an empty std::function
    // throws.
    rowCount = rows;
    // The callback is copied into the lambda, so it outlives this call; whatever it captured by
    // reference must still live as long as the table asks for rows. A reused cell is filled again
    // each time it is handed out.
    make = [fill](ui::TableView* t, const ui::IndexPath& p) -> ui::TableViewCell* {
      auto* cell = t->dequeueReusableCell<Cell>(QStringLiteral("row"), p);
      fill(cell, p.row);
      return cell;
    };
    table->setDataSource(this);
    root->addSubview(table);
    table->reloadData();
    // Cells are read only after the driver has settled, when the reload has produced them and
    // given them their frames.
    driver->settle();
  }
  template <typename Cell>
  Cell* row(int r) {
    // The cast is unchecked: Cell has to be the class given to the latest host() call. A null
    // result stays null, which is why callers assert on it before the first use.
    return static_cast<Cell*>(driver->cellAt(table, ui::IndexPath(0, r)));
  }
  int numberOfRowsInSection(ui::TableView*, int) override { return rowCount; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* t, const ui::IndexPath& p) override { return make(t, p); }
  // Waits until the image loader has given up on `address`.
  bool failedToLoad(const QString& address) {
    // The failure is looked up by exact address, so a true result also tells which address the row
    // asked for. Tests use this to check how a cover address was rewritten, with files the service
    // is expected not to have.
    return spinUntil([&] {
      driver->settle();
      return ImageDownloader::shared().isFailed(QUrl(address));
    });
  }

  ui::TableView* table = nullptr;
  int rowCount = 0;
  // Replaced by each host() call, and typed on the base cell so that one fixture can serve both
  // cell classes.
  std::function<ui::TableViewCell*(ui::TableView*, const ui::IndexPath&)> make;
};

// Runs the same checks at two widths. Row 1 is read rather than row 0, so a frame that wrongly
// included the row's offset in the table would show.
TEST_F(RowsTest, RankingRowPlacesItsPicturesAndTitleInsetByScreenWidth) {
  struct Case {
    double width;
    double rightImageX;
    double titleInset;
  };
  for (const Case& c : {Case{320, 182, 30}, Case{375, 209.5, 8}}) {
    SCOPED_TRACE(c.width);
    host<ZQRankingTableViewCell>(c.width, kRankingRowHeight, 2, [](ZQRankingTableViewCell* cell, int r) {
      // Filled through the base row, as a list that knows only two-button rows would.
      ZQBaseTableViewCell* base = cell;
      base->setLeftButtonData({{"name", QStringLiteral("畅销榜%1").arg(r)}, {"cover", ""}});
      base->setRightButtonData({{"name", QStringLiteral("新书榜%1").arg(r)}, {"cover", ""}});
    });
    auto* cell = row<ZQRankingTableViewCell>(1);
    ASSERT_NE(cell, nullptr);
    // Centred in the row: (62.5 - 28) / 2 = 17.25. The left edge of 22 does not depend on the
    // width.
    EXPECT_EQ(cell->leftCycleImageView()->frame(), QRectF(22, 17.25, 28, 28));
    // The right picture keeps the same 22 points from the start of its half: 160 + 22 = 182 at
    // 320, and 187.5 + 22 = 209.5 at 375.
    EXPECT_EQ(cell->rightCycleImageView()->frame(), QRectF(c.rightImageX, 17.25, 28, 28));
    EXPECT_EQ(cell->leftButton()->frame(), QRectF(0, 0, c.width / 2, kRankingRowHeight));
    EXPECT_EQ(cell->rightButton()->frame(), QRectF(c.width / 2, 0, c.width / 2, kRankingRowHeight));
    for (ui::Button* b : {cell->leftButton(), cell->rightButton()}) {
      const ui::EdgeInsets insets = b->titleEdgeInsets();
      // The inset is larger on the narrow screen, 30 against 8, so it cannot be had by scaling one
      // value with the width.
      EXPECT_DOUBLE_EQ(insets.left, c.titleInset);
      EXPECT_EQ(insets.top + insets.bottom + insets.right, 0);
    }
    EXPECT_EQ(cell->leftCycleImageView()->contentMode(), ui::ContentMode::ScaleAspectFit);
    // The pictures are drawn over the buttons, not hidden behind them.
    const auto& subs = cell->contentView()->subviews();
    EXPECT_GT(subs.indexOf(cell->leftCycleImageView()), subs.indexOf(cell->rightButton()));
    EXPECT_GT(subs.indexOf(cell->rightCycleImageView()), subs.indexOf(cell->rightButton()));
    EXPECT_EQ(cell->leftButton()->titleForState(ui::StateNormal), "畅销榜1");
    EXPECT_EQ(cell->rightButton()->titleForState(ui::StateNormal), "新书榜1");
    EXPECT_EQ(cell->rightButtonData().value("name").toString(), "新书榜1") << "the base keeps the entry";
  }
  // A taller row keeps the left picture centred; the right one follows the middle.
  row<ZQRankingTableViewCell>(0)->setFrame(QRectF(0, 0, 375, 80));
  driver->settle();
  // With the taller row the centre moves: (80 - 28) / 2 = 26. The table in use is the one from the
  // loop's last pass, 375 wide.
  EXPECT_EQ(row<ZQRankingTableViewCell>(0)->leftCycleImageView()->frame(), QRectF(22, 26, 28, 28));
}

// QVariant would turn the number 42 into the text "42", so the empty titles expected here show
// that the row looks at the type of a field and does not just convert it.
TEST_F(RowsTest, RankingRowShowsOnlyTextFieldsOfAnEntryAndKeepsTheEntryWhole) {
  const QString longName = QString(400, QChar(0x699C));
  struct Case {
    const char* what;
    QVariantMap entry;
    QString title;
  };
  const QList<Case> cases = {
      {"no fields", {}, ""},
      {"name a number", {{"name", 42}, {"cover", 7}}, ""},
      {"name a list", {{"name", QVariantList{"a", "b"}}, {"cover", QVariantMap{{"x", 1}}}}, ""},
      {"null name", {{"name", QVariant()}}, ""},
      {"over-long name", {{"name", longName}}, longName},
  };
  // The cases are captured by reference and read whenever the table asks for a row, so the list
  // has to stay alive and unchanged while this table is in use.
  host<ZQRankingTableViewCell>(320, kRankingRowHeight, int(cases.size()), [&](ZQRankingTableViewCell* cell, int r) {
    cell->setLeftButtonData(cases[r].entry);
    cell->setRightButtonData(cases[r].entry);
  });
  for (int r = 0; r < cases.size(); ++r) {
    auto* cell = row<ZQRankingTableViewCell>(r);
    ASSERT_NE(cell, nullptr) << cases[r].what;
    EXPECT_EQ(cell->leftButton()->titleForState(ui::StateNormal), cases[r].title) << cases[r].what;
    EXPECT_EQ(cell->rightButton()->titleForState(ui::StateNormal), cases[r].title) << cases[r].what;
    // The whole map is compared, wrongly typed fields included: what the row declines to show it
    // must still hand back to its caller.
    EXPECT_EQ(cell->leftButtonData(), cases[r].entry) << cases[r].what;
    EXPECT_TRUE(cell->leftCycleImageView()->image().isNull()) << "no placeholder: " << cases[r].what;
  }
  // The over-long name stays inside its half.
  auto* last = row<ZQRankingTableViewCell>(int(cases.size()) - 1);
  // Half of 320 is 160; 400 characters in the title must not widen the button. Clipping, checked
  // next, cuts whatever is drawn beyond the cell.
  EXPECT_EQ(last->leftButton()->frame(), QRectF(0, 0, 160, kRankingRowHeight));
  EXPECT_TRUE(last->clipsToBounds());
}

// The file name has two Chinese characters with a space between them. Each character becomes three
// escaped UTF-8 bytes and the space becomes %20, which gives the address awaited below.
TEST_F(RowsTest, RankingRowLoadsTheCoverEscapedAsUtf8) {
  const QString cover = service->baseUrl() + QStringLiteral("/files/images/榜 单.png");
  host<ZQRankingTableViewCell>(375, kRankingRowHeight, 1, [&](ZQRankingTableViewCell* cell, int) {
    cell->setLeftButtonData({{"name", "畅销榜"}, {"cover", cover}});
  });
  ASSERT_TRUE(failedToLoad(service->baseUrl() + QStringLiteral("/files/images/%E6%A6%9C%20%E5%8D%95.png")));
  EXPECT_TRUE(row<ZQRankingTableViewCell>(0)->leftCycleImageView()->image().isNull())
      << "a cover that cannot be had leaves the picture empty";
}

// The cover, title size and summary height are fixed. The text's left edge, the arrow, the
// summary's width and the bottom line change with the screen.
TEST_F(RowsTest, TopicRowFramesFollowTheScreenWidth) {
  struct Case {
    double width;
    double textX;
    double arrowX;
  };
  for (const Case& c : {Case{320, 66, 295}, Case{375, 68.2, 350}}) {
    SCOPED_TRACE(c.width);
    host<ZQTopicTableViewCell>(c.width, kTopicRowHeight, 2, [](ZQTopicTableViewCell* cell, int r) {
      cell->setTopicInfo(topic(r + 1, QStringLiteral("海边读物%1").arg(r), QStringLiteral("听见海浪的声音")));
    });
    auto* cell = row<ZQTopicTableViewCell>(1);
    ASSERT_NE(cell, nullptr);
    // The margins of 7 above and below leave 86 - 14 = 72 for the cover's height.
    EXPECT_EQ(cell->topicCoverView()->frame(), QRectF(7, 7, 53, 72));
    const QRectF title = cell->titleLabel()->frame();
    EXPECT_DOUBLE_EQ(title.x(), c.textX);
    EXPECT_EQ(title.y(), 7);
    EXPECT_EQ(title.size(), QSizeF(220, 16));
    const QRectF summary = cell->summaryLabel()->frame();
    EXPECT_DOUBLE_EQ(summary.x(), c.textX);
    EXPECT_EQ(summary.y(), 28) << "5 below the title";
    // The summary ends 10 points before the arrow: 295 - 66 - 10 = 219 at 320, and 350 - 68.2 - 10
    // = 271.8 at 375. Values built on 68.2 are not exact in binary, hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(summary.width(), c.arrowX - c.textX - 10);
    EXPECT_EQ(summary.height(), 50);
    // Centred in the row, (86 - 15.5) / 2 = 35.25, with its left edge 25 points from the right
    // side at both widths.
    EXPECT_EQ(cell->arrowImageView()->frame(), QRectF(c.arrowX, 35.25, 9, 15.5));
    // Half a point thick and flush with the row's bottom: 86 - 0.5 = 85.5.
    EXPECT_EQ(cell->bottomLine1PX()->frame(), QRectF(6, 85.5, c.width - 6, 0.5));
    EXPECT_EQ(cell->bottomLine1PX()->backgroundColor(), QColor(228, 228, 234));
    EXPECT_EQ(cell->titleLabel()->font().pointSizeF(), 15);
    EXPECT_EQ(cell->summaryLabel()->font().pointSizeF(), 12);
    EXPECT_EQ(cell->summaryLabel()->textColor(), QColor(135, 135, 135));
    // Zero means no limit on the number of lines, so the box height alone decides how much of a
    // description is drawn.
    EXPECT_EQ(cell->summaryLabel()->numberOfLines(), 0);
    EXPECT_EQ(cell->arrowImageView()->image().name(), "more_icon");
    EXPECT_EQ(cell->titleLabel()->text(), "海边读物1");
    EXPECT_EQ(cell->summaryLabel()->text(), "听见海浪的声音");
  }
}

// What a label draws in its frame: its lines and their texts as cut.
struct ShownText : ui::Label {
  using ui::Label::layoutFor;
};

TEST_F(RowsTest, TopicRowIgnoresTheSameTopicAndSurvivesHostileRecords) {
  // Records as the topic list reply parses them: wrong types, an over-long name and a
  // 10,000-character description.
  const QJsonArray list = {
      QJsonObject{{"id", 1}, {"name", 5}, {"desc", QJsonArray{1, 2}}, {"cover", QJsonObject{{"a", 1}}}},
      QJsonObject{{"id", "12345678901234567890"}},
      QJsonObject{{"id", 3}, {"name", QString(300, QChar(0x9898))}, {"desc", QString(10000, QChar(0x8BF4))},
                  {"cover", QJsonValue()}},
  };
  // Malformed records are expected to be kept, three in and three out, so that they reach the row.
  // The second one's id is text whose value is beyond the range of qint64.
  const auto parsed = ZQTopic::getTopicListWithDatasource(QJsonObject{{"list", list}});
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->size(), 3);
  QList<std::shared_ptr<ZQTopic>> topics(parsed->begin(), parsed->end());
  // A fourth row without a topic checks that a null record shows empty texts and the placeholder.
  topics.append(nullptr);
  host<ZQTopicTableViewCell>(320, kTopicRowHeight, int(topics.size()), [&](ZQTopicTableViewCell* cell, int r) {
    cell->setTopicInfo(topics[r]);
  });
  for (int r = 0; r < topics.size(); ++r) {
    auto* cell = row<ZQTopicTableViewCell>(r);
    ASSERT_NE(cell, nullptr) << r;
    // The row is compared with what the parser produced, not with the raw JSON, so this test does
    // not fix how a wrongly typed field is converted.
    EXPECT_EQ(cell->titleLabel()->text(), topics[r] ? topics[r]->name : QString()) << r;
    EXPECT_EQ(cell->summaryLabel()->text(), topics[r] ? topics[r]->desc : QString()) << r;
    EXPECT_EQ(cell->topicCoverView()->image().name(), "loading_cover") << r;
    // Long texts stay in their boxes, clear of the arrow.
    EXPECT_EQ(cell->titleLabel()->frame().size(), QSizeF(220, 16)) << r;
    EXPECT_EQ(cell->summaryLabel()->frame(), QRectF(66, 28, 219, 50)) << r;
  }
  EXPECT_EQ(row<ZQTopicTableViewCell>(2)->summaryLabel()->text().size(), 10000);
  {
    // What the long description draws: the lines its box holds, the last one ending in "…".
    ui::Label* summary = row<ZQTopicTableViewCell>(2)->summaryLabel();
    // Naming the method through ShownText gives access to it, yet the pointer's type belongs to
    // ui::Label, where the method is declared. It can therefore be applied to an ordinary label
    // without casting it.
    const ui::TextLayout drawn =
        (summary->*&ShownText::layoutFor)(summary->bounds().width(), summary->bounds().height(), 0);
    ASSERT_GE(drawn.lines.size(), 2);
    EXPECT_LE(drawn.size.height(), summary->bounds().height());
    QString last;
    // A line may consist of several fragments, so their displayed texts are joined before looking
    // for the ellipsis at its end.
    for (const auto& f : drawn.lines.last().fragments) last += f.display;
    EXPECT_TRUE(last.endsWith(QChar(0x2026))) << last.toStdString();
  }

  // The topic already shown changes nothing, even when the record itself has changed.
  auto* cell = row<ZQTopicTableViewCell>(2);
  // This is the record the row holds, so the new name is written behind its back. Neither the
  // pointer nor the id changes, and the row must take the call as a repeat and leave the label as
  // it was.
  std::shared_ptr<ZQTopic> shown = cell->topicInfo();
  shown->name = QStringLiteral("改过");
  cell->setTopicInfo(shown);
  EXPECT_NE(cell->titleLabel()->text(), "改过");
  cell->setTopicInfo(topic(9, QStringLiteral("雨夜"), QStringLiteral("雨声")));
  EXPECT_EQ(cell->titleLabel()->text(), "雨夜");
  cell->setTopicInfo(nullptr);
  EXPECT_EQ(cell->titleLabel()->text(), "");
  EXPECT_EQ(cell->topicInfo(), nullptr);
}

// The size is put between name and extension, so 专题.jpg is asked for as 专题_118x162.jpg, escaped as
// UTF-8. When that load fails the row keeps its placeholder, unlike the ranking row, whose picture
// stays empty.
TEST_F(RowsTest, TopicRowAsksForTheSmallCoverSize) {
  const QString cover = service->baseUrl() + QStringLiteral("/files/images/专题.jpg");
  host<ZQTopicTableViewCell>(375, kTopicRowHeight, 1, [&](ZQTopicTableViewCell* cell, int) {
    cell->setTopicInfo(topic(1, "专题", "说明", cover));
  });
  ASSERT_TRUE(failedToLoad(service->baseUrl() + QStringLiteral("/files/images/%E4%B8%93%E9%A2%98_118x162.jpg")));
  EXPECT_EQ(row<ZQTopicTableViewCell>(0)->topicCoverView()->image().name(), "loading_cover");
}

TEST_F(RowsTest, RendersBothRowsWithServiceCovers) {
  const QString base = service->baseUrl() + "/files/images/cover-%1.bmp";
  const QStringList names = {"畅销榜", "新书榜", "好评榜", "飙升榜", "完结榜"};
  // Five rankings: the last row has an empty right half.
  host<ZQRankingTableViewCell>(375, kRankingRowHeight, 3, [&](ZQRankingTableViewCell* cell, int r) {
    // Row r takes entries 2r and 2r + 1, and the covers repeat after four. Row 2 gets entry 4 on
    // the left with cover 4 % 4 + 1 = 1; entry 5 does not exist, so its right half is not filled.
    cell->setLeftButtonData({{"name", names.value(2 * r)}, {"cover", base.arg((2 * r) % 4 + 1)}});
    if (2 * r + 1 < names.size())
      cell->setRightButtonData({{"name", names.value(2 * r + 1)}, {"cover", base.arg((2 * r + 1) % 4 + 1)}});
  });
  // Waits for the images and also for the client to have no operation left, so that nothing is
  // still loading when the picture is saved. The right half of row 2 is left out, as it would
  // never get an image.
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    for (int r = 0; r < 3; ++r) {
      auto* cell = row<ZQRankingTableViewCell>(r);
      if (cell->leftCycleImageView()->image().isNull()) return false;
      if (r < 2 && cell->rightCycleImageView()->image().isNull()) return false;
    }
    return HttpClient::shared().operationCount() == 0;
  }));
  EXPECT_TRUE(row<ZQRankingTableViewCell>(2)->rightCycleImageView()->image().isNull()) << "the half without an entry";
  // Every row shows what it was given, the rows below the first too.
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    auto* cell = row<ZQRankingTableViewCell>(r);
    // The content's frame is in the cell's own coordinates and so starts at zero. Only the lower
    // rows can reveal a mix-up with the table's coordinates: row 1 lies at 62.5, while row 0
    // starts at zero in both.
    EXPECT_EQ(cell->contentView()->frame(), cell->bounds());
    EXPECT_TRUE(driver->isVisibleOnScreen(cell->leftCycleImageView()));
    EXPECT_TRUE(driver->isVisibleOnScreen(cell->leftButton()->titleLabel()));
    EXPECT_EQ(cell->leftButton()->titleLabel()->text(), names.value(2 * r));
  }
  EXPECT_FALSE(driver->savePng(outputDir() + "/rankings", "ranking_rows_375.png").isEmpty());

  // Replaces the ranking table. The middle row has an over-long title and a 200-character
  // description, so the picture shows both being cut.
  host<ZQTopicTableViewCell>(320, kTopicRowHeight, 3, [&](ZQTopicTableViewCell* cell, int r) {
    const QStringList titles = {"海边读物", "雨夜听书：一个名字很长很长很长很长很长的专题", "山中夜话"};
    cell->setTopicInfo(topic(r + 1, titles[r],
                             r == 1 ? QString(200, QChar(0x8BF4)) : QStringLiteral("适合睡前听的%1本好书").arg(r + 5),
                             base.arg(r + 1)));
  });
  ASSERT_TRUE(spinUntil([&] {
    driver->settle();
    // Here a finished cover is told by the placeholder's name having gone, because the topic row's
    // image is not null while it loads.
    for (int r = 0; r < 3; ++r)
      if (row<ZQTopicTableViewCell>(r)->topicCoverView()->image().name() == "loading_cover") return false;
    return HttpClient::shared().operationCount() == 0;
  }));
  EXPECT_FALSE(driver->savePng(outputDir() + "/rankings", "topic_rows_320.png").isEmpty());
}

}  // namespace

}  // namespace ranking_and_topic_rows_test
