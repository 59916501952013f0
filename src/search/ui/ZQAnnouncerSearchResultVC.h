#pragma once
// Announcers found for a keyword, page after page; a tap (or on the avatar) opens the
// announcer's personal centre.
#include "search/ui/ZQSearchResultBaseVC.h"
#include "social/ui/announcers/ZQNewAnnouncerListCell.h"
namespace zq {

class ZQAnnouncerSearchResultVC : public ZQSearchResultBaseVC, public ZQNewAnnouncerListCellDelegate {
  Q_OBJECT
 public:
  using ZQSearchResultBaseVC::ZQSearchResultBaseVC;

  qint64 getSearchResultType() override { return 3; }
  ZQList<ZQBaseModel> transationDataSource(const std::optional<QJsonArray>& list) override;
  void viewWillLayoutSubviews() override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView*) override;
  void didTapAnnouncerAvatarWithCell(ZQNewAnnouncerListCell* cell) override;
};

}  // namespace zq
