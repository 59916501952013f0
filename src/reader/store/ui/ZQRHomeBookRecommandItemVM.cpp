#include "reader/store/ui/ZQRHomeBookRecommandItemVM.h"

#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

namespace {
// The head and the spacing around a grid, and the "more" row under a store home section.
constexpr double kZQRHomeBookRecommandItemHeadHeight = 10 + 77;
constexpr double kZQRHomeBookRecommandItemMoreHeight = 40;
}  // namespace

double ZQRHomeFolderGridItemVM::gridHeightWith(double fixed) const {
  const double h = m_subViewModel ? m_subViewModel->heightAsSubView() : 0;
  return h == 0 ? 0 : h + fixed;
}

double ZQRHomeFolderGridItemVM::rowHeight() const { return gridHeightWith(kZQRHomeBookRecommandItemHeadHeight); }

double ZQRHomeBookRecommandItemVM::rowHeight() const {
  return gridHeightWith(kZQRHomeBookRecommandItemHeadHeight + kZQRHomeBookRecommandItemMoreHeight);
}

}  // namespace zq
