/*
 * Feeds listen collections to the result table and opens the tapped one. Records made by
 * transationDataSource() are read back by row index through the inherited recordAt(). The bottom
 * line of a row is decided twice, when its cell is filled and again when it is about to be shown,
 * both times from the length of resultArray().
 */
#include "search/ui/ZQListenFolderSearchResultVC.h"

#include "models/ZQListenCollection.h"
#include "social/ui/collections/ZQBigListenCollectionCell.h"
#include "search/ui/ZQSearchNavigation.h"
#include "platform/ui/NavigationController.h"

namespace zq {

ZQList<ZQBaseModel> ZQListenFolderSearchResultVC::transationDataSource(const std::optional<QJsonArray>& list) {
  if (!list) return {};
  const auto records = ZQListenCollection::converFolderListFromDicts(*list);
  // The parser returns a plain list, so only a missing array needs a test.
  return ZQList<ZQBaseModel>(records.cbegin(), records.cend());
}

double ZQListenFolderSearchResultVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) { return 85; }

ui::TableViewCell* ZQListenFolderSearchResultVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = qobject_cast<ZQBigListenCollectionCell*>(table->dequeueReusableCell(QStringLiteral("listenFolderCellIdentifier")));
  if (!cell) {
    cell = new ZQBigListenCollectionCell(ui::TableViewCell::Style::Default, QStringLiteral("listenFolderCellIdentifier"));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  const auto record = std::dynamic_pointer_cast<ZQListenCollection>(recordAt(indexPath.row));
  cell->setListenCollection(record);
  // With 3 records row 2 hides its line; rows 0 and 1 turn it on again in a reused cell.
  cell->setBottomLineHidden(indexPath.row == int(resultArray().size()) - 1);
  return cell;
}

void ZQListenFolderSearchResultVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  // Must stay the same rule as in cellForRowAtIndexPath(), since this later call overrides it.
  const bool last = indexPath.row == int(resultArray().size()) - 1;
  if (auto* row = qobject_cast<ZQBigListenCollectionCell*>(cell)) row->setBottomLineHidden(last);
}

void ZQListenFolderSearchResultVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const auto book = std::dynamic_pointer_cast<ZQListenCollection>(recordAt(indexPath.row));
  // A null record or one of another class leaves the tab bar as it is.
  if (!book) return;
  hideMainTabBar();
  table->deselectRowAtIndexPath(indexPath, true);
  openListenCollection(navigationController(), book);
}

void ZQListenFolderSearchResultVC::scrollViewDidScroll(ui::ScrollView*) { resignSearchKeyboard(); }

}  // namespace zq
