#pragma once
// The loading of the VIP book lists opened from the VIP zone (the VIP audiobook lists and
// the free-read e-books): the cached first page at once, followed by the server's first
// page when the cache is older than a day; the first page from the server when nothing is
// cached or the cache is ignored; the next page when the load is not a first-page one.
#include "data/Cache.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QJsonValue>
#include <optional>

namespace zq {

class ZQVipListVM : public ZQBaseVCModel, public ObjectCache {
 public:
  explicit ZQVipListVM(QObject* parent = nullptr) : ZQBaseVCModel(parent) {}

  virtual bool isFirstPage() const = 0;
  virtual void setIsFirstPage(bool first) = 0;
  virtual bool hasMoreData() const = 0;
  virtual void setHasMoreData(bool more) = 0;
  virtual qsizetype rowCount() const = 0;

  // The success block receives the view model after a cache hit and nothing otherwise.
  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  virtual void requestDataWithSuccessBlock(Success success, Failure failure) = 0;
  virtual void requestMoreBookListWithSuccessBlock(Success success, Failure failure) = 0;
  // The cached first page, with the rows restored when it holds books.
  virtual std::optional<QJsonValue> getObjectFromCache() = 0;
};

}  // namespace zq
