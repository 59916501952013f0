#pragma once
// The task list, the first child page of the points page: the server's missions in named
// groups, each row with its name, description, reward and an action button or a state
// text. A tap carries the mission out: claims a finished mission's points, runs the daily
// sign-in, opens the screen on which the mission is done or the mission's web page, and
// for the timed web page credits the mission once the user has stayed 5 seconds on it.
// Every completed mission is reported to the service and its points are added to the
// displayed balance at once (in memory; the container's refresh stores them).
#include <functional>
#include <memory>

#include "models/ZQDoTaskResult.h"
#include "models/ZQMissionGroup.h"
#include "pay/ui/ZQMissionRightAccessoryButtonCell.h"
#include "pay/ui/ZQPointsChildVC.h"

namespace zq {

class Timer;
class ZQError;

class ZQMissionListVC : public ZQPointsChildVC, public ZQMissionRightAccessoryButtonCellDelegate {
  Q_OBJECT
 public:
  static constexpr qint64 kTimedAdSeconds = 5;

  explicit ZQMissionListVC(QObject* parent = nullptr);
  ~ZQMissionListVC() override;

  const ZQList<ZQMissionGroup>& dataSource() const { return m_dataSource; }
  const std::shared_ptr<ZQMissionSingle>& executingMission() const { return m_executingMission; }
  const std::shared_ptr<Timer>& adTmer() const { return m_adTmer; }
  qint64 tickCount() const { return m_tickCount; }
  // The mission of a row, or null outside the data.
  std::shared_ptr<ZQMissionSingle> missionAtIndexPath(const ui::IndexPath& path) const;

  void loadData() override;
  // The groups of a task-list reply shown: the table reloads and the container learns the
  // new content height.
  void showGroups(ZQList<ZQMissionGroup> groups);

  // The mission's web page: `openUrl`, with the device identifier as "name:value" when
  // `openParam` is set, and for publish type 48 the user's id and client text. Every
  // value is percent-encoded; a query gets "&" before what is added unless it already
  // ends in "?" or "&". Empty for no mission.
  static QString constructorAdContentUrlWithMission(const ZQMissionSingle* mission);
  // The statistic address pinged for a type 3 mission: `statUrl` with the device
  // identifier when `statParam` is set.
  static QString constructorAdStatisticUrlWithMission(const ZQMissionSingle* mission);

  void startAdTimer();
  void stopAdTimer();
  // Back from a timed web page: 5 or more seconds there report the mission once.
  void checkTickCountIsMeetRequirement();

  void viewWillAppear(bool animated) override;

  void doActionButtonDidTap(ZQMissionRightAccessoryButtonCell* cell) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return int(m_dataSource.size()); }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  double heightForHeaderInSection(ui::TableView*, int) override;
  double heightForFooterInSection(ui::TableView*, int) override;
  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 protected:
  void setupTableView(ui::TableView* table) override;

 private:
  using TaskSuccess = std::function<void(const std::shared_ptr<ZQDoTaskResult>&)>;
  using TaskFailure = std::function<void(const ZQError*)>;

  void bindDataToCell(const ZQMissionSingle& mission, ZQMissionCell* cell, const ui::IndexPath& path);
  void performMission(const std::shared_ptr<ZQMissionSingle>& mission);
  void doTaskWithTaskID(qint64 taskId, TaskSuccess success, TaskFailure failure);
  void doDailySignTaskMission(const std::shared_ptr<ZQMissionSingle>& mission);
  void pushAdWebVCWithMiss(const std::shared_ptr<ZQMissionSingle>& mission);
  void pingStatistic(const ZQMissionSingle& mission);
  void push(ui::ViewController* screen);
  void presentLogin();

  ZQList<ZQMissionGroup> m_dataSource;
  std::shared_ptr<ZQMissionSingle> m_executingMission;
  std::shared_ptr<Timer> m_adTmer;
  qint64 m_tickCount = 0;
};

}  // namespace zq
