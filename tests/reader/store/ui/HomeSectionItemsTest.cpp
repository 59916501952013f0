// The book-list column's rows and the store home's ranking and book-list sections: their
// heights follow the grid they hold, and only a reader view model is kept as the grid.
#include <gtest/gtest.h>

#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"

namespace zq::test::home_section_items {
namespace {

class Grid : public ZQRViewModel {
 public:
  using ZQRViewModel::ZQRViewModel;
  double h = 0;
  double heightAsSubView() const override { return h; }
};

TEST(HomeSectionItems, HeightsFollowTheGrid) {
  struct Case {
    double grid;
    double columnRow;
    double homeSection;
  };
  const Case cases[] = {{0, 0, 0}, {131.5, 218.5, 258.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    auto grid = ZQRViewModel::create<Grid>(static_cast<ZQRViewModelServiceProtocol*>(nullptr));
    grid->h = c.grid;
    const auto row = ZQRHomeFolderGridItemVM::initWithSubViewModel(grid);
    const auto section = ZQRHomeBookRecommandItemVM::initWithSubViewModel(grid);
    EXPECT_EQ(row->subViewModel(), grid);
    EXPECT_DOUBLE_EQ(row->cellHeight(), c.columnRow);
    EXPECT_DOUBLE_EQ(section->cellHeight(), c.homeSection);
  }
  // Read afresh: a grid that loses its books gives a 0-point row.
  auto grid = ZQRViewModel::create<Grid>(static_cast<ZQRViewModelServiceProtocol*>(nullptr));
  grid->h = 100;
  const auto section = ZQRHomeBookRecommandItemVM::initWithSubViewModel(grid);
  grid->h = 0;
  EXPECT_DOUBLE_EQ(section->rowHeight(), 0);
}

TEST(HomeSectionItems, OnlyAReaderViewModelIsKeptAsTheGrid) {
  const auto row = ZQRHomeFolderGridItemVM::initWithSubViewModel(std::make_shared<QObject>());
  const auto section = ZQRHomeBookRecommandItemVM::initWithSubViewModel(nullptr);
  EXPECT_FALSE(row->subViewModel());
  EXPECT_FALSE(section->subViewModel());
  EXPECT_DOUBLE_EQ(row->cellHeight(), 0);
  EXPECT_DOUBLE_EQ(section->rowHeight(), 0);
}

}  // namespace
}  // namespace zq::test::home_section_items
