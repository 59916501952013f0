#pragma once
// Listen collections found for a keyword, page after page; a tap opens the collection
// (the own ones as the owner sees them). Any scroll of the list takes the keyboard away.
#include "search/ui/ZQSearchResultBaseVC.h"

namespace zq {

class ZQListenFolderSearchResultVC : public ZQSearchResultBaseVC {
  Q_OBJECT
 public:
  using ZQSearchResultBaseVC::ZQSearchResultBaseVC;

  qint64 getSearchResultType() override { return 4; }
  ZQList<ZQBaseModel> transationDataSource(const std::optional<QJsonArray>& list) override;

  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewDidScroll(ui::ScrollView*) override;

};

}  // namespace zq
