// The store home's grid row: a row reused for another section shows only that section's
// items and texts, "more" runs the command of the section bound last (nothing before a
// bind), the grid sits on its place in the row, and a swipe on the grid moves the page.
#include <gtest/gtest.h>

#include "models/ZQRRecommendBook.h"
#include "platform/foundation/Device.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTestFixture.h"
#include "reader/book/ZQRAuthor.h"
#include "reader/book/ui/ZQRBookCollectionCell.h"
#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/book/ui/ZQRBookRecommendGridItemCell.h"
#include "reader/framework/base/ZQRCommand.h"
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"

namespace zq::test::recommend_grid_cell {
namespace {

using ui::test::UiTest;

// Builds one section as the row binds it: a grid model holding the books, wrapped in an item model
// holding the head's texts and icon. The tests pass type 18 with books and type 0 with authors.
// Only type 0 sets the grid's own type to 1, and only type 18 picks the timelimit icon.
std::shared_ptr<ZQRBookStoreRecommendItemVM> section(const QString& name, const ZQRStoreBooks& books, qint64 type) {
  auto grid = ZQRViewModel::create<ZQRBookCollectionVM>(nullptr);
  if (type == 0) grid->setType(1);
  grid->setBooks(books);
  auto item = ZQRBookStoreRecommendItemVM::initWithSubViewModel(grid);
  item->itemName = name;
  item->moreName = QStringLiteral("进入") + name;
  item->itemIcon = type == 18 ? QStringLiteral("timelimit") : QStringLiteral("icon_hot_author_list_bookstore");
  item->type = type;
  return item;
}

// Numbers start at 0, so books(3) gives ids 7100 to 7102 and names ending in 0, 1 and 2.
ZQRStoreBooks books(int count) {
  ZQRStoreBooks list;
  for (int i = 0; i < count; ++i) {
    auto book = std::make_shared<ZQRRecommendBook>();
    book->initialize();
    book->bookId = 7100 + i;
    book->name = QStringLiteral("限免书%1").arg(i);
    book->author = QStringLiteral("白露");
    list << ZQRStoreBook(std::static_pointer_cast<const ZQBaseModel>(book));
  }
  return list;
}

ZQRStoreBooks authors(int count) {
  ZQRStoreBooks list;
  for (int i = 0; i < count; ++i) {
    auto author = std::make_shared<ZQRAuthor>();
    author->initialize();
    author->userId = 401 + i;
    author->name = QStringLiteral("作者%1").arg(i);
    // The cast picks the base pointer an entry is built from: ZQRModel for an author, ZQBaseModel
    // for a book above. One list type thus carries both kinds, and the cell class later tells them
    // apart.
    list << ZQRStoreBook(std::static_pointer_cast<const ZQRModel>(author));
  }
  return list;
}

class RecommendGridCell : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    page = new ui::ScrollView;
    page->setFrame(root->bounds());
    // The content has to be taller than the page, or the swipe test would have nothing to scroll.
    page->setContentSize(QSizeF(root->bounds().width(), 2000));
    root->addSubview(page);
    cell = new ZQRBookRecommendGridItemCell;
    page->addSubview(cell);
  }
  // Binds the item, then takes the row's height from that same item. A second call rebinds the
  // same cell, which is how the tests reuse a row.
  void place(const std::shared_ptr<ZQRBookStoreRecommendItemVM>& item) {
    cell->bindViewModel(item);
    cell->setFrame(QRectF(0, 20, root->bounds().width(), item->sectionHeight()));
    // The texts and frames are read only after the driver has settled, once the new binding is
    // laid out.
    driver->settle();
  }
  // Reads the titles from the cells on the grid, not from the bound model, so a leftover of the
  // previous section would show up here.
  QStringList shownTitles() {
    QStringList titles;
    ui::CollectionView* grid = cell->bookCollectionVC()->collectionView();
    // A grid without sections counts as empty; section 0 is not asked for then.
    const int items = grid->numberOfSections() ? grid->numberOfItemsInSection(0) : 0;
    // Each item adds exactly one entry. A missing cell, or one of neither kind, adds "?", so the
    // list keeps its length and the comparison fails on the text.
    for (int i = 0; i < items; ++i) {
      ui::CollectionViewCell* item = grid->cellForItemAtIndexPath({0, i});
      if (auto* book = qobject_cast<ZQRBookCollectionCell*>(item))
        titles << book->coverNameView()->bookTitle()->text();
      else if (auto* author = qobject_cast<ZQRAuthorCollectionCell*>(item))
        titles << author->coverNameView()->titleLabel()->text();
      else
        titles << QStringLiteral("?");
    }
    return titles;
  }
  ui::ScrollView* page = nullptr;
  ZQRBookRecommendGridItemCell* cell = nullptr;
};

