#pragma once
// The sub-category grid of a category group: a pool of 50 buttons made once and re-bound
// to the group's current cell list (three to a row), told apart by their tags: 100 + i a
// sub-category, 1000 + i a blank, 10000 + i a toggle ending a row, 20000 + i a toggle row.
// Hot channels flagged by the service carry a red mark until the user opens them once;
// the opened ones are kept under "NSUerDefaultsHot.key" as url + name.
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "store/ui/categories/ZQCategoryOpenCellVM.h"

#include <functional>

namespace zq {

inline const QString kHotChannelSeenKey = QStringLiteral("NSUerDefaultsHot.key");

// One grid button with its red mark.
class ZQFullLabelButton : public ui::Button {
 public:
  explicit ZQFullLabelButton(QObject* parent = nullptr);

  const ZQCategoryOpenCellItemPtr& item() const { return m_item; }
  void setItem(ZQCategoryOpenCellItemPtr item) { m_item = std::move(item); }
  ui::View* badge() const { return m_badge; }
  bool hideBagde() const { return m_hideBagde; }
  void setHideBagde(bool hide);

  QRectF titleRectForContentRect(const QRectF& contentRect) const override;
  void layoutSubviews() override;

 private:
  ZQCategoryOpenCellItemPtr m_item;
  ui::View* m_badge = nullptr;
  bool m_hideBagde = true;
};

class ZQCategoryOpenItemsView : public ui::View {
 public:
  static constexpr int kPoolSize = 50;
  enum : int { kSubCategoryTag = 100, kBlankTag = 1000, kToggleTag = 10000, kToggleRowTag = 20000 };

  explicit ZQCategoryOpenItemsView(QObject* parent = nullptr);

  const ZQCategoryOpenCellVMPtr& viewModel() const { return m_viewModel; }
  void setViewModel(ZQCategoryOpenCellVMPtr viewModel);
  void setOpenBlock(std::function<void(ZQCategoryOpenItemsView*)> block) { m_openBlock = std::move(block); }
  void setClickCategoryBlock(std::function<void(const ZQCategoryOpenCellItemPtr&)> block) {
    m_clickCategoryBlock = std::move(block);
  }
  const QList<ZQFullLabelButton*>& itemViews() const { return m_itemViews; }
  // The height the grid wants for its group's state.
  double currentHeight() const { return m_viewModel ? m_viewModel->currentHeight() : 0; }
  // Called with the grid whenever its height changes (the group opened or closed).
  void setHeightChangedBlock(std::function<void()> block) { m_heightChanged = std::move(block); }

  void createAndUpdateItemViews();
  void updateButton(ZQFullLabelButton* button, const ZQCategoryOpenCellItemPtr& item, int index);
  // The cell type a tag codes, with its index in the cell list.
  static quint64 getItemTypeWithButton(const ui::View& button, int* index);
  void onCategoryButtonTap(ZQFullLabelButton* button);
  void updateHotBadgeStatus();

  void layoutSubviews() override;

  // A hot channel: neither a programme nor a book category.
  static bool isHotChannel(const std::shared_ptr<ZQBaseCategory>& category);
  static QString hotChannelKey(const ZQBaseCategory& category) { return category.url + category.cName; }

 private:
  void openTypeChanged();

  ZQCategoryOpenCellVMPtr m_viewModel;
  Observation m_observation;
  QList<ZQFullLabelButton*> m_itemViews;
  std::function<void(ZQCategoryOpenItemsView*)> m_openBlock;
  std::function<void(const ZQCategoryOpenCellItemPtr&)> m_clickCategoryBlock;
  std::function<void()> m_heightChanged;
};

}  // namespace zq
