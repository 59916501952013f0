#pragma once
// The screen of the cover-and-name grid, embedded in an owner's row: book and author
// cells, one title colour for every book, and a tap handed to the grid's command with the
// tapped item view model. It reloads whenever its grid's items change.
#include <QColor>
#include <QMetaObject>

#include "reader/book/ui/ZQRBookCollectionVM.h"
#include "reader/framework/ui/base/ZQRCollectionViewController.h"

namespace zq {

class ZQRBookCollectionVC : public ZQRCollectionViewController {
  Q_OBJECT
 public:
  ZQRBookCollectionVC(const ui::CollectionViewFlowLayout& layout, std::shared_ptr<ZQRCollectionViewModel> viewModel,
                      QObject* parent = nullptr);
  static std::unique_ptr<ZQRBookCollectionVC> initWithLayout(const ui::CollectionViewFlowLayout& layout,
                                                              std::shared_ptr<ZQRCollectionViewModel> viewModel);
  ~ZQRBookCollectionVC() override;

  // Shows another grid (none allowed) and follows its changes from then on.
  void loadWithViewModel(std::shared_ptr<ZQRCollectionViewModel> viewModel);
  std::shared_ptr<ZQRBookCollectionVM> gridViewModel() const;

  QColor cellTitleColor() const { return m_cellTitleColor; }
  void setCellTitleColor(const QColor& color) { m_cellTitleColor = color; }

  void viewDidLoad() override;
  ui::CollectionViewCell* dequeueReuseableCellWithIdentifier(ui::CollectionView* collection, const QString& identifier,
                                                            const ui::IndexPath& indexPath) override;
  void configureCell(ui::CollectionViewCell* cell, const ui::IndexPath& indexPath,
                     const std::shared_ptr<ZQRItemViewModel>& object) override;
  void didSelectItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& p) override;

 private:
  void follow(const std::shared_ptr<ZQRCollectionViewModel>& viewModel);

  QColor m_cellTitleColor;
  QMetaObject::Connection m_changes;
};

}  // namespace zq
