#pragma once
// The store tab's "榜单" page: one section per ranking of the directory (header with the
// week/month/total buttons, cover grid, "more" row), then the listener-profile lists
// ("男生必听", "女生爱听"). Rankings open the periodic ranking screen, profile lists the topic
// ranking list, covers the book detail. Cached data shows first; after the caches are
// cleared the next appearance reloads from the server.
#include "screen/ui/ZQBaseEntityListVC.h"
#include "store/ui/home/ZQGroupCell.h"

#include <QPointer>

namespace zq {

class ZQListenBarRankVM;

class ZQListenBarRankVC : public ZQBaseEntityListVC, public ZQGroupCellDelegate {
  Q_OBJECT
 public:
  explicit ZQListenBarRankVC(QObject* parent = nullptr);

  ZQListenBarRankVM* viewModel() const { return m_viewModel; }
  bool refreshDataWhenViewWillAppear() const { return m_refreshDataWhenViewWillAppear; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void requestDataIgnoreCache(bool ignoreCache);
  // type 0 week, 1 month, 2 total.
  void onTouchRankButtonWithType(qint64 type, const ui::IndexPath& path);
  void ZQGroupCellDidSelectItem(ZQGroupCell* cell, ZQGroupCellItemView* item) override;
  void cleanCache();

  static QStringList sectionHeaderTitles();
  static QStringList rankCellTitles();
  static QStringList boyAndGrilCellTitles();
  // The title and "more" caption of a section.
  QString titleOfSection(int section) const;
  QString captionOfSection(int section) const;

  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int) override { return 3; }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

 private:
  ZQList<ZQBaseModel> gridOfSection(int section) const;
  // The recommend type (5 or 6) of a profile section.
  qint64 profileTypeOfSection(int section) const;
  void push(ui::ViewController* vc);

  ZQListenBarRankVM* m_viewModel = nullptr;
  bool m_refreshDataWhenViewWillAppear = false;
};

}  // namespace zq
