/*
 * Connects a category's banners and "more" links to navigation, page selection and statistics. The
 * category and the page positions come from the page set through ZQCategorySegmentSource, and
 * banner events are resolved to an entity by their index. An event that resolves to nothing is
 * dropped.
 */
#include "store/ui/categories/ZQLBSubCategoryVC.h"

#include "API/ZQUserFinishTaskApi.h"
#include "models/ZQCategory.h"
#include "models/ZQEntity.h"
#include "platform/foundation/Application.h"
#include "screen/ui/ZQShell.h"
#include "store/ui/categories/ZQSubCategoryVM.h"
#include "tracking/report/ZQStatisticsManager.h"

namespace zq {

namespace {
constexpr qint64 kAdClickStatistic = 14;
constexpr qint64 kAdShowStatistic = 13;
constexpr quint64 kBannerStatistics = 1;
constexpr quint64 kAdStatistics = 0;
constexpr qint64 kOutsideLinkType = 7;

// Returns null for a missing carousel or an index outside its current list, so callers need only
// one check.
std::shared_ptr<ZQEntity> bannerAt(ZQCycleView* cycleView, qint64 index) {
  if (!cycleView || index < 0 || index >= cycleView->imagesInfoArray().size()) return nullptr;
  return cycleView->imagesInfoArray().at(int(index));
}
}  // namespace

ZQLBSubCategoryVC::ZQLBSubCategoryVC(std::shared_ptr<ZQCategory> category, QObject* parent)
    : ZQSegmentBarVC(new ZQSubCategoryVM(std::move(category)), parent) {}

ZQLBSubCategoryVC::ZQLBSubCategoryVC(ZQSegBarBaseVM* viewModel, QObject* parent) : ZQSegmentBarVC(viewModel, parent) {}

ZQCategorySegmentSource* ZQLBSubCategoryVC::segmentSource() const {
  // A cross-cast between two unrelated base types: it gives null when the page set does not
  // implement the source interface, and callers have to test for that.
  return dynamic_cast<ZQCategorySegmentSource*>(viewModel());
}

std::shared_ptr<ZQCategory> ZQLBSubCategoryVC::category() const {
  ZQCategorySegmentSource* source = segmentSource();
  return source ? source->segmentCategory() : nullptr;
}

void ZQLBSubCategoryVC::selectRecommendMoreWithCategoryId(qint64 categoryId) {
  ZQCategorySegmentSource* source = segmentSource();
  if (!source) return;
  // The third sub-category is page 3, as page 0 comes before them all. An unknown id gives 0 and
  // so selects that first page.
  setSelectIndex(source->getTabIndexWithCategoryId(categoryId));
}

void ZQLBSubCategoryVC::didSelectView(ZQCycleView* cycleView, qint64 index) {
  const auto entity = bannerAt(cycleView, index);
  if (!entity) return;
  const auto shown = category();
  // The name has to be on the entity before it is pushed below; it is empty when there is no
  // category.
  entity->et_umCountName = shown ? shown->cName : QString();
  quint64 statistics = kBannerStatistics;
  // An attached ad takes precedence over the entity's type: such a banner reports an ad click and
  // is pushed with kAdStatistics, and the outside-link task is not finished even if its type is 7.
  if (entity->et_attatchAd) {
    ZQStatisticsManager::shareManager().statisticsWithType(kAdClickStatistic, entity->et_attatchAd);
    statistics = kAdStatistics;
  } else if (entity->et_type == kOutsideLinkType) {
    ZQUserFinishTaskApi::finishLaunchOrBannerAdTaskWithBlock(nullptr);
  }
  ZQShell::shared().pushToVCWithNav(navigationController(), entity, statistics, true);
}

void ZQLBSubCategoryVC::cycleViewDidChangedCurrentIndex(ZQCycleView* cycleView, qint64 index) {
  const auto entity = bannerAt(cycleView, index);
  if (!entity || !entity->et_attatchAd) return;
  // An ad showing is counted only while the application is active, so page changes in any other
  // state add nothing.
  if (Application::shared().state() != Application::State::Active) return;
  ZQStatisticsManager::shareManager().statisticsWithType(kAdShowStatistic, entity->et_attatchAd);
}

}  // namespace zq
