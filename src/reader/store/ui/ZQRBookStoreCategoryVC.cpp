/*
 * Shows book categories as a table with sections, using one cell class for the rows and reusable
 * views for headers and footers. viewDidLoad registers the three classes under the identifiers
 * that the later dequeue calls ask for. The section titles decide about headers: text and height
 * both test for at least two titles, so the two tests must stay alike.
 */
#include "reader/store/ui/ZQRBookStoreCategoryVC.h"

#include "platform/ui/Label.h"
#include "reader/store/ui/ZQRCategorySectionFooter.h"
#include "reader/store/ui/ZQRCategorySectionHeader.h"
#include "reader/store/ui/ZQRSmallCoverCategoryCell.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

void ZQRBookStoreCategoryVC::viewDidLoad() {
  ZQRTableViewController::viewDidLoad();
  ui::TableView* table = tableView();
  table->registerHeaderFooterClass<ZQRCategorySectionHeader>(ZQRCategorySectionHeader::cellIdentifier());
  table->registerHeaderFooterClass<ZQRCategorySectionFooter>(ZQRCategorySectionFooter::cellIdentifier());
  table->registerCellClass<ZQRSmallCoverCategoryCell>(ZQRSmallCoverCategoryCell::cellIdentifier());
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
}

ui::TableViewCell* ZQRBookStoreCategoryVC::dequeueReusableCellWithIdentifier(ui::TableView* table, const QString&,
                                                                             const ui::IndexPath& indexPath) {
  return table->dequeueReusableCell(ZQRSmallCoverCategoryCell::cellIdentifier(), indexPath);
}

void ZQRBookStoreCategoryVC::configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                                           const std::shared_ptr<ZQRItemViewModel>& object) {
  ZQRTableViewController::configureCell(cell, indexPath, object);
  // The cast gives null for another cell class, which then gets only the base's configuration.
  if (auto* row = qobject_cast<ZQRSmallCoverCategoryCell*>(cell)) row->bindViewModel(object);
}

ui::View* ZQRBookStoreCategoryVC::viewForHeaderInSection(ui::TableView* table, int section) {
  auto* header = table->dequeueReusableHeaderFooterView<ZQRCategorySectionHeader>(ZQRCategorySectionHeader::cellIdentifier());
  if (!header) return nullptr;
  const QStringList& titles = tableViewModel()->sectionTitles();
  // Headers are reused, so the text is set in both cases or an old title would stay. Past the end
  // of the titles, value() gives an empty string.
  header->title()->setText(titles.size() >= 2 ? titles.value(section) : QStringLiteral(""));
  return header;
}

double ZQRBookStoreCategoryVC::heightForHeaderInSection(ui::TableView*, int) {
  // With one title this is kNoHeaderHeight, with two it is kHeaderHeight for each section.
  return tableViewModel()->sectionTitles().size() >= 2 ? kHeaderHeight : kNoHeaderHeight;
}

ui::View* ZQRBookStoreCategoryVC::viewForFooterInSection(ui::TableView* table, int) {
  return table->dequeueReusableHeaderFooterView<ZQRCategorySectionFooter>(ZQRCategorySectionFooter::cellIdentifier());
}

void ZQRBookStoreCategoryVC::willDisplayFooterView(ui::TableView*, ui::View* view, int) {
  if (view) view->setTintColor(style::kClear);
}

}  // namespace zq
