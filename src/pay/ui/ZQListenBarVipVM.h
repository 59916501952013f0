#pragma once
// The VIP zone's data: the zone banners, three VIP audiobook lists and the members'
// free-read e-books, fetched in one gateway batch whose reply is kept as one cached JSON
// object. A load answers from the cache first and asks the server when the cache is
// missing, stale or ignored; so one load may succeed twice. The results become the banner
// entities and up to four book sections (types 0 to 3, in that order).
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QJsonValue>
#include <QList>
#include <memory>
#include <optional>

namespace zq {

class ZQBatchOperationApi;
class ZQEntity;
class ZQGetBannerByTypeApi;
class ZQRecommend;
class ZQRequest;
class ZQRRecommendVipBookListApi;
class ZQVIPRecommandBookApi;

class ZQListenBarVipVM : public ZQBaseVCModel, public ObjectCache {
  Q_OBJECT
 public:
  enum SectionType : qint64 { SectionStore = 0, SectionFirstListen = 1, SectionFreeListen = 2, SectionFreeRead = 3 };

  explicit ZQListenBarVipVM(QObject* parent = nullptr);
  ~ZQListenBarVipVM() override;

  // Read afresh every time: the active user's fee type is 3.
  bool isUserVip() const;
  // Both none until a reply (cached or not) has been built.
  const std::optional<ZQList<ZQEntity>>& recommendBanners() const { return m_recommendBanners; }
  const std::optional<ZQList<ZQRecommend>>& recommends() const { return m_recommends; }

  // The five carried requests, made once and reused by every load.
  const QList<std::shared_ptr<ZQRequest>>& apiArray();

  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void loadRecommendDataAndRawBannerDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache);
  void requestServerDataWithApi(const std::shared_ptr<ZQBatchOperationApi>& batch, Success success, Failure failure);
  // Rebuilds the banners and sections from the carried requests' results.
  void refreshDataSource();

  // A section of `books` (ZQVipBook or ZQRRecommendBook records; the first decides).
  static std::shared_ptr<ZQRecommend> transformRecommandWithType(qint64 type, const ZQList<ZQBaseModel>& books);
  // "会员书库", "会员抢先听", "会员限免听", "会员限免读"; empty for any other type.
  static QString EntryNameforRecommandVip(qint64 type);

  // The hashed key of the seed "ZQListenBarVipVM".
  QString cacheKey() const override;

 private:
  void resetResults();
  // The cached reply parsed into the carried requests: none when nothing is cached,
  // false when what is cached does not parse.
  std::optional<bool> parseCache(ZQBatchOperationApi& batch);

  std::optional<ZQList<ZQEntity>> m_recommendBanners;
  std::optional<ZQList<ZQRecommend>> m_recommends;
  QList<std::shared_ptr<ZQRequest>> m_apiArray;
  std::shared_ptr<ZQGetBannerByTypeApi> m_bannerApi;
  QList<std::shared_ptr<ZQVIPRecommandBookApi>> m_bookApis;
  std::shared_ptr<ZQRRecommendVipBookListApi> m_readBookApi;
};

}  // namespace zq
