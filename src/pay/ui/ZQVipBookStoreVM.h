#pragma once
// The VIP book store ("会员书库"): one page per VIP book category from the category list
// of parent -6000, headed by "全部" (category 0) once the server lists any category. The
// category reply is cached whole; a cache without categories counts as none, and a failed
// request falls back to the cache, even a stale one.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQSegBarBaseVM.h"

#include <QJsonValue>
#include <memory>
#include <optional>

namespace zq {

class ZQBaseCategory;
class ZQCategory;

class ZQVipBookStoreVM : public ZQSegBarBaseVM, public ObjectCache {
  Q_OBJECT
 public:
  explicit ZQVipBookStoreVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent = nullptr);

  const std::shared_ptr<ZQBaseCategory>& category() const { return m_category; }
  const ZQList<ZQCategory>& categories() const { return m_categories; }
  void setCategories(ZQList<ZQCategory> categories) { m_categories = std::move(categories); }

  QString titleName() const override { return QStringLiteral("会员书库"); }
  QString reuseIdForIndex(qint64 index) const override;
  QStringList allReuseId() const override;

  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure);
  // Rebuilds the pages from the categories.
  void createSubViewModel();
  // The cached reply when it holds at least one category (which then become the pages).
  std::optional<QJsonValue> getObjectFromCache();
  // The hashed key of the seed "ZQVipBookStoreVM".
  QString cacheKey() const override;

 private:
  std::shared_ptr<ZQBaseCategory> m_category;
  ZQList<ZQCategory> m_categories;
};

}  // namespace zq
