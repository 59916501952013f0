#pragma once
// "性别选择": the two genders with a check mark on the chosen one. "确定" sends a changed
// gender, and on success the active user takes it and the personal information editor
// on the stack redraws and is shown again; an unchanged choice just goes back to it.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QStringList>

namespace zq {

class ZQGenderChooseVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kCheckSize = 20;

  explicit ZQGenderChooseVC(QObject* parent = nullptr);

  void viewDidLoad() override;
  ui::TableView* tableView();

  // 1 "男", 0 "女".
  qint64 currentSexIndex() const { return m_currentSexIndex; }
  void setCurrentSexIndex(qint64 index) { m_currentSexIndex = index; }
  const QStringList& itemTitles() const { return m_itemTitles; }

  void didClickRightButtomItem();
  void didBackBarButonItem();

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_itemTitles.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return 44; }
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  qint64 m_currentSexIndex = 1;
  QStringList m_itemTitles;
  ui::TableView* m_tableView = nullptr;
};

}  // namespace zq
