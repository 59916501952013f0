/*
 * Adapts the shared result page to programmes by overriding its result type, record parsing, row
 * drawing and tap handling; construction is inherited unchanged.
 */
#pragma once
// Programmes found for a keyword, page after page; a tap opens the programme.
#include "search/ui/ZQSearchResultBaseVC.h"

namespace zq {

class ZQProgramSearchResultVC : public ZQSearchResultBaseVC {
  Q_OBJECT
 public:
  using ZQSearchResultBaseVC::ZQSearchResultBaseVC;

  qint64 getSearchResultType() override { return 2; }
  // An absent list, or one that cannot be parsed, gives an empty list.
  ZQList<ZQBaseModel> transationDataSource(const std::optional<QJsonArray>& list) override;
  void viewDidLoad() override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  // Starting a drag puts the search keyboard away.
  void scrollViewWillBeginDragging(ui::ScrollView*) override;

};

}  // namespace zq
