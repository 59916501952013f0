#pragma once
// The pages of one book category's segment screen: its recommend page and one book list
// per sub-category (or a single list for a category without sub-categories). A screen
// opened with an id only loads the category and its sub-categories from the service and
// keeps the reply in the JSON cache for a day.
#include "data/Cache.h"
#include "screen/ui/ZQSegBarBaseVM.h"
#include "store/ui/categories/ZQCategorySegmentSource.h"

#include <QJsonValue>
#include <optional>

namespace zq {

class ZQListenBarCategoryApi;

class ZQSubCategoryVM : public ZQSegBarBaseVM, public ObjectCache, public ZQCategorySegmentSource {
  Q_OBJECT
 public:
  explicit ZQSubCategoryVM(std::shared_ptr<ZQCategory> category, QObject* parent = nullptr);

  const std::shared_ptr<ZQCategory>& category() const { return m_category; }
  const std::shared_ptr<ZQCategory>& originCategory() const { return m_originCategory; }
  std::shared_ptr<ZQCategory> segmentCategory() const override { return m_category; }
  qint64 getTabIndexWithCategoryId(qint64 categoryId) const override;

  // Empty for a sub-category (level ≠ 0), else the category's name.
  QString titleName() const override;
  QString reuseIdForIndex(qint64 index) const override;
  QStringList allReuseId() const override;

  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure, std::optional<QJsonValue> cacheData);
  void createSubViewModel();
  void setupDataFromApi(const ZQListenBarCategoryApi& api);
  std::optional<QJsonValue> getObjectFromCache();
  // "ZQSubCategoryVM_category<id of the opening category>", used as it is.
  QString cacheKey() const override;

 private:
  std::shared_ptr<ZQCategory> m_category;
  std::shared_ptr<ZQCategory> m_originCategory;
};

}  // namespace zq
