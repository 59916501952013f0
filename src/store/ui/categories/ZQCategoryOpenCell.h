#pragma once
// One row of the category page per category group: the group's tile at the left, a
// vertical line, and its sub-category grid, closed or open. Taps go to the delegate.
#include "platform/ui/TableView.h"
#include "store/ui/categories/ZQCategoryOpenCellVM.h"

#include "platform/ui/WeakDelegate.h"

namespace zq {

class ZQCategoryGroupItemView;
class ZQCategoryOpenCell;
class ZQCategoryOpenItemsView;

class ZQCategoryOpenCellDelegate {
 public:
  virtual ~ZQCategoryOpenCellDelegate() = default;
  virtual void ZQCategoryOpenCellDidTapOpenButton(ZQCategoryOpenCell* cell) { Q_UNUSED(cell); }
  // `item` is none for a tap on the group's tile.
  virtual void ZQCategoryOpenCellDidClickCategory(ZQCategoryOpenCell* cell, const ZQCategoryOpenCellItemPtr& item) {
    Q_UNUSED(cell);
    Q_UNUSED(item);
  }
};

class ZQCategoryOpenCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQCategoryOpenCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                              QObject* parent = nullptr);

  const ZQCategoryOpenCellVMPtr& viewModel() const { return m_viewModel; }
  void setViewModel(ZQCategoryOpenCellVMPtr viewModel);
  ZQCategoryOpenCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQCategoryOpenCellDelegate* delegate, QObject* owner) { m_delegate.set(delegate, owner); }

  ui::View* topView() const { return m_topView; }
  ZQCategoryGroupItemView* categoryView() const { return m_categoryView; }
  ui::View* middleLine() const { return m_middleLine; }
  ZQCategoryOpenItemsView* subCategoriesView() const { return m_subCategoriesView; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  void configurateLayout();

  ZQCategoryOpenCellVMPtr m_viewModel;
  ui::WeakDelegate<ZQCategoryOpenCellDelegate> m_delegate;
  ui::View* m_topView = nullptr;
  ZQCategoryGroupItemView* m_categoryView = nullptr;
  ui::View* m_middleLine = nullptr;
  ZQCategoryOpenItemsView* m_subCategoriesView = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
