#pragma once
// "下载设置": one switch row that turns downloading only over Wi-Fi on or off. The switch
// is read from the settings manager each time the row shows and written on every change
// (which also forgets the remembered answer of the mobile-network download prompt).
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <QVariantList>

namespace zq {

class ZQDownloadSettingVC : public ZQBaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kRowHeight = 60;

  explicit ZQDownloadSettingVC(QObject* parent = nullptr);

  void viewDidLoad() override;

  // Created on first use.
  ui::TableView* tableView();
  const QVariantList& datas() const { return m_datas; }
  // Pops the screen, animated.
  void didBackBarButonItem();

  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return false; }
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;

 private:
  ui::TableView* m_tableView = nullptr;
  QVariantList m_datas;
};

}  // namespace zq
