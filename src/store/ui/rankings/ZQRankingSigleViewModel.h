#pragma once
// The books of one ranking for one period: the first 100 from the ranking books endpoint,
// the whole reply cached for a day under "ZQRankingSigleViewModel_rankType<t>_rangeType<r>".
// The cached books show first; a missing or stale entry is then refreshed.
#include "data/Cache.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QJsonValue>
#include <memory>
#include <optional>

namespace zq {

class ZQRanking;

class ZQRankingSigleViewModel : public ZQBaseVCModel, public ObjectCache {
  Q_OBJECT
 public:
  static constexpr qint64 kPageSize = 100;

  explicit ZQRankingSigleViewModel(std::shared_ptr<ZQRanking> ranking, QObject* parent = nullptr);

  const std::shared_ptr<ZQRanking>& ranking() const { return m_ranking; }
  void setRanking(std::shared_ptr<ZQRanking> ranking) { m_ranking = std::move(ranking); }

  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure);
  std::optional<QJsonValue> getObjectFromCache();
  QString cacheKey() const override;

 private:
  std::shared_ptr<ZQRanking> m_ranking;
};

}  // namespace zq
