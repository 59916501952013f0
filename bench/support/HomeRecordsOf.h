#pragma once
// The store home page's records as its model holds them, and the app's fonts, for drawing
// the page with bench/support/HomeDrawing.h beside our own frame.
#include "support/HomeDrawing.h"

#include "models/ZQEntity.h"
#include "models/ZQRecommend.h"
#include "platform/ui/TextMetrics.h"
#include "store/ui/home/ZQListenBarRecommendVM.h"

#include <memory>
#include <variant>

namespace zq::bench {

// The same records taken from the page's model.
inline HomeRecords recordsOf(const ZQListenBarRecommendVM& vm) {
  HomeRecords out;
  out.banners = int(vm.recommendBanners().size());
  const auto& biz = vm.PerDayAdsRecommands();
  out.third = !biz.isEmpty() && biz.first().second ? biz.first().second->et_name : QStringLiteral("主播");
  out.thirdCover = !biz.isEmpty() && biz.first().first ? biz.first().first->et_cover : QStringLiteral("home_list_icon_anchor");
  for (const ZQPerDayRecommendRow& row : vm.perDayRecommends()) {
    HomePick pick;
    for (const ZQBKCategoryRowItem& item : row) {
      if (const auto* entity = std::get_if<std::shared_ptr<ZQEntity>>(&item); entity && *entity) {
        pick.name = (*entity)->et_name;
        pick.reason = (*entity)->et_desc;
      } else if (const auto* type = std::get_if<qint64>(&item)) {
        pick.type = int(*type);
      }
    }
    out.picks << pick;
  }
  for (const auto& recommend : vm.recommends()) {
    HomeSection s{recommend->recommendEntity ? recommend->recommendEntity->et_name : recommend->rName, {},
                  recommend->recommendEntity ? recommend->recommendEntity->et_type : 0};
    for (const auto& e : recommend->entityList) s.items << HomeItem{e->et_id, e->et_name, e->et_cover};
    out.sections << s;
  }
  return out;
}

// The app's font of `size` points.
inline QFont appFont(double size, bool bold) { return ui::TextMetrics::shared().font(size, bold); }

}  // namespace zq::bench
