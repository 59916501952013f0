#pragma once
// The recommend page of the paid-book zone: the zone category's banners, a row of premium
// picks ("精品优选") and one row per recommendation type, from one gateway batch.
#include "store/ui/categories/ZQCategoryRecommendPageVM.h"

namespace zq {

class ZQBoutiqueBook;
class ZQRecommend;

class ZQChargeZoneRecommendVM : public ZQCategoryRecommendPageVM {
  Q_OBJECT
 public:
  explicit ZQChargeZoneRecommendVM(std::shared_ptr<ZQCategory> category, QObject* parent = nullptr)
      : ZQCategoryRecommendPageVM(std::move(category), parent) {}

  ZQSegBarPageScreenClass viewControllerClass() const override;
  QString viewModelClassName() const override { return QStringLiteral("ZQChargeZoneRecommendVM"); }

  const ZQList<ZQBoutiqueBook>& boutiqueBookList() const { return m_boutiqueBookList; }
  const ZQList<ZQRecommend>& recommendList() const { return m_recommendList; }

  // 4 on screens wider than 320 points, else 3.
  qint64 recommendCount() const;
  // "ZQChargeZoneRecommendVM_charge_category<id>", used as it is.
  QString cacheKey() const override;
  const QList<std::shared_ptr<ZQRequest>>& apiArray() override;
  void createCellModel();

 protected:
  void setupDataFromApi() override;

 private:
  QList<std::shared_ptr<ZQRequest>> m_apiArray;
  ZQList<ZQBoutiqueBook> m_boutiqueBookList;
  ZQList<ZQRecommend> m_recommendList;
};

}  // namespace zq
