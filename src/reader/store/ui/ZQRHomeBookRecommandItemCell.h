#pragma once
// A ranking or book-list section of the store home: the book-list row's head and grid,
// with a "more" row under the grid (its text, an arrow, a hairline above it). A tap on
// the "more" row runs the item's more command with the item.
#include <memory>

#include "reader/store/ui/ZQRHomeBookFolderItemCell.h"

namespace zq {

namespace ui {
class ImageView;
class LayoutConstraint;
}  // namespace ui
class ZQRHomeBookRecommandItemVM;

class ZQRHomeBookRecommandItemCell : public ZQRHomeBookFolderItemCell {
  Q_OBJECT
 public:
  static constexpr double kMoreHeight = 40;
  explicit ZQRHomeBookRecommandItemCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                        QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRHomeBookRecommandItemCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  // The book-list row's binding, and the "more" text.
  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override;
  std::shared_ptr<ZQRHomeBookRecommandItemVM> sectionViewModel() const;

  ui::View* moreView() const { return m_moreView; }
  ui::Label* moreLabel() const { return m_moreLabel; }
  ui::ImageView* intoIconImage() const { return m_intoIconImage; }
  ui::View* bottomLine() const { return m_bottomLine; }
  const std::shared_ptr<ui::LayoutConstraint>& bottomLineHeigh() const { return m_bottomLineHeigh; }

 protected:
  double footHeight() const override { return kMoreHeight; }
  void layoutSubviews() override;

 private:
  void awakeFromNib();

  ui::View* m_moreView = nullptr;
  ui::Label* m_moreLabel = nullptr;
  ui::ImageView* m_intoIconImage = nullptr;
  ui::View* m_bottomLine = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_bottomLineHeigh;
};

}  // namespace zq
