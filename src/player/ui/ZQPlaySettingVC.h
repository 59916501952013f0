#pragma once
// "播放设置": two switches for preferences the player reads (play the next chapter when one
// ends; continue the last play at start) and the entry to the sleep-mode screen. The
// switches read the settings manager each time a row shows and write it on every change.
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QVariantList>

namespace zq {

class ZQPlaySettingVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 60;

  explicit ZQPlaySettingVC(QObject* parent = nullptr);

  void viewDidLoad() override;

  // Created on first access.
  ui::TableView* tableView();
  const QVariantList& datas() const { return m_datas; }

  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  ui::TableView* m_tableView = nullptr;
  QVariantList m_datas;
};

}  // namespace zq
