#pragma once
// One page of the VIP book store: the VIP books of one category ("全部" is category 0),
// 20 at a time, the first page answered from a per-category cache and refreshed from the
// server when that is older than a day. One load runs at a time, except that the refresh
// of a stale cache does not block a pull-up.
#include "API/ZQVIPRecommandBookApi.h"
#include "data/Cache.h"
#include "models/ZQVipBook.h"
#include "pay/ui/ZQVipPagedList.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"

#include <QJsonValue>
#include <memory>
#include <optional>

namespace zq {

class ZQCategory;

class ZQSubVipBookStoreChildVM : public ZQSegBarBaseChildVM, public ObjectCache {
  Q_OBJECT
 public:
  using Success = ZQBaseVCModel::Success;
  using Failure = ZQBaseVCModel::Failure;

  explicit ZQSubVipBookStoreChildVM(std::shared_ptr<ZQCategory> category, QObject* parent = nullptr);

  bool isDoingRequest() const { return m_isDoingRequest; }
  bool isFirstPage() const { return m_list.isFirstPage; }
  void setIsFirstPage(bool first) { m_list.isFirstPage = first; }
  bool hasMoreData() const { return m_list.hasMoreData; }
  const std::shared_ptr<ZQCategory>& category() const { return m_category; }
  const ZQList<ZQVipBook>& vipBookList() const { return m_list.vipBookList; }
  ZQRCommonPageHelper& pageHelper() { return m_list.pageHelper(); }
  qint64 subCatoryID() const { return m_subCatoryID; }

  QString segmentName() const override;
  ZQSegBarPageScreenClass viewControllerClass() const override;
  QString viewModelClassName() const override { return QStringLiteral("ZQSubVipBookStoreChildVM"); }
  // "ZQSubVipBookStoreChildVM_id<category>", used as it is.
  QString cacheKey() const override;

  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure);
  void requestMoreBookListWithSuccessBlock(Success success, Failure failure);
  std::optional<QJsonValue> getObjectFromCache();

 private:
  std::shared_ptr<ZQCategory> m_category;
  qint64 m_subCatoryID = 0;
  bool m_isDoingRequest = false;
  ZQVipPagedList<ZQVIPRecommandBookApi, ZQVipBook> m_list;
};

}  // namespace zq
