#pragma once
// One page of the author column: the authors of one author category, in server order.
// The first page is cached whole under "ZQSubAuthorChildVM_id<category url>" (plain text,
// not hashed), even when it holds nobody; further pages go on from the last author's
// place. One load runs at a time, and only the page being shown hears how a load ended.
#include <QJsonValue>
#include <QList>
#include <memory>
#include <optional>

#include "data/Cache.h"
#include "reader/book/ZQRAuthor.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"

namespace zq {

class ZQBaseCategory;

class ZQSubAuthorChildVM : public ZQSegBarBaseChildVM, public ObjectCache {
  Q_OBJECT
 public:
  using Success = ZQBaseVCModel::Success;
  using Failure = ZQBaseVCModel::Failure;
  static constexpr const char* kClassName = "ZQSubAuthorChildVM";
  static constexpr qint64 kPageSize = 20;

  explicit ZQSubAuthorChildVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent = nullptr);

  bool isDoingRequest() const { return m_isDoingRequest; }
  bool isFirstPage() const { return m_isFirstPage; }
  void setIsFirstPage(bool first) { m_isFirstPage = first; }
  bool hasMoreData() const { return m_hasMoreData; }
  const std::shared_ptr<ZQBaseCategory>& category() const { return m_category; }
  const QList<ZQRAuthorPtr>& authorList() const { return m_authorList; }
  // The category's `url` read as its id (0 when it is not a number).
  qint64 categoryId() const;

  QString segmentName() const override;
  ZQSegBarPageScreenClass viewControllerClass() const override;
  QString viewModelClassName() const override { return QString::fromLatin1(kClassName); }
  QString cacheKey() const override;

  // Drops a load while one runs (no callback at all). A first page comes from the cache
  // when it is there (asked again when stale) unless `ignoreCache`; else the next page.
  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure);
  void requestMoreBookListWithSuccessBlock(Success success, Failure failure);
  // The cached first page, its authors put into authorList; nothing without one.
  std::optional<QJsonValue> getObjectFromCache();

 private:
  // Sends one page: the first (cached, replacing the list) or a further one (appended).
  void requestPage(bool first, Success success, Failure failure);

  bool m_isDoingRequest = false;
  bool m_isFirstPage = true;
  bool m_hasMoreData = true;
  std::shared_ptr<ZQBaseCategory> m_category;
  QList<ZQRAuthorPtr> m_authorList;
};

}  // namespace zq
