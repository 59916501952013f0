/*
 * Feeds books to the result table and opens a book's detail screen on a tap. Parsed records are
 * looked up by row index through the inherited recordAt(). A row is filled in
 * cellForRowAtIndexPath(), but its bottom line is settled in willDisplayCell(), from the length
 * the list has by then.
 */
#include "search/ui/ZQBookSearchResultVC.h"

#include "models/ZQBookDetail.h"
#include "store/ui/rankings/ZQNewBookListCell.h"
#include "detail/ui/ZQBBookDetailVC.h"
#include "platform/ui/NavigationController.h"

namespace zq {

ZQList<ZQBaseModel> ZQBookSearchResultVC::transationDataSource(const std::optional<QJsonArray>& list) {
  if (!list) return {};
  const auto records = ZQBookDetail::getSearchBookListWithDatasource(*list);
  // No array and no parsed records give the same result, an empty list.
  if (!records) return {};
  return ZQList<ZQBaseModel>(records->cbegin(), records->cend());
}

double ZQBookSearchResultVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) { return ZQNewBookListCell::cellHeight(); }

ui::TableViewCell* ZQBookSearchResultVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = qobject_cast<ZQNewBookListCell*>(table->dequeueReusableCell(QStringLiteral("oneBookdetailCell")));
  if (!cell) {
    cell = new ZQNewBookListCell(ui::TableViewCell::Style::Default, QStringLiteral("oneBookdetailCell"));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
  }
  const auto record = std::dynamic_pointer_cast<ZQBookDetail>(recordAt(indexPath.row));
  cell->setDataSource(record);
  return cell;
}

void ZQBookSearchResultVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  // With 20 records this holds for row 19 alone. It is passed on for the other rows too, so a
  // reused cell loses the whole line it had as the last one.
  const bool last = indexPath.row == int(resultArray().size()) - 1;
  if (auto* row = qobject_cast<ZQNewBookListCell*>(cell)) row->setShowWholeBottomLine(last);
}

void ZQBookSearchResultVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const auto book = std::dynamic_pointer_cast<ZQBookDetail>(recordAt(indexPath.row));
  // A record that is null or no book stops here, before the tab bar is hidden.
  if (!book) return;
  hideMainTabBar();
  if (auto* nav = navigationController()) nav->pushViewController(new ZQBBookDetailVC(book, 0, nullptr), true);
  table->deselectRowAtIndexPath(indexPath, false);
}

void ZQBookSearchResultVC::scrollViewWillBeginDragging(ui::ScrollView*) { resignSearchKeyboard(); }

}  // namespace zq
