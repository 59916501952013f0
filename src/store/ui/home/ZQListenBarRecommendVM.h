#pragma once
// The recommend home page's data: one gateway request of eight list requests plus the
// service's banner advert list, both kept in the JSON cache, composed into the carousel,
// the daily picks, the business-advert entries and the recommendation sections.
//
// A load runs the advert step (when its stored list is missing, stale or superseded by a
// termination of the app) and always the page step after it; with a usable stored advert
// list and a network the page step also runs at once, so a load may compose twice and
// call success each time. Everything runs on the main thread.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"
#include "store/ui/categories/ZQBKCategoryCells.h"

#include <QHash>
#include <QList>
#include <utility>

namespace zq {

class ZQEntity;
class ZQError;
class ZQLaunchAd;
class ZQOpenAdRequest;
class ZQRecommend;
class ZQRequest;

// [head entity, item entity, kind (0 book, 1 programme)]: the one-column row's data.
using ZQPerDayRecommendRow = QList<ZQBKCategoryRowItem>;
// [business section's head entity, its first item].
using ZQBizAdvertPair = std::pair<std::shared_ptr<ZQEntity>, std::shared_ptr<ZQEntity>>;

// What the nine requests hold, in the gateway's order, plus the advert list.
struct ZQRecommendPageInputs {
  ZQList<ZQEntity> banners;          // 0
  ZQList<ZQEntity> perDay;           // 1
  ZQList<ZQRecommend> biz;           // 2
  ZQList<ZQRecommend> types3;        // 3
  ZQList<ZQRecommend> types4;        // 4
  ZQList<ZQEntity> topics;           // 5
  ZQList<ZQEntity> separate;         // 6
  ZQList<ZQRecommend> types1;        // 7
  ZQList<ZQLaunchAd> ads;            // the advert list
};

struct ZQRecommendPage {
  ZQList<ZQEntity> recommendBanners;
  QList<ZQPerDayRecommendRow> perDayRecommends;
  QList<ZQBizAdvertPair> PerDayAdsRecommands;
  ZQList<ZQRecommend> recommends;
};

// The composition: a pure function of the request results (and the clock, for the
// adverts' show windows). Sections that receive pictures are copies, so the requests'
// parsed records are never changed.
ZQRecommendPage composeRecommendPage(const ZQRecommendPageInputs& in);

class ZQListenBarRecommendVM : public ZQBaseVCModel, public ObjectCache {
  Q_OBJECT
 public:
  static constexpr qint64 kAdRequestType = 4;

  explicit ZQListenBarRecommendVM(QObject* parent = nullptr);
  ~ZQListenBarRecommendVM() override;

  // "ZQListenBarRecommendVM" whatever the C++ class's name.
  QString cacheKey() const override;

  const ZQList<ZQEntity>& recommendBanners() const { return m_page.recommendBanners; }
  const QList<ZQPerDayRecommendRow>& perDayRecommends() const { return m_page.perDayRecommends; }
  const QList<ZQBizAdvertPair>& PerDayAdsRecommands() const { return m_page.PerDayAdsRecommands; }
  const ZQList<ZQRecommend>& recommends() const { return m_page.recommends; }
  // Section index → grid row height, emptied at every composition; the screen fills it.
  QHash<int, double>& groupCellHeightDic() { return m_groupCellHeightDic; }

  // Success receives this model (possibly several times); failure a ZQError.
  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;

  const QList<std::shared_ptr<ZQRequest>>& apiArray();
  const std::shared_ptr<ZQOpenAdRequest>& adBannerApi();
  std::optional<QJsonValue> getObjectFromHomeBannerCache() const;
  QString adBannerCacheKey() const;
  bool checkAdBannerCacheValid() const;
  void requestServerBannerDataWithApi(const std::shared_ptr<ZQOpenAdRequest>& api, std::function<void()> next);
  void loadRecommendDataAndRawBannerDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache);
  void requestServerDataWithApi(const std::shared_ptr<ZQRequest>& batch, Success success, Failure failure);
  void refreshDataSource();

  // The inputs the composition reads, from the requests' current results.
  ZQRecommendPageInputs currentInputs();

 private:
  QList<std::shared_ptr<ZQRequest>> m_apiArray;
  std::shared_ptr<ZQOpenAdRequest> m_adBannerApi;
  ZQRecommendPage m_page;
  QHash<int, double> m_groupCellHeightDic;
};

}  // namespace zq
