/*
 * Runs a grid screen whose sections, items and spacing are read from a view model each time the
 * grid asks. The constructor stores the model, loadView makes the grid with this object as its
 * data source and delegate, and viewDidLoad registers the default cell and starts watching the
 * model. A hook shared by all such screens calls bindViewModel after that. Until there is a model,
 * the grid is told it has no sections.
 */
#include "reader/framework/ui/base/ZQRCollectionViewController.h"

#include "platform/foundation/Device.h"
#include "platform/ui/CollectionViewCell.h"
#include "widgets/ui/ZQAppStyle.h"

#include <mutex>

namespace zq {

// One identifier serves both the default cell and the default supplementary view, so registering
// and dequeueing must both use this constant.
const QString ZQRCollectionViewController::kDefaultReuseableCell = QStringLiteral("defaultReuseableCell");

ZQRCollectionViewController::ZQRCollectionViewController(std::shared_ptr<ZQRCollectionViewModel> viewModel,
                                                         QObject* parent)
    : ZQRCollectionViewController(ui::CollectionViewFlowLayout{}, std::move(viewModel), parent) {}

ZQRCollectionViewController::ZQRCollectionViewController(const ui::CollectionViewFlowLayout& layout,
                                                         std::shared_ptr<ZQRCollectionViewModel> viewModel,
                                                         QObject* parent)
    : ui::ViewController(parent), m_layout(layout) {
  // Installed on first construction, hence before the view of any of these screens can load.
  installDidLoadHook();
  loadWithViewModel(std::move(viewModel));
}

// The grid may outlive this object, so its raw pointers back to it are cleared. If the view was
// never loaded there is no grid to detach.
ZQRCollectionViewController::~ZQRCollectionViewController() {
  if (m_collectionView) {
    m_collectionView->setDataSource(nullptr);
    m_collectionView->setDelegate(nullptr);
  }
}

void ZQRCollectionViewController::installDidLoadHook() {
  // After the outermost viewDidLoad (subclass overrides included) has returned.
  static std::once_flag once;
  // The hook is registered once per process, not once per screen; a second registration would make
  // bindViewModel run twice for each load.
  std::call_once(once, [] {
    ui::ViewController::addDidLoadHook(nullptr, [](ui::ViewController* vc) {
      // The hook is not tied to one class, so the cast picks out the grid screens and ignores
      // other controllers.
      if (auto* grid = qobject_cast<ZQRCollectionViewController*>(vc)) grid->bindViewModel();
    });
  });
}

void ZQRCollectionViewController::loadView() {
  auto* grid = new ui::CollectionView(m_layout);
  // Starts at full screen size.
  grid->setFrame(QRectF(0, 0, Device::profile().width, Device::profile().height));
  grid->setDataSource(this, this);
  grid->setDelegate(this, this);
  m_collectionView = grid;
  // The grid itself is the screen's root view, not a subview of it.
  setView(grid);
}

void ZQRCollectionViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  m_collectionView->setBackgroundColor(style::kWhite);
  // Cells are registered before the observer below can trigger a reload, because the grid can
  // dequeue only identifiers it knows.
  createContentView();
  addConstraints();
  QPointer<ZQRCollectionViewController> self(this);
  m_viewModel.observe(
      this,
      [self](const std::shared_ptr<ZQRCollectionViewModel>&, const std::shared_ptr<ZQRCollectionViewModel>&) {
        // Two separate lifetimes are checked: the screen may be gone, or the screen may remain
        // while its grid is gone.
        if (self && self->m_collectionView) self->m_collectionView->reloadData();
      },
      int(ObserveOption::Initial));
}

void ZQRCollectionViewController::createContentView() {
  m_collectionView->registerCellClass<ui::CollectionViewCell>(kDefaultReuseableCell);
}

// Returns null for a missing model or a path out of range, so callers need no checks of their own.
// With sections of 3 and 0 items, section 0 row 2 gives the third item, while section 0 row 3 and
// section 1 row 0 give null.
std::shared_ptr<ZQRItemViewModel> ZQRCollectionViewController::objectAt(const ui::IndexPath& indexPath) const {
  const auto& model = m_viewModel.get();
  if (!model) return nullptr;
  const auto& sections = model->dataSources();
  if (indexPath.section < 0 || indexPath.section >= sections.size()) return nullptr;
  const auto& items = sections.at(indexPath.section);
  return indexPath.row >= 0 && indexPath.row < items.size() ? items.at(indexPath.row) : nullptr;
}

