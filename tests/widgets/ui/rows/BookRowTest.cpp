// The book row the book cells share: where the title, its tag, the details and the bottom
// line go for the options the cells use.
#include "UiTestFixture.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/rows/ZQBookRow.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq::ui::test {
namespace {

// Builds a book row into a plain content view and reads back the frames and flags it sets. The
// options go into the constructor and build() creates the labels in the content view. Texts and
// flags follow, and layout() with the content's size then places everything, so a frame is read
// after a layout() call. The state mark is the exception: setState() alone shows or hides it.
class BookRow : public UiTest {};

ZQBookRow::Options taggedOptions(double reserve) {
  ZQBookRow::Options o;
  o.tagType = ZQRTagView::TagTypeBoutique;
  o.tagReserve = reserve;
  // With no right inset an untagged title runs to the content's edge, which the untagged case
  // compares with the full width.
  o.titleRightInset = 0;
  return o;
}

TEST_F(BookRow, ATaggedTitleKeepsItsWholeCharactersThatFitAndTheTagFollowsIt) {
  const QString longTitle = QStringLiteral("一个非常非常非常非常非常非常长的书名");
  struct Case {
    const char* name;
    QString title;
    double width;
    bool tagged;
  };
  const QList<Case> cases = {
      {"short title beside its tag", QStringLiteral("短书名"), 375, true},
      {"long title cut at a character", longTitle, 375, true},
      {"narrow row", longTitle, 140, true},
      {"no room at all", longTitle, 90, true},
      {"untagged title takes the row", longTitle, 375, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    View content(QRectF(0, 0, c.width, 118));
    ZQBookRow row(taggedOptions(33));
    row.build(&content);
    row.title()->setText(c.title);
    row.setTagShown(c.tagged);
    row.layout(content.bounds().size());
    const QRectF title = row.title()->frame();
    EXPECT_EQ(title.x(), 85);
    EXPECT_EQ(row.tag()->isHidden(), !c.tagged);
    if (!c.tagged) {
      EXPECT_EQ(title.right(), c.width);
      EXPECT_EQ(row.title()->lineBreakMode(), LineBreakMode::TruncateTail);
      continue;
    }
    EXPECT_EQ(row.title()->lineBreakMode(), LineBreakMode::CharWrap);
    // The title starts at 85 and 33 is the reserve from the options. A width of 375 leaves 257 and
    // 140 leaves 22, while 90 gives −28, which the max turns into an expected width of 0.
    const double room = c.width - 85 - 33;
    EXPECT_LE(title.width(), std::max(0.0, room));
    // The width is that of a whole run of characters: the tag never covers half a glyph.
    const QList<double> advances = TextMetrics::shared().prefixAdvances(c.title, row.title()->font(), 0);
    // The comparison is exact, so the row must take its width from these same measured prefixes; 0
    // is accepted for a row where no character fits.
    EXPECT_TRUE(title.width() == 0 || advances.contains(title.width()));
    EXPECT_EQ(row.tag()->frame().x(), title.right() + 3);
  }
}

TEST_F(BookRow, TheBottomLineAndTheDetailsFollowTheOptions) {
  View content(QRectF(0, 0, 375, 132));
  ZQBookRow::Options o;
  o.cover = QRectF(12, 16, 75, 100);
  o.textGap = 12;
  o.rightInset = 12;
  o.descRightInset = 12;
  // Zero here yields a row with a single details label: secondDetail() is null after build().
  o.secondDetailX = 0;
  ZQBookRow row(o);
  row.build(&content);
  ASSERT_EQ(row.secondDetail(), nullptr);
  row.firstDetail()->setText(QStringLiteral("散文 | 周屿 著"));
  row.desc()->setText(QStringLiteral("短文集"));
  row.layout(content.bounds().size());
  EXPECT_EQ(row.cover()->frame(), o.cover);
  EXPECT_EQ(row.stateMark()->frame(), QRectF(12, 16, 32, 28));
  // One details line across the texts' width, the description under it.
  EXPECT_EQ(row.firstDetail()->frame().x(), 99);
  // The texts start at 99, which is the cover's x of 12, its width of 75 and the gap of 12, and
  // they end at 363.
  EXPECT_EQ(row.firstDetail()->frame().right(), 375 - 12);
  EXPECT_GT(row.desc()->frame().y(), row.firstDetail()->frame().bottom());
  EXPECT_EQ(row.bottomLine()->frame().x(), 99);
  // The line is placed during layout, so the changed flag is followed by a second layout() before
  // the frame is read.
  row.setWholeBottomLine(true);
  row.layout(content.bounds().size());
  EXPECT_EQ(row.bottomLine()->frame().x(), 0);
  EXPECT_EQ(row.bottomLine()->frame().right(), 375);
  EXPECT_EQ(row.bottomLine()->frame().bottom(), 132);
}

TEST_F(BookRow, OnlyTheSerialAndFinishedStatesShowAMark) {
  View content(QRectF(0, 0, 375, 118));
  ZQBookRow row;
  row.build(&content);
  for (const qint64 state : {qint64(0), qint64(3), qint64(-1)}) {
    // State 1 shows the mark first, so the check proves that the next state hides it and not that
    // it was hidden from the start.
    row.setState(1);
    row.setState(state);
    EXPECT_TRUE(row.stateMark()->isHidden()) << state;
  }
  for (const qint64 state : {qint64(1), qint64(2)}) {
    row.setState(state);
    EXPECT_FALSE(row.stateMark()->isHidden()) << state;
  }
}

}  // namespace
}  // namespace zq::ui::test
