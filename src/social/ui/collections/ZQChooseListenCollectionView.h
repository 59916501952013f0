#pragma once
// The bottom sheet that asks which own listen collection an item goes into: row 0 creates
// a new collection, rows 1…n are the given collections in order, each re-read from the
// store (count and cover) when it is drawn. A tap closes the sheet, then reports the row.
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
  static constexpr double kSheetHeight = 275;
  static constexpr double kTitleHeight = 30;
  static constexpr double kRowHeight = 59;
  static constexpr double kFooterHeight = 124;
  static constexpr double kDismissDuration = 0.3;

  explicit ZQChooseListenCollectionView(const ZQList<ZQListenCollection>& listencollections, QObject* parent = nullptr);

  using SelectedBlock = std::function<void(quint64 row)>;
  void setSeletedBlk(SelectedBlock block) { m_seletedBlk = std::move(block); }
  const SelectedBlock& seletedBlk() const { return m_seletedBlk; }
  // Slides the sheet down by its height, then removes the overlay that hosts it. Only the
  // first call does anything.
  void dismiss();

  static QString getDefaultImageName(qint64 folderType);

  const ZQList<ZQListenCollection>& listenCollections() const { return m_list; }
  ui::TableView* tableView();

  int numberOfRowsInSection(ui::TableView*, int) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;

 private:
  void createSubViews();
  ui::View* makeFooter() const;

  ZQList<ZQListenCollection> m_list;
  SelectedBlock m_seletedBlk;
  ui::TableView* m_table = nullptr;
  bool m_dismissing = false;
};

}  // namespace zq
