#pragma once
// The data of the store tab's category page: hot channels, programme categories and book
// categories fetched in one gateway batch, the batch reply kept in the JSON cache, and
// the categories split into groups (each with its cell layout) and single categories.
#include "data/Cache.h"
#include "models/ZQCategory.h"
#include "screen/ui/ZQBaseVCModel.h"
#include "store/ui/categories/ZQCategoryOpenCellVM.h"

#include <QJsonValue>
#include <QList>
#include <memory>

namespace zq {

class ZQRequest;
class ZQGetCategoryApi;
class ZQListenBarCategoryApi;

inline const QString kProgramCategoriesCacheKey = QStringLiteral("program_categories_cache_key");

class ZQListenBarCategoryVM : public ZQBaseVCModel, public ObjectCache {
  Q_OBJECT
 public:
  explicit ZQListenBarCategoryVM(QObject* parent = nullptr);
  ~ZQListenBarCategoryVM() override;

  const QList<ZQCategoryOpenCellVMPtr>& categoriesNeedOpen() const { return m_categoriesNeedOpen; }
  const ZQList<ZQBaseCategory>& categoriesNotOpen() const { return m_categoriesNotOpen; }

  // The cache may answer first (and a stale entry is refreshed, so success runs twice).
  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  // Always asks the service; a failure falls back to the stored reply of any age.
  void requestDataWithSuccessListBlock(Success success, Failure failure);
  // Hot channels, programme categories, book categories of a batch reply; none for none.
  std::optional<ZQList<ZQBaseCategory>> categoriesWithJsonData(const std::optional<QJsonValue>& reply);
  void configurateWithCategories(const ZQList<ZQBaseCategory>& categories);
  // Hot channels, programme categories, book categories: made once and reused.
  const QList<std::shared_ptr<ZQRequest>>& apiArray();

  QString cacheKey() const override;

 private:
  std::optional<ZQList<ZQBaseCategory>> cachedCategories();
  // Configures with the stored categories; false when none are stored.
  bool configurateWithCachedCategories();

  std::shared_ptr<ZQGetCategoryApi> m_hotChannelApi;
  std::shared_ptr<ZQListenBarCategoryApi> m_programCategoryApi;
  std::shared_ptr<ZQListenBarCategoryApi> m_bookCategoryApi;
  QList<std::shared_ptr<ZQRequest>> m_apiArray;
  QList<ZQCategoryOpenCellVMPtr> m_categoriesNeedOpen;
  ZQList<ZQBaseCategory> m_categoriesNotOpen;
};

}  // namespace zq
