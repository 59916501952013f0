// The detail tab's chapter rows over the stored chapters of a book: "读至" or "首章", when
// "下一章" shows and what it sends, the serial states with and without the update time,
// and the taps of each row.
#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "data/ZQDBManager.h"
#include "data/ZQDBOperation.h"
#include "models/ZQRChapter.h"
#include "platform/testing/UiDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "reader/book/ui/ZQRBookDetailChapterCell.h"
#include "reader/text/ZQRBookDetail.h"
#include "reader/text/ZQRChapterStore.h"
#include "support/TestSupport.h"

namespace zq::test::chapter_row {
namespace {

// Keeps section numbers instead of chapter pointers, so a test can compare a whole run of taps
// with one list, order and count included.
struct Taps : ZQRBookDetailChapterCellDelegate {
  QList<qint64> chapters, next;  // sections; -1 for none
  int catalogues = 0;
  void clickChapter(const std::shared_ptr<ZQRChapter>& c) override { chapters << (c ? c->section : -1); }
  void clickChapterCatalog() override { ++catalogues; }
  void clickNextChapter(const std::shared_ptr<ZQRChapter>& c) override { next << (c ? c->section : -1); }
};

class ChapterRow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock stands still at noon, so an update time 180 seconds earlier reads "3分钟前" however
    // long the test runs.
    clock->setNow(QDateTime(QDate(2026, 12, 19), QTime(12, 0), QTimeZone::utc()));
    ASSERT_TRUE(ZQDBManager::shareDBManager().dbOperation().createOrUpdateDatabase());
    // Sections 1 to 5 are the chapters the cell can find in the database. Section 5 therefore has
    // no successor, and section 9 is unknown to it.
    ZQList<ZQRChapter> stored;
    for (qint64 s = 1; s <= 5; ++s) stored << chapter(s);
    ASSERT_TRUE(ZQRChapterStore::saveChaptersIntoDB(stored));
    cell.setFrame(QRectF(0, 0, 375, ZQRBookDetailChapterCell::kHeight));
    cell.setDelegate(&taps);
  }
  // Builds both the stored chapters and those in a detail, so the same section has the same ids in
  // both: section 3 gets chapter id 70013.
  static std::shared_ptr<ZQRChapter> chapter(qint64 section) {
    auto c = std::make_shared<ZQRChapter>();
    c->bookId = 7001;
    c->chapterId = 70010 + section;
    c->section = section;
    c->title = QStringLiteral("第%1章").arg(section);
    return c;
  }
  // With no reached section historyChpater stays null, and the cell falls back to the first
  // chapter.
  std::shared_ptr<ZQRBookDetail> book(std::optional<qint64> reached, qint64 state = 1) {
    auto d = std::make_shared<ZQRBookDetail>();
    d->bookId = 7001;
    d->updateState = state;
    d->firstChapter = chapter(1);
    d->lastChapter = chapter(5);
    d->lastChapter->updateTime = Clock::current()->nowSeconds() - 180;
    if (reached) d->historyChpater = chapter(*reached);
    // Callers pass the result straight to the cell as a temporary. This reference keeps the detail
    // alive after that, until the next call replaces it.
    held = d;
    return d;
  }

  ScopedVirtualClock clock;
  ZQRBookDetailChapterCell cell;
  Taps taps;
  std::shared_ptr<ZQRBookDetail> held;
};

TEST_F(ChapterRow, FirstRowAndTheNextChapterButton) {
  struct Case {
    std::optional<qint64> reached;
    const char* caption;
    const char* title;
    bool nextShown;
    qint64 nextSent;
  };
  const Case cases[] = {
      {std::nullopt, "首章", "第1章", false, 0},
      {2, "读至", "第2章", true, 3},
      {5, "读至", "第5章", false, 0},     // the last stored chapter
      {9, "读至", "第9章", true, -1},     // not among the stored chapters
  };
  // One cell is bound again for each case, so the button has to go from hidden to shown and back,
  // with nothing left over from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reached.value_or(0));
    // Empties the lists in place. The cell's delegate pointer stays valid, and without the reset
    // the second case would find {1, 2} instead of {2}.
    taps = {};
    cell.bindBookDetail(book(c.reached));
    EXPECT_EQ(cell.firstLineTitle()->text(), QString::fromUtf8(c.caption));
    EXPECT_EQ(cell.firstLineContent()->text(), QString::fromUtf8(c.title));
    EXPECT_EQ(cell.firstRightButton()->isHidden(), !c.nextShown);
    cell.firstLeftButton()->sendActionsForControlEvents(ui::TouchUpInside);
    EXPECT_EQ(taps.chapters, (QList<qint64>{c.reached.value_or(1)}));
    // A hidden button isn't tapped, so the 0 in nextSent is only a filler for those cases.
    if (c.nextShown) {
      cell.firstRightButton()->sendActionsForControlEvents(ui::TouchUpInside);
      EXPECT_EQ(taps.next, (QList<qint64>{c.nextSent}));
    }
  }
  // A detail of none leaves the rows as they were.
  cell.bindBookDetail(nullptr);
  // Section 9 is the last case of the table above, so changing the order of the cases changes this
  // title.
  EXPECT_EQ(cell.firstLineContent()->text(), "第9章");
}

TEST_F(ChapterRow, SerialStatesAndTheNewestChapter) {
  const std::tuple<qint64, const char*, bool> states[] = {
      {0, "最新", true}, {1, "最新", true}, {2, "完结", false}, {3, "停更", false}};
  for (const auto& [state, caption, timeShown] : states) {
    SCOPED_TRACE(state);
    cell.bindBookDetail(book(std::nullopt, state));
    // The frames compared below are only current after a layout pass.
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.secondLineTitle()->text(), QString::fromUtf8(caption));
    EXPECT_EQ(cell.updateTime()->isHidden(), !timeShown);
    // The text is expected in the hidden label too, for states 2 and 3.
    EXPECT_EQ(cell.updateTime()->text(), "3分钟前");
    EXPECT_EQ(cell.secondLineContent()->text(), "第5章");
    // The chapter title ends where the time label begins. When that label is hidden, the title
    // runs on to 3 points before the right button.
    const double right = cell.secondLineContent()->frame().right();
    EXPECT_NEAR(right, timeShown ? cell.updateTime()->frame().left() : cell.secondRightButton()->frame().left() - 3, 1e-6);
  }
  // Another code keeps the caption it had.
  cell.bindBookDetail(book(std::nullopt, 7));
  // The caption is left from state 3, the last one bound in the loop.
  EXPECT_EQ(cell.secondLineTitle()->text(), "停更");

  taps = {};
  cell.secondLeftButton()->sendActionsForControlEvents(ui::TouchUpInside);
  cell.secondRightButton()->sendActionsForControlEvents(ui::TouchUpInside);
  EXPECT_EQ(taps.chapters, (QList<qint64>{5}));
  EXPECT_EQ(taps.catalogues, 1);

  // A reached chapter with a successor puts the next button into the picture as well.
  cell.bindBookDetail(book(2));
  ui::UiDriver driver;
  EXPECT_FALSE(driver.savePng(outputDir() + "/reader-book", "chapter-rows-375", &cell).isEmpty());
}

}  // namespace
}  // namespace zq::test::chapter_row
