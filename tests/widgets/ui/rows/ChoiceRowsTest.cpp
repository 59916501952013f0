// The check-mark row, the choice button and the star row.
#include "UiTestFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "support/TestSupport.h"
#include "widgets/ui/rows/ZQSelectButton.h"
#include "widgets/ui/rows/ZQSelectCell.h"
#include "widgets/ui/rows/ZQStarsView.h"

#include <limits>

namespace zq::ui::test {
namespace {

using ChoiceRows = UiTest;

// The images of the stars, left to right, by name.
QStringList starNames(const ZQStarsView& stars) {
  QStringList names;
  // The cast is unchecked: it relies on every subview of the stars view being an ImageView.
  for (View* v : stars.subviews()) names << static_cast<ImageView*>(v)->image().name();
  return names;
}

TEST_F(ChoiceRows, CheckRowShowsItsMarkOnlyWhileSelected) {
  QStringList types{"闪退", "播放问题", "下载问题"};
  root->setBackgroundColor(Qt::white);
  for (int i = 0; i < types.size(); ++i) {
    auto* row = new ZQSelectCell(TableViewCell::Style::Default, "sellectCell");
    row->setFrame(QRectF(0, 64 + 40 * i, 375, 40));
    row->selectTextLabel()->setText(types.at(i));
    row->setSelect(i == 1);
    root->addSubview(row);
    // Across 375 points the text takes 10 to 345 and the mark 345 to 365, which leaves 10 at the
    // right edge.
    EXPECT_EQ(row->selectTextLabel()->frame(), QRectF(10, 0, 335, 40));
    EXPECT_EQ(row->selectButton()->frame(), QRectF(345, 0, 20, 40));
    EXPECT_EQ(row->isSelect(), i == 1);
    EXPECT_EQ(row->selectButton()->isSelected(), i == 1);
    // An unselected row keeps its button in place and gives it no image, hence the empty name.
    EXPECT_EQ(row->selectButton()->currentImage().name(), i == 1 ? "check" : "");
  }
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/rows", "choice_checklist.png").isEmpty());

  ZQSelectButton choose(QRectF(0, 0, 20, 20));
  EXPECT_EQ(choose.currentImage().name(), "choose");
  choose.setSelected(true);
  EXPECT_EQ(choose.currentImage().name(), "pitchon");
}

TEST_F(ChoiceRows, StarsDrawWholeStarsUpToTheMaximum) {
  const QString on = "star_grade", off = "star_grade_gray";
  struct Case { qint64 value, max; int lit, plain; };
  // The lowest qint64 has no positive counterpart, and subtracting it from the maximum would
  // overflow, so the row of stars has to treat a negative value as zero before any such
  // arithmetic.
  const qint64 huge = std::numeric_limits<qint64>::min();
  // A value above the maximum is not cut: 7 of 5 gives seven lit stars and no plain ones. A value
  // below zero gives none lit and five plain.
  for (const Case& c : {Case{0, 5, 0, 5}, Case{3, 5, 3, 2}, Case{5, 5, 5, 0}, Case{7, 5, 7, 0},
                        Case{-4, 5, 0, 5}, Case{huge, 5, 0, 5}}) {
    ZQStarsView stars(QRectF(20, 30, 100, 10), off, on, c.value, c.max);
    SCOPED_TRACE(c.value);
    QStringList expected;
    for (int i = 0; i < c.lit; ++i) expected << on;
    for (int i = 0; i < c.plain; ++i) expected << off;
    EXPECT_EQ(starNames(stars), expected);
    // The width comes from the maximum, 5 × 11 = 55, and replaces the 100 passed in. Seven stars
    // reach 77, past the frame.
    EXPECT_EQ(stars.frame(), QRectF(20, 30, 55, 10)) << "as wide as the maximum, past it when over";
    for (int i = 0; i < stars.subviews().size(); ++i)
      EXPECT_EQ(stars.subviews().at(i)->frame(), QRectF(11 * i, 0, 11, 10));
    // The stored count is raised to 0 for negative values but is not lowered to the maximum.
    EXPECT_EQ(stars.starCount(), std::max<qint64>(c.value, 0));
    EXPECT_EQ(stars.starTotalCount(), c.max);
  }

  ZQStarsView twice(QRectF(0, 0, 0, 10), 4);
  EXPECT_EQ(starNames(twice).count("star_level_red"), 4);
  // A second setup has to remove the four earlier stars before adding its own, and it resizes the
  // view to 3 × 11 = 33 although it was made with no width.
  twice.setNormalImage(off, on, 1, 3);
  EXPECT_EQ(starNames(twice), (QStringList{on, off, off})) << "only the second call's stars remain";
  EXPECT_EQ(twice.frame().width(), 33);

  root->setBackgroundColor(Qt::white);
  for (int i = 0; i < 3; ++i)
    root->addSubview(new ZQStarsView(QRectF(40, 100 + 30 * i, 0, 10), off, on, QList<int>{0, 3, 5}.at(i), 5));
  EXPECT_FALSE(driver->savePng(zq::test::outputDir() + "/rows", "choice_stars.png").isEmpty());
}

}  // namespace
}  // namespace zq::ui::test
