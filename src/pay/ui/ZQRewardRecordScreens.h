#pragma once
// What the two tipping-records screens (of one work, of all works) share: their grouped
// table, the load-more guard without a network, the fitted height of a record row, and
// the supporter's personal centre an avatar opens.
#include <functional>
#include <memory>

#include "models/ZQRewardRecord.h"
#include "platform/ui/TableView.h"

namespace zq::ui {
class ViewController;
}

namespace zq {

class ZQRewardRecordCell;

// The grouped list below the page's bar: grey background, separators 60 in, the row
// class `Cell` under `reuseId`, and the load-more footer running `loadMore`.
ui::TableView* makeRewardRecordTable(ui::ViewController* vc, ui::TableViewDataSource* dataSource,
                                     ui::TableViewDelegate* delegate, std::function<void()> loadMore);
template <typename Cell>
ui::TableView* makeRewardRecordTable(ui::ViewController* vc, ui::TableViewDataSource* dataSource,
                                     ui::TableViewDelegate* delegate, const QString& reuseId,
                                     std::function<void()> loadMore) {
  ui::TableView* table = makeRewardRecordTable(vc, dataSource, delegate, std::move(loadMore));
  table->registerCellClass<Cell>(reuseId);
  return table;
}
// Without a network, loading more shows the no-network tip and stops the footer: true
// then, and nothing is to be requested.
bool rewardRecordsStopLoadMoreOffline(ui::TableView* table);
// The height the row's own layout needs for `record` at the table's width.
double rewardRecordFittedHeight(ZQRewardRecordCell* templateCell, ui::TableView* table,
                                const std::shared_ptr<ZQRewardRecord>& record);
// Pushes the personal centre of the record's supporter (id, nick name, cover, flag).
void pushRewardSupporterCentre(ui::ViewController* vc, const ZQRewardRecord& record);

}  // namespace zq
