/*
 * Turns a search reply into e-book rows and opens the one tapped. The base class passes each
 * non-empty reply through transationDataSource and keeps the result; the table callbacks read
 * those records back by row and cast them to ZQReadBook. A missing list, or one that yields no
 * records, adds nothing.
 */
#include "search/ui/ZQReadBookSearchResultVC.h"

#include "models/ZQReadBook.h"
#include "search/ui/ZQReadBookCell.h"
#include "search/ui/ZQSearchNavigation.h"
#include "platform/ui/NavigationController.h"

namespace zq {

ZQList<ZQBaseModel> ZQReadBookSearchResultVC::transationDataSource(const std::optional<QJsonArray>& list) {
  if (!list) return {};
  const auto records = ZQReadBook::getSearchReadBookListWithDatasource(*list);
  if (!records) return {};
  return ZQList<ZQBaseModel>(records->cbegin(), records->cend());
}

double ZQReadBookSearchResultVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) { return ZQReadBookCell::cellHeight(); }

ui::TableViewCell* ZQReadBookSearchResultVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  // The identifier must match the one given to new cells below, or no cell would be found for
  // reuse.
  auto* cell = qobject_cast<ZQReadBookCell*>(table->dequeueReusableCell(QStringLiteral("oneReadBookdetailCell")));
  if (!cell) {
    cell = new ZQReadBookCell(ui::TableViewCell::Style::Default, QStringLiteral("oneReadBookdetailCell"));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  const auto record = std::dynamic_pointer_cast<ZQReadBook>(recordAt(indexPath.row));
  cell->setDataSource(record);
  return cell;
}

void ZQReadBookSearchResultVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  // Set on each row, true or false, because a reused cell may have been the last one before: with
  // 20 records only row 19 gets the whole line.
  const bool last = indexPath.row == int(resultArray().size()) - 1;
  if (auto* row = qobject_cast<ZQReadBookCell*>(cell)) row->setShowWholeBottomLine(last);
}

void ZQReadBookSearchResultVC::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  // Null for a row out of range as well as for another kind of record.
  const auto book = std::dynamic_pointer_cast<ZQReadBook>(recordAt(indexPath.row));
  if (!book) return;
  openReadBookDetail(navigationController(), book->bookId);
}

void ZQReadBookSearchResultVC::scrollViewWillBeginDragging(ui::ScrollView*) { resignSearchKeyboard(); }

}  // namespace zq
