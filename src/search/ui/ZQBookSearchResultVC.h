#pragma once
// Books found for a keyword, page after page; a tap opens the book detail.
#include "search/ui/ZQSearchResultBaseVC.h"

namespace zq {

class ZQBookSearchResultVC : public ZQSearchResultBaseVC {
  Q_OBJECT
 public:
  using ZQSearchResultBaseVC::ZQSearchResultBaseVC;

  qint64 getSearchResultType() override { return 0; }
  ZQList<ZQBaseModel> transationDataSource(const std::optional<QJsonArray>& list) override;

  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView*) override;

};

}  // namespace zq
