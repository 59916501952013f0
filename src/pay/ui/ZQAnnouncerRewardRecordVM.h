#pragma once
// The tips that the logged-in user's works received: the statistics (the overall total,
// then the service's periods) and the records, twenty a page, filed under the periods
// whose time span holds them (a record in several periods is filed in each, one in none
// is not shown). Section i of the list is period i of rewardCountArray.
#include <QHash>
#include <QString>
#include <functional>

#include "API/ZQError.h"
#include "models/ZQRewardCount.h"
#include "models/ZQRewardRecord.h"
#include "screen/ui/ZQBaseVCModel.h"

namespace zq {

class ZQAnnouncerRewardRecordVM : public ZQBaseVCModel {
 public:
  static constexpr quint64 kPageSize = 20;
  using Failure = std::function<void(const ZQErrorPtr& error)>;

  explicit ZQAnnouncerRewardRecordVM(QObject* parent = nullptr) : ZQBaseVCModel(parent) {}

  bool isOnlyLastCountValid() const { return m_isOnlyLastCountValid; }
  const ZQList<ZQRewardCount>& rewardCountArray() const { return m_rewardCountArray; }
  const QHash<QString, ZQList<ZQRewardRecord>>& rewardRecordDic() const { return m_rewardRecordDic; }
  quint64 totalRewardAmount() const { return m_totalRewardAmount; }
  quint64 lastReferId() const { return m_lastReferId; }
  const ZQList<ZQRewardCount>& allRewardCountDatas() const { return m_allRewardCountDatas; }

  // The statistics and the first page in one parallel gateway call. A carried call whose
  // own reply failed fails the load with that call's error.
  void requestRewardCountAndFirstPageRecordDataSuccess(std::function<void()> success, Failure failure);
  // The page after lastReferId.
  void requestRewardRecordDataSuccess(std::function<void(const ZQList<ZQRewardRecord>& page)> success,
                                      Failure failure);
  void updateRewardCountData(const ZQList<ZQRewardCount>& list);
  void updateRewardRecordData(const ZQList<ZQRewardRecord>& page);

  int sectionCount() const { return int(m_rewardRecordDic.size()); }
  // 0 for a section with no period or no records.
  int rowCountWithSection(int section) const;
  // The period of section `section`, or null.
  std::shared_ptr<ZQRewardCount> countForSection(int section) const;
  // The record at `row` of `section`, or null.
  std::shared_ptr<ZQRewardRecord> recordAt(int section, int row) const;

  // "¥" (U+00A5) and the whole yuan, grouped as the device's locale groups digits ("¥12,345").
  static QString formatTotalRewardAmount(quint64 fen);

 private:
  bool m_isOnlyLastCountValid = false;
  ZQList<ZQRewardCount> m_rewardCountArray;
  QHash<QString, ZQList<ZQRewardRecord>> m_rewardRecordDic;
  quint64 m_totalRewardAmount = 0;
  quint64 m_lastReferId = 0;
  ZQList<ZQRewardCount> m_allRewardCountDatas;
};

}  // namespace zq
