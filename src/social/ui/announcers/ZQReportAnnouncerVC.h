#pragma once
// Reporting a user: a title row and seven reasons, one of which carries the check mark,
// and "提交", which sends the report (entity type 4, "type" the reason's row + 9) and
// closes the screen once the service has accepted it. Without a reason only a tip shows;
// once a reason is chosen there is no way back to none.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QPointer>
#include <QStringList>

namespace zq {

class ZQSettingCell;

class ZQReportAnnouncerVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 44;
  explicit ZQReportAnnouncerVC(qint64 announcerId, QObject* parent = nullptr);

  ui::TableView* tableView();
  const QStringList& itemTitles() const { return m_itemTitles; }
  qint64 curSelectedTypeIndex() const { return m_curSelectedTypeIndex; }
  qint64 announcerId() const { return m_announcerId; }

  void viewDidLoad() override;
  void setupNaviBar();
  void didClickRightButtomItem();
  void didBackBarButonItem();
  // Gives a reason row its check mark, hidden.
  void addCheckImageForCell(ZQSettingCell* cell);

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_itemTitles.size()); }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  QPointer<ui::TableView> m_tableView;
  QStringList m_itemTitles;
  qint64 m_curSelectedTypeIndex = 0;
  qint64 m_announcerId = 0;
};

}  // namespace zq
