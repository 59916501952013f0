#pragma once
// The pages of the radio category screen ("主播电台"): one programme page per radio
// category. Opened with a category list the pages exist at once; opened with one category
// (the router) the list is read from the programme-category cache entry, however old, or
// else requested, and the page of that category is selected.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQSegBarBaseVM.h"

#include <memory>

namespace zq {

class ZQBaseCategory;
class ZQRadioCategory;
class ZQSubRadioCategoryChildVM;

class ZQSubRadioCategoryVM : public ZQSegBarBaseVM, public ObjectCache {
  Q_OBJECT
 public:
  static inline const QString kReuseId = QStringLiteral("kSubRadioCategoryChildVCReuseId");

  // The router's way in: the category to select once the list is known.
  explicit ZQSubRadioCategoryVM(std::shared_ptr<ZQRadioCategory> selectCategory, QObject* parent = nullptr);
  // A known list (entries that are not radio categories are left out) with a page chosen.
  ZQSubRadioCategoryVM(const ZQList<ZQBaseCategory>& categories, qint64 selectIndex, QObject* parent = nullptr);
  ZQSubRadioCategoryVM(const ZQList<ZQRadioCategory>& categories, qint64 selectIndex, QObject* parent = nullptr);

  QString titleName() const override { return QStringLiteral("主播电台"); }
  QString reuseIdForIndex(qint64) const override { return kReuseId; }
  QStringList allReuseId() const override { return {kReuseId}; }

  const ZQList<ZQRadioCategory>& categories() const { return m_categories; }
  // The category to select; for a list given by a caller, the one at the chosen index.
  std::shared_ptr<ZQRadioCategory> selectCategory() const { return m_selectCategory; }

  void createViewModels();
  qint64 getSelectIndex();
  // Cache first (any age); a cached entry with no categories in it counts as missing.
  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  bool getCacheRadioData();
  QString cacheKey() const override;

 private:
  // The programme-category request; its reply replaces the categories and the stored entry.
  void requestCategories(Success success, Failure failure);
  void setCategories(const ZQList<ZQRadioCategory>& categories);

  ZQList<ZQRadioCategory> m_categories;
  std::shared_ptr<ZQRadioCategory> m_selectCategory;
};

}  // namespace zq
