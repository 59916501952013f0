// The rows of the book information page on fixed text metrics: the header (marks, stars,
// status, plays, height), the description row (4 versus 5 lines, expanding, links, the
// update date) and the purchase-activity and tools rows.
#include <gtest/gtest.h>

#include <QUrl>

#include "ApiTestSupport.h"
#include "DetailTestSupport.h"
#include "detail/ui/ZQAttachmentBookPurchaseCell.h"
#include "detail/ui/ZQBookDescCell.h"
#include "detail/ui/ZQBookInfoView.h"
#include "detail/ui/ZQBookShareTabCell.h"
#include "models/ZQBookDetail.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/rows/ZQStarsView.h"

#include <limits>

namespace zq::test {
namespace {

// setBookDetail() ignores a detail without a name, so the header tests start from this one and
// then set just the fields they look at.
std::shared_ptr<ZQBookDetail> named(const QString& name) {
  auto d = std::make_shared<ZQBookDetail>();
  d->bId = 7;
  d->setName(name);
  return d;
}

// The background colour of the inline mark, or nothing when the title has none.
std::optional<QColor> markColour(const ui::Label* title) {
  const ui::AttributedString text = title->attributedText();  // returned by value: kept for the loop
  for (const auto& run : text.runs()) {
    if (run.attributes.attachment) {
      const QImage& image = run.attributes.attachment->image;
      // One pixel stands for the whole mark: column 2, halfway down. The expected colours in the
      // tests are therefore the colour at that spot, and moving the mark's text or border over it
      // would change the result.
      return image.pixelColor(2, image.height() / 2);
    }
  }
  return std::nullopt;
}

// The aliases below give this one fixture a suite name per row. BookHeaderLayout needs a name of
// its own because GoogleTest refuses to mix TEST and TEST_F in one suite.
class FixedMetricsTest : public ::testing::Test {
 protected:
  // The metrics are reached through a shared instance, so they must be in place before a test
  // builds its first view; text measured earlier would have other sizes.
  void SetUp() override { ui::TextMetrics::install(std::make_shared<ui::FixedMetrics>()); }
  // Takes the fixed metrics out again, since tests without this fixture run in the same process
  // and are meant to measure with the bundled font.
  void TearDown() override { ui::TextMetrics::install(nullptr); }
};

using BookHeader = FixedMetricsTest;

// One header serves all the cases in turn, so the order matters: the free book comes after two
// marked ones and also proves that an old mark is removed.
TEST_F(BookHeader, MarkFollowsVipThenBoutiqueAndTheTitleKeepsItsSpace) {
  ZQBookInfoView header(QRectF(0, 0, 375, 140));
  // In the first case both conditions hold, strategy 2 and payType 1, and the mark has the VIP
  // colour: strategy is decided before payType.
  const struct {
    const char* name;
    qint64 strategy, payType;
    std::optional<QColor> mark;
  } cases[] = {
      {"VIP and paid", 2, 1, QColor(243, 156, 17)},
      {"paid", 0, 1, QColor(253, 78, 78)},
      {"free", 0, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    auto d = named(QStringLiteral("雨巷"));
    d->strategy = c.strategy;
    d->payType = c.payType;
    header.setBookDetail(d);
    // The trailing space is part of the expected prefix, so the title must carry it for the free
    // book too, where no mark follows.
    EXPECT_TRUE(header.bookName()->text().startsWith(QStringLiteral("雨巷 "))) << c.name;
    EXPECT_EQ(markColour(header.bookName()), c.mark) << c.name;
  }
}

TEST_F(BookHeader, StarsStatusPlaysAndLines) {
  ZQBookInfoView header(QRectF(0, 0, 375, 140));
  const struct {
    const char* mean;
    qint64 stars;
  } ratings[] = {{"3.2", 4}, {"4.0", 4}, {"4.01", 5}, {"7", 5}, {"0", 0}, {"-2", 0}};
  for (const auto& r : ratings) {
    auto d = named(QStringLiteral("雨巷"));
    d->commentMean = QString::fromLatin1(r.mean);
    header.setBookDetail(d);
    EXPECT_EQ(header.stars()->starCount(), r.stars) << r.mean;
    EXPECT_EQ(header.stars()->starTotalCount(), 5);
  }
  // A missing rating leaves the stars as they were.
  header.setBookDetail(named(QStringLiteral("雨巷")));
  EXPECT_EQ(header.stars()->starCount(), 0);

  // Counts below ten thousand are written out; above that they are divided by 10,000 (万) or
  // 100,000,000 (亿) and shown with one decimal. 12345 / 10,000 = 1.2345 becomes 1.2万, and
  // 250,000,000 becomes 2.5亿.
  const struct {
    qint64 hot;
    const char* text;
  } plays[] = {{9999, "播放：9999"}, {12345, "播放：1.2万"}, {250000000, "播放：2.5亿"}};
  for (const auto& p : plays) {
    auto d = named(QStringLiteral("雨巷"));
    d->hot = p.hot;
    header.setBookDetail(d);
    EXPECT_EQ(header.bookPopular()->text(), QString::fromUtf8(p.text));
  }

  // A new header has no status text yet, so the empty label after state 3 means that this state
  // writes nothing.
  ZQBookInfoView fresh(QRectF(0, 0, 375, 140));
  auto d = named(QStringLiteral("雨巷"));
  d->state = 3;
  d->sections = 36;
  d->categoryName = QStringLiteral("历史");
  fresh.setBookDetail(d);
  EXPECT_EQ(fresh.bookStatus()->text(), QString());
  EXPECT_EQ(fresh.bookSections()->text(), QStringLiteral("集数：36"));
  EXPECT_EQ(fresh.bookCategory()->text(), QStringLiteral("类别：历史"));
  // The same object is changed and handed over again, so the header must read its fields on each
  // call and may not skip a detail it already holds.
  d->state = 2;
  fresh.setBookDetail(d);
  EXPECT_EQ(fresh.bookStatus()->text(), QStringLiteral("状态：完结"));
  d->state = 0;
  fresh.setBookDetail(d);
  EXPECT_EQ(fresh.bookStatus()->text(), QStringLiteral("状态：完结"));  // kept

  // A detail without a name changes nothing at all.
  auto nameless = std::make_shared<ZQBookDetail>();
  // A play count of 1 would show up as 播放：1 if the header read anything from this detail. The 0
  // expected below comes from the previous detail, whose count was never set.
  nameless->hot = 1;
  fresh.setBookDetail(nameless);
  EXPECT_TRUE(fresh.bookName()->text().startsWith(QStringLiteral("雨巷")));
  EXPECT_EQ(fresh.bookPopular()->text(), QStringLiteral("播放：0"));
}

// The fraction is dropped, so two lines give 43.5 + 110 = 153.5 and then 153. One line gives 18 +
// 110 = 128, which is raised to the minimum of 130. Three lines give 69 + 110 = 179.
TEST_F(BookHeader, HeightIsTheCutTitleHeightPlus110AtLeast130) {
  // Title width 261 at 375: 17 characters of 15 pt a line; lines 18 high, 7.5 apart.
  const struct {
    int characters;
    double height;
  } cases[] = {{4, 130}, {20, 153}, {40, 179}};  // 1 line (18), 2 lines (43.5), 3 lines (69)
  for (const auto& c : cases) {
    ZQBookInfoView header(QRectF(0, 0, 375, 140));
    // Identical full-width characters make the line count plain arithmetic: 17 x 15 = 255 fits in
    // 261 and an 18th would need 270, so 20 characters take two lines and 40 take three.
    header.setBookDetail(named(QString(c.characters, QChar(0x96E8))));
    EXPECT_EQ(header.bookInfoViewHeight(), c.height) << c.characters;
  }
}

// The bundled font, as on screen.
TEST(BookHeaderLayout, FollowsTheScreenWidthAndTheCoverTapIsOptional) {
  // A narrow and a wide screen, so that a position fixed for one width fails on the other.
  for (const DeviceProfile& profile : {DeviceProfile::phone320x568(), DeviceProfile::phone414x736()}) {
    HostWindow host(ui::UiDriver::AnimationMode::Instant, profile);
    auto* header = new ZQBookInfoView(QRectF(0, 0, profile.width, 140));
    host.root()->addSubview(header);
    auto d = named(QStringLiteral("山城钟声：雾起时的石阶与河岸"));
    d->strategy = 2;
    d->commentMean = QStringLiteral("3.2");
    d->state = 1;
    d->sections = 36;
    d->hot = 250000000;
    d->categoryName = QStringLiteral("历史");
    d->setAuthor(QStringLiteral("程远"));
    d->setAnnouncer(QStringLiteral("白露、南风"));
    LocalService* service = sharedService();
    ASSERT_NE(service, nullptr);
    d->setCover(service->baseUrl() + QStringLiteral("/files/images/cover-2.bmp"));
    header->setBookDetail(d);
    // The cover as the service serves it.
    EXPECT_TRUE(host.driver->runUntil([&] {
      const ui::Image shown = header->bookCover()->image();
      return !shown.isNull() && shown.name() != QStringLiteral("loading_cover");
    }));
    QRectF frame = header->frame();
    // The height depends on the title, so it can be read only after setBookDetail(). It goes into
    // the frame before the picture is saved and the positions are compared.
    frame.setHeight(header->bookInfoViewHeight());
    header->setFrame(frame);
    EXPECT_FALSE(host.driver->savePng(outputDir() + "/detail", QStringLiteral("info-header-%1").arg(profile.width),
                                      header).isEmpty());
    // The width of one text column, shared by the position and width checks below: the status
    // column starts c + 22 to the right of the category, and the play count is 10 narrower than c.
    const double c = (profile.width - 109) / 2;
    EXPECT_EQ(header->bookName()->frame().width(), profile.width - 114);
    EXPECT_EQ(header->bookStatus()->frame().x(), header->bookCategory()->frame().x() + c + 22);
    EXPECT_EQ(header->bookPopular()->frame().width(), c - 10);
    EXPECT_EQ(header->bookCategory()->frame().top(), header->stars()->frame().bottom());
    EXPECT_TRUE(host.driver->tap(header->bookCoverMask()));  // no callback: nothing happens
    int taps = 0;
    // The count starts after the tap made without a callback, so exactly 1 also shows that the
    // earlier tap was not kept and delivered late.
    header->setCoverTapBlock([&] { ++taps; });
    EXPECT_TRUE(host.driver->tap(header->bookCoverMask()));
    EXPECT_EQ(taps, 1);
  }
}

using DescRow = FixedMetricsTest;

// 25 characters of 14 pt a line at 375 (width 351); lines 16.8 high, 4 apart.
QString lines(int n) { return QString(25 * n, QChar(0x5C71)); }

TEST_F(DescRow, FourLinesHaveNoArrowFiveCollapseAndExpand) {
  ZQBookDescCell exact;
  exact.bindText(lines(4));
  EXPECT_TRUE(exact.showAllBtn()->isHidden());
  // Four lines are 4 x 16.8 + 3 x 4 = 79.2 high. Above them stand 44 points, below them 19 when
  // there is no arrow.
  EXPECT_NEAR(exact.cellHeight(), 44 + 79.2 + 19, 1e-6);

  ZQBookDescCell five;
  int spreads = 0;
  five.setSpreadOutBlock([&] { ++spreads; });
  five.bindText(lines(5));
  EXPECT_FALSE(five.showAllBtn()->isHidden());
  // A fifth line does not add to the collapsed height: the text is still 79.2, but the 19 below it
  // give way to the arrow's 20 with 6 on either side, 155.2 in all.
  EXPECT_NEAR(five.cellHeight(), 44 + 79.2 + 6 + 20 + 6, 1e-6);
  EXPECT_EQ(five.showAllBtn()->imageForState(ui::StateNormal).name(), QStringLiteral("pulldown"));
  // Goes through the arrow's own touch event, so the state, the callback, the image and the height
  // are all checked as results of one tap.
  five.showAllBtn()->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_TRUE(five.isSpreadOut());
  EXPECT_EQ(spreads, 1);
  EXPECT_EQ(five.showAllBtn()->imageForState(ui::StateNormal).name(), QStringLiteral("pullup"));
  // Expanded, all five lines count: 5 x 16.8 + 4 x 4 = 100.
  EXPECT_NEAR(five.cellHeight(), 44 + 100 + 6 + 20 + 6, 1e-6);
  five.setIsSpreadOut(true);  // the same value runs every step again
  EXPECT_EQ(spreads, 2);
}

TEST_F(DescRow, CollapsedTextKeepsOnlyItsOwnLinesSize) {
  // Four short paragraphs, then two full lines: collapsed, the text is as wide as its
  // widest first four lines; expanded, as wide and high as all six.
  ZQBookDescCell row;
  // The fourth paragraph is the widest of the first four, and the 50 characters after it wrap into
  // two full lines, which makes six lines and so brings up the arrow.
  row.bindText(QStringLiteral("山山山\n山\n山山\n山山山山\n") + lines(2));
  ASSERT_FALSE(row.showAllBtn()->isHidden());
  // Works out the expected size from the label's current text, with the same metrics, the same
  // width of 351 and no height limit. Only the line limit differs between the two states.
  const auto measured = [&](int limit) {
    return ui::TextMetrics::shared()
        .boundingRect(row.descLabel()->attributedText(), QSizeF(351, std::numeric_limits<double>::infinity()),
                      ui::LineBreakMode::WordWrap, limit)
        .size();
  };
  EXPECT_EQ(row.descLabel()->frame().size(), measured(ZQBookDescCell::kCollapsedLines));
  // Four characters of 14 points make 56. A width near 350 here would mean that the hidden full
  // lines were measured too.
  EXPECT_NEAR(row.descLabel()->frame().width(), 56, 1e-6);
  EXPECT_NEAR(row.descLabel()->frame().height(), 4 * 16.8 + 3 * 4, 1e-6);
  row.setIsSpreadOut(true);
  EXPECT_EQ(row.descLabel()->frame().size(), measured(ZQBookDescCell::kExpandedLines));
  // The two full lines now count: 25 x 14 = 350, just within the 351 available.
  EXPECT_NEAR(row.descLabel()->frame().width(), 350, 1e-6);
  EXPECT_NEAR(row.cellHeight(), 44 + 6 * 16.8 + 5 * 4 + 6 + 20 + 6, 1e-6);
}

TEST_F(DescRow, EmptyTextKeepsTheNewRowAndAMeasuringRowOnlyLaysOut) {
  ZQBookDescCell row;
  row.bindText(QString());
  EXPECT_EQ(row.descLabel()->text(), QString());
  // Empty text does not count as text that fits: the arrow stays visible, unlike with four lines,
  // and the height is 156 whether the row is expanded or not.
  EXPECT_FALSE(row.showAllBtn()->isHidden());
  EXPECT_EQ(row.cellHeight(), 156);
  row.setIsSpreadOut(true);  // neither callback nor delegate
  EXPECT_EQ(row.cellHeight(), 156);
}

TEST_F(DescRow, BookLinksStateAndProgrammeDate) {
  HostWindow host;
  auto* row = new ZQBookDescCell;
  row->setFrame(QRectF(0, 0, 375, 200));
  host.root()->addSubview(row);
  auto d = named(QStringLiteral("山城"));
  // Entries are parted by a double bar, and within an entry single bars part the caption, the
  // address and the text to tap. The second address is no URL, yet its entry still becomes a link.
  d->extInfo = QStringLiteral("原著：|http://127.0.0.1/read/1|电子书||访谈：|not a url|点击");
  d->setDesc(QStringLiteral("简介正文"));
  // Runs after extInfo and the description are set and before the row receives the detail, so the
  // row finds the links ready.
  d->checkLink();
  d->state = 2;
  row->setDataSource(d);
  const auto links = row->descLabel()->links();
  // An ASSERT, because both entries are indexed below and a shorter list would be read past its
  // end.
  ASSERT_EQ(links.size(), 2);
  // A link's start and length are offsets into the label's whole text, not into its own entry, so
  // text put in front of the links has to shift them.
  EXPECT_EQ(row->descLabel()->text().mid(links[0].start, links[0].length), QStringLiteral("电子书"));
  // The update date is hidden for a finished book (state 2) and comes back for state 1 on the same
  // row.
  EXPECT_TRUE(row->updateLabel()->isHidden());
  d->state = 1;
  row->setDataSource(d);
  EXPECT_FALSE(row->updateLabel()->isHidden());

  // The record of opened addresses is static and may hold entries from earlier tests, which would
  // break the exact comparison below.
  UrlOpener::clearRecord();
  row->descLabel()->didSelectLink(row->descLabel(), links[0].address);
  row->descLabel()->didSelectLink(row->descLabel(), links[1].address);  // does not parse
  EXPECT_EQ(UrlOpener::openedUrls(), (QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1/read/1"))}));

  // The row that just showed a book now gets a programme, so the book's two links must disappear
  // along with its text.
  auto programme = std::make_shared<ZQProgramme>();
  programme->desc = QStringLiteral("节目简介");
  // The model holds milliseconds and the formatting function takes seconds: 1,500,000,000,000 /
  // 1000 = 1,500,000,000, which is 02:40 UTC on 14 July 2017.
  programme->updateTime = 1'500'000'000'000.0;
  row->setDataSource(programme);
  EXPECT_EQ(row->descLabel()->links().size(), 0);
  EXPECT_EQ(row->updateLabel()->text(),
            ZQBookDescCell::updateTimeStringWithUpdateTime(1'500'000'000));
  EXPECT_EQ(row->updateLabel()->text(), QStringLiteral("更新：2017.07.14"));
}

TEST(ToolsRow, ButtonsShareTheRowWidth) {
  ZQBookShareTabCell* row = ZQBookShareTabCell::create();
  // create() hands back a raw pointer and this row is never added to a parent view, so the test
  // has to delete it.
  std::unique_ptr<ZQBookShareTabCell> owner(row);
  row->setFrame(QRectF(0, 0, 320, 53));
  row->showCellReward(true);
  // The order is the one on screen, left to right, because the expected x is worked out from the
  // index.
  const QList<ui::Button*> buttons{row->buttonGood(), row->buttonMark(), row->buttonShare(), row->buttonFeedback()};
  for (int i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(buttons[i]->frame().x(), 80.0 * i);
    EXPECT_DOUBLE_EQ(buttons[i]->frame().width(), 80.0);
  }
  row->showCellReward(false);
  EXPECT_TRUE(row->buttonGood()->isHidden());
  // Without the first button the other three move left and widen: each is 320 / 3, about 106.67,
  // and the index is shifted by one so that buttonMark starts at 0.
  for (int i = 1; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(buttons[i]->frame().x(), 320.0 / 3 * (i - 1));
    EXPECT_DOUBLE_EQ(buttons[i]->frame().width(), 320.0 / 3);
  }
  // Switching back must undo both effects, the hidden button and the wider shares.
  row->showCellReward(true);
  EXPECT_FALSE(row->buttonGood()->isHidden());
  EXPECT_DOUBLE_EQ(row->buttonGood()->frame().x(), 0);
  EXPECT_DOUBLE_EQ(row->buttonMark()->frame().width(), 80.0);
  // Each tool's icon stands a few points off its title, the two centred in the button.
  for (ui::Button* b : buttons) {
    // The icon and title frames are read straight away, so any pending layout has to be done
    // first.
    b->layoutIfNeeded();
    const QRectF icon = b->imageView()->frame(), title = b->titleLabel()->frame();
    EXPECT_NEAR(title.left() - icon.right(), 5, 1e-9) << b->titleForState(ui::StateNormal).toStdString();
    // Both frames are in the button's own coordinates, hence bounds and not frame: in a button 80
    // wide, the middle of the icon and title pair lies at 40.
    EXPECT_NEAR((icon.left() + title.right()) / 2, b->bounds().center().x(), 1e-9);
  }
}

TEST(ToolsRow, StatesAndTaps) {
  std::unique_ptr<ZQBookShareTabCell> row(ZQBookShareTabCell::create());
  // Marked first, then unmarked, so the second half shows that title, icon and colour return to
  // the plain state.
  row->setupCellMark(true);
  EXPECT_EQ(row->buttonMark()->titleForState(ui::StateNormal), QStringLiteral("已收藏"));
  row->setupCellMark(false);
  EXPECT_EQ(row->buttonMark()->titleForState(ui::StateNormal), QStringLiteral("收藏"));
  EXPECT_EQ(row->buttonMark()->imageForState(ui::StateNormal).name(), QStringLiteral("collect_icon"));
  EXPECT_EQ(row->buttonMark()->titleColorForState(ui::StateNormal), QColor(171, 171, 171));
  // The two calls are checked as a pair: with the report status on and then the admin report off,
  // the button reads 已屏蔽 and carries the shield icon.
  row->changeReportStauts(true);
  row->setupCellAdminsReport(false);
  EXPECT_EQ(row->buttonFeedback()->titleForState(ui::StateNormal), QStringLiteral("已屏蔽"));
  EXPECT_EQ(row->buttonFeedback()->imageForState(ui::StateNormal).name(), QStringLiteral("particulars_shield"));

  row->buttonShare()->sendActionsForControlEvents(ui::TouchUpInside);  // no callbacks: nothing
  QList<int> items, marks;
  row->setItemTapBlock([&](int tag) { items << tag; });
  // The mark button has a callback of its own, which also receives the row; the other three share
  // the item callback and are told apart by their tag.
  row->setMarkTapBlock([&](int tag, ZQBookShareTabCell* cell) {
    EXPECT_EQ(cell, row.get());
    marks << tag;
  });
  for (ui::Button* b : {row->buttonMark(), row->buttonShare(), row->buttonGood(), row->buttonFeedback()})
    b->sendActionsForControlEvents(ui::TouchUpInside);
  // Tags run from 100 to 103 in screen order, while the taps go mark, share, good, feedback. The
  // items therefore read 102, 100, 103, and 101 must not appear among them.
  EXPECT_EQ(marks, QList<int>{101});
  EXPECT_EQ(items, (QList<int>{102, 100, 103}));
}

TEST(PurchaseRow, DataFillsAndNoDataHidesTheContent) {
  ZQAttachmentBookPurchaseCell row;
  row.setCellData(QJsonObject{{"activity_title", "买一送一"}, {"activity_tips", "去看看"}, {"icon_url", ""}});
  EXPECT_EQ(row.titleL()->text(), QStringLiteral("买一送一"));
  EXPECT_EQ(row.enterTypeL()->text(), QStringLiteral("去看看"));
  EXPECT_FALSE(row.contentView()->isHidden());
  // No data hides the content view of a row that was already filled; it does not clear the labels
  // inside it.
  row.setCellData(std::nullopt);
  EXPECT_TRUE(row.contentView()->isHidden());
  EXPECT_EQ(row.titleL()->text(), QStringLiteral("买一送一"));  // kept for when it shows again
}

}  // namespace
}  // namespace zq::test
