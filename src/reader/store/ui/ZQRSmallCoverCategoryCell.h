#pragma once
// The row of one category on the store's category page: a small square cover, the
// category's name and below it the names of its sub-categories; a hairline at the bottom
// that the section's last row leaves out.
#include <memory>

#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace ui

class ZQRSmallCoverCategoryCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRSmallCoverCategoryCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                     QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRSmallCoverCategoryCell"); }
  static QString nibFileName() { return cellIdentifier(); }
  static double heightForViewModel(const std::shared_ptr<ZQRItemViewModel>& = nullptr) { return 85; }

  // The name, the cover (placeholder "square_default"), the sub-category line with a line
  // spacing of 4; the hairline hidden for the last item and shown for any other.
  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override;
  bool hideSeparateLine() const { return m_hideSeparateLine; }
  void setHideSeparateLine(bool hide);

  ui::Label* title() const { return m_title; }
  ui::Label* category() const { return m_category; }
  ui::ImageView* cover() const { return m_cover; }
  ui::View* separateLine() const { return m_separateLine; }
  const std::shared_ptr<ui::LayoutConstraint>& separateLineHeightCn() const { return m_separateLineHeightCn; }
  const std::shared_ptr<ui::LayoutConstraint>& categoryTitleInnerSpace() const { return m_categoryTitleInnerSpace; }

 private:
  void awakeFromNib();

  ui::Label* m_title = nullptr;
  ui::Label* m_category = nullptr;
  ui::ImageView* m_cover = nullptr;
  ui::View* m_separateLine = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_separateLineHeightCn;
  std::shared_ptr<ui::LayoutConstraint> m_categoryTitleInnerSpace;
  bool m_hideSeparateLine = false;
};

}  // namespace zq
