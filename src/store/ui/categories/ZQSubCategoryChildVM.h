#pragma once
// One book-list page of a category segment screen: the books of one category (list type
// 0, by category id, with recommendations) or of one organisation (list type 1, by the
// number in the category's url, no recommendation request).
#include "store/ui/categories/ZQCategoryBookListVM.h"

namespace zq {

class ZQBaseCategory;
class ZQSubCategoryBookListApi;

class ZQSubCategoryChildVM : public ZQCategoryBookListVM {
  Q_OBJECT
 public:
  enum : quint64 { kTypeCategory = 0, kTypeOrganisation = 1 };

  ZQSubCategoryChildVM(std::shared_ptr<ZQBaseCategory> category, quint64 vmType, QObject* parent = nullptr);

  const std::shared_ptr<ZQBaseCategory>& category() const { return m_category; }
  quint64 vmType() const { return m_vmType; }

  QString segmentName() const override;
  ZQSegBarPageScreenClass viewControllerClass() const override;
  QString viewModelClassName() const override { return QStringLiteral("ZQSubCategoryChildVM"); }
  QVariant trackCategoryId() const override;
  bool trackHasCategory() const override;

  QString headerTitleInSection(qint64 section) const override;
  // 8 on screens wider than 320 points, else 6: two rows of the grid.
  qint64 recommendCount() const override;
  // When recommendations and books together make 20 or more, the grid takes the first
  // recommendCount of them; otherwise everything goes into the list and there is no grid.
  void handleRecommendData() override;

  const QList<std::shared_ptr<ZQRequest>>& apiArray() const { return m_apiArray; }

 protected:
  QString className() const override { return QStringLiteral("ZQSubCategoryChildVM"); }
  QString listId() const override;
  QList<std::shared_ptr<ZQRequest>> rebuildApiArray() override;
  std::shared_ptr<ZQRequest> recommendListApi() const override;
  std::shared_ptr<ZQRequest> bookListApi() const override;
  std::shared_ptr<ZQRequest> newestBookListApi() override;
  std::shared_ptr<ZQRequest> idsRequest(const QList<qint64>& ids) override;
  PageData pageDataOf(const std::shared_ptr<ZQRequest>& request) const override;

 private:
  std::shared_ptr<ZQSubCategoryBookListApi> listRequest(qint64 pageSize, quint64 sort) const;

  std::shared_ptr<ZQBaseCategory> m_category;
  quint64 m_vmType = kTypeCategory;
  std::shared_ptr<ZQSubCategoryBookListApi> m_recommendListApi;
  std::shared_ptr<ZQSubCategoryBookListApi> m_bookListApi;
  QList<std::shared_ptr<ZQRequest>> m_apiArray;
};

}  // namespace zq
