/*
 * Fills the shared result page with programmes. transationDataSource turns the JSON records of a
 * reply into models, the table methods draw them as programme cells, and a tap pushes the detail
 * screen of the record in that row. Rows are looked up through the base class's recordAt.
 */
#include "search/ui/ZQProgramSearchResultVC.h"

#include "models/ZQProgramme.h"
#include "store/ui/rankings/ZQNewProgramListCell.h"
#include "detail/ui/ZQLProgrammeDetailVC.h"
#include "platform/ui/NavigationController.h"

namespace zq {

ZQList<ZQBaseModel> ZQProgramSearchResultVC::transationDataSource(const std::optional<QJsonArray>& list) {
  if (!list) return {};
  const auto records = ZQProgramme::getSearchProgramListWithData(*list);
  if (!records) return {};
  // The parsed programmes are copied into a list of the base model type, which is the type the
  // shared page works with; later lookups cast them back.
  return ZQList<ZQBaseModel>(records->cbegin(), records->cend());
}

void ZQProgramSearchResultVC::viewDidLoad() {
  ZQSearchResultBaseVC::viewDidLoad();
  // The identifier must match the one used in cellForRowAtIndexPath, where the dequeue depends on
  // this registration.
  resultTableView()->registerCellClass(QStringLiteral("programsRecommendCell"), [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ZQNewProgramListCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::Gray);
    return cell;
  });
}

double ZQProgramSearchResultVC::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) { return ZQNewProgramListCell::cellHeight(); }

ui::TableViewCell* ZQProgramSearchResultVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = table->dequeueReusableCell<ZQNewProgramListCell>(QStringLiteral("programsRecommendCell"), indexPath);
  if (!cell) return ZQSearchResultBaseVC::cellForRowAtIndexPath(table, indexPath);
  const auto record = std::dynamic_pointer_cast<ZQProgramme>(recordAt(indexPath.row));
  cell->setUpCellWithData(record);
  return cell;
}

void ZQProgramSearchResultVC::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  // Only the last loaded row gets the whole bottom line: with 20 records that is row 19. The other
  // rows are set to false explicitly because cells are reused.
  const bool last = indexPath.row == int(resultArray().size()) - 1;
  if (auto* row = qobject_cast<ZQNewProgramListCell*>(cell)) row->setShowWholeBottomLine(last);
}

void ZQProgramSearchResultVC::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  const auto book = std::dynamic_pointer_cast<ZQProgramme>(recordAt(indexPath.row));
  // A row without a programme record opens nothing.
  if (!book) return;
  if (auto* nav = navigationController()) nav->pushViewController(new ZQLProgrammeDetailVC(book), true);
  table->deselectRowAtIndexPath(indexPath, true);
}

void ZQProgramSearchResultVC::scrollViewWillBeginDragging(ui::ScrollView*) { resignSearchKeyboard(); }

}  // namespace zq
