#pragma once
// The "已下载" page of the download screen: one row per book or programme with at least
// one finished download. A tap opens its detail screen on the downloaded list; the row's
// delete button removes all its downloads after a confirmation, on a worker behind a
// touch-blocking progress panel.
#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"
#include "widgets/ui/rows/ZQBooklistCell.h"

#include <memory>

namespace zq {

class ZQDownloadItem;
class ZQErrorView;

class ZQDownloadedListView : public ui::View,
                             public ui::TableViewDataSource,
                             public ui::TableViewDelegate,
                             public ZQBooklistCellDeletionDelegate {
 public:
  static constexpr double kRowHeight = 76;

  explicit ZQDownloadedListView(const QRectF& frame, QObject* parent = nullptr);

  // Reloads the rows; callable from any thread (the rows change on the main thread).
  void getDownloadedList();
  const ZQList<ZQDownloadItem>& downloadedList() const { return m_downloadedList; }
  ui::TableView* downloadedTableView() const { return m_downloadedTableView; }
  ZQErrorView* nothingHintView() const { return m_nothingHintView; }

  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

  void deleteDidFinishWithCell(ZQBooklistCell* cell) override;

 private:
  ZQList<ZQDownloadItem> m_downloadedList;
  ui::TableView* m_downloadedTableView = nullptr;
  ZQErrorView* m_nothingHintView = nullptr;
};

}  // namespace zq
