#include "detail/ui/ZQDetailPageParts.h"

#include "detail/ui/ZQBookDescCell.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "social/ui/ZQMutiAnnouncerCell.h"
#include "widgets/ui/ZQAppStyle.h"

#include <QColor>
#include <QRectF>

namespace zq {

namespace {
}  // namespace

int restingPagerPage(const ui::ScrollView* pager, double pageWidth) {
  if (!pager || pageWidth <= 0) return -1;
  return int(pager->contentOffset().x() / pageWidth);
}

void scrollPagerToPage(ui::ScrollView* pager, int index, double pageWidth, double height) {
  if (!pager) return;
  pager->scrollRectToVisible(QRectF(index * pageWidth, 0, pageWidth, height), false);
}

ui::TableViewCell* detailSeparatorCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId) {
  ui::TableViewCell* cell = table->dequeueReusableCell(cellId, p);
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->contentView()->setBackgroundColor(style::kPageBackground);
  return cell;
}

ui::TableViewCell* detailDescCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId,
                                  const std::shared_ptr<ZQBaseModel>& record, std::function<void()> toggle) {
  auto* cell = table->dequeueReusableCell<ZQBookDescCell>(cellId, p);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  cell->setSpreadOutBlock(std::move(toggle));
  cell->setDataSource(record);
  return cell;
}

void toggleDetailDescSpread(ui::TableView* table, bool& spreadOut) {
  if (!table) return;
  table->beginUpdates();
  spreadOut = !spreadOut;
  table->endUpdates();
}

ui::TableViewCell* detailAnnouncerCell(ui::TableView* table, const ui::IndexPath& p, const QString& cellId,
                                       ui::ViewController* jumpVC, const QList<qint64>* announcerIds) {
  auto* cell = table->dequeueReusableCell<ZQMutiAnnouncerCell>(cellId, p);
  if (!cell) return nullptr;
  cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
  if (!cell->jumpVC()) cell->setJumpVC(jumpVC);
  if (cell->announcerIds().isEmpty() && announcerIds) cell->setAnnouncerIds(*announcerIds);
  return cell;
}

}  // namespace zq
