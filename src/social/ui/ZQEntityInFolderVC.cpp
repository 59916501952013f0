/*
 * Fetches the collections once, when the view loads, and shows them in a plain table. The screen
 * is the table's data source and delegate; the reply fills m_folders and reloads the table, and
 * the row methods read from that list.
 */
#include "social/ui/ZQEntityInFolderVC.h"

#include "API/ZQGetFolderByEntityApi.h"
#include "models/ZQListenCollection.h"
#include "social/ui/ZQEntityCell.h"
#include "tracking/ZQTrackableViewController.h"

namespace zq {

namespace {
const QString kCellId = QStringLiteral("ZQRecommendEntityCellId");
}

ZQEntityInFolderVC::ZQEntityInFolderVC(qint64 entityType, qint64 entityId, QObject* parent)
    : ZQBaseVC(parent), m_entityType(entityType), m_entityId(entityId) {
  setTitle(QStringLiteral("包含此书的听单"));
}

// Kept in the tracking state looked up for this page, not in a member of the class.
void ZQEntityInFolderVC::setTrackingParams(const QVariant& params) { pageTrackingState(this).trackingParams = params; }

void ZQEntityInFolderVC::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  m_table = new ui::TableView;
  m_table->setFrame(view()->bounds());
  m_table->registerCellClass<ZQEntityCell>(kCellId);
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  view()->addSubview(m_table);

  auto api = ZQGetFolderByEntityApi::initWithEntityType(m_entityType, m_entityId, kPageSize);
  QPointer<ZQEntityInFolderVC> self(this);
  // No failure block is passed, so after a failed load the list stays empty and no tip is shown
  // from here.
  api->startWithProcessedCompletionBlockWithSuccess(
      [self](ZQRequest& request) {
        if (!self) return;
        // The block gets the base request type; it is the request started above, so the cast to
        // its own class holds.
        self->m_folders = static_cast<ZQGetFolderByEntityApi&>(request).entityFolders;
        self->m_table->reloadData();
      },
      nullptr);
}

ui::TableViewCell* ZQEntityInFolderVC::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  auto* cell = table->dequeueReusableCell<ZQEntityCell>(kCellId, indexPath);
  // value() gives a null record for a row past the end, which the cell shows as empty texts.
  if (cell) cell->setDataSource(m_folders.value(indexPath.row));
  return cell;
}

}  // namespace zq
