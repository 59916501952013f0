/*
 * Connects a book grid's view model to a collection view. The constructor and loadWithViewModel
 * both pass through follow, which keeps one connection to the current grid, and each change signal
 * from it reloads the view once that is loaded. While the view fills, the kind of the item view
 * model picks the cell class, and configureCell then colours and binds the cell. A tap runs the
 * other way, from the cell's index path to the item and on to the grid's command.
 */
#include "reader/book/ui/ZQRBookCollectionVC.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "reader/book/ui/ZQRBookCollectionCell.h"
#include "reader/framework/appearance/ZQRAppearance.h"

namespace zq {

namespace {
// A grid of books keeps its columns: a last row of fewer books starts at the first column
// rather than spreading its books to the edges or centring a lone one.
ui::CollectionViewFlowLayout keepingColumns(ui::CollectionViewFlowLayout layout) {
  // The base class takes the layout at construction, so the flag is set on a copy and the caller's
  // layout stays as it was.
  layout.shortLinesKeepColumns = true;
  return layout;
}
}  // namespace

ZQRBookCollectionVC::ZQRBookCollectionVC(const ui::CollectionViewFlowLayout& layout,
                                         std::shared_ptr<ZQRCollectionViewModel> viewModel, QObject* parent)
    : ZQRCollectionViewController(keepingColumns(layout), viewModel, parent) {
  // The base received a copy of the pointer, not a moved one, because it is still needed here.
  follow(viewModel);
}

std::unique_ptr<ZQRBookCollectionVC> ZQRBookCollectionVC::initWithLayout(
    const ui::CollectionViewFlowLayout& layout, std::shared_ptr<ZQRCollectionViewModel> viewModel) {
  return std::make_unique<ZQRBookCollectionVC>(layout, std::move(viewModel));
}

// Ends the connection while the members its slot uses still exist; QObject's own clean-up comes
// only after this class's part is gone.
ZQRBookCollectionVC::~ZQRBookCollectionVC() { QObject::disconnect(m_changes); }

void ZQRBookCollectionVC::loadWithViewModel(std::shared_ptr<ZQRCollectionViewModel> viewModel) {
  // Must come before the move below, which leaves viewModel empty.
  follow(viewModel);
  ZQRCollectionViewController::loadWithViewModel(std::move(viewModel));
}

void ZQRBookCollectionVC::follow(const std::shared_ptr<ZQRCollectionViewModel>& viewModel) {
  // Dropping the old connection first keeps a replaced grid from reloading this screen, and keeps
  // one grid loaded twice from reloading it twice. A null or other kind of view model ends here
  // with nothing followed.
  QObject::disconnect(m_changes);
  const auto grid = std::dynamic_pointer_cast<ZQRBookCollectionVM>(viewModel);
  if (!grid) return;
  m_changes = connect(grid.get(), &ZQRBookCollectionVM::dataSourcesChanged, this, [this] {
    if (isViewLoaded() && collectionView()) collectionView()->reloadData();
  });
}

std::shared_ptr<ZQRBookCollectionVM> ZQRBookCollectionVC::gridViewModel() const {
  return std::dynamic_pointer_cast<ZQRBookCollectionVM>(viewModel());
}

void ZQRBookCollectionVC::viewDidLoad() {
  ZQRCollectionViewController::viewDidLoad();
  collectionView()->registerCellClass<ZQRBookCollectionCell>(ZQRBookCollectionCell::cellIdentifier());
  collectionView()->registerCellClass<ZQRAuthorCollectionCell>(ZQRAuthorCollectionCell::cellIdentifier());
  // Replaces a colour set before the view loaded. One set later shows on cells configured after
  // that.
  m_cellTitleColor = zqrColor1F1F1F();
}

ui::CollectionViewCell* ZQRBookCollectionVC::dequeueReuseableCellWithIdentifier(ui::CollectionView* collection,
                                                                              const QString& identifier,
                                                                              const ui::IndexPath& indexPath) {
  // The item decides the cell class, so the identifier passed in matters only to the base class's
  // fallback.
  const auto item = objectAt(indexPath);
  if (std::dynamic_pointer_cast<ZQRAuthorCollectionItemVM>(item))
    return collection->dequeueReusableCell(ZQRAuthorCollectionCell::cellIdentifier(), indexPath);
  if (std::dynamic_pointer_cast<ZQRBookCollectionItemVM>(item))
    return collection->dequeueReusableCell(ZQRBookCollectionCell::cellIdentifier(), indexPath);
  return ZQRCollectionViewController::dequeueReuseableCellWithIdentifier(collection, identifier, indexPath);
}

void ZQRBookCollectionVC::configureCell(ui::CollectionViewCell* cell, const ui::IndexPath& indexPath,
                                        const std::shared_ptr<ZQRItemViewModel>& object) {
  ZQRCollectionViewController::configureCell(cell, indexPath, object);
  if (auto* book = qobject_cast<ZQRBookCollectionCell*>(cell)) {
    // The colour is set on every configure because cells are reused and may still carry an earlier
    // one.
    book->coverNameView()->bookTitle()->setTextColor(m_cellTitleColor);
    book->bindViewModel(object);
  } else if (auto* author = qobject_cast<ZQRAuthorCollectionCell*>(cell)) {
    author->bindViewModel(object);
  }
}

void ZQRBookCollectionVC::didSelectItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& p) {
  ZQRCollectionViewController::didSelectItemAtIndexPath(collection, p);
  const auto grid = gridViewModel();
  const auto item = objectAt(p);
  // Reads the grid's command at the moment of the tap, so a command replaced after the items were
  // built takes effect here.
  if (grid && grid->didClickCommand() && item) grid->didClickCommand()->execute(QVariant::fromValue(item));
}

}  // namespace zq
