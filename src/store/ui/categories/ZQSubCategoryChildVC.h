#pragma once
// A category book-list page: a grid of recommended books ("听友推荐") above the list in hot
// order, a header with the hot/newest sort buttons and the book count, one row per book,
// and a native ad row where the ad manager places one. Pull-down starts the list over,
// pull-up continues it. Any ZQCategoryBookListVM drives it.
#include "platform/ui/Button.h"
#include "screen/ui/ZQSegBarBaseChildVC.h"
#include "store/ui/home/ZQGroupCell.h"

#include <QPointer>

namespace zq {

class ZQCategoryBookListVM;
class ZQRecommendSectionHeaderCell;

class ZQSubCategoryChildVC : public ZQSegBarBaseChildVC, public ZQGroupCellDelegate {
  Q_OBJECT
 public:
  explicit ZQSubCategoryChildVC(QObject* parent = nullptr);
  ~ZQSubCategoryChildVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void setViewModel(ZQSegBarBaseChildVM* viewModel) override;

  ZQCategoryBookListVM* listViewModel() const;
  void requestDataIgnoreCache(bool ignoreCache);
  void addRefresh();
  void addHotAndNewBtnToCell(ZQRecommendSectionHeaderCell* cell);
  void updateSortButton();
  void sortButtonTouch(ui::Button* button);

  ui::Button* hotestBtn() const { return m_hotestBtn; }
  ui::Button* newestBtn() const { return m_newestBtn; }
  ui::View* hotestBtnBgView() const { return m_hotestBtnBgView; }
  ui::View* newestBtnBgView() const { return m_newestBtnBgView; }

  int numberOfSectionsInTableView(ui::TableView*) override;
  int numberOfRowsInSection(ui::TableView*, int section) override;
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void ZQGroupCellDidSelectItem(ZQGroupCell* cell, ZQGroupCellItemView* item) override;

  // The book shown by the book section's row `row`, or none (header, ad row).
  std::shared_ptr<class ZQBookDetail> bookAtRow(int row) const;
  // The ad row's position in the book section, or −1.
  qint64 adRowPosition() const;

 private:
  void pushBook(const std::shared_ptr<ZQBaseModel>& book);

  QPointer<ui::Button> m_hotestBtn, m_newestBtn;
  QPointer<ui::View> m_hotestBtnBgView, m_newestBtnBgView;
  QPointer<ZQGroupCell> m_propertyCell;
};

}  // namespace zq
