// The standard selected background of collection cells: size, colour, visibility only
// while selected or highlighted, and replacement on a second call.
#include <gtest/gtest.h>

#include "base/CellBackground.h"
#include "platform/ui/CollectionViewCell.h"

#include <QPointer>
#include <memory>

using namespace zq;

TEST(CellBackground, SelectedBackgroundCoversTheContentAndShowsOnlyWhenSelected) {
  auto cell = std::make_unique<ui::CollectionViewCell>();
  cell->setFrame(QRectF(0, 0, 120.5, 60));
  cell->layoutIfNeeded();

  customSelectedBackgroundView(cell.get());
  ui::View* bg = cell->selectedBackgroundView();
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->superview(), cell.get());
  EXPECT_EQ(bg->frame(), cell->contentView()->bounds());
  EXPECT_EQ(bg->frame().size(), QSizeF(120.5, 60));
  const QColor c = bg->backgroundColor();
  EXPECT_EQ(c.red(), 0x1f);
  EXPECT_EQ(c.green(), 0x1f);
  EXPECT_EQ(c.blue(), 0x1f);
  EXPECT_NEAR(c.alphaF(), 0.2, 1e-3);

  EXPECT_TRUE(bg->isHidden());
  cell->setHighlighted(true);
  EXPECT_FALSE(bg->isHidden());
  cell->setHighlighted(false);
  cell->setSelected(true);
  EXPECT_FALSE(bg->isHidden());
  cell->setSelected(false);
  EXPECT_TRUE(bg->isHidden());

  // A second call replaces the view rather than stacking another one.
  QPointer<ui::View> first(bg);
  customSelectedBackgroundView(cell.get());
  EXPECT_TRUE(first.isNull());
  ASSERT_TRUE(cell->selectedBackgroundView());
  EXPECT_EQ(cell->selectedBackgroundView()->superview(), cell.get());

  customSelectedBackgroundView(nullptr);  // tolerated
}
