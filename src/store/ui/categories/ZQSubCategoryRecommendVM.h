#pragma once
// The recommend page of a book category: the category's banners merged with the ads aimed
// at it, the listeners' picks, the recommended listener group and the recommendation
// sections, from one gateway batch of four requests.
#include "store/ui/categories/ZQCategoryRecommendPageVM.h"

namespace zq {

class ZQBookDetail;
class ZQRecommend;

class ZQSubCategoryRecommendVM : public ZQCategoryRecommendPageVM {
  Q_OBJECT
 public:
  explicit ZQSubCategoryRecommendVM(std::shared_ptr<ZQCategory> category, QObject* parent = nullptr)
      : ZQCategoryRecommendPageVM(std::move(category), parent) {}

  ui::Image selectButtonIcon() const override;
  ZQSegBarPageScreenClass viewControllerClass() const override;
  QString viewModelClassName() const override { return QStringLiteral("ZQSubCategoryRecommendVM"); }

  std::shared_ptr<ZQListenerGroupDetail> recommendGroup() const override { return m_recommendGroup; }
  const ZQList<ZQBookDetail>& recommendBookList() const { return m_recommendBookList; }
  const ZQList<ZQRecommend>& recommendList() const { return m_recommendList; }

  // Sections asked for: 4 on 667- and 736-point-high screens, else 3.
  qint64 recommendCount() const;
  // "ZQSubCategoryRecommendVM_category<id>", used as it is.
  QString cacheKey() const override;
  const QList<std::shared_ptr<ZQRequest>>& apiArray() override;
  void createCellModel();

 protected:
  void setupDataFromApi() override;

 private:
  QList<std::shared_ptr<ZQRequest>> m_apiArray;
  ZQList<ZQBookDetail> m_recommendBookList;
  std::shared_ptr<ZQListenerGroupDetail> m_recommendGroup;
  ZQList<ZQRecommend> m_recommendList;
};

}  // namespace zq
