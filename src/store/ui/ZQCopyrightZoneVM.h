#pragma once
// The organisation zone's page set: one book list (list type 1) per organisation, from
// the category request of publish type 25. The category from the router has `pt` 25 for
// the whole zone or 26 for one organisation, whose `url` then names the page to open.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQSegBarBaseVM.h"

#include <QJsonValue>
#include <memory>
#include <optional>

namespace zq {

class ZQBaseCategory;
class ZQGetCategoryApi;

class ZQCopyrightZoneVM : public ZQSegBarBaseVM, public ObjectCache {
  Q_OBJECT
 public:
  explicit ZQCopyrightZoneVM(std::shared_ptr<ZQBaseCategory> category, QObject* parent = nullptr);

  std::shared_ptr<ZQBaseCategory> category() const { return m_category; }
  const ZQList<ZQBaseCategory>& categories() const { return m_categories; }

  QString titleName() const override { return QStringLiteral("机构专区"); }
  QString reuseIdForIndex(qint64 index) const override;
  QStringList allReuseId() const override;

  // For `pt` 26 the position of the organisation whose url is the category's; else 0.
  qint64 getTabIndexWithCategory(const ZQBaseCategory& category) const;
  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure);
  void createSubViewModel();
  std::optional<QJsonValue> getObjectFromCache();
  // The cache's key for the class name "ZQCopyrightZoneVM".
  QString cacheKey() const override;

 private:
  bool applyReply(const ZQGetCategoryApi& api);

  std::shared_ptr<ZQBaseCategory> m_category;
  ZQList<ZQBaseCategory> m_categories;
};

}  // namespace zq
