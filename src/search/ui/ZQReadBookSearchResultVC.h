#pragma once
// E-books found for a keyword, page after page; a tap opens the e-book in the reader
// and the row stays selected.
#include "search/ui/ZQSearchResultBaseVC.h"

namespace zq {

class ZQReadBookSearchResultVC : public ZQSearchResultBaseVC {
  Q_OBJECT
 public:
  using ZQSearchResultBaseVC::ZQSearchResultBaseVC;

  qint64 getSearchResultType() override { return 6; }
  ZQList<ZQBaseModel> transationDataSource(const std::optional<QJsonArray>& list) override;

  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(ui::ScrollView*) override;

};

}  // namespace zq
