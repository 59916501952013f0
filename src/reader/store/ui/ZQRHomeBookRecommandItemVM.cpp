#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"

#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

namespace {
// The head and the spacing around a grid, and the "more" row under a store home section.
constexpr double kZQRHomeBookRecommandItemHeadHeight = 10 + 77;
constexpr double kZQRHomeBookRecommandItemMoreHeight = 40;

double zqrHomeRowHeight(const std::shared_ptr<ZQRViewModel>& grid, double fixed) {
  const double h = grid ? grid->heightAsSubView() : 0;
  return h == 0 ? 0 : h + fixed;
}
}  // namespace

std::shared_ptr<ZQRHomeFolderGridItemVM> ZQRHomeFolderGridItemVM::initWithSubViewModel(
    const std::shared_ptr<QObject>& subViewModel) {
  auto item = std::make_shared<ZQRHomeFolderGridItemVM>();
  item->m_subViewModel = std::dynamic_pointer_cast<ZQRViewModel>(subViewModel);
  item->setCellHeight(item->rowHeight());
  return item;
}

double ZQRHomeFolderGridItemVM::rowHeight() const {
  return zqrHomeRowHeight(m_subViewModel, kZQRHomeBookRecommandItemHeadHeight);
}

std::shared_ptr<ZQRHomeBookRecommandItemVM> ZQRHomeBookRecommandItemVM::initWithSubViewModel(
    const std::shared_ptr<QObject>& subViewModel) {
  auto item = std::make_shared<ZQRHomeBookRecommandItemVM>();
  item->m_subViewModel = std::dynamic_pointer_cast<ZQRViewModel>(subViewModel);
  item->setCellHeight(item->rowHeight());
  return item;
}

double ZQRHomeBookRecommandItemVM::rowHeight() const {
  return zqrHomeRowHeight(m_subViewModel, kZQRHomeBookRecommandItemHeadHeight + kZQRHomeBookRecommandItemMoreHeight);
}

}  // namespace zq
