#pragma once
// The store home's row of a section shown as a grid of books or authors: the section's
// icon and title on top, the embedded cover-and-name grid (which never scrolls by itself:
// the page scrolls), the section's "more" control under it and a hairline at the bottom.
// The row's height is the section's; a reused row shows only the section bound last, and
// "more" runs the section's command with the section bound last (nothing before a bind).
#include <QPointer>
#include <memory>

#include "reader/book/ui/ZQRBookCollectionVC.h"
#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"

namespace zq::ui {
class ImageView;
class Label;
class LayoutConstraint;
}  // namespace zq::ui

namespace zq {

class ZQRBookStoreRecommendItemVM;

class ZQRBookRecommendGridItemCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  // The title row, the gap under it and the "more" row around the grid.
  static constexpr double kHeadHeight = 40, kGridTop = 50, kMoreHeight = 50;

  explicit ZQRBookRecommendGridItemCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                        QObject* parent = nullptr);
  ~ZQRBookRecommendGridItemCell() override;
  static QString cellIdentifier() { return QStringLiteral("ZQRBookRecommendGridItemCell"); }
  static QString nibFileName() { return cellIdentifier(); }

  // A section view model fills the row and hands its grid to the embedded grid.
  void bindViewModel(const std::shared_ptr<ZQRItemViewModel>& viewModel) override;
  std::shared_ptr<ZQRBookStoreRecommendItemVM> sectionViewModel() const;

  ZQRBookCollectionVC* bookCollectionVC() const { return m_bookCollectionVC.get(); }
  ui::View* collectionViewInXib() const { return m_collectionViewInXib; }
  ui::Label* typeName() const { return m_typeName; }
  ui::Label* moreLabel() const { return m_moreLabel; }
  ui::View* moreView() const { return m_moreView; }
  ui::ImageView* sectionIconImage() const { return m_sectionIconImage; }
  ui::View* bottomLine() const { return m_bottomLine; }
  const std::shared_ptr<ui::LayoutConstraint>& bottomLineHeigh() const { return m_bottomLineHeigh; }

  void layoutSubviews() override;

 private:
  void buildLayout();
  void awakeFromNib();

  std::unique_ptr<ZQRBookCollectionVC> m_bookCollectionVC;
  QPointer<ui::View> m_collectionViewInXib;
  QPointer<ui::Label> m_typeName;
  QPointer<ui::Label> m_moreLabel;
  QPointer<ui::View> m_moreView;
  QPointer<ui::ImageView> m_sectionIconImage;
  QPointer<ui::View> m_bottomLine;
  std::shared_ptr<ui::LayoutConstraint> m_bottomLineHeigh;
};

}  // namespace zq
