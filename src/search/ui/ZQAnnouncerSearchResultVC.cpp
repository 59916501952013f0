/*
 * Feeds announcers to the result table. transationDataSource() turns the reply's array into
 * records, and the row methods find them again by row index through the inherited recordAt() and
 * resultArray(). A tap on a row and a tap on its avatar both end in openPersonalCentre().
 */
#include "search/ui/ZQAnnouncerSearchResultVC.h"

#include "models/ZQAnnouncer.h"
#include "social/ui/announcers/ZQNewAnnouncerListCell.h"
#include "search/ui/ZQSearchNavigation.h"
#include "platform/ui/NavigationController.h"

namespace zq {

ZQList<ZQBaseModel> ZQAnnouncerSearchResultVC::transationDataSource(const std::optional<QJsonArray>& list) {
  if (!list) return {};
  const auto records = ZQAnnouncer::getSearchAnnouncerListWithData(*list);
  // A missing array and one the parser gives nothing for both become an empty list.
  if (!records) return {};
  return ZQList<ZQBaseModel>(records->cbegin(), records->cend());
}

void ZQAnnouncerSearchResultVC::viewWillLayoutSubviews() {
  ZQSearchResultBaseVC::viewWillLayoutSubviews();
  resultTableView()->setFrame(view()->bounds());
}

double ZQAnnouncerSearchResultVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) { return 85; }

ui::TableViewCell* ZQAnnouncerSearchResultVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = qobject_cast<ZQNewAnnouncerListCell*>(table->dequeueReusableCell(QStringLiteral("cells")));
  if (!cell) {
    cell = new ZQNewAnnouncerListCell(ui::TableViewCell::Style::Default, QStringLiteral("cells"));
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    cell->setType(3);
    // Type and delegate are set only on creation; a reused cell keeps them.
    cell->setCellDelegate(this, this);
  }
  const auto record = std::dynamic_pointer_cast<ZQAnnouncer>(recordAt(indexPath.row));
  cell->setupCellAnnouncerWithData(record);
  // Set on every use, since a reused cell may have been the last row before. With 20 records, row
  // 19 hides its line and row 18 shows it.
  cell->setBottomLineHidden(indexPath.row == int(resultArray().size()) - 1);
  return cell;
}

void ZQAnnouncerSearchResultVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const auto book = std::dynamic_pointer_cast<ZQAnnouncer>(recordAt(indexPath.row));
  if (!book) return;
  auto* row = qobject_cast<ZQNewAnnouncerListCell*>(table->cellForRowAtIndexPath(indexPath));
  // The record held by the cell goes first; if the table has no such cell for the path, the one
  // from the list is used.
  openPersonalCentre(navigationController(), row ? row->cellData() : book);
  table->deselectRowAtIndexPath(indexPath, true);
}

void ZQAnnouncerSearchResultVC::scrollViewWillBeginDragging(ui::ScrollView*) { resignSearchKeyboard(); }

void ZQAnnouncerSearchResultVC::didTapAnnouncerAvatarWithCell(ZQNewAnnouncerListCell* cell) {
  openPersonalCentre(navigationController(), cell->cellData());
}

}  // namespace zq
