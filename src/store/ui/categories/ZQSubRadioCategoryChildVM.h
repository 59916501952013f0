#pragma once
// One page of the radio category screen: a category's recommended announcers and its
// hottest and newest programmes. The first load is one gateway batch of three requests,
// kept whole in the JSON cache for a day under "ZQSubRadioCategoryChildVM_categoryId<id>";
// later pages are appended to the kind they were asked for. Callbacks run only while a
// page shows this view model; results are stored either way.
#include "data/Cache.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQSegBarBaseChildVM.h"

#include <functional>
#include <memory>

namespace zq {

class ZQAnnouncer;
class ZQGetRecommendUserApi;
class ZQProgramListApi;
class ZQProgramme;
class ZQRadioCategory;
class ZQRequest;

class ZQSubRadioCategoryChildVM : public ZQSegBarBaseChildVM, public ObjectCache {
  Q_OBJECT
 public:
  static constexpr qint64 kHottest = 1;
  static constexpr qint64 kNewest = 2;
  // (page, kind it belongs to)
  using PageBlock = std::function<void(const ZQList<ZQProgramme>& page, qint64 type)>;

  explicit ZQSubRadioCategoryChildVM(std::shared_ptr<ZQRadioCategory> category, QObject* parent = nullptr);

  QString segmentName() const override;
  ZQSegBarPageScreenClass viewControllerClass() const override;
  QString viewModelClassName() const override { return QStringLiteral("ZQSubRadioCategoryChildVM"); }
  QVariant trackCategoryId() const override;
  bool trackHasCategory() const override { return false; }
  QString cacheKey() const override;

  const std::shared_ptr<ZQRadioCategory>& curCategory() const { return m_category; }
  const ZQList<ZQAnnouncer>& recommendAnns() const { return m_recommendAnns; }
  const ZQList<ZQProgramme>& hottestRecommendPros() const { return m_hottest; }
  const ZQList<ZQProgramme>& newestRecommendPros() const { return m_newest; }
  const ZQList<ZQProgramme>& programmesOfType(qint64 type) const { return type == kHottest ? m_hottest : m_newest; }
  // The programmes of the kind shown.
  const ZQList<ZQProgramme>& shownProgrammes() const { return programmesOfType(m_recommendProType); }
  qint64 recommendProType() const { return m_recommendProType; }
  void setRecommendProType(qint64 type) { m_recommendProType = type; }
  bool isDoingRequest() const { return m_isDoingRequest; }

  // Announcers, hottest and newest first pages, made once.
  const QList<std::shared_ptr<ZQRequest>>& apiArray();

  // Cache first (a day); the success block gets this view model.
  void loadDataWithSuccessBlock(Success success, Failure failure) override;
  using ZQBaseVCModel::loadDataWithSuccessBlock;
  void requestDataWithSuccessBlock(Success success, Failure failure);
  void handleRequestData();
  // The next page of the kind shown; does nothing while one is running.
  void loadMoreDataWithSuccessListBlock(PageBlock success, Failure failure);
  using ZQBaseVCModel::loadMoreDataWithSuccessListBlock;

 private:
  std::shared_ptr<ZQProgramListApi> programmeRequest(qint64 referId, qint64 type) const;
  // Hands the stored batch reply to the requests and takes their results; false when none
  // is stored.
  bool applyCachedReply();

  bool m_isDoingRequest = false;
  std::shared_ptr<ZQRadioCategory> m_category;
  ZQList<ZQAnnouncer> m_recommendAnns;
  ZQList<ZQProgramme> m_hottest;
  ZQList<ZQProgramme> m_newest;
  qint64 m_recommendProType = kHottest;
  QList<std::shared_ptr<ZQRequest>> m_apiArray;
  std::shared_ptr<ZQGetRecommendUserApi> m_recommandAnnApi;
  std::shared_ptr<ZQProgramListApi> m_hotestProgramApi;
  std::shared_ptr<ZQProgramListApi> m_newestProgramApi;
};

}  // namespace zq
