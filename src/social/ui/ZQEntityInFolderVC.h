/*
 * Declares a screen whose row count comes straight from m_folders, so the table has no rows until
 * the reply arrives.
 */
#pragma once
// Every listen collection that holds an entity (entity type 1 a book), fetched from the
// server, one ZQEntityCell each.
#include "app/ui/ZQBaseVC.h"
#include "models/ZQBaseModel.h"
#include "platform/ui/TableView.h"

#include <QVariant>

namespace zq {

class ZQListenCollection;

class ZQEntityInFolderVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  // The one request made by viewDidLoad asks for this many; no further page is loaded.
  static constexpr qint64 kPageSize = 50;
  ZQEntityInFolderVC(qint64 entityType, qint64 entityId, QObject* parent = nullptr);

  qint64 entityType() const { return m_entityType; }
  qint64 entityId() const { return m_entityId; }
  void setTrackingParams(const QVariant& params);
  const ZQList<ZQListenCollection>& folders() const { return m_folders; }
  ui::TableView* tableView() const { return m_table; }

  void viewDidLoad() override;
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_folders.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  // The same height as ZQEntityCell::kRowHeight; the two have to change together.
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 70; }

 private:
  qint64 m_entityType = 0;
  qint64 m_entityId = 0;
  ZQList<ZQListenCollection> m_folders;
  // Null until viewDidLoad creates the table.
  ui::TableView* m_table = nullptr;
};

}  // namespace zq
