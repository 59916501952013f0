#pragma once
// The first page of the results: the first hits of every kind at once, one section per
// kind with a title, its records and a bottom row that leads to that kind's own page
// (three hits) or is a plain gap (one or two). Runs the combined search; never pages.
#include <QMap>

#include "search/ui/ZQSearchResultBaseVC.h"
#include "social/ui/announcers/ZQNewAnnouncerListCell.h"

namespace zq {

class ZQAllSearchResultVC : public ZQSearchResultBaseVC, public ZQNewAnnouncerListCellDelegate {
  Q_OBJECT
 public:
  using ZQSearchResultBaseVC::ZQSearchResultBaseVC;

  // Kind codes of records: 0 announcer, 1 book, 2 programme, 3 listen collection,
  // 4 e-book, 5 anything else.
  static int dataSourceTypeForData(const std::shared_ptr<ZQBaseModel>& record);
  // The page of the result container that lists all of a kind.
  static int segmentIndexForKind(int kind);

  const QList<ZQList<ZQBaseModel>>& dataSource() const { return m_dataSource; }
  // The server's total of each kind, from that kind's own reply.
  const QMap<int, qint64>& itemCounts() const { return m_itemCounts; }
  // The text of a section's bottom row ("全部42本书籍"); empty for a gap.
  QString bottomRowText(int section) const;

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  qint64 getSearchResultType() override { return 5; }
  ZQList<ZQBaseModel> transationDataSource(const std::optional<QJsonArray>& list) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return int(m_dataSource.size()); }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::View* viewForHeaderInSection(ui::TableView* table, int section) override;
  double heightForHeaderInSection(ui::TableView*, int) override { return 35; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView*) override { resignSearchKeyboard(); }
  void didTapAnnouncerAvatarWithCell(ZQNewAnnouncerListCell* cell) override;

 private:
  bool isBottomRow(const ui::IndexPath& indexPath) const;
  // The kind a section's bottom row leads to; 5 for a gap.
  int bottomKind(int section) const;
  std::shared_ptr<ZQBaseModel> recordAtPath(const ui::IndexPath& indexPath) const;

  QList<ZQList<ZQBaseModel>> m_dataSource;
  QMap<int, qint64> m_itemCounts;
};

}  // namespace zq
