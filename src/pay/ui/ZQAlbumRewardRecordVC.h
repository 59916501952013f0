#pragma once
// "打赏记录" of one book or programme: every tip, one row each in the service's order,
// twenty a page as the user scrolls to the end. The list ends only on an empty page; an
// empty or failed first page shows the error view, whose button loads it again. A tap on
// a supporter's avatar opens that user's personal centre.
#include <QHash>
#include <QPointer>

#include "models/ZQRewardRecord.h"
#include "pay/ui/ZQRewardRecordCell.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/status/ZQErrorView.h"
#include "widgets/ui/status/ZQLoadingWaitingView.h"

namespace zq {


class ZQAlbumRewardRecordVC : public ZQBaseVC,
                              public ui::TableViewDataSource,
                              public ui::TableViewDelegate,
                              public RewardRecordCellDelegate {
  Q_OBJECT
 public:
  enum ShowType { kShowContent = 1, kShowLoading = 2, kShowError = 3 };
  static constexpr quint64 kPageSize = 20;
  static constexpr const char* kReuseId = "rewardRecordEntityIdentify";

  ZQAlbumRewardRecordVC(quint64 entityId, quint64 entityType, QObject* parent = nullptr);

  quint64 entityId() const { return m_entityId; }
  quint64 entityType() const { return m_entityType; }
  const ZQList<ZQRewardRecord>& rewardRecords() const { return m_rewardRecords; }
  ui::TableView* contentTV();
  ZQLoadingWaitingView* loadingView();
  ZQErrorView* errorView();
  int showType() const { return m_showType; }

  // The next page, or the first when nothing is loaded yet.
  void loadRewarRecordData();
  // The footer's action: no request without a network.
  void loadMoreData();
  void whichSubViewShowInSelfViewWithType(int type);

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_rewardRecords.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForHeaderInSection(ui::TableView*, int) override { return 0.001; }
  double heightForFooterInSection(ui::TableView*, int) override { return 0.001; }
  void userCoverTap(ZQRewardRecordCell* cell) override;

 private:
  quint64 m_entityId;
  quint64 m_entityType;
  ZQList<ZQRewardRecord> m_rewardRecords;
  int m_showType = 0;
  QPointer<ui::TableView> m_contentTV;
  QPointer<ZQLoadingWaitingView> m_loadingView;
  QPointer<ZQErrorView> m_errorView;
  QPointer<ZQRewardRecordEntityCell> m_template;
  // Fitted row heights by record, measured once each.
  QHash<const ZQRewardRecord*, double> m_heights;
};

}  // namespace zq
