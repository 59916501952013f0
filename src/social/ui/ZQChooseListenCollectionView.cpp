/*
 * Presents a bottom sheet with a title and a table of listen collections, headed by a row for
 * creating a new one. The sheet is its own table's data source and delegate, so each collection
 * sits one row below its place in the list. A tap only reports the row; the sheet stays until
 * dismiss() is called.
 */
#include "social/ui/ZQChooseListenCollectionView.h"

#include <algorithm>

#include "models/ZQListenCollection.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
const QString kCellId = QStringLiteral("chooseListenCollectionCell");
const QColor kGreen(37, 191, 160);
constexpr int kMaxVisibleRows = 6;
}  // namespace

ZQChooseListenCollectionView::ZQChooseListenCollectionView(const ZQList<ZQListenCollection>& listencollections,
                                                           QObject* parent)
    : ui::View(parent), m_list(listencollections) {
  const DeviceProfile& device = Device::profile();
  // Three collections give 4 rows and a height of 44 + 4 * 56 = 268; ten collections are held at 6
  // rows, 380 high, and the rest is reached by scrolling.
  const int rows = std::min<int>(int(m_list.size()) + 1, kMaxVisibleRows);
  const double height = kTitleHeight + rows * kRowHeight;
  setFrame(QRectF(0, device.height - height, device.width, height));
  setBackgroundColor(Qt::white);

  auto* title = new ui::Label;

  title->setFrame(QRectF(0, 0, device.width, kTitleHeight));
  title->setText(QStringLiteral("收藏到听单"));
  title->setFont(ui::TextMetrics::shared().font(16));
  title->setTextAlignment(ui::TextAlignment::Center);
  addSubview(title);

  m_table = new ui::TableView;
  m_table->setFrame(QRectF(0, kTitleHeight, device.width, rows * kRowHeight));
  m_table->registerCellClass<ui::TableViewCell>(kCellId);
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  addSubview(m_table);
}

int ZQChooseListenCollectionView::numberOfRowsInSection(ui::TableView*, int) { return int(m_list.size()) + 1; }

ui::TableViewCell* ZQChooseListenCollectionView::cellForRowAtIndexPath(ui::TableView* table,
                                                                       const ui::IndexPath& indexPath) {
  ui::TableViewCell* cell = table->dequeueReusableCell(kCellId, indexPath);
  ui::Label* label = cell->textLabel();
  label->setFont(ui::TextMetrics::shared().font(15));
  // Cells are reused between both kinds of row, so each branch sets text and colour anew.
  if (indexPath.row == 0) {
    label->setText(QStringLiteral("新建听单"));
    label->setTextColor(kGreen);
  } else {
    // Row 1 shows entry 0. A null entry keeps its row with an empty text, so the rows after it
    // still match their entries.
    const auto& c = m_list.at(indexPath.row - 1);
    label->setText(c ? QStringLiteral("%1（%2）").arg(c->collectionName).arg(c->itemsCount) : QString());
    label->setTextColor(Qt::black);
  }
  return cell;
}

void ZQChooseListenCollectionView::didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  table->deselectRowAtIndexPath(indexPath, false);
  if (m_seletedBlk) {
    // The block may replace the stored one or get rid of the sheet; the local copy keeps the
    // running callable alive.
    const auto block = m_seletedBlk;
    block(indexPath.row);
  }
}

void ZQChooseListenCollectionView::dismiss() {
  // Must be read before the removal, since a removed view no longer has the overlay as its
  // superview.
  ui::View* overlay = superview();
  removeFromSuperview();
  // Deferred deletion lets dismiss() be called from the selection block while the table is still
  // handling the tap.
  deleteLater();
  // A parent of another type is left in place.
  if (auto* host = qobject_cast<ZQTranslucenceView*>(overlay)) {
    host->removeFromSuperview();
    host->deleteLater();
  }
}

}  // namespace zq
