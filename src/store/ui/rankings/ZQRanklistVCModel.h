#pragma once
// The books of one topic for a topic ranking list: up to 500 in one request, the reply
// cached for a day per view type and topic. Cached books show first; a missing or stale
// entry is then refreshed. A reply whose topic has no books is not cached.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QJsonValue>
#include <optional>

namespace zq {

class ZQBookDetail;
class ZQCustomCategory;

class ZQRanklistVCModel : public ZQBaseVCModel, public ObjectCache {
  Q_OBJECT
 public:
  static constexpr qint64 kPageSize = 500;

  ZQRanklistVCModel(std::shared_ptr<ZQCustomCategory> category, qint64 viewType, QObject* parent = nullptr);

  const std::shared_ptr<ZQCustomCategory>& rangkDetailInfo() const { return m_category; }
  qint64 viewType() const { return m_viewType; }
  const ZQList<ZQBookDetail>& bookList() const { return m_bookList; }
  qint64 topicId() const;

  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure);
  std::optional<QJsonValue> getObjectFromCache();
  // "ZQRanklistVCModel_viewType<type>_topic<id>": one slot per list and topic, so two
  // lists of one view type never show each other's books.
  QString cacheKey() const override;

 private:
  std::shared_ptr<ZQCustomCategory> m_category;
  qint64 m_viewType = 0;
  ZQList<ZQBookDetail> m_bookList;
};

}  // namespace zq
