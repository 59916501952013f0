#pragma once
// The ranking tab's data: the ranking directory and the two listener-profile lists
// ("男生必听" from recommend type 5, "女生爱听" from type 6), brought by one gateway batch
// whose whole reply is cached for a day. Cached lists show first; a missing or stale
// entry is then refreshed.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QJsonValue>
#include <optional>

namespace zq {

class ZQBookRankListApi;
class ZQBookRecommendTypesApi;
class ZQRanking;
class ZQRecommend;
class ZQRequest;

class ZQListenBarRankVM : public ZQBaseVCModel, public ObjectCache {
 public:
  // The recommend types of the profile lists.
  static constexpr qint64 kBoyType = 5;
  static constexpr qint64 kGirlType = 6;

  explicit ZQListenBarRankVM(QObject* parent = nullptr);

  const ZQList<ZQRanking>& rankList() const { return m_rankList; }
  void setRankList(const ZQList<ZQRanking>& list) { m_rankList = list; }
  const ZQList<ZQRecommend>& boyAndGirlLoveList() const { return m_boyAndGirlLoveList; }
  // The recommend type (5 or 6) of each entry of boyAndGirlLoveList.
  const QList<qint64>& boyAndGirlLoveTypes() const { return m_profileTypes; }
  const QList<std::shared_ptr<ZQRequest>>& apiArray();

  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure);
  std::optional<QJsonValue> getObjectFromCache();
  void getDataFromApi();

 private:
  void resetResults();

  ZQList<ZQRanking> m_rankList;
  ZQList<ZQRecommend> m_boyAndGirlLoveList;
  QList<qint64> m_profileTypes;
  QList<std::shared_ptr<ZQRequest>> m_apiArray;
  std::shared_ptr<ZQBookRecommendTypesApi> m_boyApi;
  std::shared_ptr<ZQBookRecommendTypesApi> m_girlApi;
  std::shared_ptr<ZQBookRankListApi> m_rankApi;
};

}  // namespace zq
