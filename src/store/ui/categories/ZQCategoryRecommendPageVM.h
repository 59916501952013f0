#pragma once
// What a category recommend page drives: typed rows in sections, the carousel's banners
// and an optional listener group, loaded in two stages. The advertisement stage always
// runs first (from the stored ad list when it is fresh, else asking the service) and
// always hands over to the page-data stage, which shows the stored gateway reply at once
// and asks the service when there is none, it is stale or the cache is ignored.
//
// A subclass supplies its gateway requests, its cache key and how the requests' results
// become rows.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"
#include "screen/ui/ZQTableCellViewModel.h"

#include <QList>
#include <memory>

namespace zq {

class ZQCategory;
class ZQEntity;
class ZQError;
class ZQListenerGroupDetail;
class ZQOpenAdRequest;
class ZQRequest;

using ZQCellModelSections = QList<QList<ZQTableCellViewModelPtr>>;

inline const QString kTableCellVMExtraInfoName = QStringLiteral("TableCellVMExtraInfoName");

class ZQCategoryRecommendPageVM : public ZQSegBarBaseChildVM, public ObjectCache {
  Q_OBJECT
 public:
  // Row kinds. A grid row (3) holds a ZQRecommend or a ZQList<ZQBaseModel>.
  enum : quint64 { kTitle = 0, kSectionTitle = 1, kBoutiqueTitle = 2, kGrid = 3, kGroup = 5, kSpacer = 6 };
  static constexpr qint64 kAdRequestType = 5;

  explicit ZQCategoryRecommendPageVM(std::shared_ptr<ZQCategory> category, QObject* parent = nullptr);
  ~ZQCategoryRecommendPageVM() override;

  const std::shared_ptr<ZQCategory>& category() const { return m_category; }
  const ZQCellModelSections& cellModels() const { return m_cellModels; }
  const ZQList<ZQEntity>& bannerList() const { return m_bannerList; }
  // The recommended listener group; none where the page has none.
  virtual std::shared_ptr<ZQListenerGroupDetail> recommendGroup() const { return nullptr; }

  QString segmentName() const override { return QStringLiteral("推荐"); }
  QVariant trackCategoryId() const override;

  // May call success before it returns, and twice (stored data, then the service's).
  void loadDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;

  void requestServerAdBannerDataWithApi(const std::shared_ptr<ZQOpenAdRequest>& api, std::function<void()> next);
  void loadRecommendDataAndRawBannerDataWithSuccessBlock(Success success, Failure failure, bool ignoreCache);
  void requestDataWithSuccessBlock(Success success, Failure failure);
  // The stored page data applied; none when nothing is stored.
  std::optional<QJsonValue> getObjectFromCache();
  std::optional<QJsonValue> getObjectFromHomeBannerCache() const;
  bool checkAdBannerCacheValid() const;
  // JSON cache key of "CategoryBanner<id>".
  QString adBannerCacheKey() const;
  const std::shared_ptr<ZQOpenAdRequest>& adBannerApi();
  // Made once, in the page's order.
  virtual const QList<std::shared_ptr<ZQRequest>>& apiArray() = 0;

 protected:
  // Reads the requests' results into the lists and rebuilds the rows.
  virtual void setupDataFromApi() = 0;
  void setBannerList(ZQList<ZQEntity> banners) { m_bannerList = std::move(banners); }
  void setCellModels(ZQCellModelSections sections) { m_cellModels = std::move(sections); }
  // A spacer leads the first section exactly when there is a banner.
  void fixLeadingSpacer(ZQCellModelSections& sections) const;
  static ZQTableCellViewModelPtr row(quint64 kind, std::any data = {}, const QString& gridTitle = QString());

 private:
  std::shared_ptr<ZQCategory> m_category;
  std::shared_ptr<ZQOpenAdRequest> m_adBannerApi;
  ZQList<ZQEntity> m_bannerList;
  ZQCellModelSections m_cellModels;
};

}  // namespace zq
