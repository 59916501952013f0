#pragma once
// One paid sub-category page of the paid-book zone: a recommended row above the
// sub-category's paid books, in hot or newest order, paged like every category list.
#include "store/ui/categories/ZQCategoryBookListVM.h"

namespace zq {

class ZQCategory;
class ZQChargeBookListApi;

class ZQChargeZoneCategoryVM : public ZQCategoryBookListVM {
  Q_OBJECT
 public:
  explicit ZQChargeZoneCategoryVM(std::shared_ptr<ZQCategory> category, QObject* parent = nullptr);

  const std::shared_ptr<ZQCategory>& category() const { return m_category; }

  QString segmentName() const override;
  ZQSegBarPageScreenClass viewControllerClass() const override;
  QString viewModelClassName() const override { return QStringLiteral("ZQChargeZoneCategoryVM"); }
  QVariant trackCategoryId() const override;

  QString headerTitleInSection(qint64 section) const override;
  // 4 on screens wider than 320 points, else 3: one row of the grid.
  qint64 recommendCount() const override;
  // With at least recommendCount recommendations and more than that many books in all,
  // the row takes the first recommendCount; otherwise everything heads the list.
  void handleRecommendData() override;

 protected:
  QString className() const override { return QStringLiteral("ZQChargeZoneCategoryVM"); }
  QString listId() const override;
  QList<std::shared_ptr<ZQRequest>> rebuildApiArray() override;
  std::shared_ptr<ZQRequest> recommendListApi() const override;
  std::shared_ptr<ZQRequest> bookListApi() const override;
  std::shared_ptr<ZQRequest> newestBookListApi() override;
  std::shared_ptr<ZQRequest> idsRequest(const QList<qint64>& ids) override;
  PageData pageDataOf(const std::shared_ptr<ZQRequest>& request) const override;

 private:
  std::shared_ptr<ZQCategory> m_category;
  std::shared_ptr<ZQChargeBookListApi> m_recommendListApi;
  std::shared_ptr<ZQChargeBookListApi> m_bookListApi;
};

}  // namespace zq