int ZQRCollectionViewController::numberOfSectionsInCollectionView(ui::CollectionView*) {
  const auto& model = m_viewModel.get();
  return model ? int(model->dataSources().size()) : 0;
}

int ZQRCollectionViewController::numberOfItemsInSection(ui::CollectionView*, int section) {
  const auto& model = m_viewModel.get();
  // The section is checked before at(), which requires a valid index; an unknown section counts as
  // empty.
  if (!model || section < 0 || section >= model->dataSources().size()) return 0;
  return int(model->dataSources().at(section).size());
}

// Splits the work into two steps, obtaining a cell and filling it, so that either can be changed
// alone. The item passed on may be null, and configureCell must allow for that.
ui::CollectionViewCell* ZQRCollectionViewController::cellForItemAtIndexPath(ui::CollectionView* collection,
                                                                          const ui::IndexPath& p) {
  ui::CollectionViewCell* cell = dequeueReuseableCellWithIdentifier(collection, kDefaultReuseableCell, p);
  configureCell(cell, p, objectAt(p));
  return cell;
}

// The identifier passed in is ignored here and the default cell is always dequeued. A screen with
// its own cell class has to register that class and replace this step.
ui::CollectionViewCell* ZQRCollectionViewController::dequeueReuseableCellWithIdentifier(ui::CollectionView* collection,
                                                                                      const QString&,
                                                                                      const ui::IndexPath& indexPath) {
  return collection->dequeueReusableCell(kDefaultReuseableCell, indexPath);
}

// Does nothing by default, so cells stay blank unless a subclass fills them.
void ZQRCollectionViewController::configureCell(ui::CollectionViewCell*, const ui::IndexPath&,
                                                const std::shared_ptr<ZQRItemViewModel>&) {}

ui::CollectionReusableView* ZQRCollectionViewController::dequeueReuseableViewWithKind(ui::CollectionView* collection,
                                                                                    const QString& kind,
                                                                                    const ui::IndexPath& indexPath) {
  // The view layer hands out registered views only: an empty one registered for any kind.
  collection->registerSupplementaryClass(kind, kDefaultReuseableCell, [](const QString& id) -> ui::CollectionReusableView* {
    return new ui::CollectionReusableView(id);
  });
  // Registration comes just before this on each call, so a kind seen for the first time needs no
  // earlier setup.
  return collection->dequeueReusableSupplementaryView(kind, kDefaultReuseableCell, indexPath);
}

ui::CollectionReusableView* ZQRCollectionViewController::viewForSupplementaryElement(ui::CollectionView* collection,
                                                                                   const QString& kind,
                                                                                   const ui::IndexPath& p) {
  return dequeueReuseableViewWithKind(collection, kind, p);
}

void ZQRCollectionViewController::didSelectItemAtIndexPath(ui::CollectionView* collection, const ui::IndexPath& p) {
  // Deselects at once, so a tap leaves no lasting selection.
  collection->deselectItemAtIndexPath(p, true);
}

QSizeF ZQRCollectionViewController::sizeForItemAtIndexPath(ui::CollectionView*, const ui::IndexPath&) {
  const auto& model = m_viewModel.get();
  // Without a model the answer is -1 by -1, which cannot be mistaken for a real size.
  return model ? model->itemSize() : QSizeF(-1, -1);
}

std::optional<ui::EdgeInsets> ZQRCollectionViewController::insetForSectionAtIndex(ui::CollectionView*, int) {
  const auto& model = m_viewModel.get();
  // No value is different from zero insets: it says that nothing was chosen, whereas zero would be
  // a definite setting.
  if (!model) return std::nullopt;
  return model->sectionInsets();
}

double ZQRCollectionViewController::minimumLineSpacingForSection(ui::CollectionView*, int) {
  const auto& model = m_viewModel.get();
  // The fallback is -1 and not 0, because 0 is a valid spacing that places lines edge to edge.
  return model ? model->miniLineSpacing() : -1;
}

double ZQRCollectionViewController::minimumInteritemSpacingForSection(ui::CollectionView*, int) {
  const auto& model = m_viewModel.get();
  // Follows the same rule as line spacing, but for the gap between neighbours in a line.
  return model ? model->miniItemSpacing() : -1;
}

}  // namespace zq