TEST_F(RecommendGridCell, AReusedRowShowsOnlyTheNewSection) {
  place(section(QStringLiteral("限时免费"), books(6), 18));
  driver->savePng(outputDir() + "/reader-store", "grid-row-free");
  EXPECT_EQ(shownTitles().size(), 6);
  EXPECT_EQ(shownTitles().first(), "限免书0");
  EXPECT_EQ(cell->typeName()->text(), "限时免费");
  EXPECT_EQ(cell->moreLabel()->text(), "进入限时免费");
  EXPECT_EQ(cell->sectionIconImage()->image().pixels(), ui::ImageStore::named(QStringLiteral("timelimit")).pixels());
  // The grid takes its place between the head and "more", and the line is one pixel.
  EXPECT_EQ(cell->bookCollectionVC()->view()->frame(), cell->collectionViewInXib()->frame());
  EXPECT_DOUBLE_EQ(cell->collectionViewInXib()->frame().top(), ZQRBookRecommendGridItemCell::kGridTop);
  EXPECT_DOUBLE_EQ(cell->collectionViewInXib()->frame().height(),
                   cell->sectionViewModel()->subViewModel()->heightAsSubView());
  // One device pixel in points: at a scale of 2 the line is 0.5 high.
  EXPECT_DOUBLE_EQ(cell->bottomLine()->frame().height(), 1.0 / Device::profile().scale);
  EXPECT_FALSE(cell->bookCollectionVC()->collectionView()->isScrollEnabled());

  // Going from six books to four authors changes both the count and the cell class, so stale items
  // would appear as extra entries or as book titles.
  place(section(QStringLiteral("作者专栏"), authors(4), 0));
  driver->savePng(outputDir() + "/reader-store", "grid-row-authors");
  EXPECT_EQ(shownTitles(), (QStringList{"作者0", "作者1", "作者2", "作者3"}));
  EXPECT_EQ(cell->typeName()->text(), "作者专栏");
  EXPECT_EQ(cell->sectionIconImage()->image().pixels(),
            ui::ImageStore::named(QStringLiteral("icon_hot_author_list_bookstore")).pixels());
  EXPECT_EQ(cell->bookCollectionVC()->view()->frame(), cell->collectionViewInXib()->frame());
}

TEST_F(RecommendGridCell, MoreRunsTheCommandOfTheSectionBoundLast) {
  // Before any bind the control is there but runs nothing.
  cell->setFrame(QRectF(0, 20, root->bounds().width(), 300));
  driver->settle();
  // With no item bound there is no section height to use, hence the fixed frame above. The tap
  // must still land on the control.
  EXPECT_TRUE(driver->tap(cell->moreView())) << driver->lastFailure().toStdString();

  // The handler holds a reference to this list, so the list is declared before the command.
  QList<std::shared_ptr<ZQRItemViewModel>> ran;
  auto command = ZQRCommand::initWithConsumeHandler([&ran](const QVariant& input, auto) {
    ran << input.value<std::shared_ptr<ZQRItemViewModel>>();
  });
  auto first = section(QStringLiteral("限时免费"), books(3), 18);
  auto second = section(QStringLiteral("作者专栏"), authors(4), 0);
  // Both sections share one command, so only the input it receives tells which section was run.
  first->didClickMoreButtonCommand = command;
  second->didClickMoreButtonCommand = command;
  place(first);
  place(second);
  EXPECT_TRUE(driver->tap(cell->moreView())) << driver->lastFailure().toStdString();
  driver->settle();
  // Exactly one run: the first section's binding must not fire alongside the second's.
  ASSERT_EQ(ran.size(), 1);
  EXPECT_EQ(ran.first(), second);
}

TEST_F(RecommendGridCell, ASwipeOnTheGridMovesThePage) {
  place(section(QStringLiteral("限时免费"), books(6), 18));
  ui::CollectionView* grid = cell->bookCollectionVC()->collectionView();
  // Starting at the grid's centre puts the touch on the grid itself and not on the page around it.
  const QPointF start = grid->convertPointTo(grid->bounds().center(), nullptr);
  // The finger moves up by 150, which makes the page's vertical offset grow from 0.
  driver->swipe(start, QPointF(0, -150), 300, 6);
  driver->settle();
  EXPECT_GT(page->contentOffset().y(), 0);
  EXPECT_DOUBLE_EQ(grid->contentOffset().y(), 0);
}

}  // namespace
}  // namespace zq::test::recommend_grid_cell
