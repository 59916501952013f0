#pragma once
// A grid screen of the reader, embedded as a child grid in a cell of a larger reader
// screen. It stands apart from the reader screen base: no loading, error or empty views,
// no data commands, no bar. Its root view is the grid, made with the given flow layout
// (or a default one); the view model's metrics answer every section. It reloads when it
// is given a new view model (not when the shown view model's items change); a selected
// item is deselected at once. `bindViewModel` runs after every view load, after the whole
// of viewDidLoad (so a subclass's binding sees the cells its viewDidLoad registered).
//
// Subclasses register their cells and override the three hooks: the cell for an item,
// binding the item to the cell, and header or footer views.
#include <QPointer>

#include "platform/foundation/Observable.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ViewController.h"
#include "reader/framework/ui/base/ZQRCollectionViewModel.h"

namespace zq {

class ZQRCollectionViewController : public ui::ViewController,
                                    public ui::CollectionViewDataSource,
                                    public ui::CollectionViewDelegate {
  Q_OBJECT
 public:
  static const QString kDefaultReuseableCell;  // "defaultReuseableCell"

  explicit ZQRCollectionViewController(std::shared_ptr<ZQRCollectionViewModel> viewModel, QObject* parent = nullptr);
  ZQRCollectionViewController(const ui::CollectionViewFlowLayout& layout,
                              std::shared_ptr<ZQRCollectionViewModel> viewModel, QObject* parent = nullptr);
  ~ZQRCollectionViewController() override;

  const std::shared_ptr<ZQRCollectionViewModel>& viewModel() const { return m_viewModel.get(); }
  // Reloads the grid when the view has loaded.
  void setViewModel(std::shared_ptr<ZQRCollectionViewModel> viewModel) { m_viewModel.set(std::move(viewModel)); }
  void loadWithViewModel(std::shared_ptr<ZQRCollectionViewModel> viewModel) { setViewModel(std::move(viewModel)); }
  ui::CollectionView* collectionView() const { return m_collectionView; }

  void loadView() override;
  void viewDidLoad() override;
  virtual void bindViewModel() {}
  virtual void createContentView();
  virtual void addConstraints() {}

  // ---- hooks ----
  virtual ui::CollectionViewCell* dequeueReuseableCellWithIdentifier(ui::CollectionView* collection,
                                                                    const QString& identifier,
                                                                    const ui::IndexPath& indexPath);
  virtual void configureCell(ui::CollectionViewCell* cell, const ui::IndexPath& indexPath,
                             const std::shared_ptr<ZQRItemViewModel>& object);
  virtual ui::CollectionReusableView* dequeueReuseableViewWithKind(ui::CollectionView* collection, const QString& kind,
                                                                   const ui::IndexPath& indexPath);

  // ---- grid answers ----
  int numberOfSectionsInCollectionView(ui::CollectionView*) override;
  int numberOfItemsInSection(ui::CollectionView*, int section) override;
  ui::CollectionViewCell* cellForItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& p) override;
  ui::CollectionReusableView* viewForSupplementaryElement(ui::CollectionView* collection, const QString& kind,
                                                          const ui::IndexPath& p) override;
  bool shouldSelectItemAtIndexPath(ui::CollectionView*, const ui::IndexPath&) override { return true; }
  void didSelectItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& p) override;
  QSizeF sizeForItemAtIndexPath(ui::CollectionView*, const ui::IndexPath&) override;
  std::optional<ui::EdgeInsets> insetForSectionAtIndex(ui::CollectionView*, int) override;
  double minimumLineSpacingForSection(ui::CollectionView*, int) override;
  double minimumInteritemSpacingForSection(ui::CollectionView*, int) override;

 protected:
  std::shared_ptr<ZQRItemViewModel> objectAt(const ui::IndexPath& indexPath) const;

 private:
  static void installDidLoadHook();
  ui::CollectionViewFlowLayout m_layout;
  Observable<std::shared_ptr<ZQRCollectionViewModel>> m_viewModel;
  QPointer<ui::CollectionView> m_collectionView;
};

}  // namespace zq
