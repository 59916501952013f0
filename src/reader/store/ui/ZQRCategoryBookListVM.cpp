/*
 * Turns three observable filters and a plain list kind into the query and cache key the base class
 * loads by. The constructor reads the category and kind from the parameters and quiets the
 * embedded list; initialize ties the screen class to this view model and makes filter changes
 * restart the load. Both bookQuery and cacheKey read the current values when called.
 */
#include "reader/store/ui/ZQRCategoryBookListVM.h"

#include <QPointer>

#include "data/ZQSimpleDBCache.h"
#include "reader/framework/ui/navigation/ZQRRouter.h"
#include "reader/store/ui/ZQRCategoryBookListVC.h"
#include "reader/store/ui/ZQRGeneralBookListVM.h"

namespace zq {

ZQRCategoryBookListVM::ZQRCategoryBookListVM(Token token, ZQRViewModelServiceProtocol* services,
                                             const QVariantMap& params)
    : ZQRCategoryBookHostVM(token, services, params),
      m_categoryId(params.value(kZQRDataIdKey).toLongLong()),
      m_listType(params.value(kZQRViewModelTypeKey).toULongLong()) {
  // The container alone shows the loading and error states.
  const auto& list = bookListVM();
  list->setShowCategoryLabel(false);
  list->setShouldEnableLoadingView(false);
  list->setShouldEnableErrorView(false);
}

void ZQRCategoryBookListVM::initialize() {
  ZQRCategoryBookHostVM::initialize();
  ZQRRouter::shareInstance().bindViewControllerClass<ZQRCategoryBookListVC, ZQRCategoryBookListVM>(className());
  setShouldRequestRemoteDataOnViewDidLoad(true);
  setShouldRequestRemoteDataOnFirstViewWillAppear(false);
  // Each of the three reloads once for every change to a different value.
  QPointer<ZQRCategoryBookListVM> self(this);
  // Changing the state and then the order reloads twice; the second run takes over from the first.
  // The list kind is not observed, so set it before the category, whose reload then reads it.
  const auto reload = [self](const auto&, const auto&) {
    if (self) self->reloadFromStart();
  };
  m_categoryId.observe(this, reload);
  m_state.observe(this, reload);
  m_sort.observe(this, reload);
}

ZQRCategoryBookHostVM::Query ZQRCategoryBookListVM::bookQuery() const {
  return {m_categoryId.get(), m_listType, m_state.get(), m_sort.get()};
}

// Category 7, order 1, state 0 and kind 2 give the seed "ZQRCategoryBookListVM_7_1_0_2"; the order
// stands before the state, unlike in bookQuery.
QString ZQRCategoryBookListVM::cacheKey() const {
  return ZQSimpleDBCache::buildCacheKeyWithSeed(QStringLiteral("%1_%2_%3_%4_%5")
                                                    .arg(className())
                                                    .arg(m_categoryId.get())
                                                    .arg(m_sort.get())
                                                    .arg(m_state.get())
                                                    .arg(m_listType));
}

}  // namespace zq
