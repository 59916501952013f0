/*
 * Wraps one section's content view model and derives the section's height from it.
 */
#include "reader/store/ui/ZQRBookStoreRecommendItemVM.h"

#include "reader/framework/ui/base/ZQRViewModel.h"

namespace zq {

std::shared_ptr<ZQRBookStoreRecommendItemVM> ZQRBookStoreRecommendItemVM::initWithSubViewModel(
    const std::shared_ptr<QObject>& subViewModel) {
  auto item = std::make_shared<ZQRBookStoreRecommendItemVM>();
  item->m_subViewModel = std::dynamic_pointer_cast<ZQRViewModel>(subViewModel);
  item->setCellHeight(item->sectionHeight());
  return item;
}

double ZQRBookStoreRecommendItemVM::sectionHeight() const {
  const double h = m_subViewModel ? m_subViewModel->heightAsSubView() : 0;
  // Content 200 high gives 200 + 10 + 50 + 40 = 300; missing content counts as 0 and gets no added
  // rows.
  return h == 0 ? 0 : h + 10 + 50 + 40;
}

}  // namespace zq
