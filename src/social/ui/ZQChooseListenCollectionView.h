#pragma once
// The sheet that asks which own listen collection an item goes into: row 0 creates a new
// collection, rows 1…n are the collections in the given order. A choice reports the row's
// index; the owner dismisses the sheet.
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

#include "models/ZQBaseModel.h"

namespace zq {

class ZQListenCollection;

class ZQChooseListenCollectionView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 56;
  static constexpr double kTitleHeight = 44;

  explicit ZQChooseListenCollectionView(const ZQList<ZQListenCollection>& listencollections, QObject* parent = nullptr);

  void setSeletedBlk(std::function<void(qint64 index)> block) { m_seletedBlk = std::move(block); }
  // Removes the sheet and the overlay that hosts it.
  void dismiss();

  const ZQList<ZQListenCollection>& listencollections() const { return m_list; }
  ui::TableView* tableView() const { return m_table; }

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;

 private:
  ZQList<ZQListenCollection> m_list;
  std::function<void(qint64)> m_seletedBlk;
  ui::TableView* m_table = nullptr;
};

}  // namespace zq
