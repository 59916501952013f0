#pragma once
// The results shown while the user types: the first few hits of each kind in groups,
// each row marked with its kind and the typed words picked out, and one last row that
// runs the full search. Picking a record stores its name in the history (e-books none)
// and opens it. Shows no loading view and never pages.
#include "search/ui/ZQSearchResultBaseVC.h"
#include "social/ui/announcers/ZQAnnouncerListCell.h"

namespace zq {

class ZQInstantSearchResultVC : public ZQSearchResultBaseVC, public ZQAnnouncerListCellDelegate {
  Q_OBJECT
 public:
  static constexpr double kAnnouncerRowHeight = 62, kRowHeight = 45, kMoreRowHeight = 60;

  using ZQSearchResultBaseVC::ZQSearchResultBaseVC;

  static int dataSourceTypeForData(const std::shared_ptr<ZQBaseModel>& record);
  const QList<ZQList<ZQBaseModel>>& dataSource() const { return m_dataSource; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  qint64 getSearchResultType() override { return 5; }
  ZQLoadingWaitingView* loadingWaitingView() override { return nullptr; }
  ZQList<ZQBaseModel> transationDataSource(const std::optional<QJsonArray>& list) override;

  int numberOfSectionsInTableView(ui::TableView*) override { return int(m_dataSource.size()); }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView*) override { resignSearchKeyboard(); }
  void didTapAnnouncerAvatarWithCell(ZQAnnouncerListCell* cell) override;

 private:
  bool isMoreRow(const ui::IndexPath& indexPath) const;
  bool isLastRecordRow(const ui::IndexPath& indexPath) const;
  std::shared_ptr<ZQBaseModel> recordAtPath(const ui::IndexPath& indexPath) const;
  QString typedText() const;

  QList<ZQList<ZQBaseModel>> m_dataSource;
};

}  // namespace zq
