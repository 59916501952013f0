/*
 * Shows the view model's rows in a table and colours them for the chosen mode. The mode is copied
 * from the view model at construction and read again for each cell, while the table and screen
 * backgrounds are set once on load. Each row's data map supplies "title", "reading" and "locked",
 * which decide the texts and colours of its cell.
 */
#include "reader/reading/ui/ZQRChapterListVC.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"

namespace zq {

namespace {
const QString kZQRChapterCellId = QStringLiteral("ZQRChapterListCell");
}  // namespace

ZQRChapterListVC::ZQRChapterListVC(std::shared_ptr<ZQRChapterListVM> viewModel, QObject* parent)
    : ZQRTableViewController(viewModel, parent) {
  // The mode is taken once, so a later `setReadingVisibleMode` on the view model does not reach
  // this screen. Call `setVisible` before the view loads if the backgrounds are to follow it.
  if (viewModel) m_visible = viewModel->readingVisibleMode();
}

void ZQRChapterListVC::viewDidLoad() {
  ZQRTableViewController::viewDidLoad();
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  // Must run before the first row is dequeued under this identifier. The Value1 style is chosen
  // for its detail label, which `configureCell` uses for the row's mark.
  tableView()->registerCellClass<ui::TableViewCell>(kZQRChapterCellId, ui::TableViewCell::Style::Value1);
  tableView()->setBackgroundColor(look.readChapterListBGColor(m_visible));
  view()->setBackgroundColor(look.readChapterListBGColor(m_visible));
  tableView()->setSeparatorColor(look.readChapterListSeparator(m_visible).fColor);
}

void ZQRChapterListVC::viewWillAppear(bool animated) {
  ZQRTableViewController::viewWillAppear(animated);
  if (const auto& local = viewModel()->requestLocalDataCommand()) local->execute();
}

ui::TableViewCell* ZQRChapterListVC::dequeueReusableCellWithIdentifier(ui::TableView* table, const QString&,
                                                                        const ui::IndexPath& indexPath) {
  // The identifier passed in is ignored, since the rows all share the one cell class registered on
  // load.
  return table->dequeueReusableCell(kZQRChapterCellId, indexPath);
}

void ZQRChapterListVC::configureCell(ui::TableViewCell* cell, const ui::IndexPath& indexPath,
                                     const std::shared_ptr<ZQRItemViewModel>& object) {
  ZQRTableViewController::configureCell(cell, indexPath, object);
  if (!object) return;
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  const QVariantMap& data = object->data();
  const bool reading = data.value(QStringLiteral("reading")).toBool();
  const ZQRStyle cellStyle = look.readChapterListCell(m_visible);
  const ZQRStyle title = reading ? look.readChapterListReadingCellTitle(m_visible)
                                 : look.readChapterListUnReadCellTitle(m_visible);
  // Mode 2 gives cells the list's own background; the other modes use the cell style's colour.
  cell->setBackgroundColor(m_visible == 2 ? look.readChapterListBGColor(2) : cellStyle.bgColor);
  cell->textLabel()->setText(data.value(QStringLiteral("title")).toString());
  cell->textLabel()->setTextColor(reading ? look.readToolBarRefLabelColor() : title.fColor);
  cell->textLabel()->setNumberOfLines(1);
  const bool locked = data.value(QStringLiteral("locked")).toBool();
  // Reading wins over locked: an unbought paid chapter that is being read shows 正在阅读, not 付费. The
  // empty string matters too, as it clears the mark a reused cell carried from another row.
  cell->detailTextLabel()->setText(reading ? QStringLiteral("正在阅读") : (locked ? QStringLiteral("付费") : QString()));
  cell->detailTextLabel()->setTextColor(look.readChapterListMinorSubtitle(m_visible).fColor);
}

}  // namespace zq
