#pragma once
// The paid-book zone's page set: a recommend page, then one book list per paid
// sub-category, from the category list of the zone's root (6000). Opened on one
// sub-category, the zone loads the list containing it, selects its page and turns its
// category into the root.
#include "data/Cache.h"
#include "screen/ui/ZQSegBarBaseVM.h"
#include "store/ui/categories/ZQCategorySegmentSource.h"

#include <QJsonValue>
#include <memory>
#include <optional>

namespace zq {

class ZQChargeCategory;
class ZQListenBarCategoryApi;

class ZQChargeZoneVM : public ZQSegBarBaseVM, public ObjectCache, public ZQCategorySegmentSource {
  Q_OBJECT
 public:
  static constexpr qint64 kRootCategoryId = 6000;

  explicit ZQChargeZoneVM(std::shared_ptr<ZQChargeCategory> category, QObject* parent = nullptr);

  std::shared_ptr<ZQChargeCategory> category() const { return m_category; }
  std::shared_ptr<ZQCategory> segmentCategory() const override;
  qint64 getTabIndexWithCategoryId(qint64 categoryId) const override;

  QString titleName() const override { return QStringLiteral("付费精品"); }
  QString reuseIdForIndex(qint64 index) const override;
  QStringList allReuseId() const override;

  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure, std::optional<QJsonValue> cacheData);
  void createSubViewModel();
  void setupDataFromApi(const ZQListenBarCategoryApi& api);
  std::optional<QJsonValue> getObjectFromCache();
  // "ZQChargeZoneVM_charge_category", used as it is.
  QString cacheKey() const override;

 private:
  std::shared_ptr<ZQChargeCategory> m_category;
};

}  // namespace zq
