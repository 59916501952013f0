#pragma once
// The ranking list's screen: a row per ranking (ZQRBookStoreRankCell). A book ranking
// opens its books; an author ranking opens the author column on its first tab.
#include "reader/framework/ui/base/ZQRTableViewController.h"
#include "reader/store/ui/ZQRBookStoreRankVM.h"

namespace zq {

class ZQRBookStoreRankVC : public ZQRTableViewController {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreRankVC";
  static constexpr double kOuterRowHeight = 113;  // the first and the last row
  explicit ZQRBookStoreRankVC(std::shared_ptr<ZQRBookStoreRankVM> viewModel, QObject* parent = nullptr)
      : ZQRTableViewController(std::move(viewModel), parent) {}
  QString className() const override { return QString::fromLatin1(kClassName); }
  std::shared_ptr<ZQRBookStoreRankVM> model() const { return viewModelAs<ZQRBookStoreRankVM>(); }

  void viewDidLoad() override;
  void createContentView() override;
  void bindViewModel() override;

  int numberOfSectionsInTableView(ui::TableView*) override { return 1; }
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) override;

 private:
  // Opens what the ranking at `index` leads to; an index outside the list or a ranking of
  // another type opens nothing.
  void openRanking(qint64 index);
  // The spaces and separator of the row at `row` among `count` rows.
  static void applyGeometry(ui::TableViewCell* cell, int row, int count);
  Observation m_rankingsObservation;
};

}  // namespace zq
