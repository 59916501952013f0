#pragma once
// The data of the all-groups page: the recommended groups (one request of six) and the
// hot groups (pages of ten, grown by load-more). The first load takes both from the
// stored records while both are fresh and hold groups; otherwise one gateway request
// fetches both and stores them. After every successful gateway request it posts
// "ZQRefreshGroupListVCNotification" with itself as the object (after the success block,
// so the page has drawn its rows when the discovery tab reacts). Every block is optional.
#include "API/ZQError.h"
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QMap>
#include <QVariantMap>
#include <functional>

namespace zq {

class ZQListenerGroupDetail;

inline constexpr const char* kZQRefreshGroupListVCNotification = "ZQRefreshGroupListVCNotification";

class ZQAllListenerGroupVCModel : public ZQBaseVCModel {
  Q_OBJECT
 public:
  using ListSuccess = std::function<void(const ZQList<ZQListenerGroupDetail>& list, ZQAllListenerGroupVCModel* model)>;
  using Failure = std::function<void(const ZQErrorPtr& error, ZQAllListenerGroupVCModel* model)>;
  enum GroupType { kRecommendType = 0, kHotType = 1 };
  static constexpr int kHotPageSize = 10;

  explicit ZQAllListenerGroupVCModel(QObject* parent = nullptr);

  const ZQOptionalList<ZQListenerGroupDetail>& recommendGroups() const { return m_recommendGroups; }
  void setRecommendGroups(const ZQOptionalList<ZQListenerGroupDetail>& groups) { m_recommendGroups = groups; }
  const ZQOptionalList<ZQListenerGroupDetail>& hotGroups() const { return m_hotGroups; }
  void setHotGroups(const ZQOptionalList<ZQListenerGroupDetail>& groups) { m_hotGroups = groups; }
  const QMap<QString, int>& paraseJsonDict() const { return m_paraseJsonDict; }

  // From the records (success at once, no list) unless `ignoreCache`, else the batch.
  void loadDataWithSuccessListBlock(ListSuccess success, Failure failure, bool ignoreCache);
  // The next page of hot groups, appended; success gets that page. Nothing is stored.
  void loadMoreDataWithSuccessListBlock(ListSuccess success, Failure failure);
  // Both first pages in one gateway request; on failure the stored lists of any age.
  void requestDataWithSuccessListBlock(ListSuccess success, Failure failure);
  // Both records fresh and holding groups: the lists become them (true).
  bool getRecommendAndHotGroupsCache();
  ZQOptionalList<ZQListenerGroupDetail> getGroupCacheWithType(int groupType, bool ignoreExpire) const;
  void cacheWithGroupData(const ZQList<ZQListenerGroupDetail>& groups, int groupType) const;
  void cacheRecommandAndHotGroups() const;
  void cleanCacheTable() const;
  static QVariantMap recommendGroupsParams();
  static QVariantMap hotGroupsParams();

 private:
  ZQOptionalList<ZQListenerGroupDetail> m_recommendGroups;
  ZQOptionalList<ZQListenerGroupDetail> m_hotGroups;
  QMap<QString, int> m_paraseJsonDict;
};

}  // namespace zq
