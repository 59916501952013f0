#pragma once
// The mine tab's first screen: one table of three sections fed by ZQMineVCModel — the
// entries with their counts (downloads, published books, uploaded programmes, collected
// collections, bought books), "最近收听" with the three newest listens, each continuing
// where the user stopped, and "我创建的听单" with the user's own collections, which open
// their detail and can be deleted by swiping. It keeps the "我的" tab item's badge
// current, refreshes the own collections from the server on a pull and carries the search
// button in its bar. It brings the custom tab bar back when about to appear, as every
// first screen of a tab does.
#include "mine/ui/ZQMoreHeaderCell.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"

#include <memory>

namespace zq {

class ZQMineVCModel;
class ZQNavigationBarPlayingButton;
class ZQPlayHistory;

class ZQMineVC : public ZQBaseVC,
                 public ui::TableViewDataSource,
                 public ui::TableViewDelegate,
                 public ZQMoreHeaderCellDelegate {
  Q_OBJECT
 public:
  static constexpr double kTabBarHeight = 52;
  explicit ZQMineVC(QObject* parent = nullptr);
  ~ZQMineVC() override;

  bool isLogin() const;
  ZQMineVCModel* vcModel() const { return m_model.get(); }
  ui::TableView* contentTV();
  ZQNavigationBarPlayingButton* searchBarItem() const { return m_searchBarItem; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Rebuilds the three lists, sets the tab item's badge and reloads the table.
  void refreshBadgeUpdateState();
  void moreBtnTouch(ZQMoreHeaderCell* cell, ui::Button* sender) override;
  // The pull: a tip with no network, else the own collections from the server.
  void headerRefresh();

  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  ui::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void commitEditingStyle(ui::TableView*, ui::TableViewCellEditingStyle style, const ui::IndexPath& indexPath) override;

 private:
  void addNotices();
  void setupNaviBar();
  void addRefresh();
  void openEntry(int row);
  void deleteOwnCollectionAtRow(int row);
  QRectF tableFrame();

  std::unique_ptr<ZQMineVCModel> m_model;
  ui::TableView* m_table = nullptr;
  ZQNavigationBarPlayingButton* m_searchBarItem = nullptr;
};

}  // namespace zq
